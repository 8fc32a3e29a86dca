#include "support/WindowManager.h"

#include "support/Pump.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

bool ManagerOwnsTheScreen()
{
    return std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0;
}

} // namespace

WindowManager::WindowManager()
{
    m_pid = fork();
    if (m_pid == 0) {
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (m_pid < 0 || !PumpUntil(ManagerOwnsTheScreen, 5000)) {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    PumpFor(50);
}

bool WindowManager::Click(int screenX, int screenY)
{
    // Not --sync: it waits for a pointer move that never comes when the pointer is there already.
    const std::string command = "xdotool mousemove " + std::to_string(screenX) + " " +
                                std::to_string(screenY) + " sleep 0.05 click 1";
    return std::system(command.c_str()) == 0;
}

} // namespace test
