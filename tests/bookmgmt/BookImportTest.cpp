/*
 * Follows a word list from the bytes of a file to a finished book. The reader splits the file into
 * lines, each line is decoded and staged in the Import table, the view V_Import cuts it into word,
 * phone, explanation and list number, and FillImportedBook copies those rows into a book and the
 * main word table. The first tests check the reader and the text helpers alone; the later ones run
 * the chain against a copy of the database. There the order matters: stage the file, open the
 * staged rows, create the book, then fill it.
 */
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

// Writes the bytes to a temporary file and reads them back until ReadLine returns false. The
// optional counters are taken after the last line, so they cover the whole file.
std::vector<std::string> ReadLines(const std::string& bytes, size_t* position = nullptr, size_t* tooLong = nullptr)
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
    // The end must hold: after an empty line or Ctrl-Z the file may have more text, and another
    // call must not go on with it.
    EXPECT_FALSE(reader.ReadLine(line));
    if (position)
        *position = reader.Position();
    if (tooLong)
        *tooLong = reader.TooLongLines();
    return lines;
}

TEST(ImportFileReader, ReadsEveryLineWholeAsTheFileFormatSays)
{
    const std::string a255(255, 'a');
    const std::string b300(300, 'b');
    // The limit leaves out the line end, so a line of exactly this length before CRLF still
    // passes, while one byte more drops the line as a whole.
    const std::string longest(ImportFileReader::kMaxLineBytes, 'c');
    const std::string tooLong(ImportFileReader::kMaxLineBytes + 1, 'd');
    // "é" is two bytes and would straddle byte 255.
    const std::string straddling = std::string(254, 'c') + "\xC3\xA9" + "d";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        size_t tooLong;
    };
    // With two overlong lines the reader gives "one", skips to the next line end, gives "two", and
    // counts the last line as well although no line end follows it, which makes 2. When Ctrl-Z
    // follows an overlong line, that line is counted and the "one" behind it is not read.
    const std::vector<Case> cases = {
        {"empty file", "", {}, 0},
        {"starts with an empty line", "\nabandon\n", {}, 0},
        {"LF", "abandon\nabase\n", {"abandon", "abase"}, 0},
        {"CRLF", "abandon\r\nabase\r\n", {"abandon", "abase"}, 0},
        {"no final line end", "abandon\r\nabase", {"abandon", "abase"}, 0},
        {"lone CR stays", "ab\rc\nd\n", {"ab\rc", "d"}, 0},
        {"empty line ends the file", "one\ntwo\n\nthree\n", {"one", "two"}, 0},
        {"empty CRLF line ends the file", "one\r\n\r\nthree\r\n", {"one"}, 0},
        {"Ctrl-Z ends the file", "one\ntw\x1Ao\nthree\n", {"one", "tw"}, 0},
        {"300 bytes are one line", b300 + "\nnext\n", {b300, "next"}, 0},
        {"exactly 255 bytes keep their line end", a255 + "\nnext\n", {a255, "next"}, 0},
        {"exactly 255 bytes before CRLF", a255 + "\r\nnext\r\n", {a255, "next"}, 0},
        {"a character across byte 255", straddling + "\n", {straddling}, 0},
        {"64 KiB is still a line", longest + "\r\nnext\n", {longest, "next"}, 0},
        {"a longer line is passed over whole", "one\n" + tooLong + "\r\ntwo\n" + tooLong, {"one", "two"}, 2},
        {"a long line before Ctrl-Z", tooLong + "\x1Aone\n", {}, 1},
        {"odd words stay as they are", "o'clock\n\"quoted\" 100%\nnaïve\n", {"o'clock", "\"quoted\" 100%", "naïve"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t tooLongLines = 0;
        EXPECT_EQ(ReadLines(c.bytes, nullptr, &tooLongLines), c.lines);
        EXPECT_EQ(tooLongLines, c.tooLong);
    }
    size_t position = 0;
    ReadLines("one\ntwo\n", &position);
    // The position is in bytes and includes line ends: 4 for each of the two lines.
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

// The same two Chinese characters are given once as six bytes of UTF-8 and once as four of
// GB18030, and both must give the same text. A byte that fits neither encoding, or a lead byte
// with nothing after it, becomes the replacement character U+FFFD, and the rest of the line is
// kept.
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

// The order of the steps is part of the result. In "5'" the 5 becomes A first and the apostrophe
// becomes 5 afterwards, giving "A5"; the other way round, the new 5 would be replaced too and the
// result would be "AA".
TEST(ConvertPhone, ReplacesInOrderAndLaterStepsSeeEarlierResults)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0123456789", "WBQEeACFTN"},
        {"igu=;'", "I^JV`5"},
        {"5'", "A5"},          // the apostrophe's 5 comes after 5 became A
        {"E'klOk", "E5klOk"},
        // Unicode IPA is no old phonetic font: its stress marks and digits stay.
        {"ə'klɒk", "ə'klɒk"},
        {"ə'bændən 1", "ə'bændən 1"},
        {"ˈæbəs", "ˈæbəs"},
        {"", ""},
    };
    for (const auto& [from, to] : cases) {
        // ConvertPhone changes its argument in place, so it works on a copy and the original can
        // still be named in a failure.
        std::string phone = from;
        books::ConvertPhone(phone);
        EXPECT_EQ(phone, to) << from;
    }
}

// Leading blanks and a sign are accepted, and reading stops at the first other character, so "
// 7x" is 7 and "x1" is 0. A number too large is held at 2147483647 instead of wrapping around.
// Null and Empty count as 0.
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

// Builds a line with the word in the first 30 columns, the phone in the next 30 and the
// explanation after them. The padding counts bytes while the view counts characters, so a phone
// with characters outside ASCII has to be padded by hand: "ə'klɒk" has 6 characters but 8 bytes
// and would come out two columns short.
std::string Line(const std::string& word, const std::string& phone = "", const std::string& explanation = "")
{
    // The min keeps the subtraction from going below zero, which in an unsigned type would ask for
    // an enormous number of blanks.
    std::string line = word + std::string(30 - std::min<size_t>(30, word.size()), ' ');
    if (phone.empty() && explanation.empty())
        return line;
    line += phone + std::string(30 - std::min<size_t>(30, phone.size()), ' ');
    return line + explanation;
}

// Adds the steps from file to staged rows to the books fixture, and a way to compare whole query
// results as text.
class BookImportTest : public BooksTest {
protected:
    size_t Stage(const std::string& bytes, size_t* tooLong = nullptr)
    {
        test::WriteFile(m_data / "import.txt", bytes);
        ImportFileReader reader;
        std::string reason;
        EXPECT_TRUE(reader.Open(m_data / "import.txt", reason));
        // The old rows are cleared before staging, so a second file in the same test replaces the
        // first and does not add to it.
        books::ClearImport(*m_db);
        const size_t staged = books::StageImport(*m_db, reader, {});
        if (tooLong)
            *tooLong = reader.TooLongLines();
        return staged;
    }
    ado::RecordsetPtr Staged()
    {
        auto rows = ado::Recordset::Create();
        rows->Open(books::kImportQuery, m_db);
        return rows;
    }
    // Joins the columns of each row with a bar. NULL is written as "<null>", so it cannot be
    // mistaken for empty text.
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
    // The empty line after the third word ends the file, so "lost" is not staged. The numbering
    // starts again at 1, although "old" was staged before.
    EXPECT_EQ(Stage(file), 3u);
    EXPECT_EQ(Texts("SELECT Word, Phone, Explanation, ListNo FROM V_Import"),
              (std::vector<std::string>{"o'clock|E'klOk|adv. 点钟|1", "100%|<null>|<null>|2", "\"naive\"|<null>|放弃|3"}));
}

TEST_F(BookImportTest, StagesWholeDecodedLinesSoNoCharacterIsCut)
{
    // 150 Chinese characters: 300 bytes in GB18030, 450 in UTF-8.
    std::string gb, utf8;
    for (int i = 0; i < 75; ++i) {
        gb += "\xB7\xC5\xC6\xFA";
        utf8 += "放弃";
    }
    const std::string word = "abandon" + std::string(23, ' ');
    size_t tooLong = 0;
    // Both Chinese lines are longer than 255 bytes and must decode to the same text. The line of
    // 70000 bytes is over the 64 KiB limit, so it is counted as too long and not staged.
    EXPECT_EQ(Stage(word + "v. " + gb + "\r\n" + word + "v. " + utf8 + "\n" + std::string(70000, 'x') + "\n", &tooLong),
              2u);
    const std::vector<std::string> lines = Texts("SELECT Content FROM \"Import\" ORDER BY rowid");
    EXPECT_EQ(lines, (std::vector<std::string>{word + "v. " + utf8, word + "v. " + utf8}));
    EXPECT_EQ(tooLong, 1u);
    ASSERT_FALSE(lines.empty());
    // A line cut in the middle of a character before decoding would leave a replacement character
    // here.
    EXPECT_EQ(lines[0].find("\xEF\xBF\xBD"), std::string::npos);
}

// Words are matched without regard to case: "ABASE" goes into the book as the file spells it but
// completes the existing "abase", and the book's view shows the main table's spelling. Only empty
// fields are filled, so "abase" gets its phone while "maize" keeps both of its texts, and the
// study counts and dates stay. The second "zeal" changes nothing, as the first has already filled
// the word.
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
    // Progress counts staged rows, not added words, so the repeated "zeal" is a step of its own
    // and the total is 5 although the book gets 4 words.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress.back(), std::make_pair(size_t(5), size_t(5)));
    EXPECT_EQ(Texts("SELECT Word, ListNo FROM \"Imported\" ORDER BY ListNo"),
              (std::vector<std::string>{"zeal|1", "ABASE|2", "maize|3", "rock'n'roll|4"}));
    EXPECT_EQ(Texts("SELECT Word, Phone, Explanation, Studies, ifnull(LastStudied, '-') FROM Kestrone "
                    "WHERE Word IN ('zeal', 'abase', 'maize', 'rock''n''roll') ORDER BY Word"),
              (std::vector<std::string>{"abase|W5beIs|" + Texts("SELECT Explanation FROM Kestrone WHERE Word='abase'")[0] +
                                            "|4|2024-02-02 00:00:00",
                                        "maize|meiz|kept|2|-", "rock'n'roll|<null>|<null>|0|-", "zeal|zI:l|n. 热心|0|-"}));
    // Only "zeal" and "rock'n'roll" are new to the main table, which had 16 words.
    EXPECT_EQ(Texts("SELECT count(*) FROM Kestrone"), std::vector<std::string>{"18"});
    EXPECT_EQ(Texts("SELECT Word FROM \"V_Imported\" ORDER BY ListNo"),
              (std::vector<std::string>{"zeal", "abase", "maize", "rock'n'roll"}));
}

// "'zeini" is plain ASCII and is converted to "5zeInI". The other two contain IPA characters, so
// their apostrophe, stress mark and digit must reach the table unchanged.
TEST_F(BookImportTest, OnlyOldFontTranscriptionsAreConverted)
{
    // Padded by characters, as the staging view cuts the line.
    const std::string file = Line("zenith") + "ə'klɒk" + std::string(24, ' ') + "n. 顶点\n" + Line("zany", "'zeini", "adj. 滑稽的") +
                             "\n" + Line("zealot") + "ˈzɛlət 2" + std::string(22, ' ') + "n. 狂热者\n";
    Stage(file);
    auto rows = Staged();
    ASSERT_TRUE(CreateBook("Phones", "d", m_db, false));
    books::FillImportedBook(*m_db, "Phones", false, *rows, {});
    EXPECT_EQ(Texts("SELECT Word, Phone, Explanation FROM Kestrone WHERE Word IN ('zenith', 'zany', 'zealot') ORDER BY Word"),
              (std::vector<std::string>{"zany|5zeInI|adj. 滑稽的", "zealot|ˈzɛlət 2|n. 狂热者", "zenith|ə'klɒk|n. 顶点"}));
}

TEST_F(BookImportTest, EmptyFirstListNoGivesABookWithoutListNumbers)
{
    // A staging view that numbers only some rows, as a database of its own may define it.
    m_db->Execute("DROP VIEW V_Import");
    // Row 1 gets an empty list number and row 2 gets "2". The first row alone settles the
    // question, so the later number does not make this a numbered book.
    m_db->Execute("CREATE VIEW V_Import AS SELECT trim(substr(Content, 1, 30)) AS Word, NULL AS Phone, NULL AS Explanation, "
                  "CASE WHEN rowid = 1 THEN '' ELSE CAST(rowid AS TEXT) END AS ListNo FROM Import ORDER BY rowid");
    Stage("abandon\nabate\n");
    auto rows = Staged();
    EXPECT_FALSE(books::UsesListNumbers(*rows));
    ASSERT_TRUE(CreateBook("Plain", "d", m_db, false));
    books::FillImportedBook(*m_db, "Plain", false, *rows, {});
    EXPECT_EQ(Texts("SELECT Word FROM \"Plain\" ORDER BY Word"), (std::vector<std::string>{"abandon", "abate"}));
    // A book without list numbers has a table with a single column, the word.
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
    // The error reaches the caller, and the work done before it is not undone. Each word succeeds
    // or fails as a unit: "newword" is missing from the main table too, although only the book's
    // table refused it, and "later" is never reached.
    EXPECT_THROW(books::FillImportedBook(*m_db, "Half", true, *rows, {}), ado::ComError);
    EXPECT_EQ(Texts("SELECT Word FROM \"Half\""), std::vector<std::string>{"abandon"});
    EXPECT_EQ(Texts("SELECT count(*) FROM Kestrone WHERE Word IN ('newword', 'later')"), std::vector<std::string>{"0"});
    // The book's own entry survives the failure, so the words already added still belong to a
    // listed book.
    EXPECT_EQ(Texts("SELECT count(*) FROM Books WHERE Name = 'Half'"), std::vector<std::string>{"1"});
}

} // namespace
