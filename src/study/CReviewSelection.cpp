/*
 * Keeps the due groups in two sorted lists and moves rows between them. Fill rebuilds the
 * available list, Select and Deselect carry one row across, and Insert finds its place in either
 * list. The number of today's words is held apart from the rows, so the today row can be removed
 * and added again without another read. Criterion turns the selected rows into an SQL condition.
 */
#include "study/CReviewSelection.h"

#include <algorithm>
#include <cstdio>

namespace {

// The first column's order: "today" above every count, then counts from high to low.
int Rank(const ReviewRow& row)
{
    // The today row gets 7, one above the highest count Fill lists, so it sorts first although its
    // own count is 1.
    return row.today ? CReviewSchedule::kReviews + 1 : row.studies;
}

void RemoveToday(std::vector<ReviewRow>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const ReviewRow& row) { return row.today; }),
               list.end());
}

} // namespace

void CReviewSelection::Clear()
{
    m_available.clear();
    m_selected.clear();
    m_total = 0;
    m_todayWords = 0;
}

void CReviewSelection::Fill(const std::vector<ReviewGroup>& groups, const CReviewSchedule& schedule,
                            const ado::DateTime& now, bool includeToday)
{
    Clear();
    m_today = CReviewSchedule::DayOf(now);
    for (int studies = CReviewSchedule::kReviews; studies >= 1; --studies) {
        for (const ReviewGroup& group : groups) {
            if (group.studies != studies)
                continue;
            if (schedule.IsDue(studies, group.day, now)) {
                Insert(m_available, {studies, CReviewSchedule::DayOf(group.day), group.words, false});
                m_total += group.words;
            } else if (studies == 1 && CReviewSchedule::DaysBetween(group.day, now) == 0) {
                m_todayWords = group.words;
            }
        }
    }
    SetIncludeToday(includeToday);
}

void CReviewSelection::SetIncludeToday(bool include)
{
    if (m_todayWords <= 0)
        return;
    if (!include) {
        RemoveToday(m_available);
        RemoveToday(m_selected);
    } else if (!HasTodayRow()) {
        Insert(m_available, {1, m_today, m_todayWords, true});
    }
}

// Looks in both lists, because the user may have moved the row to the selected one and it must not
// appear twice.
bool CReviewSelection::HasTodayRow() const
{
    const auto isToday = [](const ReviewRow& row) { return row.today; };
    return std::any_of(m_available.begin(), m_available.end(), isToday) ||
           std::any_of(m_selected.begin(), m_selected.end(), isToday);
}

void CReviewSelection::Insert(std::vector<ReviewRow>& list, const ReviewRow& row)
{
    // The strict comparison places a row behind those of equal rank: counts 6, 3, 3, 1 take
    // another 3 at index 3.
    const auto at = std::find_if(list.begin(), list.end(), [&](const ReviewRow& r) { return Rank(r) < Rank(row); });
    list.insert(at, row);
}

bool CReviewSelection::Select(size_t availableIndex)
{
    if (availableIndex >= m_available.size())
        return false;
    // A copy, since the erase would invalidate a reference into the list.
    const ReviewRow row = m_available[availableIndex];
    m_available.erase(m_available.begin() + static_cast<std::ptrdiff_t>(availableIndex));
    Insert(m_selected, row);
    return true;
}

bool CReviewSelection::Deselect(size_t selectedIndex)
{
    if (selectedIndex >= m_selected.size())
        return false;
    const ReviewRow row = m_selected[selectedIndex];
    m_selected.erase(m_selected.begin() + static_cast<std::ptrdiff_t>(selectedIndex));
    Insert(m_available, row);
    return true;
}

void CReviewSelection::SelectAll()
{
    while (Select(0)) {
    }
}

void CReviewSelection::DeselectAll()
{
    while (Deselect(0)) {
    }
}

std::string CReviewSelection::Criterion() const
{
    // One look-up of each row's study count and day among the groups', which SQLite makes once.
    std::string groups;
    for (const ReviewRow& row : m_selected) {
        // The day becomes a count from serial second 0, which must agree with the numbering of
        // jet_daynumber. Three studies on day 45000 add (3, 45000).
        const std::int64_t day = CReviewSchedule::DaysBetween(ado::DateTime::FromSerialSeconds(0), row.day);
        groups += (groups.empty() ? "(" : ", (") + std::to_string(row.studies) + ", " + std::to_string(day) + ")";
    }
    if (groups.empty())
        return {};
    return "(Studies, jet_daynumber(LastStudied)) IN (VALUES " + groups + ")";
}
