/*
 * Keeps rows in memory as one flat array of small cells and sorts row numbers over them. The cell
 * of a row and column stands at row * columns + column, so with 4 columns row 2, column 1 is cell
 * 9. Text lives in one shared string that cells refer to by offset and length. Load, AppendRow,
 * SetValue and MarkDeleted raise version counters, and Order compares these with the ones saved
 * beside a cached order to decide whether to sort again.
 */
#include "platform/recordset/RowStore.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Statement.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace ado {

RowStore::RowStore(ColumnSet columns)
    : m_columns(std::move(columns)), m_columnVersions(m_columns.Size(), 0)
{
}

// Text is appended to m_text and the cell keeps its offset, not a pointer, because the string may
// move as it grows: with 5 bytes stored, "abc" gives payload 5 and length 3. The total is held to
// UINT32_MAX, which also keeps length within 32 bits. Empty is stored as Null.
RowStore::Cell RowStore::MakeCell(const ValueView& value)
{
    Cell cell;
    cell.kind = value.kind;
    switch (value.kind) {
    case VariantKind::Integer:
    case VariantKind::Date:
        cell.payload = value.integer;
        break;
    case VariantKind::Real:
        std::memcpy(&cell.payload, &value.real, sizeof value.real);
        break;
    case VariantKind::Text:
        if (m_text.size() + value.text.size() > UINT32_MAX)
            throw ComError(0x8007000EL, kSourceRecordset, "Out of memory.");
        cell.payload = static_cast<std::int64_t>(m_text.size());
        cell.length = static_cast<std::uint32_t>(value.text.size());
        m_text.append(value.text);
        break;
    case VariantKind::Empty:
        cell.kind = VariantKind::Null;
        break;
    case VariantKind::Null:
        break;
    }
    return cell;
}

void RowStore::Load(Statement& statement)
{
    const size_t columns = m_columns.Size();
    std::string buffer;
    while (statement.Step()) {
        for (size_t c = 0; c < columns; ++c) {
            const ValueView stored = statement.Column(static_cast<int>(c));
            m_cells.push_back(MakeCell(ColumnSet::Convert(stored, m_columns[c].kind, buffer)));
        }
        m_deleted.push_back(0);
    }
    ++m_structureVersion;
}

// A text view points into m_text and is good only until more text is stored.
ValueView RowStore::Value(size_t row, size_t column) const
{
    const Cell& cell = m_cells[row * m_columns.Size() + column];
    ValueView view;
    view.kind = cell.kind;
    switch (cell.kind) {
    case VariantKind::Integer:
    case VariantKind::Date:
        view.integer = cell.payload;
        break;
    case VariantKind::Real:
        std::memcpy(&view.real, &cell.payload, sizeof view.real);
        break;
    case VariantKind::Text:
        view.text = std::string_view(m_text.data() + cell.payload, cell.length);
        break;
    case VariantKind::Empty:
    case VariantKind::Null:
        break;
    }
    return view;
}

void RowStore::SetValue(size_t row, size_t column, const Variant& value)
{
    m_cells[row * m_columns.Size() + column] = MakeCell(value.View());
    // Only this column's version moves, so cached orders that do not sort by it stay valid.
    ++m_columnVersions[column];
}

size_t RowStore::AppendRow(const std::vector<Variant>& values)
{
    for (size_t c = 0; c < m_columns.Size(); ++c)
        m_cells.push_back(MakeCell(c < values.size() ? values[c].View() : ValueView{}));
    m_deleted.push_back(0);
    ++m_structureVersion;
    return m_deleted.size() - 1;
}

void RowStore::MarkDeleted(size_t row)
{
    // The row keeps its cells and its number, so the numbers of later rows do not shift.
    m_deleted[row] = 1;
    ++m_structureVersion;
}

bool RowStore::IsCurrent(const CachedOrder& order, const SortSpec& spec) const
{
    if (order.structureVersion != m_structureVersion)
        return false;
    for (size_t i = 0; i < spec.Keys().size(); ++i)
        if (order.columnVersions[i] != m_columnVersions[spec.Keys()[i].column])
            return false;
    return true;
}

const std::vector<std::uint32_t>& RowStore::Order(const SortSpec& spec)
{
    CachedOrder& order = m_orders[spec.CacheKey()];
    // An entry just created by the lookup has no rows, and is caught here before IsCurrent could
    // read its columnVersions, which are still empty.
    if (!order.rows.empty() && IsCurrent(order, spec))
        return order.rows;
    order.rows.resize(RowCount());
    std::iota(order.rows.begin(), order.rows.end(), 0u);
    const auto& keys = spec.Keys();
    // The keys' values once, texts case-folded once, so that each comparison only compares.
    std::vector<std::vector<ValueView>> values(keys.size());
    std::vector<std::string> folded(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        // Summing the sizes first lets folded[k] reserve all it will hold. The views stored in
        // values[k] point into that string, so a reallocation halfway would leave the earlier ones
        // dangling. "Bob" and "AL" become "bobal", viewed at offset 0 with length 3 and at offset
        // 3 with length 2.
        size_t textSize = 0;
        for (size_t row = 0; row < RowCount(); ++row)
            textSize += Value(row, keys[k].column).text.size();
        folded[k].reserve(textSize);
        values[k].reserve(RowCount());
        for (size_t row = 0; row < RowCount(); ++row) {
            ValueView value = Value(row, keys[k].column);
            if (value.kind == VariantKind::Text) {
                const size_t at = folded[k].size();
                folded[k] += value.text;
                for (size_t i = at; i < folded[k].size(); ++i)
                    if (folded[k][i] >= 'A' && folded[k][i] <= 'Z')
                        folded[k][i] = static_cast<char>(folded[k][i] - 'A' + 'a');
                value.text = std::string_view(folded[k]).substr(at, value.text.size());
            }
            values[k].push_back(value);
        }
    }
    const auto compare = [](const ValueView& a, const ValueView& b) {
        if (a.kind == VariantKind::Text && b.kind == VariantKind::Text)
            return a.text.compare(b.text);
        return CompareValues(a, b);
    };
    // Ties keep ascending row numbers, in descending sorts too, since only a nonzero result is
    // turned round. Key values 5, 7, 5 in rows 0 to 2 give the order 1, 0, 2 when descending.
    std::stable_sort(order.rows.begin(), order.rows.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compare(values[k][a], values[k][b]);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    order.structureVersion = m_structureVersion;
    order.columnVersions.clear();
    for (const SortKey& key : keys)
        order.columnVersions.push_back(m_columnVersions[key.column]);
    return order.rows;
}

} // namespace ado
