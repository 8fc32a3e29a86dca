/*
 * Checks that a word filter built from typed values lets the right words through. The same values
 * go two ways over one word table: CWordFilter::FromValues and ToCriteria give criteria for a
 * static cursor, while BuildFilterText gives text that a record set parses. For ordinary input
 * both must pass the same words; input holding criteria syntax is where they differ. Further tests
 * cover the values that are refused, those left unchecked, and the joining of criteria without
 * text.
 */
#include "study/CWordFilter.h"

#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/StaticCursor.h"

#include "FilterValues.h"
#include "ScopedTimeZone.h"
#include "WordDatabase.h"

#include <gtest/gtest.h>

namespace {

using G = WordFilterGroup;
using Words = std::vector<std::string>;

// The fixed order lets a test compare whole word lists, not just sets.
const char* const kAllWords = R"(SELECT * FROM "Kestrone" ORDER BY "Word")";

// Noon UTC on a day.
DWORD Noon(int year, int month, int day)
{
    ado::DateTime date;
    date.year = year, date.month = month, date.day = day, date.hour = 12;
    return static_cast<DWORD>(date.SerialSeconds() - ado::DateTime{1970, 1, 1}.SerialSeconds());
}

CWordFilterValues Make(std::initializer_list<test::FilterCondition> conditions,
                       std::initializer_list<std::pair<G, const char*>> relations = {}, DWORD date1 = 0,
                       DWORD date2 = 0)
{
    return test::MakeFilterValues(conditions, relations, date1, date2);
}

class WordFilterTest : public testing::Test {
protected:
    // Marks seven of the table's sixteen words. The times sit at the edges of days: "o'clock" is
    // in the last second of 15 March 2005 and "ephemeral" in the first of the 16th. "abate" has no
    // date at all.
    void SetUp() override
    {
        struct Mark {
            const char* word;
            int difficulty, studies;
            const char* last;
        } marks[] = {
            {"abandon", 3, 2, "2005-03-14 10:00:00"}, {"abase", 5, 1, "2005-03-15 09:00:00"},
            {"abate", 1, 0, ""},                      {"ephemeral", 4, 3, "2005-03-16 00:00:00"},
            {"laconic", 2, 6, "2006-07-01 23:00:00"}, {"o'clock", 3, 1, "2005-03-15 23:59:59"},
            {"100%", 0, 4, "2004-12-31 08:00:00"},
        };
        // Study takes the number of studies before the difficulty, the reverse of the table above.
        for (const Mark& m : marks)
            m_db.Study(m.word, m.studies, m.last, m.difficulty);
    }

    // The words the filter lets through a static record set of the whole word table.
    Words Filtered(const CWordFilter& filter)
    {
        ado::StaticCursor cursor(m_db.Shared(), kAllWords, ado::SqlOrigin::Program, {});
        // Needs the open cursor, because the criteria are bound to its columns.
        const auto criteria = filter.ToCriteria(cursor.Columns());
        // No criteria means a null filter, which passes every row. `criteria` lives until the
        // function returns, so the pointer stays valid for the whole loop.
        cursor.SetFilter(criteria ? &*criteria : nullptr);
        const size_t word = cursor.Columns().Require("Word", "test");
        Words words;
        for (cursor.MoveFirst(); !cursor.IsEOF(); cursor.MoveNext())
            words.emplace_back(cursor.Value(word).text);
        return words;
    }

    // The words the filter's text lets through, as the record set reads criteria text.
    Words FilteredByText(const std::string& text)
    {
        auto rs = ado::Recordset::Create();
        rs->Open(kAllWords, m_db.Shared());
        // The loop below has no MoveFirst, so it counts on SetFilter leaving the record set on the
        // first row that passes.
        rs->SetFilter(text);
        Words words;
        for (; !rs->IsEOF(); rs->MoveNext())
            words.push_back(rs->GetValue(*rs->FindField("Word")).ToString());
        return words;
    }

    // Declared before the database so that it is constructed first and destroyed last: the words
    // are marked and read under UTC.
    ScopedTimeZone m_zone{"UTC"};
    WordDatabase m_db;
};

} // namespace

TEST_F(WordFilterTest, FilterOfValuesPassesTheWordsItsTextDescribes)
{
    // The cases also fix how input is read: "and" and "Or" count in any case, " 2 " and "+1" are
    // numbers, and "bogus" does no harm beside a single condition. A date stands for the start of
    // its day. In the last case "abase", studied at 09:00 on 15 March, fails `<` against that day
    // although the stored time is noon, and "abate" fails for want of a date.
    struct Case {
        CWordFilterValues values;
        Words words;
    } cases[] = {
        {Make({{G::WordRange, 0, ">=", "b"}, {G::WordRange, 1, "<", "m"}, {G::WordDifficulty, 0, ">=", "3"}}),
         {"ephemeral"}},
        {Make({{G::WordRange, 1, "=", "o'clock"}}, {{G::WordRange, "bogus"}}), {"o'clock"}},
        {Make({{G::WordRange, 0, ">=", "100%"}, {G::WordRange, 1, "<", "ABB"}}), {"100%", "abandon", "abase", "abate"}},
        {Make({{G::WordRange, 0, "<>", "NAÏVE"}, {G::WordRange, 1, ">", "n"}}, {{G::WordRange, "and"}}),
         {"naïve", "o'clock", "obdurate", "per cent"}},
        {Make({{G::WordDifficulty, 0, "=", "3"}, {G::WordDifficulty, 1, "=", "5"}}, {{G::WordDifficulty, "OR"}}),
         {"abandon", "abase", "o'clock"}},
        {Make({{G::StudyTimes, 0, "<>", "0"}, {G::StudyTimes, 1, ">", " 2 "}}), {"100%", "ephemeral", "laconic"}},
        {Make({{G::StudyTimes, 0, "<=", "+1"}, {G::WordDifficulty, 1, ">", "2"}}), {"abase", "o'clock"}},
        {Make({{G::LastStudied, 0, ">=", ""}, {G::LastStudied, 1, "<", ""}}, {}, Noon(2005, 3, 15), Noon(2005, 3, 16)),
         {"abase", "o'clock"}},
        {Make({{G::LastStudied, 1, "=", ""}}, {}, 0, Noon(2005, 3, 16)), {"ephemeral"}},
        {Make({{G::LastStudied, 0, "<", ""}, {G::LastStudied, 1, ">", ""}}, {{G::LastStudied, "Or"}}, Noon(2005, 1, 1),
              Noon(2006, 1, 1)),
         {"100%", "laconic"}},
        {Make({{G::WordRange, 0, ">", "a"}, {G::WordDifficulty, 0, ">=", "1"}, {G::StudyTimes, 0, "<", "3"},
               {G::LastStudied, 0, "<", ""}},
              {}, Noon(2005, 3, 15)),
         {"abandon"}},
    };
    for (Case& c : cases) {
        // Building the text writes AND into an empty relation, so it works on a copy and
        // FromValues still gets the values as typed.
        CWordFilterValues forText = c.values;
        const std::string text = forText.BuildFilterText();
        SCOPED_TRACE(text);
        EXPECT_EQ(Filtered(CWordFilter::FromValues(c.values)), c.words);
        EXPECT_EQ(FilteredByText(text), c.words) << "the filter's text means the same";
    }
}

TEST_F(WordFilterTest, TypedWordsAreOnlyEverValues)
{
    // As text this would read as (Word >= b) OR (Word <> ""), which every word meets.
    CWordFilterValues values = Make({{G::WordRange, 0, ">=", "b#) OR (Word <> #"}});
    // Taken as one value, the typed string sorts just after "b", so the words from "ephemeral"
    // onwards pass.
    const Words after{"ephemeral", "expressly", "garrulous", "laconic", "maize", "naïve", "o'clock", "obdurate",
                      "per cent"};
    EXPECT_EQ(Filtered(CWordFilter::FromValues(values)), after);
    // Read as criteria text, the same string closes the first condition and adds a second that
    // every word meets, hence all sixteen.
    EXPECT_EQ(FilteredByText(values.BuildFilterText()).size(), 16u);

    // Equality ignores case, and signs such as % and * stand for themselves: "%" does not find
    // "100%".
    struct Case {
        const char* word;
        Words words;
    } odd[] = {{"100%", {"100%"}}, {"per cent", {"per cent"}}, {"O'CLOCK", {"o'clock"}}, {"naïve", {"naïve"}},
               {"'", {}},          {"#", {}},                  {"%", {}},               {"*", {}}};
    for (const auto& c : odd) {
        CWordFilterValues exact = Make({{G::WordRange, 0, "=", c.word}});
        EXPECT_EQ(Filtered(CWordFilter::FromValues(exact)), c.words) << c.word;
    }
}

TEST_F(WordFilterTest, ConditionsThatDoNotParseThrowTheCriteriaError)
{
    // The expected message is taken from the criteria parser itself, so the test holds whatever
    // the wording is, as long as both ways report alike.
    std::string expected;
    try {
        ado::StaticCursor cursor(m_db.Shared(), kAllWords, ado::SqlOrigin::Program, {});
        ado::Criteria::Parse("(Difficulty >= two)", cursor.Columns());
    } catch (const ado::ComError& e) {
        expected = e.Description();
    }
    // Without this, a parser that stopped throwing would leave an empty text to compare with.
    ASSERT_FALSE(expected.empty());

    // Each entry has one thing wrong: a number that is not whole, is in another notation or is too
    // large for 64 bits, an unknown operation, or an unknown relation. The relations have two full
    // conditions beside them because a relation is checked only then.
    const CWordFilterValues bad[] = {
        Make({{G::WordDifficulty, 0, ">=", "two"}}),
        Make({{G::WordDifficulty, 1, "=", "3.5"}}),
        Make({{G::StudyTimes, 0, "<", "1e2"}}),
        Make({{G::StudyTimes, 0, "<", "0x3"}}),
        Make({{G::StudyTimes, 1, "=", "--1"}}),
        Make({{G::StudyTimes, 1, "=", "99999999999999999999"}}),
        Make({{G::WordRange, 0, "LIKE", "ab*"}}),
        Make({{G::WordRange, 0, "=>", "b"}}),
        Make({{G::LastStudied, 0, "==", ""}}),
        Make({{G::WordDifficulty, 0, "> =", "1"}}),
        Make({{G::WordRange, 0, ">", "a"}, {G::WordRange, 1, "<", "b"}}, {{G::WordRange, "XOR"}}),
        Make({{G::StudyTimes, 0, ">", "1"}, {G::StudyTimes, 1, "<", "3"}}, {{G::StudyTimes, "AND OR"}}),
    };
    // Copies each entry, as the array is constant and FromValues may change the values it is
    // given.
    for (CWordFilterValues values : bad) {
        const std::string text = CWordFilterValues(values).BuildFilterText();
        try {
            CWordFilter::FromValues(values);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ado::ComError& e) {
            EXPECT_EQ(e.Description(), expected) << text;
        }
    }
}

TEST_F(WordFilterTest, ConditionsLeftOutAreNotChecked)
{
    // "two" has no operation and "bogus" has no data, so neither is looked at, and "XOR" joins
    // nothing. A Last Studied operation counts without data, because its date is held separately.
    struct Case {
        CWordFilterValues values;
        size_t clauses;
    } cases[] = {
        {Make({}), 0},
        {Make({{G::WordDifficulty, 0, "", "two"}, {G::StudyTimes, 1, "bogus", ""}}), 0},
        {Make({{G::StudyTimes, 0, "<", "3"}}, {{G::StudyTimes, "XOR"}}), 1},
        {Make({{G::LastStudied, 1, ">", ""}, {G::WordRange, 0, "", "abc"}}), 1},
    };
    for (Case& c : cases) {
        const CWordFilter filter = CWordFilter::FromValues(c.values);
        EXPECT_EQ(filter.Clauses().size(), c.clauses);
        EXPECT_EQ(filter.IsEmpty(), c.clauses == 0);
    }
    EXPECT_EQ(Filtered(CWordFilter::FromValues(cases[0].values)).size(), 16u) << "no filter: every word";
    ado::StaticCursor cursor(m_db.Shared(), kAllWords, ado::SqlOrigin::Program, {});
    // With no clauses there are no criteria to return, which Filtered passes on as a null filter.
    EXPECT_FALSE(CWordFilter::FromValues(cases[0].values).ToCriteria(cursor.Columns()));
}

TEST_F(WordFilterTest, EmptyRelationBecomesAndAndIsKept)
{
    CWordFilterValues values = Make({{G::WordDifficulty, 0, ">", "1"}, {G::WordDifficulty, 1, "<", "4"}});
    const CWordFilter filter = CWordFilter::FromValues(values);
    // FromValues changes its argument, so the caller can show or save the relation that was really
    // used.
    EXPECT_EQ(values[G::WordDifficulty].relation, "AND");
    ASSERT_EQ(filter.Clauses().size(), 1u);
    EXPECT_FALSE(filter.Clauses()[0].either);
    // Difficulties 2 and 3 pass; "abate" with 1 and "ephemeral" with 4 fall on the excluded
    // bounds.
    EXPECT_EQ(Filtered(filter), (Words{"abandon", "laconic", "o'clock"}));
}

TEST_F(WordFilterTest, DatesAreLocalDaysAndMissingColumnsAreReported)
{
    // 2005-03-14 20:00 UTC is already the 15th in Tokyo.
    const ScopedTimeZone tokyo("Asia/Tokyo");
    // Noon plus eight hours is 20:00 UTC, which is 05:00 on the next day at Tokyo's nine hours
    // ahead.
    CWordFilterValues values = Make({{G::LastStudied, 0, "=", ""}}, {}, Noon(2005, 3, 14) + 8 * 3600);
    const CWordFilter filter = CWordFilter::FromValues(values);
    ASSERT_EQ(filter.Clauses().size(), 1u);
    EXPECT_EQ(filter.Clauses()[0].conditions[0].value.ToDate().ToIso(), "2005-03-15 00:00:00");

    // LastStudied is not selected here. FromValues knows nothing of columns, so the gap can only
    // come to light in ToCriteria.
    ado::StaticCursor words(m_db.Shared(), R"(SELECT "Word", "Studies" FROM "Kestrone")", ado::SqlOrigin::Program, {});
    EXPECT_THROW(filter.ToCriteria(words.Columns()), ado::ComError);
}

TEST(CriteriaJoins, AllAnyAndNotCombineWithoutText)
{
    // The order matters: Compare and Row::Value below both use 0 for Word and 1 for Studies.
    const ado::ColumnSet columns({{"Word", ado::VariantKind::Text, "", ""}, {"Studies", ado::VariantKind::Integer, "", ""}});
    struct Row : ado::RowValues {
        ado::Variant word, studies;
        ado::ValueView Value(size_t column) const override { return column == 0 ? word.View() : studies.View(); }
    };
    const auto studies = [&](ado::CompareOp op, int n) { return ado::Criteria::Compare(1, op, n, columns); };
    const auto word = [&](const char* w) { return ado::Criteria::Compare(0, ado::CompareOp::Equal, w, columns); };
    const ado::Criteria between = ado::Criteria::All({studies(ado::CompareOp::Greater, 1), studies(ado::CompareOp::Less, 4)});
    const ado::Criteria either = ado::Criteria::Any({word("x"), word("y"), word("z")});
    const ado::Criteria neither = ado::Criteria::Not(either);
    // The bounds are exclusive, so 1 and 4 studies both fail `between`, and "Y" matches "y"
    // because case is ignored.
    struct Case {
        const char* word;
        int studies;
        bool between, either;
    } cases[] = {{"x", 2, true, true}, {"Y", 1, false, true}, {"w", 3, true, false}, {"z", 4, false, true}};
    for (const Case& c : cases) {
        Row row;
        row.word = c.word;
        row.studies = c.studies;
        EXPECT_EQ(between.Matches(row), c.between) << c.word;
        EXPECT_EQ(either.Matches(row), c.either) << c.word;
        EXPECT_EQ(neither.Matches(row), !c.either) << c.word;
        EXPECT_EQ(ado::Criteria::All({between}).Matches(row), c.between);
    }
    // A join of nothing is an error, not a condition that passes all rows or none, so a caller
    // must handle an empty list itself.
    EXPECT_THROW(ado::Criteria::All({}), ado::ComError);
    EXPECT_THROW(ado::Criteria::Any({}), ado::ComError);
}
