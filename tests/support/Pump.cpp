/*
 * Turns the wx event loop in short rounds, until a condition holds or a time has passed, and keeps
 * the lists of start and stop hooks.
 */
#include "support/Pump.h"

#include <chrono>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>

namespace test {
namespace {

void PumpOnce()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // With no active loop a short sleep keeps the callers' wait from spinning.
    if (loop) {
        loop->DispatchTimeout(10);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

} // namespace

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // time-out of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PumpOnce();
    }
    return true;
}

void PumpFor(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline)
        PumpOnce();
}

std::vector<std::function<void()>>& StartHooks()
{
    // A function-local static is built on first use, so static initialisers in other source files
    // can register hooks in any order.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::function<void()>>& StopHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void OnGuiStart(std::function<void()> setUp) { StartHooks().push_back(std::move(setUp)); }
void OnGuiStop(std::function<void()> tearDown) { StopHooks().push_back(std::move(tearDown)); }

} // namespace test
