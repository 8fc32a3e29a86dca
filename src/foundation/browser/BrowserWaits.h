#pragma once
#include <functional>

/// The browser control's waits for a value or a load spin the event loop, so commands, timer
/// ticks, posted messages and page calls could otherwise run inside the work that waits. Those
/// entry points ask MustDefer() and hand their work to Defer(); deferred work runs in order once
/// the outermost wait has ended and its caller has returned to the event loop, or earlier, as
/// soon as new work arrives outside a wait (which then runs after it).
class BrowserWaits {
public:
    /// Marks one wait for as long as it exists.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool IsWaiting();
    /// Whether new work must queue because a wait runs. When none does, work deferred earlier
    /// runs first, here, so that the caller's work keeps its place after it.
    static bool MustDefer();
    /// Queues the work behind earlier deferred work.
    static void Defer(std::function<void()> work);

private:
    static void Schedule();
    static void Drain();
};
