/*
 * Moves the word filter's conditions between the settings section, memory and criteria text. Load
 * and Save walk the same loops over groups and conditions, so a value written under one name is
 * read back under the same one. The Last Studied group keeps its data as dates in a separate
 * array, which is why that group is treated apart throughout. BuildFilterText fills in a missing
 * relation first, then turns the conditions that count into text through IsMade and ConditionText.
 * Because that step changes the object, a later Save also stores the filled-in relation.
 */
#include "study/CWordFilterValues.h"

#include "foundation/settings/CWordFilterSection.h"

#include <ctime>

namespace {

using Filter = CWordFilterSection;
constexpr auto kLastStudied = static_cast<int>(WordFilterGroup::LastStudied);

// Condition texts: the column, the operation and the value, with the value's delimiters.
struct ConditionForm {
    const char* column;
    const char* open;
    const char* close;
};
// Indexed by WordFilterGroup, so the rows must stay in the order of that enum. Words and dates are
// enclosed in #, numbers stand bare.
const ConditionForm kForms[] = {{"Word", "#", "#"}, {"Difficulty", "", ""}, {"Studies", "", ""},
                                {"LastStudied", "#", "#"}};

} // namespace

CWordFilterValues CWordFilterValues::Load()
{
    CWordFilterSection section;
    CWordFilterValues values;
    for (int g = 0; g < kGroups; ++g) {
        Group& group = values.m_groups[static_cast<size_t>(g)];
        for (int c = 0; c < kConditions; ++c) {
            // Adding c to Operation1 or Data1 needs the names for the second condition to follow
            // directly on those for the first.
            group.operation[static_cast<size_t>(c)] = section.ReadString(Filter::ValueOf(g, Filter::Operation1 + c));
            if (g == kLastStudied)
                values.m_dates[static_cast<size_t>(c)] = section.ReadDWORD(Filter::ValueOf(g, Filter::Data1 + c));
            else
                group.data[static_cast<size_t>(c)] = section.ReadString(Filter::ValueOf(g, Filter::Data1 + c));
        }
        group.relation = section.ReadString(Filter::ValueOf(g, Filter::Relation));
    }
    return values;
}

bool CWordFilterValues::Save() const
{
    CWordFilterSection section;
    bool written = true;
    for (int g = 0; g < kGroups; ++g) {
        const Group& group = m_groups[static_cast<size_t>(g)];
        for (int c = 0; c < kConditions; ++c) {
            // The &= still runs each write after an earlier one has failed, so one failure doesn't
            // keep the remaining values from being stored.
            written &= section.WriteString(Filter::ValueOf(g, Filter::Operation1 + c), group.operation[static_cast<size_t>(c)]);
            if (g == kLastStudied)
                written &= section.WriteDWORD(Filter::ValueOf(g, Filter::Data1 + c), m_dates[static_cast<size_t>(c)]);
            else
                written &= section.WriteString(Filter::ValueOf(g, Filter::Data1 + c), group.data[static_cast<size_t>(c)]);
        }
        written &= section.WriteString(Filter::ValueOf(g, Filter::Relation), group.relation);
    }
    return written;
}

bool CWordFilterValues::IsMade(WordFilterGroup group, int condition) const
{
    const Group& values = (*this)[group];
    const auto c = static_cast<size_t>(condition);
    if (values.operation[c].empty())
        return false;
    // A date has no empty state, so in Last Studied the operation alone decides. Elsewhere ">="
    // with empty data doesn't count.
    return group == WordFilterGroup::LastStudied || !values.data[c].empty();
}

void CWordFilterValues::DefaultRelation(WordFilterGroup group)
{
    Group& values = (*this)[group];
    if (IsMade(group, 0) && IsMade(group, 1) && values.relation.empty())
        values.relation = "AND";
}

std::string CWordFilterValues::DateText(DWORD time)
{
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

ado::DateTime CWordFilterValues::LocalDate(DWORD time)
{
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    ado::DateTime date;
    // The C library counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    return date;
}

DWORD CWordFilterValues::TimeOfLocalDate(const ado::DateTime& date)
{
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    // A negative flag lets mktime work out whether daylight saving applies on that date; the
    // zeroed hour, minute and second give the start of the day.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // Covers mktime's failure value of -1 as well as dates before 1970.
    if (time <= 0)
        return 0;
    return time > std::time_t(0xFFFFFFFF) ? 0xFFFFFFFFu : static_cast<DWORD>(time);
}

std::string CWordFilterValues::ConditionText(WordFilterGroup group, int condition) const
{
    const ConditionForm& form = kForms[static_cast<size_t>(group)];
    const auto c = static_cast<size_t>(condition);
    const std::string& value = group == WordFilterGroup::LastStudied ? DateText(m_dates[c]) : (*this)[group].data[c];
    return std::string("(") + form.column + " " + (*this)[group].operation[c] + " " + form.open + value + form.close +
           ")";
}

std::string CWordFilterValues::BuildFilterText()
{
    std::string filter;
    for (int g = 0; g < kGroups; ++g) {
        const auto group = static_cast<WordFilterGroup>(g);
        DefaultRelation(group);
        std::string part;
        // The outer parentheses keep an OR inside its group once groups are joined by AND:
        // ((Studies = 0) OR (Studies > 5)). A single condition needs no relation and gives just
        // (Studies > 5).
        if (IsMade(group, 0) && IsMade(group, 1))
            part = "(" + ConditionText(group, 0) + " " + (*this)[group].relation + " " + ConditionText(group, 1) + ")";
        else if (IsMade(group, 0) || IsMade(group, 1))
            part = ConditionText(group, IsMade(group, 0) ? 0 : 1);
        if (part.empty())
            continue;
        if (!filter.empty())
            filter += " AND ";
        filter += part;
    }
    return filter;
}
