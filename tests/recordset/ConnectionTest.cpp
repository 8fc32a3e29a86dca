/*
 * Tests the database connection on throwaway SQLite files, from opening to closing. Opening covers
 * missing, foreign and unwritable files; after that come the Jet functions and the rewriting of
 * Jet syntax that let old queries run on SQLite. The remaining tests cover the limits on SQL of
 * user origin, the reuse of prepared statements, nested transactions, row counts and what closing
 * does to open recordsets. Where a change must be seen to have reached the file, tests often read
 * it back by path and not through the connection under test.
 */
#include "RecordsetFixture.h"
#include "WordDatabase.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/JetSql.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Transaction.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <regex>

namespace fs = std::filesystem;
using ado::ComError;
using ado::Connection;

namespace {

// Returns the first column of the first row as text. A null becomes "NULL" and an empty result
// "(no row)", so that neither can be mistaken for an empty string.
std::string Scalar(Connection& connection, const std::string& sql, ado::SqlOrigin origin = ado::SqlOrigin::Program)
{
    ado::Statement statement = connection.Prepare(sql, origin);
    if (!statement.Step())
        return "(no row)";
    const std::string text = ado::Variant::FromView(statement.Column(0)).ToString();
    // Read before Reset(), because a column's value belongs to the row the statement currently
    // stands on.
    const bool null = statement.Column(0).kind == ado::VariantKind::Null;
    statement.Reset();
    return null ? "NULL" : text;
}

} // namespace

TEST(Connection, MissingFileIsAnErrorAndIsNotCreated)
{
    test::TempDir dir;
    const fs::path missing = dir / "Missing.mdb";
    try {
        Connection::Open(missing);
        FAIL() << "opened a missing file";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Description(), "Could not find file '" + missing.string() + "'.");
        EXPECT_EQ(error.Source(), "ADODB.Connection");
    }
    // SQLite's plain open creates a file that is absent, so the test also makes sure that none was
    // left behind.
    EXPECT_FALSE(fs::exists(missing));
}

TEST(Connection, AWalDatabaseInAFolderThatCannotBeWrittenIsReadAsItStands)
{
    test::TempDir dir;
    const fs::path folder = dir / "read-only";
    fs::create_directories(folder);
    // The blank, percent sign, question mark and hash all have a meaning in a SQLite file URI, so
    // the name opens correctly only if it is escaped there or not passed as a URI.
    const fs::path file = folder / "Words 100%?#.db";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1), (2)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // Closing the last connection folds the log into the database and removes it, yet the file
    // stays marked as WAL. A later reader would normally create side files next to it, which the
    // folder's permissions will forbid.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    // The outer directory must stay passable for group and others, or the unprivileged user could
    // not reach the file at all.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // No permission stops root, so the check runs as another user there.
    testing::FLAGS_gtest_death_test_style = "fast";
    // The body runs in a child process, so giving up root does not affect the other tests. The
    // group is changed first, since after setuid there would be no right left to do it. Each exit
    // code names one outcome: 10 the user could not be switched, 11 a wrong count, 12 the insert
    // went through, 13 it failed for another reason, 14 something else was thrown. _exit skips
    // destructors, so the child does not clean up objects the parent still uses.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(10);
            try {
                const ado::ConnectionPtr connection = Connection::Open(file);
                if (Scalar(*connection, "SELECT count(*) FROM t") != "2")
                    _exit(11);
                try {
                    connection->Execute("INSERT INTO t VALUES (3)");
                    _exit(12);
                } catch (const ComError& error) {
                    _exit(error.IsWriteRefused() ? 0 : 13);
                }
            } catch (...) {
                _exit(14);
            }
        },
        testing::ExitedWithCode(0), "");
    // Write permission is given back so that the folder's contents can be deleted afterwards.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST(Connection, FileThatIsNoDatabaseFailsAtOpen)
{
    test::TempDir dir;
    // The length is passed because the literal contains null bytes; without it the string would
    // stop after "Standard Jet DB". The 37 is made up of 15 characters, 3 nulls, 18 more
    // characters and the terminating null.
    test::WriteFile(dir / "Kestrone.MDB", std::string("Standard Jet DB\0\0\0 not sqlite at all", 37) +
                                              std::string(4096, 'x'));
    // SQLite does not look at a file's header until it first reads from it, so an error here means
    // that Open itself already reads the database.
    try {
        Connection::Open(dir / "Kestrone.MDB");
        FAIL() << "opened a file that is no database";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Source(), "SQLite");
        EXPECT_EQ(error.Description(), "file is not a database");
        EXPECT_EQ(error.HResult(), static_cast<long>(0x80004005L));
    }
}

TEST(Connection, FindsTheFileWithoutRegardToCaseAndRunsInWalMode)
{
    test::TempDir dir;
    test::CreateWordDatabase(dir.Path(), test::SampleWords(), "Kestrone.MDB");
    const auto connection = Connection::Open(dir / "kestrone.mdb");
    // Path() gives the name as it stands on disk, not as the caller spelled it.
    EXPECT_EQ(connection->Path().filename(), "Kestrone.MDB");
    EXPECT_EQ(Scalar(*connection, "PRAGMA journal_mode"), "wal");
    // In SQLite 1 stands for NORMAL.
    EXPECT_EQ(Scalar(*connection, "PRAGMA synchronous"), "1");
    EXPECT_EQ(Scalar(*connection, "SELECT count(*) FROM Kestrone"), "8");
}

TEST(Connection, JetFunctionsAreRegistered)
{
    test::TempDir dir;
    const auto connection = Connection::Open(test::CreateWordDatabase(dir.Path(), {}));
    // DateSerial carries months and days that are out of range: month 13 of 2005 is January 2006,
    // and its day 0 is the day before, 31 December 2005. Mid counts from 1 and, like jet_left and
    // jet_right, in characters and not bytes, so position 3 of 'naïve' is the whole ï.
    // jet_daynumber counts days from 1899-12-30 and drops the time of day; text that is no date
    // gives NULL.
    struct Case {
        const char* expression;
        const char* value;
    } cases[] = {
        {"Year('2005-03-15 10:00:00')", "2005"},
        {"Month('2005-03-15 10:00:00')", "3"},
        {"Day('2005-03-15')", "15"},
        {"Year(NULL)", "NULL"},
        {"DateSerial(2005, 3, 15)", "2005-03-15 00:00:00"},
        {"DateSerial(2005, 13, 0)", "2005-12-31 00:00:00"},
        {"DateSerial(2005, 0, 1)", "2004-12-01 00:00:00"},
        {"DateSerial(Year('2004-02-29 08:00:00'), Month('2004-02-29'), Day('2004-02-29'))", "2004-02-29 00:00:00"},
        {"Mid('naïve', 3, 2)", "ïv"},
        {"Mid('abc', 2)", "bc"},
        {"Mid('abc', 9)", ""},
        {"Trim('  a b  ')", "a b"},
        {"jet_left('naïve', 3)", "naï"},
        {"jet_right('naïve', 3)", "ïve"},
        {"jet_right('ab', 5)", "ab"},
        {"jet_daynumber('1899-12-30 23:59:59')", "0"},
        {"jet_daynumber('2024-03-14 09:00:00')", "45365"},
        {"jet_daynumber('1899-12-29 12:00:00')", "-1"},
        {"jet_daynumber(45365.75)", "45365"},
        {"jet_daynumber('someday')", "NULL"},
        {"jet_daynumber('')", "NULL"},
        {"jet_daynumber(NULL)", "NULL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scalar(*connection, std::string("SELECT ") + c.expression), c.value) << c.expression;
    EXPECT_TRUE(std::regex_match(Scalar(*connection, "SELECT Now()"),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    // Unlike jet_daynumber, Year reports text that is no date as an error.
    EXPECT_THROW(Scalar(*connection, "SELECT Year('someday')"), ComError);
}

TEST(Connection, RewritesJetFormsOutsideLiterals)
{
    // Jet takes double quotes as text where SQLite takes them as a name, so they become single
    // quotes, with inner ones doubled: "it's" turns into 'it''s'. Dates between hashes become the
    // stored text form, so 1:30 PM gives 13:30:00. Left and Right are join keywords in SQLite and
    // are renamed only when called as functions; a LEFT JOIN, a bracketed name, a name after a
    // dot, a literal and a comment stay as they are.
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {R"(Word >= "abc")", "Word >= 'abc'"},
        {R"(Word = "it's")", "Word = 'it''s'"},
        {R"(Word = "say ""hi""")", R"(Word = 'say "hi"')"},
        {"LastStudied < #2005/3/15#", "LastStudied < '2005-03-15 00:00:00'"},
        {"LastStudied >= #3/15/2005 1:30 PM#", "LastStudied >= '2005-03-15 13:30:00'"},
        {"Left(Word,1) = 'a'", "jet_left(Word,1) = 'a'"},
        {"Right (Word, 2) = 'ce'", "jet_right (Word, 2) = 'ce'"},
        {"Word = 'Left(x) #1# \"q\"'", "Word = 'Left(x) #1# \"q\"'"},
        {"[Left] = 1 AND [a\"b] = 2", "[Left] = 1 AND [a\"b] = 2"},
        {"a LEFT JOIN b ON a.x = b.x", "a LEFT JOIN b ON a.x = b.x"},
        {"t.Left(1)", "t.Left(1)"},
        {"x = 1 -- \"c\" #d#", "x = 1 -- \"c\" #d#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ado::RewriteJetSql(c.jet), c.sqlite) << c.jet;
    // A date that cannot be read and a hash that is never closed must both be refused, not passed
    // on unchanged.
    for (const char* bad : {"LastStudied < #someday#", "Word = #unclosed"}) {
        try {
            ado::RewriteJetSql(bad);
            ADD_FAILURE() << bad;
        } catch (const ComError& error) {
            EXPECT_NE(error.Description().find("Syntax error in date"), std::string::npos);
        }
    }
}

TEST(Connection, UsersCriteriaRunAsOneReadOnlySelect)
{
    test::TempDir dir;
    const auto path = test::CreateWordDatabase(dir.Path(), test::SampleWords());
    const auto connection = Connection::Open(path);
    const auto words = ado::Recordset::Create();
    words->Open(R"(SELECT Word FROM Kestrone WHERE (Left(Word, 1) = "a") AND (LastStudied Is Null) ORDER BY Word)",
                connection, ado::LockType::ReadOnly, ado::SqlOrigin::User);
    // Jet's "text" and Left( both work; a function's result compares with case, as in SQLite.
    EXPECT_EQ(words->RecordCount(), 3);
    EXPECT_EQ(words->GetField("Word").Value().ToString(), "abandon");
    // 23:00 on 14 March comes before #2005/3/15#, which stands for midnight at the start of that
    // day, so zeal matches the criterion below.
    test::ExecSql(path, "UPDATE Kestrone SET LastStudied = '2005-03-14 23:00:00' WHERE Word = 'zeal'");
    words->Close();
    words->Open("SELECT Word FROM Kestrone WHERE LastStudied < #2005/3/15# AND Word >= \"z\"", connection,
                ado::LockType::ReadOnly, ado::SqlOrigin::User);
    EXPECT_EQ(test::Words(*words), std::vector<std::string>{"zeal"});

    // Looking at the first word would not be enough to refuse these: one hides a DROP behind a
    // harmless SELECT, one calls load_extension inside a SELECT, and one starts with WITH but
    // deletes.
    const char* refused[] = {
        "DELETE FROM Kestrone",
        "UPDATE Kestrone SET Studies = 9",
        "SELECT Word FROM Kestrone; DROP TABLE Kestrone",
        "DROP TABLE Kestrone",
        "ATTACH DATABASE 'x.db' AS x",
        "PRAGMA journal_mode = DELETE",
        "SELECT load_extension('libx')",
        "WITH t AS (SELECT 1) DELETE FROM Kestrone",
    };
    for (const char* sql : refused) {
        const auto rs = ado::Recordset::Create();
        EXPECT_THROW(rs->Open(sql, connection, ado::LockType::ReadOnly, ado::SqlOrigin::User), ComError) << sql;
    }
    // All 8 words still there with Studies at 0 shows that neither the DELETE nor the UPDATE took
    // effect.
    EXPECT_EQ(test::QueryValue(path, "SELECT count(*) FROM Kestrone WHERE Studies = 0"), "8");
}

TEST(Connection, RefusesASecondStatement)
{
    test::TempDir dir;
    const auto connection = Connection::Open(test::CreateWordDatabase(dir.Path(), test::SampleWords()));
    try {
        connection->Prepare("SELECT 1; DELETE FROM Kestrone");
        FAIL() << "second statement accepted";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Description(), "Characters found after end of SQL statement.");
    }
    // A closing semicolon, even with a comment after it, is not a second statement.
    EXPECT_NO_THROW(connection->Prepare("SELECT 1;"));
    EXPECT_NO_THROW(connection->Prepare("SELECT 1; -- done\n"));
    EXPECT_EQ(Scalar(*connection, "SELECT count(*) FROM Kestrone"), "8");
    // Refused again, not handed out from the connection's kept statements.
    EXPECT_THROW(connection->Prepare("SELECT 1; DELETE FROM Kestrone"), ComError);
    EXPECT_EQ(Scalar(*connection, "SELECT count(*) FROM Kestrone"), "8");
}

// The program's statements are kept prepared, yet each one used behaves as one prepared anew.
TEST(Connection, KeptStatementsAreResetAndFollowTheSchema)
{
    test::TempDir dir;
    const fs::path path = test::CreateWordDatabase(dir.Path(), test::SampleWords());
    const auto connection = Connection::Open(path);
    // Held in one variable because statements are found again by their text, and each Prepare
    // below has to ask for the same one.
    const std::string count = "SELECT count(*) FROM B WHERE ListNo > ?";
    {
        // Left with a row pending: handing it back must end its read.
        ado::Statement statement = connection->Prepare(count);
        // The bound 3 is what the next user of this text must not inherit.
        statement.Bind(1, ado::Variant(3));
        ASSERT_TRUE(statement.Step());
    }
    {
        // The same text gets the kept statement back, with no value bound any more.
        ado::Statement again = connection->Prepare(count);
        ASSERT_TRUE(again.Step());
        EXPECT_EQ(again.Column(0).kind, ado::VariantKind::Integer);
        EXPECT_EQ(again.Column(0).integer, 0) << "a NULL bound: no row is > NULL";
        // Two at once of the same text are two statements.
        ado::Statement second = connection->Prepare(count);
        second.Bind(1, ado::Variant(0));
        ASSERT_TRUE(second.Step());
        EXPECT_GT(second.Column(0).integer, 0);
    }
    // No kept statement holds a read: another connection can drop the table they read, and a
    // checkpoint can finish.
    {
        const auto other = Connection::Open(path);
        EXPECT_NO_THROW(other->Execute("DROP VIEW V_B"));
        EXPECT_NO_THROW(other->Execute("DROP TABLE B"));
    }
    // The table is gone, so the kept statement must not answer from its old state. The error may
    // come from Prepare or from Step, and either satisfies the check.
    EXPECT_THROW(connection->Prepare(count).Step(), ComError);
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &plain), SQLITE_OK);
    int logged = -1, done = -1;
    // A truncating checkpoint has to wait for every reader, so a kept statement still in the
    // middle of a read would make this return SQLITE_BUSY.
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(plain, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &done), SQLITE_OK)
        << sqlite3_errmsg(plain);
    sqlite3_close(plain);

    // A column added, on this connection or another, is seen by the next SELECT *, as by one
    // prepared anew.
    const int before = connection->Prepare("SELECT * FROM Kestrone").ColumnCount();
    connection->Execute("ALTER TABLE Kestrone ADD COLUMN Extra TEXT");
    // A statement kept from before the ALTER would still report the old number of columns.
    EXPECT_EQ(connection->Prepare("SELECT * FROM Kestrone").ColumnCount(), before + 1);
    // Another connection's change reaches this one's schema when a statement next runs here; from
    // then on no statement kept from before is handed out.
    Connection::Open(path)->Execute("ALTER TABLE Kestrone ADD COLUMN More TEXT");
    EXPECT_EQ(Scalar(*connection, "SELECT count(*) FROM Kestrone"), "8");
    EXPECT_EQ(connection->Prepare("SELECT * FROM Kestrone").ColumnCount(), before + 2);
}

TEST(Connection, TransactionRollsBackUnlessCommitted)
{
    test::TempDir dir;
    const auto path = test::CreateWordDatabase(dir.Path(), test::SampleWords());
    const auto connection = Connection::Open(path);
    {
        ado::Transaction outer(*connection);
        connection->Execute("UPDATE Kestrone SET Studies = 1 WHERE Word = 'zeal'");
        {
            // Rolling back the inner transaction must undo only the change to mild; the earlier
            // change to zeal belongs to the outer one and is kept by its Commit.
            ado::Transaction inner(*connection);
            connection->Execute("UPDATE Kestrone SET Studies = 2 WHERE Word = 'mild'");
        } // inner rolled back
        outer.Commit();
    }
    {
        ado::Transaction dropped(*connection);
        connection->Execute("DELETE FROM Kestrone");
    }
    // Word and Studies are joined into one text, so "zeal1" as the only row confirms both the kept
    // change and the undone one.
    EXPECT_EQ(test::QueryColumn(path, "SELECT Word || Studies FROM Kestrone WHERE Studies > 0"),
              std::vector<std::string>{"zeal1"});
    EXPECT_EQ(test::QueryValue(path, "SELECT count(*) FROM Kestrone"), "8");
}

TEST(Connection, ExecuteCountsRowsChangedThroughAView)
{
    test::TempDir dir;
    const auto path = test::CreateWordDatabase(dir.Path(), test::SampleWords());
    // SQLite can update a view only through an INSTEAD OF trigger, and sqlite3_changes() does not
    // count rows changed that way, so the number has to be obtained differently.
    test::ExecSql(path, R"(CREATE TRIGGER "V_B.Update" INSTEAD OF UPDATE ON "V_B" BEGIN
        UPDATE Kestrone SET Difficulty = NEW.Difficulty WHERE Word = OLD.Word; END;)");
    const auto connection = Connection::Open(path);
    // Of the 8 words all but zeal are updated, which gives 7 rows, and 7 times 3 is the sum of 21
    // below.
    EXPECT_EQ(connection->Execute("UPDATE V_B SET Difficulty = ? WHERE Word <> ?", {3, "zeal"}), 7);
    EXPECT_EQ(test::QueryValue(path, "SELECT sum(Difficulty) FROM Kestrone"), "21");
}

TEST(Connection, ClosedConnectionClosesItsRecordsets)
{
    test::TempDir dir;
    const auto connection = Connection::Open(test::CreateWordDatabase(dir.Path(), test::SampleWords()));
    const auto words = ado::Recordset::Create();
    words->Open("SELECT * FROM Kestrone", connection);
    const auto table = ado::Recordset::Create();
    // One recordset comes from a query and one from a table name, so that both ways of opening are
    // covered.
    table->OpenTable("Kestrone", connection);
    connection->Close();
    EXPECT_FALSE(connection->IsOpen());
    // After the connection has gone, moving and reading fields throw, but Close() must still be
    // accepted, so callers may close a recordset without asking for its state first.
    for (const auto& rs : {words, table}) {
        EXPECT_EQ(rs->State(), ado::ObjectState::Closed);
        EXPECT_THROW(rs->MoveNext(), ComError);
        EXPECT_THROW(rs->GetField("Word"), ComError);
        EXPECT_NO_THROW(rs->Close());
    }
    EXPECT_THROW(connection->Prepare("SELECT 1"), ComError);
}
