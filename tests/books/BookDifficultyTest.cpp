/*
 * Checks setting one difficulty level for all words of a book, from the test of the request
 * through the update to the report text. The level is written to the word's row in "Kestrone", not
 * to the book, so the tests read that column back for words inside and outside the book. The
 * update takes the name of a table or view and returns how many words it changed, which is the
 * count the report shows.
 */
#include "study/books/BookDifficulty.h"

#include "platform/recordset/ComError.h"
#include "platform/text/StringTable.h"

#include "BooksFixture.h"

// The level is tested before the table: with -1 and an empty table the answer is NoLevel, not
// NoTable. Level 0 is a valid choice.
TEST(BookDifficulty, ALevelAndATableAreNeeded)
{
    struct Case {
        int level;
        const char* table;
        books::DifficultyCheck check;
    } cases[] = {
        {-1, "V_Basic", books::DifficultyCheck::NoLevel}, {-1, "", books::DifficultyCheck::NoLevel},
        {0, "", books::DifficultyCheck::NoTable},         {0, "Kestrone", books::DifficultyCheck::Ready},
        {5, "V_Basic", books::DifficultyCheck::Ready},
    };
    for (const Case& c : cases)
        EXPECT_EQ(books::CheckDifficultyRequest(c.level, c.table), c.check) << c.level << " " << c.table;
}

TEST(BookDifficulty, ReportInBothLanguages)
{
    // The label is user text, so "%s" in it must come out unchanged. Chinese names the book before
    // the count, English the count before the book.
    struct Case {
        strings::Language language;
        long count;
        const char* label;
        int level;
        const char* text;
    } cases[] = {
        {strings::Language::English, 3, "Basic(Core words)", 4, "All 3 words in book Basic(Core words) have difficulty level set to 4."},
        {strings::Language::English, 0, "100%(%s)", 0, "All 0 words in book 100%(%s) have difficulty level set to 0."},
        {strings::Language::Chinese, 16, "All(All words)", 5, "词汇书All(All words)中的全部16个单词的难度级别已设为5。"},
        {strings::Language::Chinese, 2, "新词(常用)", 1, "词汇书新词(常用)中的全部2个单词的难度级别已设为1。"},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        EXPECT_EQ(books::DifficultyReport(c.count, c.label, c.level), c.text);
    }
    strings::SetLanguage(strings::Language::English);
}

TEST_F(BooksTest, DifficultyIsSetForTheWordsOfTheBookOnlyAndCounted)
{
    // "zzz" is in the book's table but not in "Kestrone": the book's view does not show it.
    AddBook("Basic", "Core words", {"abandon", "Laconic", "o'clock", "zzz"});
    AddBook("Empty", "", {});
    m_db->Execute("UPDATE \"Kestrone\" SET \"NewWord\" = '1' WHERE \"Word\" IN ('maize', 'naïve')");
    struct Case {
        const char* table;
        int level;
        long changed;
        std::vector<std::string> words;
    } cases[] = {
        {"V_Basic", 3, 3, {"abandon", "laconic", "o'clock"}},
        {"V_NewWord", 5, 2, {"maize", "naïve"}},
        {"V_Empty", 4, 0, {}},
        {"Basic", 2, 3, {"abandon", "laconic", "o'clock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Puts every word back to 1, so that a level left by the case before cannot pass for a
        // result of this one.
        SetAll("Difficulty", 1);
        EXPECT_EQ(books::SetBookDifficulty(*m_db, c.table, c.level), c.changed);
        for (const auto& [word, difficulty] : Column("Difficulty")) {
            const bool inBook = std::find(c.words.begin(), c.words.end(), word) != c.words.end();
            EXPECT_EQ(difficulty, inBook ? c.level : 1) << word;
        }
    }
}

TEST_F(BooksTest, DifficultyOfBookAllReachesEveryWord)
{
    EXPECT_EQ(books::SetBookDifficulty(*m_db, "Kestrone", 4), 16);
    for (const auto& [word, difficulty] : Column("Difficulty"))
        EXPECT_EQ(difficulty, 4) << word;
}

TEST_F(BooksTest, DifficultyOfATableThatIsNotThereFailsAndChangesNothing)
{
    // A name with quotes or brackets must be taken as one table name that does not exist. "Books"
    // does exist but is a list of books, and it has to fail as well.
    for (const char* table : {"V_Gone", "Kestrone\"; DROP TABLE \"Books", "Kestrone) OR (1", "Books"}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(books::SetBookDifficulty(*m_db, table, 5), ado::ComError);
    }
    for (const auto& [word, difficulty] : Column("Difficulty"))
        EXPECT_EQ(difficulty, 0) << word;
    // This statement would fail if the DROP TABLE inside the second name had been run.
    EXPECT_EQ(m_db->Execute("SELECT 1 FROM \"Books\""), 0);
}
