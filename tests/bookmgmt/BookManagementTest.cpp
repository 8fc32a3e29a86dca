/*
 * Exercises creating, checking, deleting and clearing word books directly on a database, without
 * opening a dialog. The tests call CreateBook or the books:: functions on m_db and then read the
 * result back with plain SQL: schema objects from sqlite_master, book entries from Books, study
 * data from Kestrone. Refusals by CreateBook show up as message boxes captured in m_boxes,
 * refusals by the delete and clear functions as ado::ComError. The expected counts rest on
 * starting data of 16 Kestrone rows and two Books rows, All and NewWord.
 */
#include "../books/BooksFixture.h"
#include "platform/recordset/ComError.h"
#include "platform/text/StringTable.h"
#include "study/books/BookManagement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BookManagementTest : public BooksTest {
protected:
    // Returns the first result column as text, one entry per row. A NULL becomes "<null>", so it
    // can't be mistaken for an empty string. Queries that check numbers join them with || in SQL,
    // which makes them text and turns the whole entry into "<null>" if one operand is NULL.
    std::vector<std::string> Column(const std::string& sql, const std::vector<ado::Variant>& values = {}) const
    {
        std::vector<std::string> texts;
        ado::Statement rows = m_db->Prepare(sql);
        rows.BindAll(values);
        while (rows.Step())
            texts.emplace_back(rows.Column(0).kind == ado::VariantKind::Null ? "<null>" : std::string(rows.Column(0).text));
        return texts;
    }
    // An empty result means that no schema object has this name. The comparison respects case, so
    // the name must be spelled as it was created.
    std::string SchemaType(const std::string& name) const
    {
        const auto types = Column("SELECT type FROM sqlite_master WHERE name = ?1", {ado::Variant(name)});
        return types.empty() ? std::string() : types.front();
    }
    // One Step is enough because count(*) yields exactly one row even when nothing matches.
    long long Count(const std::string& sql, const std::vector<ado::Variant>& values = {}) const
    {
        ado::Statement rows = m_db->Prepare(sql);
        rows.BindAll(values);
        rows.Step();
        return rows.Column(0).integer;
    }
    std::vector<std::string> ColumnsOf(const std::string& object) const
    {
        return Column("SELECT name FROM pragma_table_info(?1)", {ado::Variant(object)});
    }
    // Compared before and after refused calls to show that no table, view, trigger or index was
    // left behind.
    long long SchemaSize() const { return Count("SELECT count(*) FROM sqlite_master"); }
};

TEST_F(BookManagementTest, CreatesTableViewTriggerAndBooksRowForAnyName)
{
    struct Case {
        std::string name;
        bool withListNo;
    };
    // Each name must survive as one identifier. If the last one were split at its semicolon, the
    // word table would be dropped and the closing count of 16 would fail.
    const std::vector<Case> cases = {{"Basic", false},          {"O'Brien \"quoted\"", true}, {"[brackets] and blanks", false},
                                     {"核心 词汇", true},        {"Select", false},            {"a;DROP TABLE Kestrone", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateBook(c.name, "desc of " + c.name, m_db, c.withListNo)) << m_boxes.LastText();
        // The object names derive from the book name: "Basic" gives table Basic, view V_Basic and
        // trigger V_Basic.Update, plus index Basic.ListNo if list numbers were asked for.
        EXPECT_EQ(SchemaType(c.name), "table");
        EXPECT_EQ(SchemaType("V_" + c.name), "view");
        EXPECT_EQ(SchemaType("V_" + c.name + ".Update"), "trigger");
        EXPECT_EQ(SchemaType(c.name + ".ListNo"), c.withListNo ? "index" : "");
        const std::vector<std::string> tableColumns =
            c.withListNo ? std::vector<std::string>{"Word", "ListNo"} : std::vector<std::string>{"Word"};
        EXPECT_EQ(ColumnsOf(c.name), tableColumns);
        const auto viewColumns = ColumnsOf("V_" + c.name);
        EXPECT_EQ(viewColumns.back(), c.withListNo ? "ListNo" : "Word2");
        // The "Table" column, quoted because it is an SQL keyword, holds the view's name and not
        // the table's. System is a single blank for a user's book, so Basic reads "desc of
        // Basic|V_Basic| ".
        EXPECT_EQ(Column("SELECT Description || '|' || \"Table\" || '|' || System FROM Books WHERE Name = ?1",
                         {ado::Variant(c.name)}),
                  std::vector<std::string>{"desc of " + c.name + "|V_" + c.name + "| "});
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone"), 16);
}

TEST_F(BookManagementTest, ViewShowsOnlyWordsOfKestroneAndWritesReachKestrone)
{
    ASSERT_TRUE(CreateBook("Mine's", "d", m_db, true));
    const std::string table = ado::QuoteIdentifier("Mine's");
    // The view matches words without regard to case and drops those that Kestrone lacks. ABATE
    // therefore appears as "abate/ABATE/1", with Word from Kestrone and Word2 as the book spells
    // it, while notaword vanishes.
    m_db->Execute("INSERT INTO " + table + " VALUES ('naïve', 2), ('ABATE', 1), ('notaword', 3)");
    EXPECT_EQ(Column("SELECT Word || '/' || Word2 || '/' || ListNo FROM \"V_Mine's\" ORDER BY ListNo"),
              (std::vector<std::string>{"abate/ABATE/1", "naïve/naïve/2"}));
    // What a study session writes through the book.
    EXPECT_EQ(m_db->Execute("UPDATE \"V_Mine's\" SET Studies = Studies + 3, LastStudied = '2024-05-01 10:00:00', "
                            "Difficulty = 4, NewWord = '1' WHERE Word = ?1",
                            {ado::Variant("naïve")}),
              1);
    EXPECT_EQ(Column("SELECT Studies || '|' || LastStudied || '|' || Difficulty || '|' || NewWord FROM Kestrone WHERE Word = 'naïve'"),
              std::vector<std::string>{"3|2024-05-01 10:00:00|4|1"});
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone WHERE Studies <> 0"), 1);
}

TEST_F(BookManagementTest, TakenNamesAreRefusedWithoutCaseAndNothingIsCreated)
{
    ASSERT_TRUE(CreateBook("Basic", "d", m_db, false));
    // Loose has no Books row, so refusing "loose" requires a look at the schema as well as at the
    // registered books.
    m_db->Execute("CREATE TABLE \"Loose\" (x)");
    const long long before = SchemaSize();
    for (const std::string name : {"basic", "BASIC", "all", "NewWord", "newword", "loose", "V_NewWord", "Basic"}) {
        SCOPED_TRACE(name);
        m_boxes.Clear();
        EXPECT_FALSE(CreateBook(name, "again", m_db, true));
        ASSERT_EQ(m_boxes.Count(), 1u);
        // Either text is accepted here; 1300 is also the one shown for names that fail
        // CheckBookName.
        EXPECT_TRUE(m_boxes.LastText() == strings::Load(1301) || m_boxes.LastText() == strings::Load(1300))
            << m_boxes.LastText();
    }
    EXPECT_EQ(SchemaSize(), before);
    EXPECT_EQ(Count("SELECT count(*) FROM Books"), 3);
}

TEST_F(BookManagementTest, UnusableNamesAreRefused)
{
    struct Case {
        std::string name;
        books::NameCheck expected;
    };
    // The limit of 64 counts characters, not bytes: 64 of these take 192 bytes in UTF-8 and still
    // pass, and one more letter makes 65 and fails.
    std::string longChinese;
    for (int i = 0; i < 64; ++i)
        longChinese += "词";
    const std::vector<Case> cases = {
        {"", books::NameCheck::Empty},
        {std::string(65, 'a'), books::NameCheck::TooLong},
        {longChinese + "x", books::NameCheck::TooLong},
        {longChinese, books::NameCheck::Ok},
        {"tab\there", books::NameCheck::ControlCharacter},
        {"line\nbreak", books::NameCheck::ControlCharacter},
        {"Kestrone", books::NameCheck::Reserved},
        {"books", books::NameCheck::Reserved},
        {"IMPORT", books::NameCheck::Reserved},
        {"v_import", books::NameCheck::Reserved},
        {"sqlite_master", books::NameCheck::Reserved},
        {"SQLITE_x", books::NameCheck::Reserved},
        {"percent 100%", books::NameCheck::Ok},
    };
    const long long before = SchemaSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(books::CheckBookName(c.name), c.expected);
        // Usable names are checked only by CheckBookName; creating them would change the schema
        // count compared at the end.
        if (c.expected == books::NameCheck::Ok)
            continue;
        m_boxes.Clear();
        EXPECT_FALSE(CreateBook(c.name, "d", m_db, false));
        EXPECT_EQ(m_boxes.LastText(), strings::Load(1300));
    }
    EXPECT_EQ(SchemaSize(), before);
}

TEST_F(BookManagementTest, DeleteDropsTheBookAndKeepsItsWordsStudyState)
{
    ASSERT_TRUE(CreateBook("To go", "d", m_db, true));
    m_db->Execute("INSERT INTO \"To go\" VALUES ('abase', 1)");
    // Study state lives in Kestrone and not in the book's own table, which is why it can outlast
    // the book.
    m_db->Execute("UPDATE Kestrone SET Studies = 5, LastStudied = '2024-01-02 00:00:00' WHERE Word = 'abase'");
    std::vector<books::BookRow> rows;
    books::LoadBookRows(*m_db, rows);
    ASSERT_EQ(rows.size(), 3u);
    // The new book is third because "To go" sorts after All and NewWord.
    EXPECT_EQ(rows[2].name, "To go");
    books::DeleteBookObjects(m_db, rows[2]);
    EXPECT_EQ(SchemaType("To go"), "");
    EXPECT_EQ(SchemaType("V_To go"), "");
    EXPECT_EQ(SchemaType("V_To go.Update"), "");
    EXPECT_EQ(Count("SELECT count(*) FROM Books WHERE Name = 'To go'"), 0);
    EXPECT_EQ(Column("SELECT Studies || '|' || LastStudied FROM Kestrone WHERE Word = 'abase'"),
              std::vector<std::string>{"5|2024-01-02 00:00:00"});
}

TEST_F(BookManagementTest, DeleteRefusesSystemBooksAndRowsNotNamingTheirOwnView)
{
    // Evil points at the word table instead of at V_Evil. Kestrone does name a matching view, but
    // deleting it as a book would drop the word table itself.
    m_db->Execute("INSERT INTO Books VALUES ('Evil', 'd', 'Kestrone', ' '), ('Kestrone', 'd', 'V_Kestrone', ' ')");
    const long long before = SchemaSize();
    const std::vector<books::BookRow> refused = {{"All", "All words", "Kestrone", "1"},
                                                 {"NewWord", "New words", "V_NewWord", "1"},
                                                 {"Evil", "d", "Kestrone", " "},
                                                 {"Kestrone", "d", "V_Kestrone", " "}};
    for (const books::BookRow& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(books::DeleteBookObjects(m_db, row), ado::ComError);
    }
    EXPECT_EQ(SchemaSize(), before);
    EXPECT_EQ(Count("SELECT count(*) FROM Books"), 4);
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone"), 16);
}

TEST_F(BookManagementTest, ClearStudyHistoryTouchesOnlyTheBooksWords)
{
    ASSERT_TRUE(CreateBook("Few", "d", m_db, false));
    m_db->Execute("INSERT INTO \"Few\" VALUES ('abase'), ('maize'), ('missing')");
    m_db->Execute("UPDATE Kestrone SET Studies = 2, LastStudied = '2024-03-04 05:06:07'");
    // Few holds three words, but "missing" has no Kestrone row, so the view yields two to clear
    // and 14 of the 16 keep their history.
    EXPECT_EQ(books::ClearStudyHistory(*m_db, "V_Few"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone WHERE Studies = 0 AND LastStudied IS NULL"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone WHERE Studies = 2"), 14);
    // The result counts matched rows, including the two cleared just before.
    EXPECT_EQ(books::ClearStudyHistory(*m_db, "Kestrone"), 16);
    EXPECT_THROW(books::ClearStudyHistory(*m_db, "NoSuchView"), ado::ComError);
}

TEST(BookLabel, JoinsNameAndDescriptionWithoutBlank)
{
    // There is no blank before the parenthesis, unlike the "Mine (my words)" entries in the
    // criterion dialog's book list, so the two formats can't replace each other.
    EXPECT_EQ(books::BookLabel("Basic", "Core words"), "Basic(Core words)");
    EXPECT_EQ(books::BookLabel("B", ""), "B()");
}

} // namespace
