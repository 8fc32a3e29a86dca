#pragma once

/// The process's one handler of the "res" scheme. WebKit registers a scheme once per process on
/// its web context, so the handler is registered there directly and lives until the process
/// ends, serving every web view without a view or web process of its own.
class ResourceSchemeHost {
public:
    /// Registers the scheme once; later calls do nothing. Needs the GTK display.
    static bool Start();
    /// Nothing to undo: WebKit keeps a scheme for the process's life, and the resources it
    /// serves are built into the executable.
    static void Stop();
    static bool IsRunning();
};
