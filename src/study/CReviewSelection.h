#pragma once
#include "study/CReviewGroups.h"
#include "study/CReviewSchedule.h"

#include <string>
#include <vector>

/// One row of the review lists: a due study group, or the words first studied today.
struct ReviewRow {
    int studies = 0;
    ado::DateTime day;
    long words = 0;
    bool today = false;
};

/// The two lists of the review selection: the groups that are due (available) and the groups the
/// user chose (selected). Each list is kept in descending order of its first column, so the
/// today row comes first, then the most studied groups; rows of the same count keep their order.
class CReviewSelection {
public:
    /// Empties both lists and lists the due groups; words studied once today are counted apart
    /// and listed as the today row when `includeToday` is set.
    void Fill(const std::vector<ReviewGroup>& groups, const CReviewSchedule& schedule, const ado::DateTime& now,
              bool includeToday);
    void Clear();
    /// Adds the today row to the available list, or removes it from both lists.
    void SetIncludeToday(bool include);

    /// Moves one row; false when there is no such row.
    bool Select(size_t availableIndex);
    bool Deselect(size_t selectedIndex);
    void SelectAll();
    void DeselectAll();

    const std::vector<ReviewRow>& Available() const { return m_available; }
    const std::vector<ReviewRow>& Selected() const { return m_selected; }
    /// Words in the due groups, the today row not counted.
    long Total() const { return m_total; }
    /// Words with one study whose last study is today.
    long TodayWords() const { return m_todayWords; }

    /// The condition on the word table that picks the selected groups' words, in list order; empty
    /// when nothing is selected. It holds only numbers: each group's study count and day.
    std::string Criterion() const;

private:
    static void Insert(std::vector<ReviewRow>& list, const ReviewRow& row);
    bool HasTodayRow() const;

    std::vector<ReviewRow> m_available;
    std::vector<ReviewRow> m_selected;
    ado::DateTime m_today;
    long m_total = 0;
    long m_todayWords = 0;
};
