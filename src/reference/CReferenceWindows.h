#pragma once
#include <memory>

class CMainFrame;
class CReferenceWnd;
class CWndGroup;
class wxWindow;

/// Opens the reference window of a kind as the main frame's menu commands do.
class CReferenceWindows {
public:
    /// Fills the frame's hooks of the ten kinds: open (one window per kind, following the
    /// frame's current word, the frame's keys working in it), refresh after a word change,
    /// display settings, and the selected text of a double-click.
    static void InstallHooks(CMainFrame& frame);
    /// Opens the window of a kind for the frame; null when it is open already or could not be
    /// made.
    static CReferenceWnd* OpenFor(CMainFrame& frame, int kind);

    /// The window object of a reference kind (no window yet); null for another kind.
    static std::unique_ptr<CReferenceWnd> Make(int kind, CWndGroup* group);
    /// Creates the window with its title, owned by the frame; null when it could not be made.
    static CReferenceWnd* Open(int kind, CWndGroup* group, wxWindow* frame);
};
