/*
 * Answers questions about a table's columns, key and rowid from SQLite's own schema tables.
 * PrimaryKey and RowidColumn work only on the list that Columns returns and do not touch the
 * database, while NextRowid asks SchemaName whether the sequence table exists before it queries
 * it.
 */
#include "platform/recordset/TableInfo.h"

#include "platform/recordset/Connection.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/text/TextCompare.h"

#include <algorithm>

namespace ado::table_info {

std::vector<TableColumn> Columns(Connection& connection, const std::string& table)
{
    Statement statement = connection.Prepare("SELECT name, type, pk FROM pragma_table_info(?)");
    statement.Bind(1, Variant(table));
    std::vector<TableColumn> columns;
    while (statement.Step()) {
        TableColumn column;
        column.name = std::string(statement.Column(0).text);
        column.type = std::string(statement.Column(1).text);
        column.primaryKeyPosition = static_cast<int>(statement.Column(2).integer);
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<std::string> PrimaryKey(const std::vector<TableColumn>& columns)
{
    std::vector<TableColumn> key;
    for (const auto& column : columns)
        if (column.primaryKeyPosition > 0)
            key.push_back(column);
    // Key order can differ from table order: for columns a, b with PRIMARY KEY (b, a) the result
    // is b, a.
    std::sort(key.begin(), key.end(), [](const TableColumn& a, const TableColumn& b) {
        return a.primaryKeyPosition < b.primaryKeyPosition;
    });
    std::vector<std::string> names;
    for (const auto& column : key)
        names.push_back(column.name);
    return names;
}

std::optional<std::string> RowidColumn(const std::vector<TableColumn>& columns)
{
    std::optional<std::string> found;
    for (const auto& column : columns) {
        if (column.primaryKeyPosition == 0)
            continue;
        // SQLite makes a column the rowid only if it is the whole primary key and its type is
        // exactly INTEGER; INT does not count. A second key column therefore rules out the first
        // one found.
        if (found || !EqualsNoCase(column.type, "INTEGER"))
            return std::nullopt;
        found = column.name;
    }
    return found;
}

long long NextRowid(Connection& connection, const std::string& table)
{
    long long next = 1;
    Statement largest = connection.Prepare("SELECT max(rowid) FROM " + QuoteIdentifier(table));
    // On an empty table max() still returns one row, holding NULL. The check of the kind then
    // leaves the result at 1.
    if (largest.Step() && largest.Column(0).kind == VariantKind::Integer)
        next = largest.Column(0).integer + 1;
    largest.Reset();
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, and preparing a query on
    // a missing table would fail.
    if (SchemaName(connection, "sqlite_sequence", "table")) {
        Statement sequence = connection.Prepare("SELECT seq FROM sqlite_sequence WHERE name = ?");
        sequence.Bind(1, Variant(table));
        // The sequence remembers rowids whose rows are gone: with 7 as the largest rowid and a
        // sequence of 12, the result is 13. The number is only computed here, not reserved.
        if (sequence.Step() && sequence.Column(0).kind == VariantKind::Integer)
            next = std::max<long long>(next, sequence.Column(0).integer + 1);
        sequence.Reset();
    }
    return next;
}

std::optional<std::string> SchemaName(Connection& connection, const std::string& name, const std::string& type)
{
    Statement statement = connection.Prepare(
        "SELECT name FROM sqlite_master WHERE name = ? COLLATE NOCASE AND (? = '' OR type = ?)");
    statement.Bind(1, Variant(name));
    statement.Bind(2, Variant(type));
    statement.Bind(3, Variant(type));
    if (!statement.Step())
        return std::nullopt;
    std::string found(statement.Column(0).text);
    statement.Reset();
    return found;
}

} // namespace ado::table_info
