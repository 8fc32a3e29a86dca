#pragma once
#include "platform/recordset/Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ado {

class Statement;

/// One column of a record set: its name, the kind its values take, and the base table column it
/// reads (empty for a computed column).
struct ColumnInfo {
    std::string name;
    VariantKind kind = VariantKind::Empty; ///< Empty: each value keeps the kind it is stored with
    std::string originTable;
    std::string originColumn;
};

/// The columns of a record set, found by name without regard to case.
class ColumnSet {
public:
    ColumnSet() = default;
    explicit ColumnSet(std::vector<ColumnInfo> columns);
    /// The result columns of a statement from `first` on. Names that occur twice (SELECT * over
    /// a join) are qualified with their table: "PaperTests.ID", "PaperTestsIndex.ID".
    static ColumnSet FromStatement(const Statement& statement, int first = 0);
    /// The kind a declared column type gives: INT/LONG/COUNTER/BIT integer, CHAR/TEXT/MEMO text,
    /// REAL/FLOAT/DOUBLE real, DATE/TIME date; anything else keeps the stored kind.
    static VariantKind KindOfDeclaredType(std::string_view declaredType);
    /// A stored value as its column's kind gives it (ISO text of a DATETIME column as a Date, a
    /// number in a TEXT column as text); `buffer` holds converted text.
    static ValueView Convert(const ValueView& stored, VariantKind kind, std::string& buffer);
    /// A written value as the column will hold it (SQLite's column affinity): "5" written to an
    /// integer column is 5, 5 written to a text column is "5", ISO text in a date column a Date.
    static Variant Coerce(const Variant& value, VariantKind kind);

    size_t Size() const { return m_columns.size(); }
    bool Empty() const { return m_columns.empty(); }
    const ColumnInfo& operator[](size_t index) const { return m_columns[index]; }
    std::optional<size_t> Find(std::string_view name) const;
    /// As Find; an unknown name throws ComError "Item cannot be found in the collection ...".
    size_t Require(std::string_view name, const char* source) const;

private:
    std::vector<ColumnInfo> m_columns;
    std::unordered_map<std::string, size_t> m_byName;
};

} // namespace ado
