/*
 * Decides from the stored review intervals whether a word is due, and counts the days between two
 * moments. Each moment becomes a day number before the subtraction, so times of day drop out of
 * the comparison.
 */
#include "study/CReviewSchedule.h"

#include "foundation/settings/CEbbinghausSection.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t DayNumber(const ado::DateTime& moment)
{
    const std::int64_t seconds = moment.SerialSeconds();
    // Integer division truncates toward zero, so negative seconds are rounded down by hand: -1
    // gives -((1 + 86399) / 86400) = -1, not day 0.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

} // namespace

CReviewSchedule CReviewSchedule::FromSettings()
{
    CEbbinghausSection section;
    Intervals intervals{};
    for (int i = 0; i < kReviews; ++i)
        intervals[static_cast<size_t>(i)] = section.ReadIntervalInRange(i);
    return CReviewSchedule(intervals);
}

std::int64_t CReviewSchedule::Gap(int studies) const
{
    if (studies < 1 || studies > kReviews)
        return 0;
    const auto n = static_cast<size_t>(studies - 1);
    // With intervals starting 1, 3, 7, three studies give 7 - 3 = 4 days.
    return n == 0 ? m_intervals[0] : m_intervals[n] - m_intervals[n - 1];
}

bool CReviewSchedule::IsDue(int studies, const ado::DateTime& lastStudied, const ado::DateTime& now) const
{
    // The range is tested here too, because Gap answers 0 outside it and 0 would read as due.
    return studies >= 1 && studies <= kReviews && DaysBetween(lastStudied, now) >= Gap(studies);
}

std::int64_t CReviewSchedule::DaysBetween(const ado::DateTime& from, const ado::DateTime& to)
{
    return DayNumber(to) - DayNumber(from);
}

ado::DateTime CReviewSchedule::DayOf(const ado::DateTime& moment)
{
    ado::DateTime day;
    day.year = moment.year;
    day.month = moment.month;
    day.day = moment.day;
    return day;
}
