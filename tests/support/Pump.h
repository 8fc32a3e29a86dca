#pragma once
#include <functional>

namespace test {

/// Runs the wx event loop (timers, pending events, idle work such as deferred Destroy()) until
/// the condition holds or the time-out passes. Returns whether the condition held.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
/// Runs the event loop for a while.
void PumpFor(int milliseconds);

/// Work that a GUI test binary needs once the wx application is up (for example the host of
/// the resource scheme). Register from a static initialiser of the test binary.
void OnGuiStart(std::function<void()> setUp);
void OnGuiStop(std::function<void()> tearDown);

} // namespace test
