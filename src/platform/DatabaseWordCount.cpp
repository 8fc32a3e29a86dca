/*
 * Counts the rows of one SQLite table over a connection that lives only for the call. The
 * unique_ptr deleters release both handles on every return path, the statement before its
 * connection because it is declared later.
 */
#include "platform/DatabaseWordCount.h"

#include <memory>
#include <sqlite3.h>

namespace platform {
namespace {
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
} // namespace

long long CountWords(const std::string& databasePath, std::string& error)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(databasePath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before rc is checked, because SQLite can hand back a handle that needs closing even
    // when opening fails.
    std::unique_ptr<sqlite3, CloseDb> db(raw);
    if (rc != SQLITE_OK) {
        // Without a handle there is only the code to take a message from.
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return -1;
    }
    sqlite3_stmt* stmtRaw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT COUNT(*) FROM \"Kestrone\"", -1, &stmtRaw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return -1;
    }
    std::unique_ptr<sqlite3_stmt, FinalizeStmt> stmt(stmtRaw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db.get());
        return -1;
    }
    return sqlite3_column_int64(stmt.get(), 0);
}

} // namespace platform
