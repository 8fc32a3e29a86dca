#pragma once
#include <sys/types.h>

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

private:
    pid_t m_pid = -1;
};

} // namespace test
