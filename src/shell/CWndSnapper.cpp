/*
 * Turns the rectangle proposed for a move or a resize into the one the window should take, and
 * stores it as the placement of its kind. A move goes from OnMoving, which works out where the
 * cursor has carried the window, through SnapTo, which compares that with the other windows of the
 * group; a resize goes through StepRect. Both end in Save. Snap, StepRect and CheckedPlacement
 * hold no state and work from the rectangles passed in.
 */
#include "shell/CWndSnapper.h"

#include <cstdint>

#include "shell/CWndGroup.h"
#include "shell/ITopWindow.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

int Width(const WindowRect& r) { return r.right - r.left; }
int Height(const WindowRect& r) { return r.bottom - r.top; }

// Division truncates toward zero, so growing and shrinking behave alike: with current 100 and step
// 20, a proposed 145 gives 140 and 55 gives 60. The step must be positive, as it is the divisor.
int StepEdge(int current, int proposed, int step)
{
    const int diff = proposed - current;
    if (std::abs(diff) < step)
        return current;
    return current + step * (diff / step);
}

struct SnapPoint {
    std::optional<int> x;
    std::optional<int> y;
};

// Side by side: flush against o's left or right side, then tops or bottoms aligned.
bool SnapSideBySide(const WindowRect& r, const WindowRect& o, int gapX, int gapY, int d, SnapPoint& p)
{
    // A gap is negative when the spans overlap. Sideways the edges must be close, so a deep
    // overlap is refused, while vertically overlapping by any amount is fine.
    if (std::abs(gapX) > d || gapY > d)
        return false;
    p.x = r.left <= o.left ? o.left - Width(r) : o.right;
    if (std::abs(r.top - o.top) <= d)
        p.y = o.top;
    // Tested second, so a bottom within reach wins over a top; with equal heights both give the
    // same y.
    if (std::abs(r.bottom - o.bottom) <= d)
        p.y = o.bottom - Height(r);
    return true;
}

// Stacked: flush on top of or below o, then lefts or rights aligned.
void SnapStacked(const WindowRect& r, const WindowRect& o, int gapX, int gapY, int d, bool sideBySide,
                 SnapPoint& p)
{
    // Without horizontal overlap or contact, only a pair already accepted as side by side may
    // stack, which lets windows meet at a corner.
    if (std::abs(gapY) > d || !(sideBySide || gapX <= 0))
        return;
    p.y = r.top <= o.top ? o.top - Height(r) : o.bottom;
    if (std::abs(r.left - o.left) <= d)
        p.x = o.left;
    else if (std::abs(r.right - o.right) <= d)
        p.x = o.right - Width(r);
}

} // namespace

void CWndSnapper::OnMoving(WindowRect& rect, int distance)
{
    const CursorOffset offset = GetCursorOffset();
    WindowRect r = rect;
    if (m_window && (offset.dx != 0 || offset.dy != 0)) {
        // While the window is held at an edge the cursor drifts away from the grab point. Adding
        // that drift to the real position lets the window break free once the drift exceeds the
        // distance.
        r = m_window->GetRect();
        r.left += offset.dx;
        r.right += offset.dx;
        r.top += offset.dy;
        r.bottom += offset.dy;
    }
    SnapTo(r, distance);
    rect = r;
}

void CWndSnapper::SnapTo(WindowRect& rect, int distance)
{
    rect = Snap(rect, OtherRects(), distance);
    Save(rect);
}

void CWndSnapper::OnSizing(WindowRect& rect, int step)
{
    if (m_window)
        rect = StepRect(m_window->GetRect(), rect, step);
    Save(rect);
}

CursorOffset CWndSnapper::GetCursorOffset() const
{
    if (!m_window)
        return {};
    const WindowPoint cursor = m_window->GetCursorClientPos();
    return {cursor.x - m_dragX, cursor.y - m_dragY};
}

WindowRect CWndSnapper::StepRect(const WindowRect& current, const WindowRect& proposed, int step)
{
    return {StepEdge(current.left, proposed.left, step), StepEdge(current.top, proposed.top, step),
            StepEdge(current.right, proposed.right, step), StepEdge(current.bottom, proposed.bottom, step)};
}

WindowRect CWndSnapper::Snap(const WindowRect& r, const std::vector<WindowRect>& others, int distance)
{
    SnapPoint p;
    for (const WindowRect& o : others) {
        if (p.x && p.y)
            break;
        // The joint span less both widths: 100..200 and 210..300 give 200 - 100 - 90 = 10;
        // touching gives 0.
        const int gapX = std::max(r.right, o.right) - std::min(r.left, o.left) - Width(r) - Width(o);
        const int gapY = std::max(r.bottom, o.bottom) - std::min(r.top, o.top) - Height(r) - Height(o);
        const bool sideBySide = SnapSideBySide(r, o, gapX, gapY, distance, p);
        SnapStacked(r, o, gapX, gapY, distance, sideBySide, p);
    }
    WindowRect result = r;
    if (p.x) {
        result.left = *p.x;
        result.right = *p.x + Width(r);
    }
    if (p.y) {
        result.top = *p.y;
        result.bottom = *p.y + Height(r);
    }
    return result;
}

std::vector<WindowRect> CWndSnapper::OtherRects() const
{
    std::vector<WindowRect> rects;
    if (!m_group)
        return rects;
    for (int i = 0; i < m_group->GetCount(); ++i) {
        ITopWindow* other = m_group->GetWindowAt(i);
        // The window's own rectangle would match itself at distance 0 and hold it in place.
        if (other && other != m_window)
            rects.push_back(other->GetRect());
    }
    return rects;
}

void CWndSnapper::Save(const WindowRect& rect)
{
    if (m_group)
        m_group->SavePlacement(m_kind, rect);
    else
        CWindowSection(m_kind).WriteRect(rect);
}

WindowRect CWndSnapper::CheckedPlacement(const WindowRect& r, const WindowRect& d, const WindowRect& fallback)
{
    // As unsigned, a left of -1 becomes 4294967295 and fails against a desktop right of 1920.
    const bool ok = r.right - r.left > 0 && r.bottom - r.top > 0 && std::uint32_t(r.left) <= std::uint32_t(d.right)
                    && std::uint32_t(r.top) <= std::uint32_t(d.bottom) && r.right >= 1 && r.bottom >= 1;
    return ok ? r : fallback;
}
