/*
 * Keeps the words in a ring of slots, with the current position moving between the oldest and the
 * newest.
 */
#include "study/CWordHistory.h"

void CWordHistory::Add(const std::string& word)
{
    if (word.empty())
        return;
    m_current = m_current == -1 ? m_first : Next(m_current);
    // With slots 0 to 19 full, the next word lands on 0, so the oldest becomes 1.
    if (m_current != m_last) {
        m_last = m_current;
        if (m_current == m_first)
            m_first = Next(m_first);
    }
    m_entries[m_current] = word;
}

std::string CWordHistory::Back()
{
    if (m_current == -1 || m_current == m_first)
        return {};
    m_current = Previous(m_current);
    return m_entries[m_current];
}

std::string CWordHistory::Forward()
{
    if (m_current == -1 || m_current == m_last)
        return {};
    m_current = Next(m_current);
    return m_entries[m_current];
}
