#pragma once
#include <cstddef>
#include <set>
#include <vector>

/// The lists of the toolbar customisation dialog: the buttons on the bar ("current", in order)
/// and those that could be added ("available": a separator first, then every button of the bar's
/// table that is not on it, in table order). Commands are ids; 0 is a separator. The table is
/// also the layout the bar was created with.
class CustomizeModel {
public:
    CustomizeModel(std::vector<int> table, std::vector<int> current);

    const std::vector<int>& Current() const { return m_current; }
    std::vector<int> Available() const;

    /// Puts the available entry before the current entry at position (the end for Current().size()).
    bool Add(size_t availableIndex, size_t position);
    /// Refused for a locked button; separators may always go.
    bool Remove(size_t index);
    bool MoveUp(size_t index);
    bool MoveDown(size_t index);
    /// Back to the layout the bar was created with.
    void Reset() { m_current = m_table; }

    /// Buttons that cannot be removed now (embedded controls hidden while the bar stands upright).
    void SetLocked(std::set<int> commands) { m_locked = std::move(commands); }

private:
    std::vector<int> m_table;
    std::vector<int> m_current;
    std::set<int> m_locked;
};
