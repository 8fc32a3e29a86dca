/*
 * Checks how a review schedule decides that a word is due. Six cumulative intervals become the
 * gaps between one study and the next, and a word is due once the calendar days since its last
 * study reach the gap for its study count. The current time is passed in by the caller, so the
 * results do not depend on the system clock.
 */
#include "study/CReviewSchedule.h"

#include <gtest/gtest.h>

namespace {

// A mistyped date records a failure and the test goes on with a default DateTime, because ASSERT
// macros cannot be used in a function that returns a value.
ado::DateTime At(const char* iso)
{
    const auto parsed = ado::DateTime::ParseIso(iso);
    EXPECT_TRUE(parsed) << iso;
    return parsed.value_or(ado::DateTime{});
}

const CReviewSchedule::Intervals kDefaults = {1, 3, 6, 10, 15, 25};

} // namespace

TEST(CReviewSchedule, GapsAreTheDifferencesOfTheIntervals)
{
    // A gap is the interval minus the one before it, with 0 before the first. The intervals 3, 3,
    // 1 give 3, 0 and -2.
    struct Case {
        CReviewSchedule::Intervals intervals;
        std::int64_t gaps[6];
    } cases[] = {
        {kDefaults, {1, 2, 3, 4, 5, 10}},
        {{2, 4, 8, 16, 30, 60}, {2, 2, 4, 8, 14, 30}},
        // Intervals need not grow; a gap of 0 or less makes the count always due.
        {{3, 3, 1, 10, 0, 0}, {3, 0, -2, 9, -10, 0}},
    };
    for (const Case& c : cases)
        for (int studies = 1; studies <= 6; ++studies)
            EXPECT_EQ(CReviewSchedule(c.intervals).Gap(studies), c.gaps[studies - 1]) << "studies " << studies;
}

TEST(CReviewSchedule, WordIsDueWhenWholeCalendarDaysReachItsGap)
{
    const ado::DateTime now = At("2024-05-20 09:30:00");
    // Studies 1..6 with the default intervals: due from the gap on, not the day before.
    const std::int64_t gaps[] = {1, 2, 3, 4, 5, 10};
    const CReviewSchedule schedule(kDefaults);
    for (int studies = 1; studies <= 6; ++studies) {
        for (std::int64_t days = 0; days <= 12; ++days) {
            // Goes back whole days of 86400 seconds. With days = 0 the study ends up at 23:59,
            // later than now, and must still count as 0 days.
            ado::DateTime studied = ado::DateTime::FromSerialSeconds(now.SerialSeconds() - days * 86400);
            studied.hour = 23; // late on the study day still counts from that day's start
            studied.minute = 59;
            EXPECT_EQ(schedule.IsDue(studies, studied, now), days >= gaps[studies - 1])
                << "studies " << studies << ", " << days << " days ago";
        }
    }
}

TEST(CReviewSchedule, CustomIntervalsAndNonIncreasingOnes)
{
    const CReviewSchedule schedule({2, 4, 8, 16, 30, 60});
    const ado::DateTime now = At("2024-05-20 12:00:00");
    // The first gap is 2 and the sixth is 60 - 30 = 30, so each pair of checks sits on either side
    // of its limit.
    EXPECT_FALSE(schedule.IsDue(1, At("2024-05-19 08:00:00"), now));
    EXPECT_TRUE(schedule.IsDue(1, At("2024-05-18 08:00:00"), now));
    EXPECT_FALSE(schedule.IsDue(6, At("2024-04-21 08:00:00"), now)); // 29 days
    EXPECT_TRUE(schedule.IsDue(6, At("2024-04-20 08:00:00"), now));  // 30 days

    // Equal intervals give a gap of 5 for the first study and 0 for those after it.
    const CReviewSchedule flat({5, 5, 5, 5, 5, 5});
    EXPECT_TRUE(flat.IsDue(3, now, now)) << "a gap of 0 is due on the study day itself";
    EXPECT_FALSE(flat.IsDue(1, now, now));
}

TEST(CReviewSchedule, DaysChangeAtLocalMidnightWhateverTheDayLength)
{
    // Only the dates count: one second across midnight is 1 day, nearly 24 hours within a date is
    // 0. The last row spans 31 days of January, 29 of February 2000 and one more, so 61.
    struct Case {
        const char* studied;
        const char* now;
        std::int64_t days;
    } cases[] = {
        {"2024-05-19 23:59:59", "2024-05-20 00:00:00", 1},
        {"2024-05-20 00:00:00", "2024-05-20 23:59:59", 0},
        {"2024-05-20 10:00:00", "2024-05-20 09:00:00", 0},
        {"2024-05-21 00:00:00", "2024-05-20 23:59:59", -1}, // a study "tomorrow" (clock set back)
        // Spring forward and fall back in Europe and America: 23- and 25-hour days are one day.
        {"2024-03-30 23:30:00", "2024-03-31 23:30:00", 1},
        {"2024-03-31 00:30:00", "2024-04-01 00:10:00", 1},
        {"2024-10-27 00:00:00", "2024-10-27 23:59:59", 0},
        {"2024-11-02 12:00:00", "2024-11-03 00:00:00", 1},
        {"2023-12-31 23:00:00", "2024-01-01 01:00:00", 1},
        {"2024-02-28 08:00:00", "2024-03-01 08:00:00", 2},
        {"1999-12-31 12:00:00", "2000-03-01 12:00:00", 61},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReviewSchedule::DaysBetween(At(c.studied), At(c.now)), c.days) << c.studied << " -> " << c.now;
}

TEST(CReviewSchedule, OutOfRangeCountsAreNeverDue)
{
    const CReviewSchedule schedule(kDefaults);
    const ado::DateTime now = At("2024-05-20 12:00:00");
    const ado::DateTime longAgo = At("2000-01-01 00:00:00");
    // 0 and 7 lie just outside the six counts that have a gap, so even a study 24 years back must
    // not make them due.
    for (int studies : {0, 7, -1, 100})
        EXPECT_FALSE(schedule.IsDue(studies, longAgo, now)) << studies;
}
