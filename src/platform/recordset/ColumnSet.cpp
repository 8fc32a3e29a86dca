/*
 * Describes the columns of a query result and converts values between how SQLite stores them and
 * how a column presents them. FromStatement reads each column's name, declared type and origin,
 * and the constructor then indexes the final names in folded form for Find and Require.
 * KindOfDeclaredType picks the kind that Convert applies to values read and Coerce to values
 * written.
 */
#include "platform/recordset/ColumnSet.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Statement.h"
#include "platform/text/TextCompare.h"

namespace ado {
namespace {

bool Contains(const std::string& folded, const char* part)
{
    return folded.find(part) != std::string::npos;
}

} // namespace

ColumnSet::ColumnSet(std::vector<ColumnInfo> columns) : m_columns(std::move(columns))
{
    // On a duplicate name emplace keeps the entry already there, so Find gives the first such
    // column; later ones are reachable by index only.
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_byName.emplace(FoldCase(m_columns[i].name), i);
}

ColumnSet ColumnSet::FromStatement(const Statement& statement, int first)
{
    std::vector<ColumnInfo> columns;
    std::unordered_map<std::string, int> uses;
    for (int i = first; i < statement.ColumnCount(); ++i) {
        ColumnInfo column;
        column.name = statement.ColumnName(i);
        column.kind = KindOfDeclaredType(statement.DeclaredType(i));
        column.originTable = statement.OriginTable(i);
        column.originColumn = statement.OriginColumn(i);
        ++uses[FoldCase(column.name)];
        columns.push_back(std::move(column));
    }
    // Renaming needs a second pass because a name is known to be repeated only once all columns
    // are counted. A computed column has no table to qualify it with and keeps its bare name.
    for (auto& column : columns)
        if (uses[FoldCase(column.name)] > 1 && !column.originTable.empty())
            column.name = column.originTable + "." + column.name;
    return ColumnSet(std::move(columns));
}

VariantKind ColumnSet::KindOfDeclaredType(std::string_view declaredType)
{
    const std::string type = FoldCase(declaredType);
    // The tests run in order and the first match wins, on any part of the type: "VARCHAR(20)"
    // gives Text through "char", "BIGINT" gives Integer through "int".
    if (Contains(type, "date") || Contains(type, "time"))
        return VariantKind::Date;
    if (Contains(type, "int") || Contains(type, "long") || Contains(type, "counter") ||
        Contains(type, "bit") || Contains(type, "bool") || Contains(type, "yesno"))
        return VariantKind::Integer;
    if (Contains(type, "char") || Contains(type, "text") || Contains(type, "memo") || Contains(type, "clob"))
        return VariantKind::Text;
    if (Contains(type, "real") || Contains(type, "floa") || Contains(type, "doub") ||
        Contains(type, "currency") || Contains(type, "single"))
        return VariantKind::Real;
    return VariantKind::Empty;
}

// When a number becomes text, the returned view points into buffer, so buffer must outlive the
// view and not be reused while the view is needed. A value that has no conversion comes back as
// stored.
ValueView ColumnSet::Convert(const ValueView& stored, VariantKind kind, std::string& buffer)
{
    ValueView value = stored;
    switch (kind) {
    case VariantKind::Date:
        if (stored.kind == VariantKind::Text) {
            // Text that does not parse as a date stays text, so the stored content is still
            // visible.
            if (const auto date = DateTime::ParseLiteral(stored.text)) {
                value.kind = VariantKind::Date;
                value.integer = date->SerialSeconds();
            }
        } else if (stored.kind == VariantKind::Integer || stored.kind == VariantKind::Real) {
            // A number in a date column counts days in the OLE date scale, the fraction being the
            // time of day: 1.5 is one day and twelve hours after day zero.
            const double days = stored.kind == VariantKind::Real ? stored.real : static_cast<double>(stored.integer);
            value.kind = VariantKind::Date;
            value.integer = DateTime::FromOleDate(days).SerialSeconds();
        }
        break;
    case VariantKind::Text:
        if (stored.kind == VariantKind::Integer || stored.kind == VariantKind::Real) {
            buffer = Variant::FromView(stored).ToString();
            value.kind = VariantKind::Text;
            value.text = buffer;
        }
        break;
    case VariantKind::Real:
        if (stored.kind == VariantKind::Integer) {
            value.kind = VariantKind::Real;
            value.real = static_cast<double>(stored.integer);
        }
        break;
    case VariantKind::Empty:
    case VariantKind::Null:
    case VariantKind::Integer:
        break;
    }
    return value;
}

Variant ColumnSet::Coerce(const Variant& value, VariantKind kind)
{
    if (value.IsNullOrEmpty())
        return Variant::Null();
    if (value.IsText() && (kind == VariantKind::Integer || kind == VariantKind::Real)) {
        try {
            const double real = value.ToReal();
            const long long integer = value.ToInt();
            // A whole number becomes an integer even for a Real column: "5" gives 5, while "5.5"
            // differs from any integer and stays real.
            return static_cast<double>(integer) == real ? Variant(integer) : Variant(real);
        } catch (const ComError&) {
            // Text that is no number is kept as it is instead of failing the write.
            return value;
        }
    }
    if (value.Kind() == VariantKind::Date && kind != VariantKind::Date)
        return Variant(value.ToString());
    std::string buffer;
    return Variant::FromView(Convert(value.View(), kind, buffer));
}

std::optional<size_t> ColumnSet::Find(std::string_view name) const
{
    const auto it = m_byName.find(FoldCase(name));
    if (it == m_byName.end())
        return std::nullopt;
    return it->second;
}

size_t ColumnSet::Require(std::string_view name, const char* source) const
{
    if (const auto index = Find(name))
        return *index;
    throw ComError::FromAdo(AdoError::ItemNotFound, source);
}

} // namespace ado
