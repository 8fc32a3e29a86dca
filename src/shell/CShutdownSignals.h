#pragma once
#include <functional>

/// SIGTERM, SIGINT and SIGHUP end the program the way closing its main window does. The signal
/// handler only writes the signal's number to a pipe; the main loop (or a modal dialog's loop
/// running inside it) reads it, ends every modal dialog and message box, and then runs the
/// shutdown it was given once those loops have returned.
class CShutdownSignals {
public:
    /// Installs the handlers; `shutdown` runs on the user-interface thread. False when the pipe
    /// or a handler cannot be set up.
    static bool Install(std::function<void()> shutdown);
    /// Restores the default handlers and closes the pipe.
    static void Uninstall();

    /// Ends every modal dialog and message box of the process, answering each with Cancel.
    static void EndModalDialogs();
};
