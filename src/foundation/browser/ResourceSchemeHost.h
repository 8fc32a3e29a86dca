#pragma once
#include <wx/frame.h>
#include <wx/weakref.h>

/// Owns the process's one handler of the "res" scheme. WebKit registers a scheme once per
/// process and wx answers its requests through the web view that registered it, so a hidden
/// web view that lives until exit registers it for every other view.
class ResourceSchemeHost {
public:
    /// Creates the hidden view once; later calls do nothing. Needs the wx application.
    static bool Start();
    /// Destroys the hidden view (at exit, after every other web view is gone).
    static void Stop();
    static bool IsRunning();

private:
    static wxWeakRef<wxFrame> s_frame;
};
