// Checks the built data directories: the sample one that the program starts on and the small one
// that other tests copy. Changes are only ever made to copies.
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The three paths are macros fixed when the tests are compiled. The first two hold built
// databases, while kSourceDir holds the schema and CMake scripts that DatabaseBuild runs.
const fs::path kSampleDir = LW_SAMPLE_DATA_DIR;
const fs::path kTestDir = LW_TEST_DATA_DIR;
const fs::path kSourceDir = LW_DATA_SOURCE_DIR;

// Lets unique_ptr own a connection. sqlite3_close_v2 also accepts a handle whose open failed.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
// Finalizes the statement however Query leaves its scope, so no statement keeps a lock on the file
// or holds the connection open after its Db is gone.
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using Row = std::vector<std::optional<std::string>>;

/// A connection with just enough to run a statement and read its rows as text (Null stays empty).
class Db {
public:
    // Read-only is the default, so a test that writes to a built file gets an error instead of
    // changing it. Neither this flag nor the READWRITE one used by DbCopy creates a missing file;
    // that is reported as a failure to open.
    explicit Db(const fs::path& file, int flags = SQLITE_OPEN_READONLY)
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
        // SQLite usually hands back a handle even when opening fails. Taking ownership before rc
        // is looked at means it is closed in that case too, and sqlite3_errmsg can still read the
        // reason from it.
        m_db.reset(raw);
        if (rc != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(raw);
    }

    // Prepares the statement, binds the parameters and steps until there are no more rows. It is
    // the one place where statements run; Exec and Scalar are built on it. Only the first
    // statement in the text is run, because the tail that SQLite could return is not asked for.
    std::vector<Row> Query(const std::string& sql, const std::vector<std::string>& params = {}) const
    {
        sqlite3_stmt* raw = nullptr;
        // SQL that does not compile fails the test right here. An error while stepping is only
        // remembered in m_lastError, so that a test can expect a constraint to refuse a row.
        if (sqlite3_prepare_v2(m_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db.get());
            return {};
        }
        std::unique_ptr<sqlite3_stmt, StmtFinalizer> stmt(raw);
        // SQLite numbers parameters from 1, so params[0] goes to ?1. Every value is bound as text,
        // and SQLITE_TRANSIENT makes SQLite take its own copy.
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(raw, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        std::vector<Row> rows;
        // Declared outside the loop because the code that ends it is needed afterwards:
        // SQLITE_DONE means all rows were read, and any other code is an error.
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                // The type is asked before the text, since reading the text may convert the value.
                // Null becomes an empty optional and an empty string stays a string, so expected
                // rows can tell the two apart. Numbers arrive as text, which is why tests compare
                // with "0" or "3000".
                if (sqlite3_column_type(raw, c) == SQLITE_NULL)
                    row.emplace_back();
                else
                    row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, c)));
            }
            rows.push_back(std::move(row));
        }
        // Cleared on success, so that an earlier refused statement is not reported again for a
        // later one that worked. Rows read before an error are still returned.
        if (rc != SQLITE_DONE)
            m_lastError = sqlite3_errmsg(m_db.get());
        else
            m_lastError.clear();
        return rows;
    }

    /// Runs a statement; returns the error message, empty on success.
    std::string Exec(const std::string& sql, const std::vector<std::string>& params = {}) const
    {
        // A plain INSERT, UPDATE or DELETE gives no rows, so the first step already does all the
        // work and ends in SQLITE_DONE or in an error such as a broken constraint.
        Query(sql, params);
        return m_lastError;
    }

    // Gives the first column of the first row. No row and a null value both give the same marker
    // text, which cannot be mistaken for an empty string or a count.
    std::string Scalar(const std::string& sql, const std::vector<std::string>& params = {}) const
    {
        const auto rows = Query(sql, params);
        if (rows.empty() || rows[0].empty() || !rows[0][0])
            return "<null>";
        return *rows[0][0];
    }

private:
    std::unique_ptr<sqlite3, DbCloser> m_db;
    // Mutable because Query is const for its callers but still has to record how the last
    // statement ended.
    mutable std::string m_lastError;
};

/// A writable copy of a built database, so the built file is never changed.
struct DbCopy {
    // Copies the file into a fresh temporary directory and opens the copy for writing. copy_file
    // throws if the built file is missing, so the test stops before it works on nothing.
    explicit DbCopy(const fs::path& original)
    {
        fs::copy_file(original, dir / "Kestrone.MDB");
        db = std::make_unique<Db>(dir / "Kestrone.MDB", SQLITE_OPEN_READWRITE);
    }
    // Must stay declared before db: members are destroyed in reverse order, so the connection is
    // closed before the directory that holds its file goes away.
    test::TempDir dir;
    std::unique_ptr<Db> db;
};

// These are the same six values that the marker map in
// EveryWordHasTranscriptionExplanationAndAKnownFunction leads to. The sample database has to use
// each of them at least once.
const std::vector<std::string> kFunctions = {
    "<I>noun</I>", "<I>adjective</I>", "<I>verb</I>",
    "<I>transitive verb</I>", "<I>intransitive verb</I>", "<I>adverb</I>",
};

// The parameter is a data directory, and each TEST_P of this suite runs once for the sample
// directory and once for the test one. A rule checked here must therefore hold for both.
class BuiltDatabase : public ::testing::TestWithParam<fs::path> {
protected:
    fs::path File() const { return GetParam() / "Kestrone.MDB"; }
};

TEST_P(BuiltDatabase, WordTableHasItsColumnsTypesAndDefaults)
{
    struct Column {
        const char* name;
        const char* type;
        bool notNull;
        std::optional<std::string> defaultValue;
        bool key;
    };
    const std::vector<Column> expected = {
        {"Word", "TEXT", true, std::nullopt, true},
        {"Phone", "TEXT", false, std::nullopt, false},
        {"Explanation", "TEXT", false, std::nullopt, false},
        {"Function", "TEXT", false, std::nullopt, false},
        {"Wav", "TEXT", false, std::nullopt, false},
        {"Downloaded", "INTEGER", true, "0", false},
        {"Difficulty", "INTEGER", false, "0", false},
        {"NewWord", "TEXT", false, "''", false},
        {"Studies", "INTEGER", true, "0", false},
        {"LastStudied", "DATETIME", false, std::nullopt, false},
        {"ReverseNo", "INTEGER", false, "0", false},
    };
    Db db(File());
    // The word notnull is an SQLite keyword and has to be quoted to be read as a column name. Rows
    // are matched with the expected list by position, so the column order is checked as well.
    const auto rows = db.Query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('Kestrone')");
    // Has to be an ASSERT: the loop below indexes rows by the size of the expected list and would
    // run past the end if a column were missing.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(*rows[i][0], expected[i].name);
        EXPECT_EQ(*rows[i][1], expected[i].type);
        EXPECT_EQ(*rows[i][2], expected[i].notNull ? "1" : "0");
        // Compared as optionals, without dereferencing, because null is a proper value here: it
        // says that the column has no default.
        EXPECT_EQ(rows[i][3], expected[i].defaultValue);
        EXPECT_EQ(*rows[i][4], expected[i].key ? "1" : "0");
    }
}

TEST_P(BuiltDatabase, KeysCompareWithoutCase)
{
    Db db(File());
    for (const char* table : {"Kestrone", "Books"}) {
        SCOPED_TRACE(table);
        const auto rows = db.Query(
            "SELECT x.coll FROM pragma_index_list(?1) AS l, pragma_index_xinfo(l.name) AS x "
            "WHERE l.origin = 'pk' AND x.key = 1", {table});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(*rows[0][0], "NOCASE");
    }
    // The value that comes back is the stored spelling, not the one asked for, which shows that
    // the lookup matched across case.
    EXPECT_EQ(db.Scalar("SELECT \"Word\" FROM \"Kestrone\" WHERE \"Word\" = 'ABSCOND'"), "abscond");
    EXPECT_EQ(db.Scalar("SELECT \"Name\" FROM \"Books\" WHERE \"Name\" = 'newword'"), "NewWord");

    DbCopy copy(File());
    // 'Abscond' meets the stored abscond and 'ALL' meets the stored All. Both must be refused as
    // duplicates, so a message that is not empty is the wanted result.
    EXPECT_NE(copy.db->Exec("INSERT INTO \"Kestrone\" (\"Word\") VALUES ('Abscond')"), "");
    EXPECT_NE(copy.db->Exec("INSERT INTO \"Books\" (\"Name\") VALUES ('ALL')"), "");
    // SQLite lets null into a primary key that is not an integer unless the column is also
    // declared NOT NULL, so this needs its own check.
    EXPECT_NE(copy.db->Exec("INSERT INTO \"Kestrone\" (\"Word\") VALUES (NULL)"), "");
}

TEST_P(BuiltDatabase, WordAddedWithOnlyItsNameGetsTheDefaults)
{
    DbCopy copy(File());
    ASSERT_EQ(copy.db->Exec("INSERT INTO \"Kestrone\" (\"Word\") VALUES ('zyzzyva')"), "");
    const auto rows = copy.db->Query(
        "SELECT \"Phone\", \"Explanation\", \"Function\", \"Wav\", \"Downloaded\", \"Difficulty\", \"NewWord\", "
        "\"Studies\", \"LastStudied\", \"ReverseNo\" FROM \"Kestrone\" WHERE \"Word\" = 'zyzzyva'");
    ASSERT_EQ(rows.size(), 1u);
    // In the order of the SELECT. NewWord is an empty string and not null, whereas LastStudied and
    // the four text columns before Downloaded stay null.
    const Row expected = {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "0", "0", "", "0",
                          std::nullopt, "0"};
    EXPECT_EQ(rows[0], expected);
    // A null in Studies or Downloaded would make this condition null and lose the row. A new word
    // is found by such a query only because both columns default to 0.
    EXPECT_EQ(copy.db->Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Studies\" = 0 AND \"Downloaded\" <> 1 "
                              "AND \"Word\" = 'zyzzyva'"), "1");
}

TEST_P(BuiltDatabase, ShipsTheTwoSystemBooks)
{
    Db db(File());
    // Table has to be quoted because it is an SQL keyword. Its value names the table or view that
    // holds the words of the book.
    const auto rows = db.Query("SELECT \"Name\", \"Table\", \"System\" FROM \"Books\" ORDER BY \"Name\"");
    const std::vector<Row> expected = {{"All", "Kestrone", "1"}, {"NewWord", "V_NewWord", "1"}};
    EXPECT_EQ(rows, expected);
    // Checks only that these four columns are present; a further column in Books would not fail
    // here.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM pragma_table_info('Books') "
                        "WHERE name IN ('Name', 'Description', 'Table', 'System')"), "4");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Books\" WHERE \"Description\" IS NULL OR \"Description\" = ''"), "0");
    // A comparison with null is not true, so the two counts agree only if no word is empty or
    // null.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\""), db.Scalar("SELECT count(*) FROM \"Kestrone\" "
                                                                         "WHERE \"Word\" <> ''"));
}

TEST_P(BuiltDatabase, NewWordBookHoldsExactlyTheMarkedWordsAndWritesThrough)
{
    DbCopy copy(File());
    Db& db = *copy.db;
    // A built database ships without any marked word, so what the view shows later comes from the
    // updates below.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"V_NewWord\""), "0");
    ASSERT_EQ(db.Exec("UPDATE \"Kestrone\" SET \"NewWord\" = '1' WHERE \"Word\" IN ('abscond', 'ephemeral')"), "");
    // Only the exact text '1' is a mark. With a trailing space laconic must stay out of the view,
    // and the list below therefore holds two words instead of three.
    ASSERT_EQ(db.Exec("UPDATE \"Kestrone\" SET \"NewWord\" = '1 ' WHERE \"Word\" = 'laconic'"), "");
    const auto words = db.Query("SELECT \"Word\" FROM \"V_NewWord\" ORDER BY \"Word\"");
    EXPECT_EQ(words, (std::vector<Row>{{"abscond"}, {"ephemeral"}}));
    // Same columns in the same order, so a reader can use the book or the whole word table without
    // knowing which one it has.
    EXPECT_EQ(db.Scalar("SELECT group_concat(name) FROM pragma_table_info('V_NewWord')"),
              db.Scalar("SELECT group_concat(name) FROM pragma_table_info('Kestrone')"));

    // SQLite accepts an UPDATE on a view only through an INSTEAD OF trigger, so this exercises the
    // trigger as well as the view. The word is given in capitals to show that it also finds its
    // row without regard to case.
    ASSERT_EQ(db.Exec("UPDATE \"V_NewWord\" SET \"Difficulty\" = 4, \"Studies\" = 2, "
                      "\"LastStudied\" = '2024-03-05 21:30:00' WHERE \"Word\" = 'ABSCOND'"), "");
    EXPECT_EQ(db.Query("SELECT \"Difficulty\", \"Studies\", \"LastStudied\" FROM \"Kestrone\" "
                       "WHERE \"Word\" = 'abscond'"),
              (std::vector<Row>{{"4", "2", "2024-03-05 21:30:00"}}));
    // Taking the mark away through the view removes the word from it. Of abscond and ephemeral
    // only abscond is left, hence the count of 1.
    ASSERT_EQ(db.Exec("UPDATE \"V_NewWord\" SET \"NewWord\" = '' WHERE \"Word\" = 'ephemeral'"), "");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"V_NewWord\""), "1");
    // laconic was never in the view, so the update made through the view must not have reached it.
    EXPECT_EQ(db.Scalar("SELECT \"Difficulty\" FROM \"Kestrone\" WHERE \"Word\" = 'laconic'"), "0");
}

// Fills text up with spaces to a width counted in characters, not bytes. UTF-8 continuation bytes
// have the form 10xxxxxx and are not counted: "əbˈskɒnd" has 11 bytes but 8 characters, so padding
// to 30 adds 22 spaces. Text that is already longer comes back uncut; without the comparison the
// unsigned subtraction would wrap to a huge length.
std::string Pad(const std::string& text, size_t chars)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return text + std::string(chars > count ? chars - count : 0, ' ');
}

TEST_P(BuiltDatabase, ImportViewCutsEachLineIntoItsColumns)
{
    // An empty expected row means that the line must not appear in the view at all.
    struct Case {
        std::string line;
        Row expected;  // Word, Phone, Explanation, ListNo
    };
    // A line is cut after characters 30 and 60, each piece is trimmed, and a piece with nothing
    // left becomes null. The long line shows a cut inside a word: its first 30 characters end in
    // "char" and "acters" falls into Phone. The blank line uses up no number, so the line after
    // number 3 gets 4.
    const std::vector<Case> cases = {
        {Pad("abscond", 30) + Pad("əbˈskɒnd", 30) + "vi. 潜逃, 逃匿", {"abscond", "əbˈskɒnd", "vi. 潜逃, 逃匿", "1"}},
        {"laconic", {"laconic", std::nullopt, std::nullopt, "2"}},
        {Pad("  naïve", 30) + "  naɪˈiːv  ", {"naïve", "naɪˈiːv", std::nullopt, "3"}},
        {"", {}},  // a blank line gives no word and no number
        {Pad("o'clock", 30) + Pad("", 30) + "  n. 点钟  ", {"o'clock", std::nullopt, "n. 点钟", "4"}},
        {Pad("a word longer than thirty characters", 30), {"a word longer than thirty char", "acters", std::nullopt, "5"}},
        {Pad("100%", 30) + Pad("x", 30) + "ad. 完全地\t", {"100%", "x", "ad. 完全地", "6"}},
    };
    DbCopy copy(File());
    Db& db = *copy.db;
    // The empty case is stored as three spaces, so the view is tested on a line that has
    // characters but no word.
    for (const auto& c : cases)
        ASSERT_EQ(db.Exec("INSERT INTO \"Import\" (\"Content\") VALUES (?1)", {c.line.empty() ? "   " : c.line}), "");

    // There is no ORDER BY here, so the order in which the view itself delivers the lines is part
    // of what is checked.
    const auto rows = db.Query("SELECT \"Word\", \"Phone\", \"Explanation\", \"ListNo\" FROM \"V_Import\"");
    std::vector<Row> expected;
    for (const auto& c : cases)
        if (!c.expected.empty())
            expected.push_back(c.expected);
    EXPECT_EQ(rows, expected);
    // Query turns every value into text, so the comparison above cannot show the stored type. It
    // has to be asked for separately.
    EXPECT_EQ(db.Scalar("SELECT typeof(\"ListNo\") FROM \"V_Import\" LIMIT 1"), "text");

    // A new import clears the staging table first; numbering starts again at 1.
    ASSERT_EQ(db.Exec("DELETE FROM \"Import\""), "");
    ASSERT_EQ(db.Exec("INSERT INTO \"Import\" (\"Content\") VALUES ('garrulous')"), "");
    EXPECT_EQ(db.Query("SELECT \"Word\", \"ListNo\" FROM \"V_Import\""), (std::vector<Row>{{"garrulous", "1"}}));
}

TEST_P(BuiltDatabase, EveryWordHasTranscriptionExplanationAndAKnownFunction)
{
    Db db(File());
    const auto rows = db.Query("SELECT \"Word\", \"Phone\", \"Explanation\", \"Function\" FROM \"Kestrone\"");
    ASSERT_FALSE(rows.empty());
    // Maps the abbreviation that opens an explanation to the value expected in Function. Several
    // abbreviations may share one value, as a and adj do.
    const std::map<std::string, std::string> markers = {
        {"n", "<I>noun</I>"}, {"a", "<I>adjective</I>"}, {"adj", "<I>adjective</I>"}, {"v", "<I>verb</I>"},
        {"vt", "<I>transitive verb</I>"}, {"vi", "<I>intransitive verb</I>"}, {"ad", "<I>adverb</I>"},
        {"adv", "<I>adverb</I>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0].value_or("<null>"));
        // Stops before the three optionals are dereferenced, since reading an empty one would be
        // undefined.
        ASSERT_TRUE(row[1] && row[2] && row[3]);
        const std::string& phone = *row[1];
        const std::string& explanation = *row[2];
        EXPECT_FALSE(phone.empty());
        // The first two are Cyrillic letters that look like phonetic ones. The plain apostrophe
        // and colon are refused because the transcriptions use the signs ˈ and ː for stress and
        // length.
        for (const char* bad : {"ә", "є", "^", "\\", "?", "@", "'", ":"})
            EXPECT_EQ(phone.find(bad), std::string::npos) << "phone " << phone << " holds " << bad;
        // The search is for a backslash followed by the letter n. Line breaks are written that way
        // in the word list and must be real ones in the database.
        EXPECT_EQ(explanation.find("\\n"), std::string::npos);
        EXPECT_EQ(explanation.find('\r'), std::string::npos);
        // The text before the first dot is the abbreviation. For "vi. 潜逃, 逃匿" the dot is at index
        // 2, so "vi" is looked up and Function must be the intransitive verb value. The two
        // ASSERTs that follow keep a missing dot or an unknown abbreviation from reaching
        // marker->second.
        const auto dot = explanation.find('.');
        ASSERT_NE(dot, std::string::npos);
        const auto marker = markers.find(explanation.substr(0, dot));
        ASSERT_NE(marker, markers.end()) << explanation;
        EXPECT_EQ(*row[3], marker->second);
    }
}

TEST_P(BuiltDatabase, BuildLeavesNoPartialFile)
{
    // Looks at the directory itself, not only the database, so a partial file left by any of the
    // builds that write there is found.
    for (const auto& entry : fs::directory_iterator(GetParam()))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
    Db db(File());
    // integrity_check gives the single row "ok" for a sound file and otherwise a list of problems,
    // of which the first would be shown.
    EXPECT_EQ(db.Scalar("PRAGMA integrity_check"), "ok");
}

// The lambda names the runs by position, so its order has to follow that of Values: index 0 is the
// sample directory. With a third directory two runs would get the same name, which GoogleTest does
// not accept.
INSTANTIATE_TEST_SUITE_P(DataDirectories, BuiltDatabase, ::testing::Values(kSampleDir, kTestDir),
                         [](const auto& param) { return param.index == 0 ? "Sample" : "TestData"; });

struct KnownWord {
    const char* word;
    const char* phone;
    const char* function;
    const char* explanation;
};

// Looks each word up by key and compares the whole row, including the stored spelling. The ASSERT
// leaves only this function, so the calling test goes on with its other checks after a failure.
void ExpectWords(const fs::path& file, const std::vector<KnownWord>& words)
{
    Db db(file);
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        const auto rows = db.Query("SELECT \"Word\", \"Phone\", \"Function\", \"Explanation\" FROM \"Kestrone\" "
                                   "WHERE \"Word\" = ?1", {w.word});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (Row{w.word, w.phone, w.function, w.explanation}));
    }
}

TEST(SampleDatabase, HoldsThreeThousandGreWordsWithTheirEntries)
{
    const fs::path file = kSampleDir / "Kestrone.MDB";
    Db db(file);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\""), "3000");
    // GLOB respects case, so the pattern matches a word with any character outside a to z: a
    // capital, a space, a hyphen or an accented letter. None may occur in the sample list.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Word\" GLOB '*[^a-z]*'"), "0");
    for (const auto& f : kFunctions)
        EXPECT_NE(db.Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Function\" = ?1", {f}), "0") << f;
    // One or more words for five of the six kinds, some with a second line in the explanation, so
    // that line breaks and phonetic signs are compared exactly as stored.
    ExpectWords(file, {
        {"abscond", "əbˈskɒnd", "<I>intransitive verb</I>", "vi. 潜逃, 逃匿\n[经] (为躲避罪责,债务等)潜逃"},
        {"ephemeral", "iˈfemərəl", "<I>adjective</I>", "a. 朝生暮死的, 短命的, 短暂的\n[医] 暂时的"},
        {"laconic", "ləˈkɒnik", "<I>adjective</I>", "a. 简洁的, 简明的"},
        {"adorn", "əˈdɒːn", "<I>transitive verb</I>", "vt. 装饰, 使生色"},
        {"ceramics", "siˈræmiks", "<I>noun</I>", "n. 制陶术\n[化] 陶瓷学"},
        {"expressly", "ikˈspresli", "<I>adverb</I>", "adv. 明白地, 清楚地, 特意地"},
        {"dregs", "dreɡz", "<I>noun</I>", "n. 少量；渣滓；沉淀物（dreg的复数）"},
    });
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Word\" IN ('inadvertence', 'prep')"), "0");
}

TEST(TestDatabase, HoldsTheOddWordsAndAFewPronunciations)
{
    const fs::path file = kTestDir / "Kestrone.MDB";
    // These words hold an apostrophe, an accented letter, a space and a percent sign, which the
    // purely a to z sample list cannot offer.
    ExpectWords(file, {
        {"o'clock", "əˈklɔk", "<I>noun</I>", "n. ...点钟, 钟头"},
        {"naïve", "nɑːˈiːv", "<I>adjective</I>", "a. 天真的, 纯真的, 幼稚的"},
        {"per cent", "pəˈsent", "<I>noun</I>",
         "n. 每百中, 百分之..., (英)利息...厘的证券, (非正式)百分率\n[医] 每百分, 百分数"},
        {"100%", "wʌn ˈhʌndrəd pəˈsent", "<I>adverb</I>", "ad. 百分之百地, 完全地"},
        {"obdurate", "ˈɒbdjurit", "<I>adjective</I>", "a. 顽固的, 执拗的, 冷酷的\n[法] 执迷不悟的, 毫不悔改的, 无情的"},
        {"abase", "əˈbeis", "<I>transitive verb</I>", "vt. 降低...的地位, 降低...的品格, 贬抑, 使谦卑"},
    });
    Db db(file);
    // NOCASE folds only the ASCII letters. Ï and ï remain different, so the capital form finds
    // nothing, while O'CLOCK in the next check finds its word.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Word\" = 'NAÏVE'"), "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Word\" = 'O''CLOCK'"), "1");
    // Distractors of a word test need four words of the same first letter and kind.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM \"Kestrone\" WHERE \"Word\" <> 'abandon' AND substr(\"Word\", 1, 1) = 'a' "
                        "AND \"Function\" IN ('<I>verb</I>', '<I>transitive verb</I>', '<I>intransitive verb</I>')"),
              "4");

    std::vector<std::string> wavs;
    for (const auto& entry : fs::directory_iterator(kTestDir / "wav")) {
        wavs.push_back(entry.path().filename().string());
        // A wave file starts with "RIFF", four bytes of size and then "WAVE", so 12 bytes are
        // enough to recognise it. A file shorter than 8 bytes makes the second substr throw, which
        // fails the test too.
        const std::string head = test::ReadFile(entry.path()).substr(0, 12);
        EXPECT_EQ(head.substr(0, 4), "RIFF") << entry.path();
        EXPECT_EQ(head.substr(8, 4), "WAVE") << entry.path();
    }
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(wavs.begin(), wavs.end());
    EXPECT_EQ(wavs, (std::vector<std::string>{"abandon.wav", "abscond.wav", "laconic.wav", "o'clock.wav"}));
}

// The build step itself: a word list it cannot take whole fails the build and keeps the old file.
class DatabaseBuild : public ::testing::Test {
protected:
    // Runs the CMake build script in a shell and returns the status, 0 for success. The script's
    // output is thrown away, so the status is all a test sees of a failure. The single quotes keep
    // paths with spaces whole and make the bar before Words part of the argument instead of a
    // shell pipe.
    int Build(const fs::path& tsv) const
    {
        const std::string command = std::string("'") + LW_CMAKE_COMMAND + "' -DSQLITE3='" + LW_SQLITE3_SHELL +
            "' -DOUTPUT='" + Output().string() + "' -DSCHEMA='" + (kSourceDir / "schema/Kestrone.sql").string() +
            "' -DIMPORTS='" + tsv.string() + "|Words' -DLOAD='" + (kSourceDir / "schema/Kestrone.load.sql").string() +
            "' -P '" + (kSourceDir / "cmake/BuildDatabase.cmake").string() + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    // The database gets a directory of its own, apart from the word lists that Write puts directly
    // into m_dir. That lets a test demand that nothing else is left beside it.
    fs::path Output() const { return m_dir / "out" / "Kestrone.MDB"; }
    fs::path Write(const std::string& name, const std::string& text) const
    {
        test::WriteFile(m_dir / name, text);
        return m_dir / name;
    }
    test::TempDir m_dir;
};

// Every list starts with this line except the one that tests a missing column. A data row needs
// the same four fields.
const char* const kHeader = "Word\tPhone\tFunction\tExplanation\n";

TEST_F(DatabaseBuild, TakesTabSeparatedTextAsItStands)
{
    // Double quotes are plain characters here and do not group a field. The written backslash and
    // n becomes a line break, the carriage return of the second row is dropped, and the empty
    // fields of the last row become null.
    const auto tsv = Write("ok.tsv", std::string(kHeader) +
        "\"quoted\tp\"h\t<I>noun</I>\tn. 一\\n[医] 二\n"
        "o'clock\tə\t<I>noun</I>\tn. 点钟\r\n"
        "bare\t\t\t\n");
    ASSERT_EQ(Build(tsv), 0);
    Db db(Output());
    // Ordering by rowid gives the rows in the order they were inserted, which must be that of the
    // list.
    EXPECT_EQ(db.Query("SELECT \"Word\", \"Phone\", \"Explanation\", \"Function\" FROM \"Kestrone\" ORDER BY rowid"),
              (std::vector<Row>{{"\"quoted", "p\"h", "n. 一\n[医] 二", "<I>noun</I>"},
                                {"o'clock", "ə", "n. 点钟", "<I>noun</I>"},
                                {"bare", std::nullopt, std::nullopt, std::nullopt}}));
}

TEST_F(DatabaseBuild, RejectsBadWordListsAndKeepsThePreviousFile)
{
    // Each list breaks one rule. The duplicate differs only in its capital, so it is well formed
    // as text and fails only because words compare without case.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"short row", std::string(kHeader) + "abscond\tə\n"},
        {"long row", std::string(kHeader) + "abscond\tə\tv\tx\ty\n"},
        {"duplicate word", std::string(kHeader) + "abscond\t\t\t\nAbscond\t\t\t\n"},
        {"empty word", std::string(kHeader) + "\tə\t\t\n"},
        {"missing column", "Word\tPhone\tExplanation\nabscond\tə\tx\n"},
    };
    // There must be a finished database first; without it the loop could not show that a failed
    // build leaves the old content alone.
    ASSERT_EQ(Build(Write("good.tsv", std::string(kHeader) + "laconic\t\t\t\n")), 0);
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        EXPECT_NE(Build(Write("bad.tsv", text)), 0);
        // Opened anew after each failed build and closed at the end of the pass, so it reads what
        // is on disk and does not hold the file during the next build.
        Db db(Output());
        EXPECT_EQ(db.Scalar("SELECT group_concat(\"Word\") FROM \"Kestrone\""), "laconic");
        for (const auto& entry : fs::directory_iterator(Output().parent_path()))
            EXPECT_EQ(entry.path().filename(), "Kestrone.MDB");
    }
}

// --- the reference databases ---

struct ReferenceTable {
    // The file may occur in several entries, as MWThes.mdb and Taisha.mdb do with two tables each.
    const char* database;
    const char* table;
    // The complete list in table order. Names are compared letter for letter, so unusual spellings
    // such as Antolytic have to stay as they are.
    std::vector<std::string> columns;
};

const std::vector<ReferenceTable> kReferenceTables = {
    {"MWDict.mdb", "MWDict", {"Word", "Entry", "Index", "MainEntry", "Pronunciation", "Wav", "Function",
                              "InflectedForms", "Etymology", "Date", "Explanation"}},
    {"MWThes.mdb", "MWThesEntry", {"Word", "Entry", "EntryWord", "Function"}},
    {"MWThes.mdb", "MWThesText", {"Word", "Entry", "Index", "Definition", "Synonyms", "Related", "Contrasted",
                                  "Antonyms", "Idioms"}},
    {"DrEye.mdb", "DrEye", {"Word", "Explanation", "InflectedForm", "Antolytic"}},
    {"Barron.mdb", "Barron", {"Word", "ExplanationEnglish", "ExplanationChinese", "Sample"}},
    {"RedBook.mdb", "RedBook", {"Word", "Phone", "ExplanationChinese", "ExplanationEnglish", "TestSubject",
                                "Memorization", "Root", "Sample"}},
    {"Frequence.mdb", "Frequence", {"Word", "Phone", "ExplanationChinese", "Frequence", "ExplanationEnglish",
                                    "Memorization", "Root", "Sample", "ContemporaryRank", "BncRank"}},
    {"Rainbow.mdb", "Rainbow", {"Word", "Phone", "ExplanationChinese", "ExplanationEnglish", "Analogy", "Antonym",
                                "Memorization", "Synonym", "Sample"}},
    {"Taisha.mdb", "TaishaEntry", {"Word", "Pronunciation", "ExpCn", "ExpEn"}},
    {"Taisha.mdb", "TaishaJijing", {"Word", "AnalogyEn", "AnalogyCn", "AntonymEn", "AntonymCn", "Synonym", "Sample"}},
    {"MemAid.mdb", "MemWord", {"RootNo", "Word", "Phone", "ExplanationChinese", "ExplanationEnglish", "Memorization",
                               "WordRoot", "Sample"}},
    {"PaperTests.mdb", "PaperTestsIndex", {"ID", "Word"}},
};

class BuiltReferenceDatabases : public ::testing::TestWithParam<fs::path> {};

// Every table the windows seek by word has the columns the style sheets read, a word index named
// "<table>.Word" on Word, and words that compare without case.
TEST_P(BuiltReferenceDatabases, TablesHaveTheirColumnsAndACaselessWordIndex)
{
    for (const ReferenceTable& table : kReferenceTables) {
        SCOPED_TRACE(std::string(table.database) + " " + table.table);
        Db db(GetParam() / table.database);
        std::vector<std::string> columns;
        for (const auto& row : db.Query("SELECT name FROM pragma_table_info(?1) ORDER BY cid", {table.table}))
            columns.push_back(*row[0]);
        EXPECT_EQ(columns, table.columns);
        // The index name contains a dot, for example "Barron.Word". It is bound as one string, so
        // it is not read as schema and table.
        EXPECT_EQ(db.Scalar("SELECT ii.name FROM pragma_index_info(?1) ii", {std::string(table.table) + ".Word"}),
                  "Word");
        EXPECT_EQ(db.Scalar("SELECT coll FROM pragma_index_xinfo(?1) WHERE name = 'Word'",
                            {std::string(table.table) + ".Word"}), "NOCASE");
        EXPECT_NE(db.Scalar("SELECT count(*) FROM \"" + std::string(table.table) + "\""), "0");
    }
}

TEST_P(BuiltReferenceDatabases, QuestionsHaveTheDrillingColumnsAndConsistentAnswers)
{
    Db db(GetParam() / "PaperTests.mdb");
    std::vector<std::string> columns;
    // Only the first eight columns are fixed here. Later ones, such as ChoiceEn and AnswerEn used
    // below, may follow in any order.
    for (const auto& row : db.Query("SELECT name FROM pragma_table_info('PaperTests') ORDER BY cid LIMIT 8"))
        columns.push_back(*row[0]);
    EXPECT_EQ(columns, (std::vector<std::string>{"ID", "Type", "Source", "DrillNumber", "QuestionNumber", "UserAnswer",
                                                 "TimeSpent", "AnswerIndex"}));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Drilling"), "0");
    // Counts the questions that carry traces of use or a type or answer letter out of range; a
    // fresh database must have none.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM PaperTests WHERE DrillNumber <> 0 OR UserAnswer IS NOT NULL "
                        "OR TimeSpent <> 0 OR Type NOT IN (1, 2, 3) OR AnswerIndex NOT IN ('A','B','C','D','E')"),
              "0");
    // The answer is the choice its letter names, and every indexed question exists.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM PaperTests WHERE instr(char(10) || ChoiceEn || char(10), "
                        "char(10) || AnswerIndex || '. ' || AnswerEn || char(10)) = 0"),
              "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM PaperTestsIndex i LEFT JOIN PaperTests q ON q.ID = i.ID "
                        "WHERE q.ID IS NULL"),
              "0");
    // The opposite direction of the check before: a question that no index row points to could not
    // be reached from any word.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM PaperTests q WHERE NOT EXISTS "
                        "(SELECT 1 FROM PaperTestsIndex i WHERE i.ID = q.ID)"),
              "0");
}

TEST_P(BuiltReferenceDatabases, StoredMarkupCarriesNoActiveContent)
{
    // Joining text with a null gives null in SQL, and the loop would then examine an empty string.
    // The coalesce calls keep the other columns of such a row in the check.
    const std::vector<std::pair<std::string, std::string>> markup = {
        {"MWDict.mdb", "SELECT Explanation || Pronunciation FROM MWDict"},
        {"MWThes.mdb", "SELECT coalesce(Definition, '') || coalesce(Synonyms, '') || coalesce(Antonyms, '') "
                       "FROM MWThesText"},
        {"DrEye.mdb", "SELECT Explanation || coalesce(Antolytic, '') FROM DrEye"},
    };
    // Inside a tag: an event attribute, or a link into script.
    const std::regex active(R"(<[^>]*(\son[a-z]+\s*=|javascript:)|<(script|iframe|object|embed)\b)",
                            std::regex::icase);
    for (const auto& [database, sql] : markup) {
        SCOPED_TRACE(database);
        Db db(GetParam() / database);
        for (const auto& row : db.Query(sql)) {
            // The first part of the pattern cannot cross a closing angle bracket, so ordinary
            // words between two tags that begin with "on" do not match. Attributes and tag names
            // are found in capitals as well.
            const std::string text = row[0].value_or("");
            ASSERT_FALSE(std::regex_search(text, active)) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DataDirectories, BuiltReferenceDatabases, ::testing::Values(kSampleDir, kTestDir),
                         [](const auto& param) { return param.index == 0 ? "Sample" : "TestData"; });

TEST(SampleReferenceData, EverySourceHasQuestionsAndRootsListOnlyKnownWords)
{
    Db questions(kSampleDir / "PaperTests.mdb");
    EXPECT_EQ(questions.Scalar("SELECT count(DISTINCT Source) FROM PaperTests"), "51");
    // Counts the different types for each source and takes the smallest count. Since types are
    // limited to 1, 2 and 3, a minimum of 3 means that no source lacks one.
    EXPECT_EQ(questions.Scalar("SELECT min(n) FROM (SELECT count(DISTINCT Type) AS n FROM PaperTests GROUP BY Source)"),
              "3");
    Db roots(kSampleDir / "MemAid.mdb");
    EXPECT_EQ(roots.Scalar("SELECT count(*) FROM MemWord w LEFT JOIN MemRoot r ON r.RootNo = w.RootNo "
                           "WHERE r.RootNo IS NULL"),
              "0");
    // The inner query sorts the words before they are joined. 'loqu, locu' is the text of a single
    // root, not a list of two.
    EXPECT_EQ(roots.Scalar("SELECT group_concat(Word, ' ') FROM (SELECT Word FROM MemWord WHERE RootNo = "
                           "(SELECT RootNo FROM MemRoot WHERE Root = 'loqu, locu') ORDER BY Word)"),
              "colloquial interlocutor");
    Db dictionary(kSampleDir / "MWDict.mdb");
    EXPECT_EQ(dictionary.Scalar("SELECT count(DISTINCT Word) FROM MWDict"), "2992");
    // The angle brackets and the quotation stay as entities in the stored text, so the example
    // sentence is shown as text and is not taken for a tag.
    EXPECT_EQ(dictionary.Scalar("SELECT Explanation FROM MWDict WHERE Entry = 'laconic'"),
              "<B>1</B> : brief and to the point; effectively cut short <I>&lt;the laconic reply; `yes'&gt;</I>");
}

} // namespace
