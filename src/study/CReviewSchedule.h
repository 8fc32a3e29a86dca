#pragma once
#include "platform/recordset/DateTime.h"

#include <array>
#include <cstdint>

/// When studied words are due again: the six review intervals in days (counted from the first
/// study) and the gaps between them. A word studied n times (1 to 6) is due once the whole days
/// since its last study day reach the gap of n. Days are counted on local calendar dates, so a day
/// is a day whatever its length in hours.
class CReviewSchedule {
public:
    static constexpr int kReviews = 6;
    using Intervals = std::array<std::int64_t, kReviews>;

    explicit CReviewSchedule(const Intervals& intervals) : m_intervals(intervals) {}
    /// The intervals of the options, read now.
    static CReviewSchedule FromSettings();

    /// Days a word studied `studies` times (1 to 6) waits since its last study: I0 for one study,
    /// else the difference of two intervals, which may be 0 or less (then it is always due).
    std::int64_t Gap(int studies) const;
    bool IsDue(int studies, const ado::DateTime& lastStudied, const ado::DateTime& now) const;

    /// Calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
    static std::int64_t DaysBetween(const ado::DateTime& from, const ado::DateTime& to);
    /// The date alone, at midnight.
    static ado::DateTime DayOf(const ado::DateTime& moment);

private:
    Intervals m_intervals;
};
