/*
 * Follows words from the database to a review and back. Words are grouped by study count and
 * calendar day of the last study, the schedule picks the groups that are due, rows move between an
 * available and a selected list, and the selected rows become an SQL condition that has to find
 * the same words again. Words first studied today form a separate, optional row. Fill comes before
 * any move or criterion, and each test fills its selections from its own database or from groups
 * written by hand, against a fixed time.
 */
#include "study/CReviewSelection.h"

#include "foundation/ado/CWordBookRecordset.h"
#include "platform/recordset/ComError.h"
#include "study/CReviewGroups.h"

#include "WordDatabase.h"

#include <gtest/gtest.h>

namespace {

// A mistyped date makes value() throw, which ends the test at once.
ado::DateTime At(const char* iso) { return ado::DateTime::ParseIso(iso).value(); }

// The gaps are 1, 2, 3, 4, 5 and 10 days for counts 1 to 6. What the marks below say about being
// due follows from these and kNow.
const CReviewSchedule kDefaults({1, 3, 6, 10, 15, 25});
const char* const kNow = "2024-05-20 10:00:00";

// A row as the lists show it: times ("today" for the today row), the day, the words.
std::string Show(const ReviewRow& row)
{
    char text[64];
    // The temporary string made by to_string lives until the end of the whole call, so the pointer
    // from c_str stays valid while snprintf reads it.
    std::snprintf(text, sizeof text, "%s %04d/%02d/%02d %ld", row.today ? "today" : std::to_string(row.studies).c_str(),
                  row.day.year, row.day.month, row.day.day, row.words);
    return text;
}

std::vector<std::string> Show(const std::vector<ReviewRow>& rows)
{
    std::vector<std::string> shown;
    for (const ReviewRow& row : rows)
        shown.push_back(Show(row));
    return shown;
}

class ReviewSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Seven words are due, in six groups, as audacious and ephemeral share a count and a day.
        // The two studied once today make up the today row. The others are short of their gap,
        // outside counts 1 to 6, or without a date.
        struct Mark {
            const char* word;
            int studies;
            const char* last;
        } marks[] = {
            {"abandon", 1, "2024-05-19 20:00:00"},   // yesterday: due
            {"abase", 1, "2024-05-20 08:00:00"},     // today
            {"abate", 1, "2024-05-20 09:59:59"},     // today
            {"abhor", 6, "2024-05-11 00:00:00"},     // nine days: not yet
            {"abscond", 6, "2024-05-10 23:59:00"},   // ten days: due
            {"audacious", 2, "2024-05-18 07:00:00"}, // two days: due
            {"ephemeral", 2, "2024-05-18 22:00:00"}, // same day, same group
            {"expressly", 3, "2024-05-18 12:00:00"}, // two of three days
            {"garrulous", 0, "2020-01-01 00:00:00"}, // never studied
            {"laconic", 7, "2020-01-01 00:00:00"},   // past the last review
            {"maize", 4, ""},                        // no date
            {"naïve", 5, "2024-05-15 18:00:00"},     // five days: due
            {"o'clock", 4, "2024-05-16 00:00:00"},   // four days: due
            {"100%", 1, "2024-05-01 12:00:00"},      // long overdue
        };
        for (const Mark& m : marks)
            m_db.Study(m.word, m.studies, m.last);
    }

    // Reads the groups from the table on each call, so a change made through m_db shows in the
    // next selection.
    CReviewSelection Filled(bool includeToday, const CReviewSchedule& schedule = kDefaults)
    {
        CReviewSelection selection;
        selection.Fill(CReviewGroups::Read(m_db.Connection(), "Kestrone"), schedule, At(kNow), includeToday);
        return selection;
    }

    WordDatabase m_db;
};

} // namespace

TEST_F(ReviewSelectionTest, GroupsAreReadByStudiesAndDay)
{
    const auto groups = CReviewGroups::Read(m_db.Connection(), "Kestrone");
    std::vector<std::string> shown;
    // A group has no today flag. Passing false makes the count show for the group of 20 May as
    // well.
    for (const ReviewGroup& g : groups)
        shown.push_back(Show({g.studies, g.day, g.words, false}));
    // Ordered by count, then by day. Counts 0 and 7 and the word without a date form no group, but
    // being due plays no part at this stage: 6 2024/05/11 is listed although it is a day short.
    EXPECT_EQ(shown, (std::vector<std::string>{"1 2024/05/01 1", "1 2024/05/19 1", "1 2024/05/20 2", "2 2024/05/18 2",
                                               "3 2024/05/18 1", "4 2024/05/16 1", "5 2024/05/15 1", "6 2024/05/10 1",
                                               "6 2024/05/11 1"}));
    // None of the parts can be negative, so a sum of 0 means each of them is 0.
    for (const ReviewGroup& g : groups)
        EXPECT_EQ(g.day.hour + g.day.minute + g.day.second, 0) << "a group's day starts at midnight";
}

TEST_F(ReviewSelectionTest, DueGroupsAreListedFromTheMostStudiedWithTodayApart)
{
    const CReviewSelection selection = Filled(false);
    // The count falls from row to row, and within one count the older day comes first. The words
    // add up to 1 + 1 + 1 + 2 + 1 + 1 = 7. Today's two are reported separately even when their row
    // is not shown.
    EXPECT_EQ(Show(selection.Available()),
              (std::vector<std::string>{"6 2024/05/10 1", "5 2024/05/15 1", "4 2024/05/16 1", "2 2024/05/18 2",
                                        "1 2024/05/01 1", "1 2024/05/19 1"}));
    EXPECT_TRUE(selection.Selected().empty());
    EXPECT_EQ(selection.Total(), 7);
    EXPECT_EQ(selection.TodayWords(), 2);

    const CReviewSelection withToday = Filled(true);
    ASSERT_FALSE(withToday.Available().empty());
    EXPECT_EQ(Show(withToday.Available().front()), "today 2024/05/20 2");
    EXPECT_EQ(withToday.Available().size(), 7u);
    EXPECT_EQ(withToday.Total(), 7) << "the today row is not counted in the total";
}

TEST_F(ReviewSelectionTest, CustomIntervalsChangeWhatIsDue)
{
    // Everything studied at least once is due when every gap is 0 or less, except today's first
    // studies, which have a gap of I0.
    const CReviewSelection all = Filled(false, CReviewSchedule({1, 1, 1, 1, 1, 1}));
    // Eleven words have a date and a count from 1 to 6. The gaps are 1, 0, 0, 0, 0, 0, so only
    // abase and abate, studied once today, are not due, which leaves 9.
    EXPECT_EQ(all.Total(), 9);
    EXPECT_EQ(all.TodayWords(), 2);
    const CReviewSelection sameDay = Filled(false, CReviewSchedule({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sameDay.Total(), 11) << "a first interval of 0 makes today's words due as well";
    // A group that is due is no longer counted as today's, so no word is counted twice.
    EXPECT_EQ(sameDay.TodayWords(), 0);
    // The gap is 30 days for each count, and the oldest group, from 1 May, is 19 days old.
    const CReviewSelection strict = Filled(false, CReviewSchedule({30, 60, 90, 120, 150, 180}));
    EXPECT_EQ(Show(strict.Available()), std::vector<std::string>{});
    EXPECT_EQ(strict.Total(), 0);
}

TEST_F(ReviewSelectionTest, TodayRowFollowsTheBoxAndNeverDoubles)
{
    CReviewSelection selection = Filled(false);
    // Switching the row on, off, on and on again has to leave exactly one: a second call with true
    // adds nothing.
    selection.SetIncludeToday(true);
    selection.SetIncludeToday(false);
    selection.SetIncludeToday(true);
    selection.SetIncludeToday(true);
    auto todayRows = [&] {
        size_t n = 0;
        // Both lists are searched, since the row may have been moved to the selected one.
        for (const auto* list : {&selection.Available(), &selection.Selected()})
            for (const ReviewRow& row : *list)
                n += row.today;
        return n;
    };
    EXPECT_EQ(todayRows(), 1u);

    ASSERT_TRUE(selection.Select(0)); // the today row sorts first
    ASSERT_EQ(selection.Selected().size(), 1u);
    EXPECT_TRUE(selection.Selected()[0].today);
    selection.SetIncludeToday(false);
    EXPECT_EQ(todayRows(), 0u) << "clearing the box takes the row out of the selected list too";
    // The six due groups remain. The today row was removed, not handed back to the available list.
    EXPECT_EQ(selection.Available().size(), 6u);
}

TEST_F(ReviewSelectionTest, MovesKeepBothListsInOrder)
{
    CReviewSelection selection = Filled(true);
    // An index past the end is refused and changes nothing: there are 7 available rows and no
    // selected ones yet.
    EXPECT_FALSE(selection.Select(99));
    EXPECT_FALSE(selection.Deselect(0));
    // Indexes refer to the list as it is at that moment, so the second Select(0) takes the row
    // that moved up after the today row left. The picks are made out of order on purpose: the
    // selected list keeps the usual order, not the order of the picks.
    ASSERT_TRUE(selection.Select(3)); // 4 2024/05/16
    ASSERT_TRUE(selection.Select(0)); // today
    ASSERT_TRUE(selection.Select(0)); // 6 2024/05/10
    EXPECT_EQ(Show(selection.Selected()),
              (std::vector<std::string>{"today 2024/05/20 2", "6 2024/05/10 1", "4 2024/05/16 1"}));
    // Row 1 is 6 2024/05/10. It returns to the front of the available list, as the today row is
    // still selected.
    ASSERT_TRUE(selection.Deselect(1));
    EXPECT_EQ(Show(selection.Available()).front(), "6 2024/05/10 1");
    // Two rows are already selected here. Moving the rest must add to them without losing or
    // doubling a row, which gives 7.
    selection.SelectAll();
    EXPECT_TRUE(selection.Available().empty());
    EXPECT_EQ(selection.Selected().size(), 7u);
    selection.DeselectAll();
    EXPECT_TRUE(selection.Selected().empty());
    EXPECT_EQ(selection.Available().size(), 7u);
}

TEST_F(ReviewSelectionTest, CriterionPicksExactlyTheSelectedGroupsWords)
{
    CReviewSelection selection = Filled(true);
    // With nothing selected the criterion is empty text, not a condition that matches no word.
    EXPECT_EQ(selection.Criterion(), "");

    // Repeated indexes walk down the list, because a picked row leaves it: {1, 1} takes 6
    // 2024/05/10 and then 5 2024/05/15, which has moved up to index 1.
    struct Case {
        std::vector<size_t> picks; // indexes into the available list as it is at each pick
        std::vector<std::string> words;
    } cases[] = {
        {{0}, {"abase", "abate"}},
        {{4}, {"audacious", "ephemeral"}},
        {{1, 1}, {"abscond", "naïve"}},
        {{5, 5}, {"100%", "abandon"}},
        {{0, 0, 0, 0, 0, 0, 0}, {"100%", "abandon", "abase", "abate", "abscond", "audacious", "ephemeral", "naïve",
                                 "o'clock"}},
    };
    for (const Case& c : cases) {
        // Starts from a full list again, so that picks of the previous case do not carry over.
        selection = Filled(true);
        for (size_t pick : c.picks)
            ASSERT_TRUE(selection.Select(pick));
        const std::string criterion = selection.Criterion();
        SCOPED_TRACE(criterion);
        EXPECT_EQ(m_db.Words(criterion), c.words);
    }
}

TEST_F(ReviewSelectionTest, WordBookOpensOnTheCriterion)
{
    CReviewSelection selection = Filled(true);
    ASSERT_TRUE(selection.Select(0)); // today
    ASSERT_TRUE(selection.Select(0)); // 6 2024/05/10
    CWordBookRecordset book;
    book.SetConnection(m_db.Shared());
    ASSERT_TRUE(book.Open("All", selection.Criterion()));
    // Two words come from the today row and one from 6 2024/05/10.
    EXPECT_EQ(book.GetRecordCount(), 3);
    std::vector<std::string> words;
    // The loop relies on Move giving false once there is no next record.
    for (bool more = book.Move(MOVE_TO_FIRST_RECORD); more; more = book.Move(1))
        words.push_back(book.GetCurrentRecord().GetWord());
    EXPECT_EQ(words, (std::vector<std::string>{"abase", "abate", "abscond"}));
}

// A last study that is no date leaves its word out, as a missing one does; the rest is grouped
// and opened as before.
TEST_F(ReviewSelectionTest, AWordWhoseLastStudyIsNoDateIsLeftOut)
{
    // maize has no date at this point, so this is the result that each unreadable date must
    // reproduce.
    const CReviewSelection before = Filled(true);
    // The texts fail in different ways: a plain word, nothing at all, the right form with a month
    // 13, and a day-first date with a stray letter.
    for (const char* bad : {"soon", "", "2024-13-45 00:00:00", "20/05/2024x"}) {
        SCOPED_TRACE(bad);
        // The count is set to 1, which the schedule covers, so only the date can keep the word
        // out.
        m_db.Connection().Execute(R"(UPDATE "Kestrone" SET "Studies" = 1, "LastStudied" = ? WHERE "Word" = 'maize')",
                                  {ado::Variant(bad)});
        CReviewSelection selection;
        ASSERT_NO_THROW(selection = Filled(true));
        EXPECT_EQ(Show(selection.Available()), Show(before.Available()));
        EXPECT_EQ(selection.Total(), before.Total());
        selection.SelectAll();
        CWordBookRecordset book;
        book.SetConnection(m_db.Shared());
        ASSERT_TRUE(book.Open("All", selection.Criterion()));
        // Total leaves out the today row, but SelectAll took it along, so its words are added: 7 +
        // 2 = 9.
        EXPECT_EQ(book.GetRecordCount(), before.Total() + before.TodayWords());
        // The criterion is a single IN test, so another condition can be joined to it with AND
        // without brackets.
        EXPECT_EQ(m_db.Words(selection.Criterion() + " AND \"Word\" = 'maize'"), std::vector<std::string>{});
    }
}

// The criterion picks exactly the words whose study count and calendar day (as Year, Month and Day
// read the stored value) are those of a selected group, whatever form the date is stored in.
TEST_F(ReviewSelectionTest, CriterionPicksTheWordsOfTheGroupsByTheirCalendarDay)
{
    // Text and serial numbers are mixed. 45431.75 is 18:00 on 2024-05-19. In OLE dates the
    // fraction runs forward from midnight even before day 0, so -1.25 is 06:00 on 1899-12-29 and
    // rounding it down to -2 would give the wrong day.
    const struct {
        const char* word;
        ado::Variant last;
    } marks[] = {
        {"abandon", ado::Variant("2024-05-19 00:00:00")}, {"abase", ado::Variant("2024-05-19 23:59:59")},
        {"abate", ado::Variant("2024-05-19")},            {"abhor", ado::Variant(45431.75)},
        {"abscond", ado::Variant("1899-12-29 18:00:00")}, {"audacious", ado::Variant("1899-12-30 00:00:00")},
        {"ephemeral", ado::Variant("1850-02-28 12:00:00")}, {"expressly", ado::Variant(-1.25)},
        {"naïve", ado::Variant("2024-05-20 00:00:00")},
    };
    for (const auto& m : marks)
        m_db.Connection().Execute(R"(UPDATE "Kestrone" SET "Studies" = 1, "LastStudied" = ? WHERE "Word" = ?)",
                                  {m.last, ado::Variant(m.word)});
    CReviewSelection selection;
    // With all intervals 0 each group read is due, so the oldest days reach the list too.
    selection.Fill(CReviewGroups::Read(m_db.Connection(), "Kestrone"), CReviewSchedule({0, 0, 0, 0, 0, 0}), At(kNow),
                   true);
    // Every other group: each one selected leaves the list, so the next but one moves up to i.
    const size_t groups = selection.Available().size();
    for (size_t i = 0; i < groups / 2; ++i)
        ASSERT_TRUE(selection.Select(i));
    // Builds the expected condition another way, from year, month and day, so that the day numbers
    // in the criterion are checked against an independent reading of the same stored values.
    std::string byParts;
    for (const ReviewRow& row : selection.Selected())
        byParts += (byParts.empty() ? "" : " OR ") + std::string("(Studies = ") + std::to_string(row.studies) +
                   " AND Year(LastStudied) = " + std::to_string(row.day.year) + " AND Month(LastStudied) = " +
                   std::to_string(row.day.month) + " AND Day(LastStudied) = " + std::to_string(row.day.day) + ")";
    ASSERT_FALSE(byParts.empty());
    const auto expected = m_db.Words(byParts);
    EXPECT_EQ(m_db.Words(selection.Criterion()), expected);
    // Two empty results would also be equal, so a minimum number of words is required.
    EXPECT_GE(expected.size(), 3u);
}

TEST_F(ReviewSelectionTest, CriterionTextNamesEachGroupByNumbers)
{
    CReviewSelection selection;
    // The group is written by hand and needs no rows in the table. From 14 March to 1 April is 18
    // days, well over the gap of 2 for a second study.
    selection.Fill({{2, At("2006-03-14 00:00:00"), 5}}, kDefaults, At("2006-04-01 12:00:00"), false);
    ASSERT_TRUE(selection.Select(0));
    // Days are counted from Jet's day 0, 1899-12-30.
    EXPECT_EQ(selection.Criterion(), "(Studies, jet_daynumber(LastStudied)) IN (VALUES (2, 38790))");

    // Filling again drops the earlier selection, so (2, 38790) no longer appears. The first group
    // is today's row, which still enters the criterion with its real count of 1. Its day number
    // 45432 is 19 more than the 45413 of 1 May.
    selection.Fill({{1, At("2024-05-20 00:00:00"), 3}, {3, At("2024-05-01 00:00:00"), 1}}, kDefaults, At(kNow), true);
    selection.SelectAll();
    EXPECT_EQ(selection.Criterion(), "(Studies, jet_daynumber(LastStudied)) IN (VALUES (1, 45432), (3, 45413))");
    selection.DeselectAll();
    EXPECT_EQ(selection.Criterion(), "");
}

TEST_F(ReviewSelectionTest, CurrentBookTableIsUsedOnlyWhenExcludingOtherBooks)
{
    // The table name itself contains double quotes. They are doubled inside the SQL identifier but
    // stored plainly in Books, so code that reads the name from there has to quote it again.
    m_db.Connection().Execute(R"(CREATE TABLE "My ""Book""" AS SELECT * FROM "Kestrone" WHERE "Word" < 'b')");
    m_db.Connection().Execute(R"(INSERT INTO "Books" ("Name", "Table") VALUES ('Mine', 'My "Book"'), ('Lost', 'Gone'))");
    // Without exclusion the book's name does not matter. With it, the name is matched regardless
    // of case, and an unknown or empty name falls back to the Kestrone table.
    struct Case {
        bool exclude;
        const char* book;
        const char* table;
    } cases[] = {
        {false, "Mine", "Kestrone"}, {true, "Mine", "My \"Book\""}, {true, "mine", "My \"Book\""},
        {true, "Nobody", "Kestrone"}, {true, "", "Kestrone"},       {true, "NewWord", "V_NewWord"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReviewGroups::Table(m_db.Connection(), c.exclude, c.book), c.table) << c.book;

    CReviewSelection selection;
    selection.Fill(CReviewGroups::Read(m_db.Connection(), "My \"Book\""), kDefaults, At(kNow), true);
    EXPECT_EQ(selection.Total(), 4) << "100%, abandon, abscond and audacious are the book's due words";
    EXPECT_EQ(selection.TodayWords(), 2);

    EXPECT_THROW(CReviewGroups::Read(m_db.Connection(), "Gone"), ado::ComError);
    // SQL inside a table name has to stay part of the name. No table is called that, so the read
    // fails, and the word count below shows that the real table is still whole.
    EXPECT_THROW(CReviewGroups::Read(m_db.Connection(), "Kestrone\" WHERE 0; DROP TABLE \"Kestrone"), ado::ComError);
    EXPECT_EQ(m_db.Words("1").size(), 16u);
}
