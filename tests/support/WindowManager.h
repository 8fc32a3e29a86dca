#pragma once
#include <sys/types.h>

#include <wx/gdicmn.h>

class wxWindow;

namespace test {

/// openbox on the test's display for as long as the object lives, so that windows are placed,
/// focused and clicked as on a desktop; real pointer clicks through xdotool.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool IsRunning() const { return m_pid > 0; }

    /// Moves the pointer to the screen point and clicks the left button; false when xdotool
    /// failed.
    static bool Click(int screenX, int screenY);

    /// Waits until the window manager has taken in the window's top-level window and left it in
    /// its place: viewable, framed by the manager, and at the same screen point for a moment.
    /// A click worked out before then lands where the window was before the manager moved it.
    static bool WaitUntilPlaced(wxWindow* window, int timeoutMs = 15000);

    /// Once the window is placed, clicks the point given in its client coordinates.
    static bool ClickAt(wxWindow* window, const wxPoint& client);
    static bool ClickMiddle(wxWindow* window);

private:
    pid_t m_pid = -1;
};

} // namespace test
