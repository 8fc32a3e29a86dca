#pragma once
#include "platform/recordset/Variant.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

class StatementCache;

/// One prepared SQLite statement (owned; movable, not copyable). On destruction it is finalized,
/// or, when it came from its connection's cache, reset and handed back to it.
/// Step() throws ComError with SQLite's message on failure and resets the statement then; a
/// statement that stepped to its end resets itself, so no read stays open between calls.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* statement);
    /// A statement handed back to the cache under `sql` when it is destroyed.
    Statement(sqlite3* db, sqlite3_stmt* statement, std::weak_ptr<StatementCache> cache, std::string sql,
              int schemaVersion);
    /// From now on handed back to the cache under `sql` when it is destroyed.
    void ReturnTo(std::weak_ptr<StatementCache> cache, std::string sql, int schemaVersion);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_raw != nullptr; }

    /// Binds a value to the 1-based parameter: Empty and Null as NULL, dates as ISO text.
    void Bind(int index, const Variant& value);
    void BindAll(const std::vector<Variant>& values);
    int ParameterCount() const;
    /// True with a row to read, false at the end.
    bool Step();
    void Reset();

    int ColumnCount() const;
    /// The value as stored: Null, Integer, Real or Text (blobs read as text). Valid until the
    /// next Step or Reset.
    ValueView Column(int index) const;
    std::string ColumnName(int index) const;
    std::string DeclaredType(int index) const;
    std::string OriginTable(int index) const;
    std::string OriginColumn(int index) const;
    bool IsReadOnly() const;

private:
    void Release();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_raw = nullptr;
    std::weak_ptr<StatementCache> m_cache;
    std::string m_sql;
    int m_schemaVersion = 0;
};

} // namespace ado
