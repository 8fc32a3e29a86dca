/*
 * Checks which rows a record set picks when it is filtered or searched, with the condition given
 * as criteria text or as a column, operator and value. Most tests share a fixture whose rows
 * differ in letter case, punctuation, nulls and dates, and compare results through test::Words,
 * which walks the whole set, or test::Where, which names the current row or BOF/EOF. Find starts
 * from the current row, so the tests that check where a search ends put the cursor in a known
 * place first. The last test takes its expected rows from SQL instead of a table.
 */
#include "RecordsetFixture.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Criteria.h"

#include <gtest/gtest.h>

using test::RecordsetFixture;
using Words = std::vector<std::string>;

namespace {

// The two added words bring an apostrophe, which has to be doubled inside a quoted literal, and a
// non-ASCII letter. They go at the end, so an unsorted set lists them last, as the expected lists
// below do.
std::vector<test::WordRow> CriteriaWords()
{
    auto words = test::SampleWords();
    words.push_back({"o'clock", 9, 9});
    words.push_back({"naïve", 10, 10});
    return words;
}

// The base constructor has already created the file, so the updates can run in the body, before a
// test opens a set. Rows not named here keep Difficulty 0, which lets the cases tell zero, null
// and a real value apart: 'Difficulty <> 0' must leave out Quell, whose value is null.
struct CriteriaFixture : RecordsetFixture {
    CriteriaFixture() : RecordsetFixture(CriteriaWords())
    {
        test::ExecSql(path, R"(
            UPDATE Kestrone SET Difficulty = 3 WHERE Word IN ('abase', 'zeal');
            UPDATE Kestrone SET Difficulty = 5 WHERE Word = 'mild';
            UPDATE Kestrone SET Difficulty = NULL WHERE Word = 'Quell';
            UPDATE Kestrone SET Phone = NULL WHERE Word = 'colours';
            UPDATE Kestrone SET LastStudied = '2005-03-14 10:00:00' WHERE Word = 'abandon';
            UPDATE Kestrone SET LastStudied = '2005-03-15 09:00:00' WHERE Word = 'abase';
            UPDATE Kestrone SET LastStudied = '2005-03-16 00:00:00' WHERE Word = 'zeal';)");
    }
};

} // namespace

TEST(Criteria, FilterSelectsTheRowsTheCriteriaDescribe)
{
    CriteriaFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    // Expected words stand in the table's own order because the set is never sorted. Text compares
    // without regard to case, and both * and % are wildcards. A date without a time means
    // midnight: abase, studied on 15 March at 09:00, fails '< #2005/3/15#' but passes '>=
    // #3/15/2005#'.
    struct Case {
        const char* filter;
        Words words;
    } cases[] = {
        {"Word = 'abacus'", {"Abacus"}},
        {"Word = #ABASE#", {"abase"}},
        {"Word >= #b#", {"colours", "zeal", "mild", "Quell", "o'clock", "naïve"}},
        {"Word < 'abase'", {"abandon", "Abacus"}},
        {"Word <= 'ABASH'", {"abandon", "abase", "abash", "Abacus"}},
        {"Word > 'q'", {"zeal", "Quell"}},
        {"Word <> 'zeal' AND Word < 'm'", {"abandon", "abase", "abash", "Abacus", "colours"}},
        {"Word LIKE 'ab*'", {"abandon", "abase", "abash", "Abacus"}},
        {"Word LIKE '%L'", {"zeal", "Quell"}},
        {"Word LIKE '*o*'", {"abandon", "colours", "o'clock"}},
        {"Word LIKE 'Z%L'", {"zeal"}},
        {"Word = 'o''clock'", {"o'clock"}},
        {"Word = #o'clock#", {"o'clock"}},
        {"Word >= 'naïve' AND Word < 'p'", {"o'clock", "naïve"}},
        {"Difficulty >= 3", {"abase", "zeal", "mild"}},
        {"Difficulty = 3 OR Word = 'mild'", {"abase", "zeal", "mild"}},
        {"Difficulty = 3 AND Word > 'b'", {"zeal"}},
        {"Word = 'Quell' OR Difficulty = 3 AND Word > 'b'", {"zeal", "Quell"}},
        {"(Difficulty = 3 OR Difficulty = 5) AND NOT Word = 'zeal'", {"abase", "mild"}},
        {"Difficulty IS NULL", {"Quell"}},
        {"Difficulty = NULL", {"Quell"}},
        {"Difficulty <> 0", {"abase", "zeal", "mild"}},
        {"Phone IS NOT NULL AND Difficulty = 0 AND Word < 'b'", {"abandon", "abash", "Abacus"}},
        {"LastStudied < #2005/3/15#", {"abandon"}},
        {"LastStudied >= #3/15/2005#", {"abase", "zeal"}},
        {"LastStudied = #2005-03-16#", {"zeal"}},
        {"Difficulty = '5'", {"mild"}},
        {"ReverseNo = #4#", {"Quell"}},
        {"[Word] = 'zeal' OR word = 'MILD'", {"zeal", "mild"}},
        {"Studies = 1", {}},
        {"((Word >= #a#) AND (Word < #m#)) AND (Difficulty >= 3)", {"abase"}},
        {"  ", {"abandon", "abase", "abash", "Abacus", "colours", "zeal", "mild", "Quell", "o'clock", "naïve"}},
    };
    for (const auto& c : cases) {
        // A new filter replaces the one before instead of narrowing it: 'Studies = 1' leaves no
        // rows, yet the next case finds abase again. The blank filter at the end brings back all
        // ten rows.
        rs->SetFilter(c.filter);
        EXPECT_EQ(test::Words(*rs), c.words) << c.filter;
        EXPECT_EQ(rs->RecordCount(), static_cast<long>(c.words.size())) << c.filter;
    }
}

TEST(Criteria, BadCriteriaAreRefusedAndTheFilterStays)
{
    CriteriaFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetFilter("Difficulty = 3");
    // Some of these are close to accepted forms. NULL may follow = but not <, and a number may
    // stand between # marks, as in 'ReverseNo = #4#', but 'abc' may not be compared with a numeric
    // column.
    const char* bad[] = {"Word = ",          "Nothing = 1",          "Word = 'unclosed", "Word == 'a'",
                         "LastStudied < #someday#", "(Word = 'a'",   "Word 'a'",         "Difficulty > #abc#",
                         "Word = 'a' AND",   "Word IS 'a'",          "Word < NULL",      "Word = #a"};
    for (const char* criteria : bad) {
        try {
            rs->SetFilter(criteria);
            // ADD_FAILURE records the failure without leaving the test, so the remaining criteria
            // are still tried.
            ADD_FAILURE() << "accepted: " << criteria;
        } catch (const ado::ComError& error) {
            EXPECT_EQ(error.Description(), "Arguments are of the wrong type, are out of acceptable range, or "
                                           "are in conflict with one another.")
                << criteria;
        }
        EXPECT_THROW(rs->Find(criteria), ado::ComError) << criteria;
    }
    // After twelve refused filters both the text and the selected rows are those set before the
    // loop, so a filter must be checked in full before it replaces the old one.
    EXPECT_EQ(rs->Filter(), "Difficulty = 3");
    EXPECT_EQ(test::Words(*rs), (Words{"abase", "zeal"}));
}

TEST(Criteria, FindTakesTheSoughtWordAsAValue)
{
    // A value passed to Find apart from the criteria text must not be parsed. 'a# OR Word <> #'
    // would turn into a second condition if it were pasted between # marks, and the doubled
    // apostrophe in "it''s" must stay doubled.
    const std::vector<std::string> odd = {"o'clock", "naïve", "#",   "100%",     "say \"hi\"", "C#",
                                          "a# OR Word <> #",     "it''s", "50% off", "abc"};
    std::vector<test::WordRow> rows;
    for (const auto& w : odd)
        rows.push_back({w, 0, 0});
    RecordsetFixture f(rows);
    const auto rs = f.Open("SELECT * FROM Kestrone");
    for (const auto& word : odd) {
        rs->MoveFirst();
        rs->Find("Word", ado::CompareOp::Equal, ado::Variant(word));
        EXPECT_EQ(test::Where(*rs), word);
    }
    // On the sorted set the first row not less than a stored word is that word itself, provided
    // the search compares text in the same order as the sort.
    rs->SetSort("Word");
    for (const auto& word : odd) {
        rs->MoveFirst();
        rs->Find("Word", ado::CompareOp::GreaterEqual, ado::Variant(word));
        EXPECT_EQ(test::Where(*rs), word);
    }
    rs->MoveFirst();
    // With Equal the percent sign is an ordinary character, so '100' does not match '100%' and the
    // search runs off the end. With Like it is a wildcard, and '50%' reaches '50% off'.
    rs->Find("Word", ado::CompareOp::Equal, ado::Variant("100"));
    EXPECT_TRUE(rs->IsEOF());
    rs->MoveFirst();
    rs->Find("Word", ado::CompareOp::Like, ado::Variant("50%"));
    EXPECT_EQ(test::Where(*rs), "50% off");
    // The same words quoted as literals also match only themselves.
    for (const auto& word : odd) {
        rs->SetFilter("Word = " + ado::QuoteCriteriaText(word));
        EXPECT_EQ(test::Words(*rs), Words{word});
    }
}

TEST(Criteria, FindSearchesFromTheCurrentRowInEitherDirection)
{
    CriteriaFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word"); // Abacus abandon abase abash colours mild naïve o'clock Quell zeal
    // Skip counts rows, not matches, and 0 includes the current row. From colours, going back 2
    // rows starts the search at abase, which matches 'ab*'; skipping two matches would have ended
    // on abandon instead. A search without a match ends at EOF going forward and at BOF going
    // backward.
    const test::FindCase cases[] = {
        {"BOF", "Word >= 'ab'", 0, ado::SearchDirection::Forward, "Abacus"},
        {"abase", "Word >= 'ab'", 0, ado::SearchDirection::Forward, "abase"},
        {"abase", "Word >= 'ab'", 1, ado::SearchDirection::Forward, "abash"},
        {"abase", "Difficulty = 3", 1, ado::SearchDirection::Forward, "zeal"},
        {"colours", "Word < 'b'", 0, ado::SearchDirection::Forward, "EOF"},
        {"colours", "Word < 'b'", 0, ado::SearchDirection::Backward, "abash"},
        {"colours", "Word LIKE 'ab*'", 2, ado::SearchDirection::Backward, "abase"},
        {"colours", "Word LIKE 'Ab*'", 3, ado::SearchDirection::Backward, "abandon"},
        {"abase", "Word = 'zeal'", 0, ado::SearchDirection::Backward, "BOF"},
        {"EOF", "Word LIKE 'm*'", 0, ado::SearchDirection::Backward, "mild"},
        {"EOF", "Word = 'mild'", 0, ado::SearchDirection::Forward, "EOF"},
        {"mild", "Word = 'mild'", 0, ado::SearchDirection::Forward, "mild"},
        {"naïve", "Word > 'mild'", 0, ado::SearchDirection::Forward, "naïve"},
        {"Abacus", "Word > 'ZEAL'", 0, ado::SearchDirection::Forward, "EOF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::FindFrom(*rs, c), c.found) << c.start << " / " << c.criteria << " / skip " << c.skip;
}

TEST(Criteria, FindOnTheSortedWordsAgreesWithTheDatabaseOrder)
{
    CriteriaFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word");
    const auto connection = f.connection;
    // Most of these words are not in the table, so the search has to land between rows: '>= abb'
    // passes abash and stops at colours, while '= abb' ends at EOF.
    for (const char* sought : {"", "a", "ABA", "abacus", "abandons", "abb", "b", "COLOURS", "m", "n", "naïvety",
                               "o'", "quell", "quelling", "zeal", "zebra", "ž"}) {
        for (const char* op : {">=", ">", "="}) {
            // The first row in the database's own order is the one a forward search from the top
            // should reach. An empty result stands for EOF.
            auto expected = test::QueryColumn(
                f.path, std::string("SELECT Word FROM Kestrone WHERE Word ") + op + " '" + [&] {
                    std::string q;
                    // Doubles apostrophes for the SQL literal, so o' is sent as 'o'''.
                    for (const char* p = sought; *p; ++p)
                        q += *p == '\'' ? std::string("''") : std::string(1, *p);
                    return q;
                }() + "' ORDER BY Word LIMIT 1");
            rs->MoveFirst();
            rs->Find(std::string("Word ") + op + " " + ado::QuoteCriteriaText(sought));
            EXPECT_EQ(test::Where(*rs), expected.empty() ? "EOF" : expected.front()) << op << " " << sought;
        }
    }
}
