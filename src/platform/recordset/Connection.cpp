/*
 * Opens a SQLite database file, sets it up and prepares and runs statements on it. Open falls back
 * to OpenAsItStands when the setup is refused for lack of write access and no -wal file exists.
 * Prepare is the path for all SQL: program text goes through the statement cache, user text is
 * rewritten and prepared under a read-only authorizer. Execute builds on it and counts changed
 * rows, and Handle stops each of them once the connection is closed.
 */
#include "platform/recordset/Connection.h"

#include "platform/recordset/ComError.h"
#include "platform/text/FileNames.h"
#include "platform/recordset/JetFunctions.h"
#include "platform/recordset/JetSql.h"
#include "platform/text/TextCompare.h"

#include <optional>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace ado {
namespace {

constexpr int kBusyTimeoutMs = 5000;

int ReadOnlyAuthorizer(void*, int action, const char*, const char* name, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return name && EqualsNoCase(name, "load_extension") ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// Restores the connection's authorizer when preparation ends, however it ends.
struct AuthorizerScope {
    sqlite3* db;
    explicit AuthorizerScope(sqlite3* handle) : db(handle)
    {
        sqlite3_set_authorizer(db, ReadOnlyAuthorizer, nullptr);
    }
    // SQLite holds a single authorizer per connection and this removes it, so any other one set on
    // the handle would be lost.
    ~AuthorizerScope() { sqlite3_set_authorizer(db, nullptr, nullptr); }
};

// Decides whether the text after the first statement holds another one. Blanks and semicolons are
// skipped by hand; for the rest SQLite is asked, which gives no statement and no error for a mere
// comment. Text that fails to compile counts as trailing characters too.
bool OnlyBlanksOrComments(sqlite3* db, const char* tail)
{
    while (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';')
        ++tail;
    if (*tail == '\0')
        return true;
    sqlite3_stmt* next = nullptr;
    const int rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
    sqlite3_finalize(next);
    return rc == SQLITE_OK && next == nullptr;
}

// Looks only at the first word, after blanks and opening brackets. Six characters are enough for
// the longest verb, and the comparison ignores case: "drop table T" gives "drop t", whose first
// four match DROP.
bool ChangesSchema(std::string_view sql)
{
    const size_t start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string_view::npos)
        return false;
    const std::string_view head = sql.substr(start, 6);
    for (const std::string_view verb : {"CREATE", "DROP", "ALTER"})
        if (head.size() >= verb.size() && EqualsNoCase(head.substr(0, verb.size()), verb))
            return true;
    return false;
}

fs::path Resolve(const fs::path& file)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return platform::FindFileNoCase(folder, file.filename().string());
}

} // namespace

void Connection::Closer::operator()(sqlite3* db) const
{
    // With statements still unfinalized, sqlite3_close_v2 puts off the real closing until the last
    // of them is finalized, where sqlite3_close would refuse.
    sqlite3_close_v2(db);
}

Connection::Connection(fs::path path, sqlite3* db)
    : m_path(std::move(path)), m_db(db), m_cache(std::make_shared<StatementCache>())
{
}

Connection::~Connection() { Close(); }

ConnectionPtr Connection::Open(const fs::path& file)
{
    const fs::path path = Resolve(file);
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so an unreadable path is also
    // reported as FileNotFound.
    if (!fs::is_regular_file(path, ec))
        throw ComError::FromAdo(AdoError::FileNotFound, kSourceConnection, path.string());
    sqlite3* raw = nullptr;
    // One thread uses a connection and its record sets at a time, so SQLite need not lock each call.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails. Wrapping it before the check closes
    // it on every path, and it is still open when the error text is read from it.
    ConnectionPtr connection(new Connection(path, raw));
    if (rc != SQLITE_OK)
        throw ComError::FromSqlite(raw, rc);
    try {
        connection->Configure();
    } catch (const ComError& error) {
        // A database kept in WAL mode cannot be read in a folder the user may not write to (SQLite
        // needs to create its -shm file there). Without a -wal file nothing lies beyond the file
        // itself: it is read as it stands, and every write is refused as on a read-only medium.
        if (!error.IsWriteRefused() || fs::exists(path.string() + "-wal", ec))
            throw;
        // The failed connection is closed before the same file is opened a second time.
        connection.reset();
        return OpenAsItStands(path);
    }
    return connection;
}

ConnectionPtr Connection::OpenAsItStands(const fs::path& path)
{
    std::string uri = "file:";
    // The path becomes part of a URI, where these three characters have a meaning of their own.
    // "a#1.db" turns into "a%231.db", as '#' is 0x23.
    for (const char c : path.string()) {
        static const char kHex[] = "0123456789ABCDEF";
        if (c == '%' || c == '?' || c == '#')
            uri += {'%', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
        else
            uri += c;
    }
    // With immutable=1 SQLite does no locking and looks for no changes, so the file must not be
    // altered while it is open.
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    ConnectionPtr connection(new Connection(path, raw));
    if (rc != SQLITE_OK)
        throw ComError::FromSqlite(raw, rc);
    connection->Configure();
    return connection;
}

void Connection::Configure()
{
    sqlite3* db = m_db.get();
    // Extended codes are on before the first statement runs; ComError cuts them back to the
    // primary code.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Reading the schema is what tells a file that is no database.
    Execute("SELECT count(*) FROM sqlite_master");
    try {
        Execute("PRAGMA journal_mode=WAL");
    } catch (const ComError&) {
        // A database on a read-only medium keeps its journal mode; it still reads.
    }
    Execute("PRAGMA synchronous=NORMAL");
    RegisterJetFunctions(db);
}

void Connection::Close()
{
    // Kept statements are dropped while the handle they belong to still exists. The cache pointer
    // is null only in a connection that was moved from.
    if (m_cache)
        m_cache->Close();
    m_db.reset();
}

sqlite3* Connection::Handle() const
{
    if (!m_db)
        throw ComError::FromAdo(AdoError::ObjectClosed, kSourceConnection);
    return m_db.get();
}

Statement Connection::Prepare(std::string_view sql, SqlOrigin origin) const
{
    sqlite3* db = Handle();
    const bool program = origin == SqlOrigin::Program;
    // A version below 0 means the cache is neither searched nor filled, which holds for all user
    // text.
    const int schemaVersion = program ? m_cache->SchemaVersion(db) : -1;
    if (program && schemaVersion >= 0) {
        // A kept statement passed the checks below before it was kept, so it skips them.
        if (sqlite3_stmt* cached = m_cache->Take(sql, schemaVersion))
            return Statement(db, cached, m_cache, std::string(sql), schemaVersion);
    }
    const std::string text = program ? std::string(sql) : RewriteJetSql(sql);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    std::optional<AuthorizerScope> readOnly;
    if (!program)
        readOnly.emplace(db);
    // The length counts the terminating null, which spares SQLite a copy of the text.
    const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size() + 1), &raw, &tail);
    // The authorizer goes right after preparation, as it would otherwise refuse the program's own
    // writes.
    readOnly.reset();
    const bool schema = program && ChangesSchema(text);
    // Statements kept from before a schema change would describe the old columns until they ran.
    if (schema)
        m_cache->Clear();
    Statement statement(db, raw);
    // Checked before the tail is examined, since that prepares again on the same handle and would
    // overwrite the error message.
    if (rc != SQLITE_OK)
        throw ComError::FromSqlite(db, rc);
    // Empty text or a lone comment compiles without error but gives no statement.
    if (!raw)
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceConnection);
    if (!OnlyBlanksOrComments(db, tail))
        throw ComError::FromAdo(AdoError::TrailingCharacters, kSourceConnection);
    if (!program && !statement.IsReadOnly())
        throw ComError::FromSqlite(db, SQLITE_AUTH);
    // Marked for return only after every check has passed, so refused text never reaches the
    // cache.
    if (program && !schema && schemaVersion >= 0)
        statement.ReturnTo(m_cache, text, schemaVersion);
    return statement;
}

long Connection::Execute(std::string_view sql, const std::vector<Variant>& values, SqlOrigin origin)
{
    Statement statement = Prepare(sql, origin);
    statement.BindAll(values);
    // Read after preparation and before the first step; the count is a difference, so 120 before
    // and 123 after gives 3.
    const long long before = TotalChanges();
    // Stepping to the end is what completes the statement; rows it gives are dropped.
    while (statement.Step()) {
    }
    return static_cast<long>(TotalChanges() - before);
}

long long Connection::TotalChanges() const
{
    return sqlite3_total_changes64(Handle());
}

long long Connection::LastInsertRowid() const
{
    return sqlite3_last_insert_rowid(Handle());
}

} // namespace ado
