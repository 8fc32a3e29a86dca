#pragma once
#include "platform/recordset/Criteria.h"
#include "platform/recordset/Variant.h"
#include "study/CWordFilterValues.h"

#include <optional>
#include <vector>

namespace ado {
class ColumnSet;
}

/// The word filter as values: up to four clauses (one per group that has a condition), joined
/// with AND; each clause holds one or two comparisons of its column, joined with AND or OR.
/// Words are compared as text, difficulty and study counts as whole numbers, the last study with
/// the start of a local date. Nothing typed is ever read as criteria.
class CWordFilter {
public:
    struct Condition {
        ado::CompareOp op = ado::CompareOp::Equal;
        ado::Variant value;
    };
    struct Clause {
        WordFilterGroup group = WordFilterGroup::WordRange;
        std::vector<Condition> conditions; ///< one or two
        bool either = false;               ///< OR between the two conditions
    };

    /// The filter of the values; groups with both conditions and no relation get "AND".
    /// Throws ado::ComError ("Arguments are of the wrong type, ...", as a criteria that cannot be
    /// read) when a condition that takes part has an operation other than =, >=, >, <=, <, <>, a
    /// difficulty or study count that is no whole number, or a relation other than AND and OR.
    static CWordFilter FromValues(CWordFilterValues& values);

    bool IsEmpty() const { return m_clauses.empty(); }
    const std::vector<Clause>& Clauses() const { return m_clauses; }

    /// The filter as criteria over record-set rows with these columns (Word, Difficulty, Studies,
    /// LastStudied); none for the empty filter. Throws ado::ComError when a column is missing.
    std::optional<ado::Criteria> ToCriteria(const ado::ColumnSet& columns) const;

    /// The column a group compares.
    static const char* ColumnName(WordFilterGroup group);

private:
    std::vector<Clause> m_clauses;
};
