/*
 * Tests the stored form of a word filter by itself, with neither dialog nor database. The values
 * become filter text, their dates pass between stored seconds and local days, and the whole set
 * goes through the settings and back. Building text is not a pure read, since it can fill in a
 * relation. Dates depend on the time zone, so the tests that look at them set one first.
 */
#include "study/CWordFilterValues.h"

#include "FilterValues.h"
#include "ScopedTimeZone.h"
#include "settings/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

using G = WordFilterGroup;

// 2005-03-15 12:00 UTC and 2006-07-01 00:00 UTC.
constexpr DWORD kMarch15 = 1110888000;
// Exactly midnight UTC, so any zone west of it would show 30 June. Tests that expect 07/01/2006
// must run under UTC.
constexpr DWORD kJuly1 = 1151712000;

// Both dates are set for every case but reach the text only through a Last Studied operation.
CWordFilterValues Make(std::initializer_list<test::FilterCondition> conditions,
                       std::initializer_list<std::pair<G, const char*>> relations = {})
{
    return test::MakeFilterValues(conditions, relations, kMarch15, kJuly1);
}

} // namespace

TEST(CWordFilterValues, FilterTextJoinsTheMadeConditions)
{
    const ScopedTimeZone zone("UTC");
    // The order of the clauses comes from the groups, not from the order of entry: Last Studied is
    // given before Study Times in one case and still comes out after it. Nothing is checked here,
    // so "like" and "two" are copied as they are.
    struct Case {
        CWordFilterValues values;
        const char* text;
    } cases[] = {
        {Make({}), ""},
        {Make({{G::WordRange, 0, ">=", "b"}, {G::WordRange, 1, "<", "m"}, {G::WordDifficulty, 0, ">=", "3"}}),
         "((Word >= #b#) AND (Word < #m#)) AND (Difficulty >= 3)"},
        // Condition 2 alone stands alone, whatever the relation says.
        {Make({{G::StudyTimes, 1, "<>", "0"}}, {{G::StudyTimes, "OR"}}), "(Studies <> 0)"},
        {Make({{G::WordRange, 1, "=", "o'clock"}}, {{G::WordRange, "nonsense"}}), "(Word = #o'clock#)"},
        // An operation without data (or data without an operation) makes no condition.
        {Make({{G::WordRange, 0, ">=", ""}, {G::WordDifficulty, 0, "", "3"}, {G::StudyTimes, 1, "<", "2"}}),
         "(Studies < 2)"},
        {Make({{G::WordDifficulty, 0, ">", "1"}, {G::WordDifficulty, 1, "<", "4"}}, {{G::WordDifficulty, "OR"}}),
         "((Difficulty > 1) OR (Difficulty < 4))"},
        // A Last Studied operation always makes a condition, each with its own date.
        {Make({{G::LastStudied, 0, ">=", ""}, {G::LastStudied, 1, "<", ""}}),
         "((LastStudied >= #03/15/2005#) AND (LastStudied < #07/01/2006#))"},
        {Make({{G::LastStudied, 1, "=", ""}, {G::StudyTimes, 0, ">", "5"}}),
         "(Studies > 5) AND (LastStudied = #07/01/2006#)"},
        // Typed text goes in as typed.
        {Make({{G::WordRange, 0, "like", "100%"}, {G::StudyTimes, 0, ">=", "two"}}),
         "(Word like #100%#) AND (Studies >= two)"},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.values.BuildFilterText(), c.text);
}

TEST(CWordFilterValues, EmptyRelationBecomesAndOnlyWhereBothConditionsAreMade)
{
    CWordFilterValues values = Make({{G::WordRange, 0, ">=", "b"}, {G::WordRange, 1, "<", "m"},
                                     {G::StudyTimes, 0, "=", "1"}, {G::LastStudied, 0, "=", ""},
                                     {G::LastStudied, 1, "=", ""}},
                                    {{G::LastStudied, "OR"}});
    // Called for its effect on the relations; the text is not needed.
    values.BuildFilterText();
    EXPECT_EQ(values[G::WordRange].relation, "AND");
    EXPECT_EQ(values[G::StudyTimes].relation, "") << "a single condition needs no relation";
    EXPECT_EQ(values[G::WordDifficulty].relation, "");
    EXPECT_EQ(values[G::LastStudied].relation, "OR");
}

TEST(CWordFilterValues, DatesAreShownInLocalTime)
{
    // 1110844800 is midnight UTC on 15 March 2005. An hour earlier it is 08:00 on the 15th in
    // Tokyo, and an hour later it is still 20:00 on the 14th in New York. The largest value must
    // come out in 2106, which holds only if the time is read as unsigned.
    struct Case {
        const char* zone;
        DWORD time;
        const char* text;
    } cases[] = {
        {"UTC", kMarch15, "03/15/2005"},
        {"Asia/Tokyo", 1110844800 - 3600, "03/15/2005"},      // 2005-03-14 23:00 UTC
        {"America/New_York", 1110844800 + 3600, "03/14/2005"}, // 2005-03-15 01:00 UTC
        {"UTC", 0, "01/01/1970"},
        {"UTC", 0xFFFFFFFF, "02/07/2106"},
    };
    for (const Case& c : cases) {
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(CWordFilterValues::DateText(c.time), c.text) << c.zone;
    }
}

TEST(CWordFilterValues, LocalDateAndItsStartRoundTripAcrossDaylightSaving)
{
    const ScopedTimeZone zone("Europe/Berlin");
    // The two days in 2024 are those on which Berlin changes its clocks, so they last 23 and 25
    // hours and one fixed offset does not fit the whole day. The list starts at 2 January 1970
    // because midnight on the 1st in Berlin lies an hour before time 0.
    struct Case {
        int year, month, day;
    } cases[] = {{2024, 3, 31}, {2024, 10, 27}, {2005, 3, 15}, {1970, 1, 2}, {2106, 2, 6}};
    for (const Case& c : cases) {
        ado::DateTime date;
        date.year = c.year, date.month = c.month, date.day = c.day;
        const DWORD time = CWordFilterValues::TimeOfLocalDate(date);
        EXPECT_EQ(CWordFilterValues::LocalDate(time), date) << c.year << "-" << c.month << "-" << c.day;
    }
    ado::DateTime beforeStart;
    beforeStart.year = 1969, beforeStart.month = 12, beforeStart.day = 31;
    // A day before the range gives 0 instead of wrapping round to a large unsigned time.
    EXPECT_EQ(CWordFilterValues::TimeOfLocalDate(beforeStart), 0u) << "no stored time before 1970";
}

// A separate name is needed because googletest does not let tests with different fixtures share
// one suite, and CWordFilterValues is already used with plain TEST.
class WordFilterSettingsTest : public SettingsTest {};

TEST_F(WordFilterSettingsTest, AllTwentyValuesAreReadAndWrittenUnderTheirNames)
{
    // Only some of the values are stored, so that loading also meets missing ones.
    WriteRoot("[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Word Filter]\n"
              "\"Word Range Operation 1\"=\">=\"\n"
              "\"Word Range Data 1\"=\"o'clock\"\n"
              "\"Study Times Operation 2\"=\"<\"\n"
              "\"Study Times Data 2\"=\"3\"\n"
              "\"Word Difficulty Relation\"=\"OR\"\n"
              "\"Last Studied Operation 1\"=\">\"\n"
              "\"Last Studied Data 2\"=dword:4432dc00\n");
    CWordFilterValues values = CWordFilterValues::Load();
    EXPECT_EQ(values[G::WordRange].operation[0], ">=");
    EXPECT_EQ(values[G::WordRange].data[0], "o'clock");
    EXPECT_EQ(values[G::StudyTimes].operation[1], "<");
    EXPECT_EQ(values[G::StudyTimes].data[1], "3");
    EXPECT_EQ(values[G::WordDifficulty].relation, "OR");
    EXPECT_EQ(values[G::LastStudied].operation[0], ">");
    EXPECT_EQ(values.Date(0), 0u) << "a missing date reads 0";
    EXPECT_EQ(values.Date(1), 0x4432dc00u);

    values[G::LastStudied].operation[1] = "<>";
    // Quotation marks have to be escaped in the saved text and restored by the next Load, while
    // the percent sign passes unchanged.
    values[G::WordRange].data[1] = "100% \"quoted\"";
    values.Date(0) = kMarch15;
    // Stops here if saving fails, since all later checks read what was saved.
    ASSERT_TRUE(values.Save());
    const std::string text = RootText();
    // Covers changed and unchanged values, and also the Study Times relation, which was missing at
    // first: Save writes it out as an empty text.
    for (const char* line : {"\"Word Range Operation 1\"=\">=\"", "\"Word Range Data 2\"=\"100% \\\"quoted\\\"\"",
                             "\"Last Studied Operation 2\"=\"<>\"", "\"Last Studied Data 1\"=dword:4236ce40",
                             "\"Last Studied Data 2\"=dword:4432dc00", "\"Study Times Relation\"=\"\""})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    CWordFilterValues again = CWordFilterValues::Load();
    EXPECT_EQ(again[G::WordRange].data[1], "100% \"quoted\"");
    EXPECT_EQ(again[G::LastStudied].operation[1], "<>");
    EXPECT_EQ(again.Date(0), kMarch15);
}
