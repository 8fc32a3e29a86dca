/*
 * Turns the typed texts of the word filter into typed comparisons, and those into criteria for a
 * record set. FromValues does all the parsing and throws on the first text it cannot read, so a
 * filter that exists holds only known operations and converted values. ToCriteria then needs only
 * the column set, to find each column's index. Typed text reaches the criteria only as a value to
 * compare with, not as syntax.
 */
#include "study/CWordFilter.h"

#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/text/TextCompare.h"

#include <charconv>
#include <string_view>

namespace {

// Every parser below throws this same error, so a caller cannot tell from it which text was at
// fault.
ado::ComError Unreadable()
{
    return ado::ComError::FromAdo(ado::AdoError::InvalidArgument, ado::kSourceRecordset);
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole trimmed text must match an entry, so ">=" is not mistaken for ">" and the order of the
// table does not matter. "> =" with a blank inside is refused.
ado::CompareOp ParseOperation(const std::string& typed)
{
    static const struct {
        const char* text;
        ado::CompareOp op;
    } kOperations[] = {{"=", ado::CompareOp::Equal},          {">=", ado::CompareOp::GreaterEqual},
                       {">", ado::CompareOp::Greater},        {"<=", ado::CompareOp::LessEqual},
                       {"<", ado::CompareOp::Less},           {"<>", ado::CompareOp::NotEqual}};
    const std::string_view text = Trimmed(typed);
    for (const auto& o : kOperations)
        if (text == o.text)
            return o.op;
    throw Unreadable();
}

long long ParseWholeNumber(const std::string& typed)
{
    std::string_view text = Trimmed(typed);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first: " +5 "
    // becomes "5" and gives 5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long number = 0;
    const auto end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // Comparing the end pointer refuses trailing text: "3x" parses as 3 but stops before the "x".
    // A number too large for long long sets the error code and is refused too.
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        throw Unreadable();
    return number;
}

// Whether the two conditions are joined with OR.
bool ParseRelation(const std::string& typed)
{
    const std::string_view text = Trimmed(typed);
    if (ado::EqualsNoCase(text, "AND"))
        return false;
    if (ado::EqualsNoCase(text, "OR"))
        return true;
    throw Unreadable();
}

CWordFilter::Condition MakeCondition(const CWordFilterValues& values, WordFilterGroup group, int condition)
{
    const auto c = static_cast<size_t>(condition);
    const CWordFilterValues::Group& typed = values[group];
    CWordFilter::Condition made;
    made.op = ParseOperation(typed.operation[c]);
    switch (group) {
    case WordFilterGroup::WordRange:
        // The word is taken as typed, without the trimming the numbers get, so blanks around it
        // take part in the comparison.
        made.value = ado::Variant(typed.data[c]);
        break;
    case WordFilterGroup::WordDifficulty:
    case WordFilterGroup::StudyTimes:
        made.value = ado::Variant(ParseWholeNumber(typed.data[c]));
        break;
    case WordFilterGroup::LastStudied:
        made.value = ado::Variant(CWordFilterValues::LocalDate(values.Date(condition)));
        break;
    }
    return made;
}

} // namespace

const char* CWordFilter::ColumnName(WordFilterGroup group)
{
    // Indexed by the value of the group, so the order must match WordFilterGroup.
    static const char* const kColumns[] = {"Word", "Difficulty", "Studies", "LastStudied"};
    return kColumns[static_cast<size_t>(group)];
}

CWordFilter CWordFilter::FromValues(CWordFilterValues& values)
{
    CWordFilter filter;
    for (int g = 0; g < CWordFilterValues::kGroups; ++g) {
        const auto group = static_cast<WordFilterGroup>(g);
        // This must come before ParseRelation, which throws on a blank relation. It may write to
        // the caller's values, which is why they are not const.
        values.DefaultRelation(group);
        Clause clause;
        clause.group = group;
        for (int c = 0; c < CWordFilterValues::kConditions; ++c)
            if (values.IsMade(group, c))
                clause.conditions.push_back(MakeCondition(values, group, c));
        // With a single condition the relation is not read at all, so an unreadable text there
        // does no harm.
        if (clause.conditions.size() == 2)
            clause.either = ParseRelation(values[group].relation);
        if (!clause.conditions.empty())
            filter.m_clauses.push_back(std::move(clause));
    }
    return filter;
}

std::optional<ado::Criteria> CWordFilter::ToCriteria(const ado::ColumnSet& columns) const
{
    std::vector<ado::Criteria> clauses;
    for (const Clause& clause : m_clauses) {
        const size_t column = columns.Require(ColumnName(clause.group), ado::kSourceRecordset);
        std::vector<ado::Criteria> comparisons;
        for (const Condition& condition : clause.conditions)
            comparisons.push_back(ado::Criteria::Compare(column, condition.op, condition.value, columns));
        // Difficulty ">=" 2 and "<" 4 with "AND" becomes All of two comparisons and lets 2 and 3
        // through; with "OR" it becomes Any. A lone comparison goes through All, as either stays
        // false.
        clauses.push_back(clause.either ? ado::Criteria::Any(std::move(comparisons))
                                        : ado::Criteria::All(std::move(comparisons)));
    }
    if (clauses.empty())
        return std::nullopt;
    return ado::Criteria::All(std::move(clauses));
}
