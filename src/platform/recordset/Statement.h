#pragma once
#include "platform/recordset/Variant.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

/// One prepared SQLite statement (owned, finalized on destruction; movable, not copyable).
/// Step() throws ComError with SQLite's message on failure and resets the statement then; a
/// statement that stepped to its end resets itself, so no read stays open between calls.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* statement);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_statement != nullptr; }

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
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* m_db = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
};

} // namespace ado
