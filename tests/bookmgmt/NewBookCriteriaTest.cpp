/*
 * Checks how the input for a new word book becomes criteria text, how that text selects words, and
 * how the selected words are put into a book. Single criteria are built and joined with And or Or,
 * and the joined text is opened as a query whose record set the fill step reads. The first two
 * tests need no database; the others work on the copy that BooksTest opens, with the words in
 * "Kestrone" and a book's words read through its "V_" view.
 */
#include "../books/BooksFixture.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Recordset.h"
#include "study/books/BookManagement.h"
#include "study/books/NewBookCriteria.h"

#include <gtest/gtest.h>

namespace {

using books::CriterionCheck;
using books::CriterionRow;

TEST(BuildCriterion, GivesEachRowsTextOrSaysWhatIsMissing)
{
    struct Case {
        books::CriterionInput input;
        CriterionCheck check;
        std::string text;
    };
    auto input = [](CriterionRow row, std::string op, std::string value = {}) {
        books::CriterionInput in;
        in.row = row;
        in.operation = std::move(op);
        in.value = std::move(value);
        return in;
    };
    books::CriterionInput source = input(CriterionRow::WordSource, "NOT IN");
    // Backticks delimit the table name in the criterion, so one inside the name has to be doubled.
    source.bookTable = "V_My `odd` book";
    books::CriterionInput date = input(CriterionRow::LastStudied, "<");
    date.year = 2005, date.month = 3, date.day = 15;
    books::CriterionInput diy = input(CriterionRow::Diy, "");
    diy.diyText = "Studies > 2 OR Phone IS NULL";
    // An empty value is refused for Difficulty but accepted for WordRange, where it gives a
    // comparison with "". Quotes inside a word are doubled and the apostrophe is left alone. The
    // Difficulty value "1 OR 1" is refused because it is not a plain number.
    const std::vector<Case> cases = {
        {input(CriterionRow::None, "="), CriterionCheck::NoRow, ""},
        {source, CriterionCheck::Ok, "Word NOT IN (SELECT Word From `V_My ``odd`` book`)"},
        {input(CriterionRow::WordSource, "IN"), CriterionCheck::Insufficient, ""},
        {input(CriterionRow::Difficulty, ">=", "3"), CriterionCheck::Ok, "Difficulty >= 3"},
        {input(CriterionRow::Difficulty, "", "3"), CriterionCheck::Insufficient, ""},
        {input(CriterionRow::Difficulty, "=", ""), CriterionCheck::Insufficient, ""},
        {input(CriterionRow::Difficulty, "=", "1 OR 1"), CriterionCheck::Insufficient, ""},
        {input(CriterionRow::StudyTimes, "<>", "0"), CriterionCheck::Ok, "Studies <> 0"},
        {date, CriterionCheck::Ok, "LastStudied < #2005/3/15#"},
        {input(CriterionRow::LastStudied, "="), CriterionCheck::Insufficient, ""},
        {input(CriterionRow::WordRange, ">", ""), CriterionCheck::Ok, "Word > \"\""},
        {input(CriterionRow::WordRange, "=", "say \"hi\" o'clock"), CriterionCheck::Ok, "Word = \"say \"\"hi\"\" o'clock\""},
        {input(CriterionRow::WordRange, "LIKE", "a"), CriterionCheck::Insufficient, ""},
        {diy, CriterionCheck::Ok, "Studies > 2 OR Phone IS NULL"},
        {input(CriterionRow::Diy, ""), CriterionCheck::Insufficient, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(books::BuildCriterion(c.input, text), c.check) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(JoinCriteria, JoinsInListOrderIgnoringTheFirstRelation)
{
    EXPECT_EQ(books::JoinCriteria({}), "true");
    EXPECT_EQ(books::JoinCriteria({{true, "a"}}), "(a)");
    // The flag is true for Or and false for And, and it joins its criterion to the one before: b
    // carries false, hence "And (b)". The flag of a has nothing to join, so it is dropped.
    EXPECT_EQ(books::JoinCriteria({{true, "a"}, {false, "b"}, {true, "c"}}), "(a) And (b) Or (c)");
}

class NewBookCriteriaTest : public BooksTest {
protected:
    std::vector<std::string> Words(const std::string& criteria)
    {
        auto rows = books::OpenCriteriaQuery(m_db, criteria);
        std::vector<std::string> words;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            words.push_back(rows->GetField("Word").Value().ToString());
        return words;
    }
    // The text changes when words are added or removed, when Studies or Phone change, or when the
    // number of tables, views and other schema objects changes.
    std::string Snapshot() const
    {
        ado::Statement rows = m_db->Prepare("SELECT group_concat(Word || Studies || ifnull(Phone, '-'), ',') || "
                                            "(SELECT count(*) FROM sqlite_master) FROM Kestrone");
        rows.Step();
        return std::string(rows.Column(0).text);
    }
};

TEST_F(NewBookCriteriaTest, SelectsTheWordsThatMeetTheCriteria)
{
    // These two become the studied words, so "abase" drops out of the Studies = 0 case below
    // although it begins with "ab".
    m_db->Execute("UPDATE Kestrone SET Studies = 1, LastStudied = '2005-03-20 08:00:00' WHERE Word IN ('abase', 'maize')");
    m_db->Execute("UPDATE Kestrone SET Difficulty = 4 WHERE Word IN ('abate', 'laconic')");
    AddBook("Mine", "d", {"abate", "naïve"});
    EXPECT_EQ(Words("true").size(), 16u);
    struct Case {
        std::string criteria;
        std::vector<std::string> words;
    };
    // And binds tighter than Or: "abate" has difficulty 4 and sorts before "b", "laconic" has 4
    // but sorts after it, and "abase" and "maize" come in through Studies = 1. The last case takes
    // its expected words from the same condition without the trailing comment.
    const std::vector<Case> cases = {
        {"(Studies = 0 AND Word Like \"ab%\")", {"abandon", "abate", "abhor", "abscond"}},
        {"(Studies = 0 AND Word Like \"a*\")", {}}, // the wildcard of this language is %
        {"(Difficulty >= 4) And (Word < \"b\") Or (Studies = 1)", {"abase", "abate", "maize"}},
        {"(LastStudied > #2005/3/15#)", {"abase", "maize"}},
        {"(LastStudied < #2005/3/15#)", {}},
        {"(Word IN (SELECT Word From `V_Mine`))", {"abate", "naïve"}},
        {"(Word = \"naïve\")", {"naïve"}},
        {"(Word = \"o'clock\")", {"o'clock"}},
        {"(Word > \"\" AND Year(Now()) > 2000 AND Mid(Word, 1, 1) = \"z\")", {}},
        {"(Studies = 0) -- a comment", std::vector<std::string>(Words("Studies = 0"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Words(c.criteria), c.words) << c.criteria;
}

TEST_F(NewBookCriteriaTest, CriteriaThatWriteOrAddStatementsAreRefusedAndChangeNothing)
{
    const std::string before = Snapshot();
    for (const std::string criteria :
         {"1); DELETE FROM Kestrone; --", "1); UPDATE Kestrone SET Studies = 9", "1) UNION SELECT 1, 2; DROP TABLE Books; --",
          "(SELECT count(*) FROM Kestrone) > 0); INSERT INTO Books VALUES ('x', 'y', 'z', ' '); SELECT (1",
          "load_extension('x') IS NULL", "Word = \"unclosed", "#not a date#", "NoSuchColumn = 1"}) {
        SCOPED_TRACE(criteria);
        // Opening the query must fail by itself, before any row is read. Several of these texts
        // close the bracket early to end the SELECT and begin a second statement.
        EXPECT_THROW(books::OpenCriteriaQuery(m_db, criteria), ado::ComError);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(NewBookCriteriaTest, FillAddsEachWordOnce)
{
    ASSERT_TRUE(CreateBook("Picked", "d", m_db, false));
    // The book already holds this word in capitals, so "abandon" from the query must not make it
    // appear twice in the view.
    m_db->Execute("INSERT INTO \"Picked\" VALUES ('ABANDON')");
    auto rows = books::OpenCriteriaQuery(m_db, "Word Like \"ab%\"");
    std::vector<size_t> progress;
    books::FillNewBook(*m_db, "Picked", *rows, [&](size_t done, size_t total) { progress.push_back(done * 100 / total); });
    // The callback gets the number of words already done: for 5 words that is 0 to 4, and done *
    // 100 / 5 gives 0 to 80, with no report of 100.
    EXPECT_EQ(progress, (std::vector<size_t>{0, 20, 40, 60, 80}));
    ado::Statement words = m_db->Prepare("SELECT group_concat(Word, ',') FROM (SELECT Word FROM \"V_Picked\" ORDER BY Word)");
    words.Step();
    EXPECT_EQ(std::string(words.Column(0).text), "abandon,abase,abate,abhor,abscond");
}

} // namespace
