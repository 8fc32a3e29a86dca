/*
 * Pins down how a recordset value turns into text and integers, how two values compare, and how
 * dates are parsed and turned into serial numbers. Apart from the equality test, tables of cases
 * run through one loop, so a new rule is usually one more row. Equality and ordering are checked
 * separately because they differ: equality separates kinds and letter case, while CompareValues
 * folds ASCII case and ranks kinds.
 */
#include "platform/recordset/ComError.h"
#include "platform/recordset/DateTime.h"
#include "platform/recordset/Variant.h"

#include <gtest/gtest.h>

using ado::DateTime;
using ado::Variant;

TEST(Variant, ConvertsToTextInOneFixedForm)
{
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(42), "42"},
        {Variant(-7LL), "-7"},
        {Variant(0.1), "0.1"},
        {Variant(2.5), "2.5"},
        {Variant("naïve"), "naïve"},
        {Variant(DateTime{2005, 3, 15, 23, 59, 1}), "2005-03-15 23:59:01"},
    };
    setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a decimal comma must not leak into stored text
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text);
    // The locale belongs to the whole process, so it is put back for the tests that run later. The
    // loop uses EXPECT and not ASSERT, so a mismatch still reaches this line.
    setlocale(LC_NUMERIC, "C");
}

TEST(Variant, ConvertsToIntegersOrRefuses)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and the text "4.5" gives 4. An
    // empty value counts as 0, but Null is refused below.
    struct Case {
        Variant value;
        long long expected;
    } good[] = {{Variant(), 0}, {Variant(12), 12}, {Variant(" 12 "), 12}, {Variant("-3"), -3},
                {Variant(2.5), 2}, {Variant(3.5), 4}, {Variant("4.5"), 4}};
    for (const auto& c : good)
        EXPECT_EQ(c.value.ToInt(), c.expected) << c.value.ToString();
    for (const Variant& bad : {Variant::Null(), Variant("abc"), Variant(""), Variant("12abc")}) {
        try {
            (void)bad.ToInt();
            // Reached only when ToInt returned a number, for example if "12abc" were read as 12.
            ADD_FAILURE() << "no error for '" << bad.ToString() << "'";
        } catch (const ado::ComError& error) {
            EXPECT_EQ(error.Description(), "Type mismatch.");
        }
    }
}

TEST(Variant, EqualityIsExactInKindAndValue)
{
    EXPECT_EQ(Variant("Abacus"), Variant("Abacus"));
    EXPECT_NE(Variant("Abacus"), Variant("abacus"));
    EXPECT_NE(Variant(12), Variant(12.0));
    EXPECT_NE(Variant(12), Variant("12"));
    EXPECT_NE(Variant(), Variant::Null());
    EXPECT_EQ(Variant::Null(), Variant::Null());
}

TEST(Variant, OrderComparesTextAsNoCase)
{
    struct Case {
        Variant a, b;
        int sign;
    } cases[] = {
        {Variant("abacus"), Variant("Abacus"), 0}, {Variant("ABASE"), Variant("abash"), -1},
        {Variant("ab"), Variant("abase"), -1},      {Variant("Z"), Variant("a"), 1},
        {Variant("_"), Variant("a"), -1},            // '_' (0x5F) sorts before folded letters
        {Variant("é"), Variant("z"), 1},             // non-ASCII by code point, after ASCII
        {Variant("É"), Variant("é"), -1},            // and not folded
        {Variant::Null(), Variant(0), -1},           {Variant(2), Variant(10.5), -1},
        {Variant(3), Variant("1"), -1},              // numbers before text
        {Variant(DateTime{2005, 1, 1}), Variant(DateTime{2004, 12, 31, 23, 59, 59}), 1},
    };
    for (const auto& c : cases) {
        // Only the sign counts, so the check reduces any positive result to 1 and any negative one
        // to -1.
        const int order = ado::CompareValues(c.a.View(), c.b.View());
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a.ToString() << " vs " << c.b.ToString();
    }
}

TEST(DateTime, ParsesStoredAndLiteralForms)
{
    // With slashes and the year last, the month comes first. Days missing from the calendar are
    // refused: 2004 has a 29 February, 2005 has none.
    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
    } cases[] = {
        {"2005-03-15 10:20:30", true, {2005, 3, 15, 10, 20, 30}},
        {"2005-03-15", true, {2005, 3, 15}},
        {"2005/3/15", true, {2005, 3, 15}},
        {"3/15/2005", true, {2005, 3, 15}},
        {"3/15/2005 1:05 PM", true, {2005, 3, 15, 13, 5, 0}},
        {"2004-02-29", true, {2004, 2, 29}},
        {"2005-02-29", false, {}},
        {"2005-13-01", false, {}},
        {"15.3.2005", false, {}},
        {"b", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::ParseLiteral(c.text);
        // Must stop the test on a mismatch, because parsed is dereferenced below when a date is
        // expected.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(parsed->ToIso(), c.expected.ToIso()) << c.text;
        }
    }
    EXPECT_FALSE(DateTime::ParseIso("2005/3/15"));
}

TEST(DateTime, OleDatesRoundTrip)
{
    // Before day zero the fraction still counts forward from midnight: -1.25 is day -1, 29
    // December, plus a quarter of a day, so 06:00.
    struct Case {
        DateTime date;
        double ole;
    } cases[] = {{{1899, 12, 30}, 0.0},
                 {{1900, 1, 1, 12, 0, 0}, 2.5},
                 {{1899, 12, 29, 6, 0, 0}, -1.25},
                 {{2005, 3, 15, 18, 0, 0}, 38426.75}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.date.OleDate(), c.ole) << c.date.ToIso();
        EXPECT_EQ(DateTime::FromOleDate(c.ole).ToIso(), c.date.ToIso());
        EXPECT_EQ(DateTime::FromSerialSeconds(c.date.SerialSeconds()).ToIso(), c.date.ToIso());
    }
    EXPECT_EQ(Variant("2005-03-15 18:00:00").ToDate().ToIso(), "2005-03-15 18:00:00");
    EXPECT_EQ(Variant(38426.75).ToDate().ToIso(), "2005-03-15 18:00:00");
}
