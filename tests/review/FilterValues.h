#pragma once
#include "study/CWordFilterValues.h"

#include <initializer_list>
#include <utility>

namespace test {

/// One condition of a word filter: its group, which of the group's two, the operation and the data.
struct FilterCondition {
    WordFilterGroup group;
    int index;
    const char* operation;
    const char* data;
};

/// Filter values holding the conditions, the groups' relations and the two Last Studied dates.
inline CWordFilterValues MakeFilterValues(std::initializer_list<FilterCondition> conditions,
                                          std::initializer_list<std::pair<WordFilterGroup, const char*>> relations,
                                          DWORD date1, DWORD date2)
{
    CWordFilterValues values;
    values.Date(0) = date1;
    values.Date(1) = date2;
    for (const FilterCondition& c : conditions) {
        values[c.group].operation[static_cast<size_t>(c.index)] = c.operation;
        values[c.group].data[static_cast<size_t>(c.index)] = c.data;
    }
    for (const auto& [group, relation] : relations)
        values[group].relation = relation;
    return values;
}

} // namespace test
