/*
 * Parses a Sort text into column indexes with directions. Parse cuts the text at its commas and
 * ParseKey reads each part, resolving the name against the columns, so a finished SortSpec holds
 * no names and fits only that column set.
 */
#include "platform/recordset/SortSpec.h"

#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/text/TextCompare.h"

namespace ado {
namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

SortKey ParseKey(std::string_view part, const ColumnSet& columns)
{
    // Trimmed before the search for a blank: the one at the end of "Word " would otherwise leave
    // an empty direction, which is refused.
    part = Trim(part);
    SortKey key;
    // The last blank splits off the direction, so "List No DESC" gives the name "List No".
    const size_t blank = part.find_last_of(" \t");
    if (blank != std::string_view::npos) {
        const std::string_view direction = part.substr(blank + 1);
        if (EqualsNoCase(direction, "DESC"))
            key.descending = true;
        else if (!EqualsNoCase(direction, "ASC"))
            throw ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
        part = Trim(part.substr(0, blank));
    }
    if (part.size() >= 2 && part.front() == '[' && part.back() == ']')
        part = part.substr(1, part.size() - 2);
    if (part.empty())
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
    key.column = columns.Require(part, kSourceRecordset);
    return key;
}

} // namespace

SortSpec SortSpec::Parse(std::string_view text, const ColumnSet& columns)
{
    SortSpec spec;
    if (Trim(text).empty())
        return spec;
    size_t start = 0;
    // With <= a trailing comma still yields a last, empty part, which ParseKey refuses: "a," is an
    // error.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        spec.m_keys.push_back(ParseKey(text.substr(start, end - start), columns));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return spec;
}

std::string SortSpec::CacheKey() const
{
    std::string key;
    // Column 2 descending, then column 0 ascending gives "2d,0a,".
    for (const auto& k : m_keys)
        key += std::to_string(k.column) + (k.descending ? "d," : "a,");
    return key;
}

} // namespace ado
