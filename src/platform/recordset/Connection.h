#pragma once
#include "platform/recordset/Statement.h"
#include "platform/recordset/StatementCache.h"
#include "platform/recordset/Variant.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;

namespace ado {

/// Where an SQL text comes from. The program's own SQL is SQLite's dialect and runs as written.
/// A user's own criteria (SqlOrigin::User) are rewritten from their Jet forms (RewriteJetSql)
/// and may only read: an authorizer refuses everything but SELECT while they are prepared.
enum class SqlOrigin { Program, User };

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

/// An open SQLite database (owns the handle; shared by the record sets and commands on it).
/// Open() finds an existing file only (never creates one) and throws ComError: "Could not find
/// file '...'." for a missing file, SQLite's message for a file that is no database.
/// A WAL-mode database without a -wal file, in a folder the user may not write to, is opened as it
/// stands: it reads, and every write is refused (SQLITE_READONLY). A connection runs in WAL mode
/// where it can, with synchronous=NORMAL and a busy timeout of 5 s, and has the Jet
/// functions registered. After Close(), every operation of the connection and of the record sets
/// on it throws ComError ("Operation is not allowed when the object is closed."). A connection,
/// its record sets and commands belong to one thread at a time (SQLite does not lock for them).
class Connection {
public:
    /// The file is looked up in its folder without regard to case.
    static ConnectionPtr Open(const std::filesystem::path& file);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&&) noexcept = default;

    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::filesystem::path& Path() const { return m_path; }

    /// Prepares exactly one statement; a second one after it is refused ("Characters found after
    /// end of SQL statement."). The program's own statements are kept prepared in the connection's
    /// cache and handed back to it, reset, when the Statement goes; a kept statement is used again
    /// only under the schema version it was prepared under (whichever connection changed it), and a
    /// statement that changes the schema is never kept.
    Statement Prepare(std::string_view sql, SqlOrigin origin = SqlOrigin::Program) const;
    /// Runs one statement with the values bound to its "?" in order, reading any rows it gives.
    /// Returns the number of rows it changed, counted with total_changes, so that rows changed
    /// through triggers on a view count too.
    long Execute(std::string_view sql, const std::vector<Variant>& values = {},
                 SqlOrigin origin = SqlOrigin::Program);

    long long TotalChanges() const;
    long long LastInsertRowid() const;
    /// The open handle; throws ComError when closed.
    sqlite3* Handle() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    Connection(std::filesystem::path path, sqlite3* db);
    static ConnectionPtr OpenAsItStands(const std::filesystem::path& path);
    void Configure();

    std::filesystem::path m_path;
    std::unique_ptr<sqlite3, Closer> m_db;
    std::shared_ptr<StatementCache> m_cache; ///< declared after m_db: emptied before it closes
};

} // namespace ado
