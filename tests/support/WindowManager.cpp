#include "support/WindowManager.h"

#include "support/Pump.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <chrono>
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

// The manager sets _NET_FRAME_EXTENTS once it has framed the window.
bool FramedByManager(GdkWindow* window)
{
    Display* display = GDK_WINDOW_XDISPLAY(window);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, GDK_WINDOW_XID(window),
                                          XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                                          XA_CARDINAL, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type == XA_CARDINAL && count == 4;
}

// The top-level window's origin as the X server has it now, or nothing while it is not viewable.
bool ServerOrigin(wxWindow* window, wxPoint& origin)
{
    wxWindow* top = wxGetTopLevelParent(window);
    GdkWindow* gdk = top ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    if (!gdk || !gdk_window_is_viewable(gdk) || !FramedByManager(gdk))
        return false;
    gdk_window_get_origin(gdk, &origin.x, &origin.y);
    return true;
}

// openbox announces itself before it has finished starting; a window mapped in that moment is left
// unmanaged for good (no frame, no focus, clicks at the wrong place). It is ready once it frames
// a window of ours.
bool ManagerFramesNewWindows()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        GtkWidget* probe = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(probe), 10, 10);
        gtk_widget_show(probe);
        const bool framed = PumpUntil([probe] {
            GdkWindow* window = gtk_widget_get_window(probe);
            return window && FramedByManager(window);
        }, 1000);
        gtk_widget_destroy(probe);
        if (framed)
            return true;
    }
    return false;
}

} // namespace

WindowManager::WindowManager()
{
    m_pid = fork();
    if (m_pid == 0) {
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (m_pid < 0 || !PumpUntil(ManagerOwnsTheScreen, 10000) || !ManagerFramesNewWindows()) {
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

bool WindowManager::WaitUntilPlaced(wxWindow* window, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    wxPoint last(-100000, -100000);
    Clock::time_point since = Clock::now();
    return PumpUntil([&] {
        wxPoint now;
        if (!ServerOrigin(window, now)) {
            last = wxPoint(-100000, -100000);
            return false;
        }
        if (now != last) {
            last = now;
            since = Clock::now();
        }
        return Clock::now() - since >= std::chrono::milliseconds(300);
    }, timeoutMs);
}

bool WindowManager::ClickAt(wxWindow* window, const wxPoint& client)
{
    if (!WaitUntilPlaced(window))
        return false;
    const wxPoint screen = window->ClientToScreen(client);
    return Click(screen.x, screen.y);
}

bool WindowManager::ClickMiddle(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

} // namespace test
