#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ado {

class Connection;

/// What the schema says about a base table, read with bound names (never pasted into SQL).
struct TableColumn {
    std::string name;
    std::string type;
    int primaryKeyPosition = 0; ///< 1-based position in the primary key, 0 when not part of it
};

namespace table_info {

/// The columns of the table, in table order; empty when there is no such table.
std::vector<TableColumn> Columns(Connection& connection, const std::string& table);
/// The primary key's columns, in key order.
std::vector<std::string> PrimaryKey(const std::vector<TableColumn>& columns);
/// The INTEGER PRIMARY KEY column, which is the table's rowid, if it has one.
std::optional<std::string> RowidColumn(const std::vector<TableColumn>& columns);
/// The value a new row's counter gets: one more than the largest rowid ever used.
long long NextRowid(Connection& connection, const std::string& table);
/// The name of the table, view or index as the schema spells it, found without regard to case;
/// `type` is "table", "view", "index" or empty for any of them.
std::optional<std::string> SchemaName(Connection& connection, const std::string& name,
                                      const std::string& type = {});

} // namespace table_info
} // namespace ado
