/*
 * Keeps a list of windows with their placements and moves those that touch one another as one
 * block. RecomputeGroup reads the current rectangles and marks as attached whatever is linked to
 * entry 0, directly or through others. MoveGroup then shifts the attached windows, starting from
 * the stored placements and not from the windows themselves, so RecomputeGroup has to run after a
 * window was moved in some other way. SavePlacement keeps the list and the stored settings in
 * step.
 */
#include "shell/CWndGroup.h"

#include "shell/ITopWindow.h"

#include <algorithm>
#include <new>

namespace {

int Width(const WindowRect& r) { return r.right - r.left; }
int Height(const WindowRect& r) { return r.bottom - r.top; }

WindowRect Offset(WindowRect r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// The comparisons are strict, so a shared edge is no overlap: spans 0 to 100 and 100 to 200 do not
// intersect.
bool Intersects(const WindowRect& a, const WindowRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// A depth-first walk: if 0 touches 1 and 1 touches 2, then 2 is marked although it does not touch
// 0. Marking an entry before going on from it ends the recursion when windows touch in a ring.
void MarkReachable(const std::vector<WindowRect>& rects, std::size_t from, std::vector<bool>& marked)
{
    marked[from] = true;
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (!marked[i] && CWndGroup::Adjacent(rects[from], rects[i]))
            MarkReachable(rects, i, marked);
}

// The first unmoved attached entry that can move without landing on another attached one;
// failing that the first unmoved attached entry; rects.size() when none is left.
std::size_t NextToMove(const std::vector<WindowRect>& rects, const std::vector<bool>& attached,
                       const std::vector<bool>& moved, int dx, int dy)
{
    std::size_t first = rects.size();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!attached[i] || moved[i])
            continue;
        if (first == rects.size())
            first = i;
        const WindowRect target = Offset(rects[i], dx, dy);
        bool clear = true;
        for (std::size_t j = 0; j < rects.size() && clear; ++j)
            clear = j == i || !attached[j] || !Intersects(target, rects[j]);
        if (clear)
            return i;
    }
    return first;
}

} // namespace

// An entry may have no window; it then keeps its default placement. Running out of memory is
// reported as false.
bool CWndGroup::Add(int kind, ITopWindow* window, bool attached)
{
    try {
        Entry entry;
        entry.window = window;
        entry.kind = kind;
        entry.attached = attached;
        if (window)
            entry.placement = window->GetRect();
        m_entries.push_back(entry);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CWndGroup::RemoveById(int kind)
{
    const int index = IndexOfId(kind);
    if (index < 0)
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

// The first match wins, so when a kind occurs twice, removal, lookup and SavePlacement reach the
// earlier entry.
int CWndGroup::IndexOfId(int kind) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

ITopWindow* CWndGroup::GetWindowById(int kind) const
{
    // An unknown kind gives index -1, which GetWindowAt turns into null.
    return GetWindowAt(IndexOfId(kind));
}

bool CWndGroup::SetKindAt(int index, int kind)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_entries[size_t(index)].kind = kind;
    return true;
}

int CWndGroup::GetKindAt(int index) const
{
    // An index out of range gives -2, unlike the -1 of IndexOfId.
    return index >= 0 && index < GetCount() ? m_entries[size_t(index)].kind : -2;
}

ITopWindow* CWndGroup::GetWindowAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)].window;
}

bool CWndGroup::IsAttachedAt(int index) const
{
    return index >= 0 && index < GetCount() && m_entries[static_cast<std::size_t>(index)].attached;
}

void CWndGroup::RecomputeGroup()
{
    std::vector<WindowRect> rects;
    for (Entry& entry : m_entries) {
        entry.attached = false;
        if (entry.window)
            SavePlacement(entry.kind, entry.window->GetRect());
        // An entry without a window takes part with its last placement, so it can still link two
        // others.
        rects.push_back(entry.placement);
    }
    const std::vector<bool> attached = AttachedSet(rects);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].attached = attached[i];
}

bool CWndGroup::HasAttachedGroup() const
{
    // Entry 0 is attached to itself after RecomputeGroup, so a group needs at least two.
    return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.attached; }) > 1;
}

void CWndGroup::MoveGroup(int dx, int dy)
{
    std::vector<WindowRect> rects;
    std::vector<bool> attached;
    for (const Entry& entry : m_entries) {
        // Entries without a window are left out here, so the loop below can use the window pointer
        // unchecked.
        rects.push_back(entry.placement);
        attached.push_back(entry.attached && entry.window);
    }
    for (std::size_t i : MoveOrder(rects, attached, dx, dy)) {
        const WindowRect target = Offset(rects[i], dx, dy);
        m_entries[i].window->SetPos(target.left, target.top);
        SavePlacement(m_entries[i].kind, target);
    }
}

void CWndGroup::SavePlacement(int kind, const WindowRect& rect)
{
    const int index = IndexOfId(kind);
    if (index >= 0)
        m_entries[static_cast<std::size_t>(index)].placement = rect;
    // Written even when the list has no entry of that kind.
    CWindowSection(kind).WriteRect(rect);
}

// Compares sizes with the box around both. With a = (0, 0, 100, 50) and b = (100, 20, 180, 90) the
// box is 180 by 90: the widths add up to exactly 180 and the heights, 120, cover 90, so they are
// side by side. A gap or overlap of one pixel breaks the equality, while meeting at a corner still
// counts.
bool CWndGroup::Adjacent(const WindowRect& a, const WindowRect& b)
{
    const WindowRect u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom)};
    const bool sideBySide = Width(u) == Width(a) + Width(b) && Height(a) + Height(b) >= Height(u);
    const bool stacked = Height(u) == Height(a) + Height(b) && Width(a) + Width(b) >= Width(u);
    return sideBySide || stacked;
}

std::vector<bool> CWndGroup::AttachedSet(const std::vector<WindowRect>& rects)
{
    std::vector<bool> marked(rects.size(), false);
    if (!rects.empty())
        MarkReachable(rects, 0, marked);
    return marked;
}

// Works on its own copy of the rectangles, updated after each step. For spans 0 to 100 and 100 to
// 200 moving right by 50, the first would land on the second, so the order is 1, 0. Each round
// moves one more entry, even when all are blocked, so the loop ends.
std::vector<std::size_t> CWndGroup::MoveOrder(std::vector<WindowRect> rects, const std::vector<bool>& attached,
                                              int dx, int dy)
{
    std::vector<bool> moved(rects.size(), false);
    std::vector<std::size_t> order;
    for (;;) {
        const std::size_t next = NextToMove(rects, attached, moved, dx, dy);
        if (next == rects.size())
            return order;
        moved[next] = true;
        rects[next] = Offset(rects[next], dx, dy);
        order.push_back(next);
    }
}
