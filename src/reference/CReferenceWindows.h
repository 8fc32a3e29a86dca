#pragma once
#include <memory>

class CReferenceWnd;
class CWndGroup;
class wxWindow;

/// Opens the reference window of a kind as the main frame's menu commands do.
class CReferenceWindows {
public:
    /// The window object of a reference kind (no window yet); null for another kind.
    static std::unique_ptr<CReferenceWnd> Make(int kind, CWndGroup* group);
    /// Creates the window with its title, owned by the frame; null when it could not be made.
    static CReferenceWnd* Open(int kind, CWndGroup* group, wxWindow* frame);
};
