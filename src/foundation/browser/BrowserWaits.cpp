#include "foundation/browser/BrowserWaits.h"

#include <deque>

#include <wx/app.h>

namespace {

int s_waits = 0;
bool s_draining = false;
bool s_scheduled = false;

std::deque<std::function<void()>>& Queue()
{
    static std::deque<std::function<void()>> queue;
    return queue;
}

} // namespace

BrowserWaits::Scope::Scope() { ++s_waits; }

BrowserWaits::Scope::~Scope()
{
    if (--s_waits == 0 && !Queue().empty())
        Schedule();
}

bool BrowserWaits::IsWaiting() { return s_waits > 0; }

bool BrowserWaits::MustDefer()
{
    if (s_waits > 0)
        return true;
    if (!Queue().empty() && !s_draining)
        Drain();
    return s_waits > 0;
}

void BrowserWaits::Defer(std::function<void()> work)
{
    Queue().push_back(std::move(work));
    if (s_waits == 0)
        Schedule();
}

// Deferred work runs from the event loop, never from inside the caller of the wait.
void BrowserWaits::Schedule()
{
    if (s_scheduled || s_draining || !wxTheApp)
        return;
    s_scheduled = true;
    wxTheApp->CallAfter([] { Drain(); });
}

void BrowserWaits::Drain()
{
    s_scheduled = false;
    if (s_waits > 0 || s_draining)
        return;
    s_draining = true;
    // Work that itself waits queues what arrives meanwhile behind the rest.
    while (!Queue().empty() && s_waits == 0) {
        std::function<void()> work = std::move(Queue().front());
        Queue().pop_front();
        work();
    }
    s_draining = false;
    if (!Queue().empty() && s_waits == 0)
        Schedule();
}
