#include "platform/recordset/StatementCache.h"

#include <algorithm>
#include <sqlite3.h>

namespace ado {

StatementCache::~StatementCache() { Clear(); }

sqlite3_stmt* StatementCache::Take(std::string_view sql)
{
    if (m_closed)
        return nullptr;
    const auto it = m_entries.find(std::string(sql));
    if (it == m_entries.end() || it->second.idle.empty())
        return nullptr;
    sqlite3_stmt* statement = it->second.idle.back();
    it->second.idle.pop_back();
    it->second.lastUse = ++m_uses;
    return statement;
}

void StatementCache::Give(const std::string& sql, sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (m_closed) {
        sqlite3_finalize(statement);
        return;
    }
    auto it = m_entries.find(sql);
    if (it == m_entries.end()) {
        if (m_entries.size() >= kTexts)
            ForgetOldest();
        it = m_entries.emplace(sql, Entry{}).first;
    }
    Entry& entry = it->second;
    entry.lastUse = ++m_uses;
    if (entry.idle.size() >= kPerText) {
        sqlite3_finalize(statement);
        return;
    }
    entry.idle.push_back(statement);
}

void StatementCache::ForgetOldest()
{
    const auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    for (sqlite3_stmt* statement : oldest->second.idle)
        sqlite3_finalize(statement);
    m_entries.erase(oldest);
}

void StatementCache::Clear()
{
    for (auto& [sql, entry] : m_entries)
        for (sqlite3_stmt* statement : entry.idle)
            sqlite3_finalize(statement);
    m_entries.clear();
}

void StatementCache::Close()
{
    Clear();
    m_closed = true;
}

} // namespace ado
