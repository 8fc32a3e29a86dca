/*
 * Creates small SQLite files for tests, changes them and reads them back. CreateWordDatabase lays
 * down the schema and then fills Kestrone and B in one transaction, while the other helpers open a
 * connection of their own for a single call. A failed open, Exec or insert is thrown as
 * std::runtime_error with SQLite's message.
 */
#include "WordDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

namespace test {
namespace {

// The NOCASE keys make words that differ only in ASCII case collide, so a list with both "Abase"
// and "abase" fails on insert. V_B renames B's word to Word2 to keep it apart from Kestrone's
// Word.
const char* const kSchema = R"SQL(
CREATE TABLE "Kestrone" (
  "Word" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "Phone" TEXT, "Explanation" TEXT, "Function" TEXT,
  "Wav" TEXT NULL, "Downloaded" INTEGER NOT NULL DEFAULT 0, "Difficulty" INTEGER DEFAULT 0,
  "NewWord" TEXT DEFAULT '', "Studies" INTEGER NOT NULL DEFAULT 0, "LastStudied" DATETIME NULL,
  "ReverseNo" INTEGER DEFAULT 0);
CREATE TABLE "Books" ("Name" TEXT COLLATE NOCASE PRIMARY KEY, "Description" TEXT, "Table" TEXT, "System" TEXT);
CREATE TABLE "B" ("Word" VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY, "ListNo" INTEGER);
CREATE INDEX "B.ListNo" ON "B" ("ListNo");
CREATE VIEW "V_B" AS SELECT "Kestrone".*, "B"."Word" AS "Word2", "B"."ListNo" AS "ListNo"
  FROM "Kestrone" INNER JOIN "B" ON "Kestrone"."Word" = "B"."Word";
INSERT INTO "Books" VALUES ('All', 'All words', 'Kestrone', '1'), ('B', 'Book B', 'V_B', ' ');
)SQL";

// Holds one connection for the scope it stands in. The flags decide whether a missing file is
// made; only CreateWordDatabase passes SQLITE_OPEN_CREATE.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const std::filesystem::path& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Db() { sqlite3_close(db); }
    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before sqlite3_free releases the buffer, as the exception text is built
            // afterwards.
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text + " in " + sql);
        }
    }
};

} // namespace

std::vector<WordRow> SampleWords()
{
    // The numbers are listNo and then reverseNo, so "abandon" has 1 and 5. Both columns use 1 to 8
    // once each.
    return {{"abandon", 1, 5}, {"abase", 2, 3}, {"abash", 3, 8}, {"Abacus", 4, 1},
            {"colours", 5, 7}, {"zeal", 6, 2},  {"mild", 7, 6},  {"Quell", 8, 4}};
}

std::filesystem::path CreateWordDatabase(const std::filesystem::path& folder, const std::vector<WordRow>& words,
                                         const std::string& fileName)
{
    const auto path = folder / fileName;
    Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.Exec(kSchema);
    sqlite3_stmt* word = nullptr;
    sqlite3_stmt* book = nullptr;
    // Prepared after the schema, because SQLite looks up the table names at this point.
    sqlite3_prepare_v2(db.db, "INSERT INTO Kestrone (Word, Phone, Explanation, ReverseNo) VALUES (?, ?, ?, ?)", -1,
                       &word, nullptr);
    sqlite3_prepare_v2(db.db, "INSERT INTO B (Word, ListNo) VALUES (?, ?)", -1, &book, nullptr);
    db.Exec("BEGIN");
    for (const auto& w : words) {
        const std::string phone = "p-" + w.word, explanation = "e-" + w.word;
        // SQLITE_TRANSIENT makes SQLite keep its own copy; phone and explanation end with each
        // pass, while the binding lasts until the next one.
        sqlite3_bind_text(word, 1, w.word.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(word, 2, phone.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(word, 3, explanation.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(word, 4, w.reverseNo);
        if (sqlite3_step(word) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.db));
        sqlite3_reset(word);
        sqlite3_bind_text(book, 1, w.word.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(book, 2, w.listNo);
        if (sqlite3_step(book) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.db));
        sqlite3_reset(book);
    }
    db.Exec("COMMIT");
    // Finalized before Db closes, since sqlite3_close refuses while statements are open.
    sqlite3_finalize(word);
    sqlite3_finalize(book);
    return path;
}

void ExecSql(const std::filesystem::path& database, const std::string& sql)
{
    Db db(database, SQLITE_OPEN_READWRITE);
    db.Exec(sql);
}

std::vector<std::string> QueryColumn(const std::filesystem::path& database, const std::string& sql)
{
    Db db(database, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.db));
    std::vector<std::string> values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // SQLite gives a null pointer for a null column. The text is copied because the next step
        // invalidates it.
        values.push_back(text ? text : "NULL");
    }
    sqlite3_finalize(statement);
    return values;
}

std::string QueryValue(const std::filesystem::path& database, const std::string& sql)
{
    const auto values = QueryColumn(database, sql);
    // Keeps an empty result apart from a row that holds an empty text.
    return values.empty() ? "(no row)" : values.front();
}

} // namespace test
