#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

/// The prepared statements of one connection that are not in use, by their SQL text, each with the
/// schema version it was prepared under: one of another version is never handed out (its columns
/// would describe the old schema until it ran). A statement handed back is reset and its bindings
/// cleared first, so that none keeps a read open (a read snapshot, or a lock that would stop a table
/// from being dropped). Holds at most kTexts texts, forgetting the one used longest ago. After Close
/// every statement handed back is finalized.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    /// An idle statement for the text prepared under the schema version, or null.
    sqlite3_stmt* Take(std::string_view sql, int schemaVersion);
    /// Keeps the statement for its text (resetting it), or finalizes it.
    void Give(const std::string& sql, sqlite3_stmt* statement, int schemaVersion);
    /// The database's schema version now (its header's schema cookie), read with a statement the
    /// cache keeps for it; -1 when it cannot be read.
    int SchemaVersion(sqlite3* db);
    /// Finalizes every idle statement (the schema changed, or the connection closes).
    void Clear();
    void Close();

    static constexpr size_t kTexts = 64;
    static constexpr size_t kPerText = 4;

private:
    struct Idle {
        sqlite3_stmt* statement;
        int schemaVersion;
    };
    struct Entry {
        std::vector<Idle> idle;
        std::uint64_t lastUse = 0;
    };
    void ForgetOldest();

    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_uses = 0;
    sqlite3_stmt* m_version = nullptr;
    bool m_closed = false;
};

} // namespace ado
