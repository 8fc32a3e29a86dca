#pragma once
#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Cursor.h"

#include <map>
#include <string>
#include <vector>

namespace ado {

/// Writes the rows of a static record set back to the base tables its columns come from, so that
/// an edit through a view (a book's join of Kestrone and its word table) lands in each table.
/// A row is found in its table by the table's primary key when the set has all of its columns,
/// else by the values of all the set's columns from that table. Throws ComError: SQLite's error,
/// "Row cannot be located for updating. ..." when the row is gone, "Insufficient ... information
/// for updating or refreshing." when the set's columns do not allow the write.
class BaseTableWriter {
public:
    BaseTableWriter(ConnectionPtr connection, const ColumnSet& columns);

    bool IsUpdatable(size_t column) const { return !m_columns[column].originTable.empty(); }
    /// Fills in the counter of a new row of a table with an INTEGER PRIMARY KEY.
    void PrepareNew(EditBuffer& values);
    void Update(const RowValues& original, const EditBuffer& values);
    /// Inserts the row into its one base table and gives the row as the table now holds it
    /// (defaults filled in) in the set's columns.
    std::vector<Variant> Insert(const EditBuffer& values);
    void Delete(const RowValues& original);

private:
    struct TableKey {
        std::vector<size_t> columns;  ///< set columns that locate the row
        std::vector<std::string> names; ///< their names in the table
        bool byAllColumns = false;
    };
    const TableKey& KeyOf(const std::string& table);
    std::string WhereRow(const std::string& table, const RowValues& original, std::vector<Variant>& values);
    std::string SingleTable(const EditBuffer* values) const;
    void CheckFound(long changed) const;

    ConnectionPtr m_connection;
    ColumnSet m_columns;
    std::map<std::string, TableKey> m_keys;
};

} // namespace ado
