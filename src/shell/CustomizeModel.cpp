/*
 * Edits the list of buttons on the bar by index and derives the addable ones from it on demand, so
 * the two lists cannot drift apart. An index that does not fit is answered with false and changes
 * nothing.
 */
#include "shell/CustomizeModel.h"

#include <algorithm>
#include <utility>

CustomizeModel::CustomizeModel(std::vector<int> table, std::vector<int> current)
    : m_table(std::move(table)), m_current(std::move(current))
{
}

std::vector<int> CustomizeModel::Available() const
{
    std::vector<int> available{0};
    // The second search keeps a command repeated in the table from being offered twice.
    for (int command : m_table)
        if (command != 0 && std::find(m_current.begin(), m_current.end(), command) == m_current.end() &&
            std::find(available.begin(), available.end(), command) == available.end())
            available.push_back(command);
    return available;
}

bool CustomizeModel::Add(size_t availableIndex, size_t position)
{
    // The index refers to the list as it is now; adding a command shifts the entries after it, but
    // the separator stays at 0.
    const std::vector<int> available = Available();
    if (availableIndex >= available.size() || position > m_current.size())
        return false;
    m_current.insert(m_current.begin() + std::ptrdiff_t(position), available[availableIndex]);
    return true;
}

bool CustomizeModel::Remove(size_t index)
{
    if (index >= m_current.size() || m_locked.count(m_current[index]) != 0)
        return false;
    m_current.erase(m_current.begin() + std::ptrdiff_t(index));
    return true;
}

bool CustomizeModel::MoveUp(size_t index)
{
    if (index == 0 || index >= m_current.size())
        return false;
    std::swap(m_current[index - 1], m_current[index]);
    return true;
}

// Moving an entry down is moving its successor up.
bool CustomizeModel::MoveDown(size_t index) { return index + 1 < m_current.size() && MoveUp(index + 1); }
