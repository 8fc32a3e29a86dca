/*
 * Turns termination signals into a shutdown that runs in the main loop. The signal handler only
 * writes a byte to a pipe; a GLib source watching the other end then cancels the open modal
 * dialogs and queues the shutdown callback. The pipe, the source and the callback are shared state
 * that Install sets up and Uninstall takes down.
 */
#include "shell/CShutdownSignals.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// -1 marks a closed end; Install takes any other value in the first entry as a sign that it has
// run before.
int g_pipe[2] = {-1, -1};
guint g_source = 0;

std::function<void()>& Shutdown()
{
    static std::function<void()> shutdown;
    return shutdown;
}

extern "C" void OnSignal(int number)
{
    // write() may change errno, and the signal can interrupt code that is about to read it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A signal handler may call write(), but not GTK or wx. The pipe does not block, so when it is
    // full the byte is dropped; the bytes already waiting wake the loop anyway.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

gboolean OnPipeReadable(gint fd, GIOCondition, gpointer)
{
    unsigned char bytes[16];
    // Empties the pipe, or the source would fire again at once. Signals that arrived together,
    // such as SIGTERM and SIGHUP, lead to one queued shutdown.
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    CShutdownSignals::EndModalDialogs();
    // The shutdown runs once the ended dialogs' loops have returned to the main loop.
    if (wxTheApp)
        wxTheApp->CallAfter([] {
            // Checked when the queued call runs, because Uninstall may have cleared the callback
            // since.
            if (Shutdown())
                Shutdown()();
        });
    return G_SOURCE_CONTINUE;
}

} // namespace

bool CShutdownSignals::Install(std::function<void()> shutdown)
{
    if (g_pipe[0] != -1)
        Uninstall();
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    Shutdown() = std::move(shutdown);
    g_source = g_unix_fd_add(g_pipe[0], G_IO_IN, OnPipeReadable, nullptr);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    // sigaction() stands before ok in the expression, so one failure does not keep the remaining
    // signals from being set.
    for (int number : kSignals)
        ok = sigaction(number, &action, nullptr) == 0 && ok;
    return ok;
}

void CShutdownSignals::Uninstall()
{
    // The default actions come back before the pipe is closed; otherwise a late signal would write
    // to a closed or reused descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals)
        sigaction(number, &action, nullptr);
    if (g_source != 0)
        g_source_remove(g_source);
    g_source = 0;
    for (int& fd : g_pipe) {
        if (fd != -1)
            close(fd);
        fd = -1;
    }
    Shutdown() = {};
}

void CShutdownSignals::EndModalDialogs()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
    // Message boxes and the system's own dialogs run GTK's dialog loop, not a wx one.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (GTK_IS_DIALOG(window) && gtk_window_get_modal(window))
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    }
    // Only the list belongs to the caller; the windows in it stay GTK's.
    g_list_free(toplevels);
}
