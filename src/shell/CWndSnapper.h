#pragma once
#include "foundation/settings/CWindowSection.h"

#include <vector>

class CWndGroup;
class ITopWindow;

/// The cursor's offset from where the window was grabbed.
struct CursorOffset {
    int dx = 0;
    int dy = 0;
};

/// Makes a window of the group snap to the others' edges while it moves, size in whole steps,
/// and keep its rectangle saved as the placement of its kind.
class CWndSnapper {
public:
    static constexpr int kSnapDistance = 20;
    static constexpr int kSizeStep = 20;

    virtual ~CWndSnapper() = default;

    void SetGroup(CWndGroup* group) { m_group = group; }
    void SetWindow(ITopWindow* window) { m_window = window; }
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    /// Where the left button was pressed on the caption or border, in client coordinates.
    void SetDragPoint(int x, int y) { m_dragX = x; m_dragY = y; }

    /// The proposed rectangle of a move becomes the snapped one, and is saved.
    void OnMoving(WindowRect& rect, int distance);
    /// Snaps a rectangle the window is (or is about to be) at, and saves it.
    void SnapTo(WindowRect& rect, int distance);
    /// The proposed rectangle of a resize becomes the stepped one, and is saved.
    void OnSizing(WindowRect& rect, int step);
    CursorOffset GetCursorOffset() const;

    /// Every edge of proposed moves from current only in whole steps.
    static WindowRect StepRect(const WindowRect& current, const WindowRect& proposed, int step);
    /// The placement to use for a stored rectangle: the rectangle itself when it passes the
    /// placement check against the desktop, otherwise `fallback`. The left and top are compared
    /// unsigned, so a window partly beyond the desktop's left or top edge is not used, while one
    /// reaching beyond its right or bottom edge is.
    static WindowRect CheckedPlacement(const WindowRect& stored, const WindowRect& desktop, const WindowRect& fallback);
    /// Moves r flush against or aligned with the nearest of others, within distance.
    static WindowRect Snap(const WindowRect& r, const std::vector<WindowRect>& others, int distance);

private:
    std::vector<WindowRect> OtherRects() const;
    void Save(const WindowRect& rect);

    CWndGroup* m_group = nullptr;
    ITopWindow* m_window = nullptr;
    int m_kind = 0;
    int m_dragX = -1;
    int m_dragY = -1;
};
