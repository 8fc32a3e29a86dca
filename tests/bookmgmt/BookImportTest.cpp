#include "../books/BooksFixture.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Recordset.h"
#include "study/books/BookImport.h"
#include "study/books/BookManagement.h"
#include "study/books/ImportFileReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const std::string& bytes, size_t* position = nullptr)
{
    test::TempDir dir;
    test::WriteFile(dir / "book.txt", bytes);
    ImportFileReader reader;
    std::string reason;
    EXPECT_TRUE(reader.Open(dir / "book.txt", reason)) << reason;
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_FALSE(reader.ReadLine(line));
    if (position)
        *position = reader.Position();
    return lines;
}

TEST(ImportFileReader, CutsLinesAsTheFileFormatSays)
{
    const std::string a255(255, 'a');
    const std::string b300(300, 'b');
    // "é" is two bytes; 254 ASCII bytes and one of them would cut it.
    const std::string split = std::string(254, 'c') + "\xC3\xA9" + "d";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"starts with an empty line", "\nabandon\n", {}},
        {"LF", "abandon\nabase\n", {"abandon", "abase"}},
        {"CRLF", "abandon\r\nabase\r\n", {"abandon", "abase"}},
        {"no final line end", "abandon\r\nabase", {"abandon", "abase"}},
        {"lone CR stays", "ab\rc\nd\n", {"ab\rc", "d"}},
        {"empty line ends the file", "one\ntwo\n\nthree\n", {"one", "two"}},
        {"empty CRLF line ends the file", "one\r\n\r\nthree\r\n", {"one"}},
        {"Ctrl-Z ends the file", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
        {"300 bytes are two lines", b300 + "\nnext\n", {std::string(255, 'b'), std::string(45, 'b'), "next"}},
        {"exactly 255 bytes keep their line end", a255 + "\nnext\n", {a255, "next"}},
        {"exactly 255 bytes before CRLF", a255 + "\r\nnext\r\n", {a255, "next"}},
        {"no cut inside a UTF-8 character", split + "\n", {std::string(254, 'c'), "\xC3\xA9" "d"}},
        {"odd words stay as they are", "o'clock\n\"quoted\" 100%\nnaïve\n", {"o'clock", "\"quoted\" 100%", "naïve"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadLines(c.bytes), c.lines);
    }
    size_t position = 0;
    ReadLines("one\ntwo\n", &position);
    EXPECT_EQ(position, 8u);
}

TEST(ImportFileReader, MissingFileGivesTheSystemsReason)
{
    test::TempDir dir;
    ImportFileReader reader;
    std::string reason;
    EXPECT_FALSE(reader.Open(dir / "none.txt", reason));
    EXPECT_FALSE(reason.empty());
}

TEST(DecodeImportLine, ReadsUtf8ElseGb18030)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"naïve", "naïve"},
        {"abandon   v. \xE6\x94\xBE\xE5\xBC\x83", "abandon   v. 放弃"},
        {"abandon   v. \xB7\xC5\xC6\xFA", "abandon   v. 放弃"}, // GB18030
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xB7", "cut \xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(books::DecodeImportLine(c.bytes), c.text) << c.bytes;
}

TEST(ConvertPhone, ReplacesInOrderAndLaterStepsSeeEarlierResults)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0123456789", "WBQEeACFTN"},
        {"igu=;'", "I^JV`5"},
        {"5'", "A5"},          // the apostrophe's 5 comes after 5 became A
        {"ə'bændən", "ə5bændən"}, // other characters are left alone
        {"", ""},
    };
    for (const auto& [from, to] : cases) {
        std::string phone = from;
        books::ConvertPhone(phone);
        EXPECT_EQ(phone, to) << from;
    }
}

TEST(ParseListNo, ReadsLeadingDigitsLikeAtoi)
{
    const std::vector<std::pair<ado::Variant, long>> cases = {
        {ado::Variant("12"), 12},   {ado::Variant("  7x"), 7}, {ado::Variant("-3"), -3},
        {ado::Variant("+4"), 4},    {ado::Variant("x1"), 0},   {ado::Variant(""), 0},
        {ado::Variant::Null(), 0},  {ado::Variant(), 0},       {ado::Variant("99999999999"), 2147483647},
        {ado::Variant(42), 42},
    };
    for (const auto& [value, number] : cases)
        EXPECT_EQ(books::ParseListNo(value), number) << value.ToString();
}

std::string Line(const std::string& word, const std::string& phone = "", const std::string& explanation = "")
{
    std::string line = word + std::string(30 - std::min<size_t>(30, word.size()), ' ');
    if (phone.empty() && explanation.empty())
        return line;
    line += phone + std::string(30 - std::min<size_t>(30, phone.size()), ' ');
    return line + explanation;
}

class BookImportTest : public BooksTest {
protected:
    size_t Stage(const std::string& bytes)
    {
        test::WriteFile(m_data / "import.txt", bytes);
        ImportFileReader reader;
        std::string reason;
        EXPECT_TRUE(reader.Open(m_data / "import.txt", reason));
        books::ClearImport(*m_db);
        return books::StageImport(*m_db, reader, {});
    }
    ado::RecordsetPtr Staged()
    {
        auto rows = ado::Recordset::Create();
        rows->Open(books::kImportQuery, m_db);
        return rows;
    }
    std::vector<std::string> Texts(const std::string& sql) const
    {
        std::vector<std::string> texts;
        ado::Statement rows = m_db->Prepare(sql);
        while (rows.Step()) {
            std::string row;
            for (int i = 0; i < rows.ColumnCount(); ++i)
                row += (i ? "|" : "") + (rows.Column(i).kind == ado::VariantKind::Null
                                             ? std::string("<null>")
                                             : ado::Variant::FromView(rows.Column(i)).ToString());
            texts.push_back(row);
        }
        return texts;
    }
};

TEST_F(BookImportTest, StagesLinesAsTextAndReplacesTheLastImport)
{
    EXPECT_EQ(Stage("old\n"), 1u);
    // The third line is GB18030 as a whole; its word is read as it stands.
    const std::string file = Line("o'clock", "E'klOk", "adv. 点钟") + "\r\n" + Line("100%") + "\r\n" +
                             Line("\"naive\"", "", "\xB7\xC5\xC6\xFA") + "\n\nlost\n";
    EXPECT_EQ(Stage(file), 3u);
    EXPECT_EQ(Texts("SELECT Word, Phone, Explanation, ListNo FROM V_Import"),
              (std::vector<std::string>{"o'clock|E'klOk|adv. 点钟|1", "100%|<null>|<null>|2", "\"naive\"|<null>|放弃|3"}));
}

TEST_F(BookImportTest, FillAddsNewWordsCompletesEmptyOnesAndKeepsStudyState)
{
    m_db->Execute("UPDATE Kestrone SET Studies = 4, LastStudied = '2024-02-02 00:00:00', Phone = '' WHERE Word = 'abase'");
    m_db->Execute("UPDATE Kestrone SET Studies = 2, Explanation = 'kept' WHERE Word = 'maize'");
    const std::string file = Line("zeal", "zi:l", "n. 热心") + "\n" + Line("ABASE", "0'beis", "v. 贬低") + "\n" +
                             Line("maize", "new", "replaced?") + "\n" + Line("rock'n'roll", "", "") + "\n" +
                             Line("zeal", "again", "twice") + "\n";
    Stage(file);
    auto rows = Staged();
    ASSERT_TRUE(books::UsesListNumbers(*rows));
    ASSERT_TRUE(CreateBook("Imported", "d", m_db, true));
    std::vector<std::pair<size_t, size_t>> progress;
    books::FillImportedBook(*m_db, "Imported", true, *rows, [&](size_t done, size_t total) { progress.emplace_back(done, total); });
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress.back(), std::make_pair(size_t(5), size_t(5)));
    EXPECT_EQ(Texts("SELECT Word, ListNo FROM \"Imported\" ORDER BY ListNo"),
              (std::vector<std::string>{"zeal|1", "ABASE|2", "maize|3", "rock'n'roll|4"}));
    EXPECT_EQ(Texts("SELECT Word, Phone, Explanation, Studies, ifnull(LastStudied, '-') FROM Kestrone "
                    "WHERE Word IN ('zeal', 'abase', 'maize', 'rock''n''roll') ORDER BY Word"),
              (std::vector<std::string>{"abase|W5beIs|" + Texts("SELECT Explanation FROM Kestrone WHERE Word='abase'")[0] +
                                            "|4|2024-02-02 00:00:00",
                                        "maize|meiz|kept|2|-", "rock'n'roll|<null>|<null>|0|-", "zeal|zI:l|n. 热心|0|-"}));
    EXPECT_EQ(Texts("SELECT count(*) FROM Kestrone"), std::vector<std::string>{"18"});
    EXPECT_EQ(Texts("SELECT Word FROM \"V_Imported\" ORDER BY ListNo"),
              (std::vector<std::string>{"zeal", "abase", "maize", "rock'n'roll"}));
}

TEST_F(BookImportTest, EmptyFirstListNoGivesABookWithoutListNumbers)
{
    // A staging view that numbers only some rows, as a database of its own may define it.
    m_db->Execute("DROP VIEW V_Import");
    m_db->Execute("CREATE VIEW V_Import AS SELECT trim(substr(Content, 1, 30)) AS Word, NULL AS Phone, NULL AS Explanation, "
                  "CASE WHEN rowid = 1 THEN '' ELSE CAST(rowid AS TEXT) END AS ListNo FROM Import ORDER BY rowid");
    Stage("abandon\nabate\n");
    auto rows = Staged();
    EXPECT_FALSE(books::UsesListNumbers(*rows));
    ASSERT_TRUE(CreateBook("Plain", "d", m_db, false));
    books::FillImportedBook(*m_db, "Plain", false, *rows, {});
    EXPECT_EQ(Texts("SELECT Word FROM \"Plain\" ORDER BY Word"), (std::vector<std::string>{"abandon", "abate"}));
    EXPECT_EQ(Texts("SELECT count(*) FROM pragma_table_info('Plain')"), std::vector<std::string>{"1"});
}

TEST_F(BookImportTest, AFailureKeepsTheWordsHandledBeforeIt)
{
    Stage("abandon\nnewword\nlater\n");
    auto rows = Staged();
    ASSERT_TRUE(CreateBook("Half", "d", m_db, true));
    // The book refuses its second word; the first stays in the book, the second is not half-added.
    m_db->Execute("CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"Half\" WHEN NEW.Word = 'newword' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(books::FillImportedBook(*m_db, "Half", true, *rows, {}), ado::ComError);
    EXPECT_EQ(Texts("SELECT Word FROM \"Half\""), std::vector<std::string>{"abandon"});
    EXPECT_EQ(Texts("SELECT count(*) FROM Kestrone WHERE Word IN ('newword', 'later')"), std::vector<std::string>{"0"});
    EXPECT_EQ(Texts("SELECT count(*) FROM Books WHERE Name = 'Half'"), std::vector<std::string>{"1"});
}

} // namespace
