/*
 * Checks the list of word books: how a book's entry is written and read back, and how the list is
 * loaded from "Books" and searched by name. Load fills the list that EntryAt, Size and IndexOf
 * then use, and loading again replaces what was there. The entry tests need no database.
 */
#include "study/books/CBookList.h"

#include "platform/recordset/ComError.h"

#include "BooksFixture.h"

TEST(CBookList, EntriesShowTheNameThenTheDescriptionInParentheses)
{
    struct Case {
        const char* name;
        const char* description;
        const char* entry;
        const char* nameReadBack; // the text before the entry's first " ("
    } cases[] = {
        {"Basic", "Core words", "Basic (Core words)", "Basic"},
        {"All", "", "All ()", "All"},
        {"GRE (2004)", "Old list", "GRE (2004) (Old list)", "GRE"},
        {"Mark's \"best\"", "o'clock (sic)", "Mark's \"best\" (o'clock (sic))", "Mark's \"best\""},
        {"新词汇", "常用 (核心)", "新词汇 (常用 (核心))", "新词汇"},
        {"a(b)", "c", "a(b) (c)", "a(b)"},
        {"100%", "%s %d", "100% (%s %d)", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBookList::ListEntry(c.name, c.description), c.entry);
        // The name ends at the first " (", so "GRE (2004)" comes back as "GRE", while "a(b)" has
        // no space before its bracket and stays whole. An entry without " (" is returned
        // unchanged.
        EXPECT_EQ(CBookList::NameFromEntry(c.entry), c.nameReadBack);
    }
    EXPECT_EQ(CBookList::NameFromEntry("no parenthesis"), "no parenthesis");
}

TEST_F(BooksTest, BookListReadsEveryBookInNameOrderAndFindsThePreset)
{
    AddBook("basic", "Core words", {"abandon"});
    AddBook("GRE (2004)", "Old list", {"abase"});
    AddBook("词汇", "中文", {});
    CBookList list;
    list.Load(*m_db);
    ASSERT_EQ(list.Size(), 5u);
    // "All" and "NewWord" come with the test data. The order ignores letter case, which puts
    // "basic" between "All" and "GRE (2004)".
    const std::vector<std::string> entries = {list.EntryAt(0), list.EntryAt(1), list.EntryAt(2), list.EntryAt(3),
                                              list.EntryAt(4)};
    EXPECT_EQ(entries, (std::vector<std::string>{"All (All words)", "basic (Core words)", "GRE (2004) (Old list)",
                                                 "NewWord (New words)", "词汇 (中文)"}));

    // The search, unlike the sorting, needs the exact and whole name: "all" and "GRE" find
    // nothing.
    struct Case {
        const char* preset;
        std::optional<size_t> index;
    } cases[] = {{"All", 0}, {"GRE (2004)", 2}, {"词汇", 4}, {"", std::nullopt}, {"Gone", std::nullopt},
                 {"GRE", std::nullopt}, {"all", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(list.IndexOf(c.preset), c.index) << c.preset;
}

TEST_F(BooksTest, BookListOfAnEmptyBooksTableIsEmpty)
{
    m_db->Execute("DELETE FROM \"Books\"");
    CBookList list;
    list.Load(*m_db);
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(list.IndexOf("All"), std::nullopt);
}

TEST_F(BooksTest, BookListWithoutABooksTableFailsAndIsEmptied)
{
    CBookList list;
    // The first load has to put books in the list, or the size of 0 after the failed one would
    // prove nothing.
    list.Load(*m_db);
    ASSERT_EQ(list.Size(), 2u);
    m_db->Execute("DROP TABLE \"Books\"");
    EXPECT_THROW(list.Load(*m_db), ado::ComError);
    EXPECT_EQ(list.Size(), 0u);
}
