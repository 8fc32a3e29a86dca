/*
 * Watches a top-level window's move and size events and applies snapping, stepped sizing and group
 * moves after the fact. OnGeometry compares the window's real rectangle with m_rect, the last one
 * taken in, and sorts the change into a move or a resize. Each such change restarts a short timer
 * unless attached windows are moved along, and OnSettle corrects the final rectangle once the
 * window rests. Whatever the program sets itself must be put into m_rect first, or it would be
 * taken for the user's doing.
 */
#include "shell/CGroupWindow.h"

#include "shell/CWndGroup.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {

bool SameSize(const WindowRect& a, const WindowRect& b)
{
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

} // namespace

// The group entry is looked up by the old kind, so it must be changed before the snapper's kind
// is.
void CGroupWindow::SetKind(int kind)
{
    m_group.SetKindAt(m_group.IndexOfId(m_snapper.GetKind()), kind);
    m_snapper.SetKind(kind);
}

// m_rect is initialised through ScreenRect, which reads m_window, so m_window must stay declared
// before it.
CGroupWindow::CGroupWindow(wxTopLevelWindow* window, CWndGroup& group, int kind, bool movesGroup)
    : m_window(window), m_group(group), m_movesGroup(movesGroup), m_rect(ScreenRect())
{
    m_snapper.SetGroup(&group);
    m_snapper.SetWindow(this);
    m_snapper.SetKind(kind);
    m_group.Add(kind, this, movesGroup);
    m_settle.SetOwner(this);
    Bind(wxEVT_TIMER, &CGroupWindow::OnSettle, this);
    m_window->Bind(wxEVT_MOVE, &CGroupWindow::OnGeometry, this);
    m_window->Bind(wxEVT_SIZE, &CGroupWindow::OnGeometry, this);
}

// The window must still exist here, since the handlers are unbound from it.
CGroupWindow::~CGroupWindow()
{
    m_window->Unbind(wxEVT_MOVE, &CGroupWindow::OnGeometry, this);
    m_window->Unbind(wxEVT_SIZE, &CGroupWindow::OnGeometry, this);
    m_group.RemoveById(m_snapper.GetKind());
}

void CGroupWindow::SetPos(int left, int top)
{
    // Recorded before the move, so that the event it causes finds nothing changed in OnGeometry.
    m_rect = {left, top, left + m_rect.right - m_rect.left, top + m_rect.bottom - m_rect.top};
    const wxPoint at = m_window->GetPosition();
    if (at.x != left || at.y != top)
        m_window->Move(left, top);
}

WindowPoint CGroupWindow::GetCursorClientPos() const
{
    const wxPoint p = m_window->ScreenToClient(wxGetMousePosition());
    return {p.x, p.y};
}

void CGroupWindow::Resync()
{
    m_settle.Stop();
    m_sizing = m_moved = false;
    m_rect = ScreenRect();
}

void CGroupWindow::OnGeometry(wxEvent& event)
{
    event.Skip();
    const WindowRect now = ScreenRect();
    if (now == m_rect)
        return; // where the program itself put it
    if (SameSize(now, m_rect)) {
        TakeMove(now);
        return;
    }
    // Kept from the first event of a resize only; later ones would overwrite it with a size
    // halfway through.
    if (!m_sizing)
        m_sizeFrom = m_rect;
    m_sizing = true;
    m_rect = now;
    m_settle.StartOnce(kSettleMs);
}

void CGroupWindow::TakeMove(const WindowRect& now)
{
    const wxLongLong time = wxGetLocalTimeMillis();
    // Moves at 1000 and 1200 ms belong to one drag; the next at 1600 ms comes 400 ms later, more
    // than kQuietMs, and starts another.
    const bool dragStarts = time - m_lastMove > kQuietMs;
    m_lastMove = time;
    if (m_movesGroup) {
        if (dragStarts)
            m_group.RecomputeGroup();
        if (m_group.HasAttachedGroup()) {
            m_group.MoveGroup(now.left - m_rect.left, now.top - m_rect.top);
            return;
        }
    }
    m_rect = now;
    m_moved = true;
    m_settle.StartOnce(kSettleMs);
}

void CGroupWindow::OnSettle(wxTimerEvent&)
{
    if (m_sizing) {
        WindowRect proposed = m_rect;
        // GetRect must give the rectangle from before the resize while the snapper works on the
        // proposed one.
        m_rect = m_sizeFrom;
        m_snapper.OnSizing(proposed, CWndSnapper::kSizeStep);
        Apply(proposed);
    } else if (m_moved) {
        WindowRect rect = m_rect;
        m_snapper.SnapTo(rect, CWndSnapper::kSnapDistance);
        Apply(rect);
    }
    m_sizing = m_moved = false;
}

void CGroupWindow::Apply(const WindowRect& rect)
{
    m_rect = rect;
    if (!(ScreenRect() == rect))
        m_window->SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

WindowRect CGroupWindow::ScreenRect() const
{
    const wxRect r = m_window->GetRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}
