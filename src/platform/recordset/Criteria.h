#pragma once
#include "platform/recordset/Variant.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class ColumnSet;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like };

/// The values of one row, as criteria read them.
class RowValues {
public:
    virtual ~RowValues() = default;
    virtual ValueView Value(size_t column) const = 0;
};

/// Filter and Find criteria, parsed once and evaluated in memory; never turned into SQL.
/// Grammar: comparisons `Field op value` (op = <> < > <= >= LIKE), `Field IS [NOT] NULL`, joined
/// with AND, OR (AND binds tighter) and NOT, in parentheses as needed. Field names ignore case and
/// may be [bracketed]. Values: 'text' ('' for a quote), #literal#, numbers, NULL. A #literal# takes
/// the kind of its column: text for a text column ("Word >= #b#"), a date for a date column
/// ("m/d/yyyy" or "yyyy/m/d"). LIKE patterns use * or % for any run of characters. Text compares
/// as NOCASE does; a Null field matches no comparison. Parse() throws ComError ("Arguments are
/// of the wrong type, ...") for bad syntax or an unknown field.
class Criteria {
public:
    static Criteria Parse(std::string_view text, const ColumnSet& columns);
    /// One comparison with a value given as a value: any text is matched, never read as criteria.
    static Criteria Compare(size_t column, CompareOp op, const Variant& value, const ColumnSet& columns);
    /// Criteria joined without text: All holds when every part holds, Any when one does. An empty
    /// list throws ComError ("Arguments are of the wrong type, ...").
    static Criteria All(std::vector<Criteria> parts);
    static Criteria Any(std::vector<Criteria> parts);
    static Criteria Not(Criteria part);

    bool Matches(const RowValues& row) const;

    /// A criteria that is one comparison of a column (with =, >= or >): lets a search on rows
    /// sorted by that column find the first match by bisection.
    struct Comparison {
        size_t column;
        CompareOp op;
        ValueView value;
    };
    std::optional<Comparison> AsComparison() const;

    struct Node;

private:
    explicit Criteria(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}
    std::shared_ptr<const Node> m_root;
};

/// 'text' with each quote doubled: a literal criteria can hold whatever the text is.
std::string QuoteCriteriaText(std::string_view text);

} // namespace ado
