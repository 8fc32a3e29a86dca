#pragma once
#include "foundation/settings/CWindowSection.h"

#include <cstddef>
#include <vector>

class ITopWindow;

/// The main frame and its open tool windows, one entry per window kind; entry 0 is the frame.
/// Windows are not owned. Keeps the last placement saved for each entry, so that attachment and
/// group moves work from the same rectangles that were written to the settings.
class CWndGroup {
public:
    virtual ~CWndGroup() = default;

    bool Add(int kind, ITopWindow* window, bool attached);
    bool RemoveById(int kind);
    int IndexOfId(int kind) const;
    ITopWindow* GetWindowById(int kind) const;
    /// Null for an index outside the group.
    ITopWindow* GetWindowAt(int index) const;
    /// The kind of the entry at an index; -2 outside the group.
    int GetKindAt(int index) const;
    /// Gives the entry at an index another kind (the frame's, in and out of mini mode).
    bool SetKindAt(int index, int kind);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsAttachedAt(int index) const;

    /// Saves every window's rectangle and marks the windows touching the frame, directly or
    /// through other attached windows.
    void RecomputeGroup();
    bool HasAttachedGroup() const;
    /// Moves every attached window by (dx, dy), those in front of the move first.
    void MoveGroup(int dx, int dy);

    /// Writes the placement of a kind and remembers it for the entry of that kind.
    void SavePlacement(int kind, const WindowRect& rect);

    /// Whether two rectangles touch exactly along an edge or at a corner.
    static bool Adjacent(const WindowRect& a, const WindowRect& b);
    /// The entries reachable from entry 0 through adjacent rectangles.
    static std::vector<bool> AttachedSet(const std::vector<WindowRect>& rects);
    /// The order in which the attached rectangles are moved by (dx, dy).
    static std::vector<std::size_t> MoveOrder(std::vector<WindowRect> rects, const std::vector<bool>& attached,
                                              int dx, int dy);

private:
    struct Entry {
        ITopWindow* window = nullptr;
        int kind = -2;
        bool attached = false;
        WindowRect placement;
    };

    std::vector<Entry> m_entries;
};
