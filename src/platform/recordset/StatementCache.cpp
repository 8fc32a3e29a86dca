/*
 * Lends out prepared statements and takes them back, so that a repeated SQL text need not be
 * compiled again. Take removes a statement from its text's list and Give, called by
 * Statement::Release, puts it back. A hit in Take and a kept text in Give are stamped from m_uses,
 * by which ForgetOldest chooses.
 */
#include "platform/recordset/StatementCache.h"

#include <algorithm>
#include <sqlite3.h>

namespace ado {

StatementCache::~StatementCache() { Close(); }

int StatementCache::SchemaVersion(sqlite3* db)
{
    if (!m_version && sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &m_version, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_version);
        m_version = nullptr;
        return -1;
    }
    const int version = sqlite3_step(m_version) == SQLITE_ROW ? sqlite3_column_int(m_version, 0) : -1;
    sqlite3_reset(m_version);
    return version;
}

sqlite3_stmt* StatementCache::Take(std::string_view sql, int schemaVersion)
{
    if (m_closed)
        return nullptr;
    const auto it = m_entries.find(std::string(sql));
    if (it == m_entries.end())
        return nullptr;
    std::vector<Idle>& idle = it->second.idle;
    // Statements of another version met on the way are finalized: with versions 7 and 6 idle, a
    // request for 7 drops the 6 and returns the 7.
    while (!idle.empty()) {
        const Idle last = idle.back();
        idle.pop_back();
        if (last.schemaVersion == schemaVersion) {
            it->second.lastUse = ++m_uses;
            return last.statement;
        }
        sqlite3_finalize(last.statement);
    }
    return nullptr;
}

void StatementCache::Give(const std::string& sql, sqlite3_stmt* statement, int schemaVersion)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (m_closed) {
        sqlite3_finalize(statement);
        return;
    }
    auto it = m_entries.find(sql);
    if (it == m_entries.end()) {
        // Room is made before the insertion, so a 65th text pushes one out and the map stays at
        // 64.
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
    entry.idle.push_back({statement, schemaVersion});
}

void StatementCache::ForgetOldest()
{
    const auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    for (const Idle& idle : oldest->second.idle)
        sqlite3_finalize(idle.statement);
    m_entries.erase(oldest);
}

void StatementCache::Clear()
{
    for (auto& [sql, entry] : m_entries)
        for (const Idle& idle : entry.idle)
            sqlite3_finalize(idle.statement);
    m_entries.clear();
}

void StatementCache::Close()
{
    Clear();
    // Finalizing null does nothing, so the destructor can run this again after an explicit Close.
    sqlite3_finalize(m_version);
    m_version = nullptr;
    m_closed = true;
}

} // namespace ado
