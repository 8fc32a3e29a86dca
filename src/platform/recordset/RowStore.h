#pragma once
#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/SortSpec.h"
#include "platform/recordset/Variant.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ado {

class Statement;

/// The rows of a static record set, shared by the set and its clones: one flat array of 16-byte
/// cells, texts in one arena. Rows are never removed, only marked deleted, so that a row's index
/// (its bookmark) stays valid. Keeps the computed sort orders until a row is added or a sorted
/// column changes. Not thread-safe.
class RowStore {
public:
    explicit RowStore(ColumnSet columns);

    /// Appends every row the statement gives (converted to the columns' kinds).
    void Load(Statement& statement);

    const ColumnSet& Columns() const { return m_columns; }
    size_t RowCount() const { return m_deleted.size(); }
    ValueView Value(size_t row, size_t column) const;
    void SetValue(size_t row, size_t column, const Variant& value);
    size_t AppendRow(const std::vector<Variant>& values);
    bool IsDeleted(size_t row) const { return m_deleted[row] != 0; }
    void MarkDeleted(size_t row);

    /// Changes whenever a row is added or deleted.
    std::uint64_t StructureVersion() const { return m_structureVersion; }
    /// Changes whenever a value of the column changes.
    std::uint64_t ColumnVersion(size_t column) const { return m_columnVersions[column]; }
    /// Every row index (deleted ones included) in the order: stable, ties in fetch order.
    const std::vector<std::uint32_t>& Order(const SortSpec& spec);

private:
    struct Cell {
        std::int64_t payload = 0; ///< integer, date seconds, real bits, or text offset
        std::uint32_t length = 0;
        VariantKind kind = VariantKind::Null;
    };
    struct CachedOrder {
        std::uint64_t structureVersion = 0;
        std::vector<std::uint64_t> columnVersions;
        std::vector<std::uint32_t> rows;
    };

    Cell MakeCell(const ValueView& value);
    bool IsCurrent(const CachedOrder& order, const SortSpec& spec) const;

    ColumnSet m_columns;
    std::vector<Cell> m_cells;
    std::vector<std::uint8_t> m_deleted;
    std::string m_text;
    std::uint64_t m_structureVersion = 0;
    std::vector<std::uint64_t> m_columnVersions;
    std::unordered_map<std::string, CachedOrder> m_orders;
};

} // namespace ado
