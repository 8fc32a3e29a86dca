#pragma once
#include "foundation/settings/CRegistrySection.h"
#include "platform/recordset/DateTime.h"

#include <array>
#include <string>

/// The groups of the word filter, in the order of their settings.
enum class WordFilterGroup { WordRange, WordDifficulty, StudyTimes, LastStudied };

/// What the word filter's controls hold, as typed: for each group two operations, two data and
/// the relation joining them; the Last Studied group's data are two dates (seconds since 1970,
/// as stored). Kept in the settings section "Word Filter".
class CWordFilterValues {
public:
    static constexpr int kGroups = 4;
    static constexpr int kConditions = 2;

    struct Group {
        std::array<std::string, kConditions> operation;
        std::array<std::string, kConditions> data; ///< unused in the Last Studied group
        std::string relation;
    };

    /// Reads all twenty values.
    static CWordFilterValues Load();
    /// Writes all twenty values; false when a write failed.
    bool Save() const;

    Group& operator[](WordFilterGroup group) { return m_groups[static_cast<size_t>(group)]; }
    const Group& operator[](WordFilterGroup group) const { return m_groups[static_cast<size_t>(group)]; }
    DWORD& Date(int condition) { return m_dates[static_cast<size_t>(condition)]; }
    DWORD Date(int condition) const { return m_dates[static_cast<size_t>(condition)]; }

    /// Whether the condition takes part: it has an operation and, outside Last Studied, data.
    bool IsMade(WordFilterGroup group, int condition) const;
    /// A group with both conditions and no relation gets "AND", which it then keeps.
    void DefaultRelation(WordFilterGroup group);

    /// The filter as criteria text, each value pasted as typed, e.g.
    /// ((Word >= #b#) AND (Word < #m#)) AND (Difficulty >= 3); empty when no condition is made.
    /// Sets the default relation where it is used.
    std::string BuildFilterText();

    /// A stored date as the filter shows it: local time, "%m/%d/%Y".
    static std::string DateText(DWORD time);
    /// The local date of a stored time, at midnight.
    static ado::DateTime LocalDate(DWORD time);
    /// The stored time of the start of a local date, within what a stored time can hold
    /// (1970 to 2106).
    static DWORD TimeOfLocalDate(const ado::DateTime& date);

private:
    std::string ConditionText(WordFilterGroup group, int condition) const;

    std::array<Group, kGroups> m_groups;
    std::array<DWORD, kConditions> m_dates{};
};
