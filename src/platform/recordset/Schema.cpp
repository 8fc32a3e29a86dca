/*
 * Turns each create or drop call into one SQL statement and runs it at once through the
 * connection. Names that go into the SQL pass CheckName, which refuses just the empty one, and
 * then QuoteIdentifier. A column type is written into the SQL as it stands, so CheckType limits
 * its characters instead. These checks come before Execute, so a refused argument leaves the
 * database as it was.
 */
#include "platform/recordset/Schema.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/TableInfo.h"

namespace ado {
namespace {

void CheckName(const std::string& name)
{
    if (name.empty())
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceConnection);
}

// Letters and blanks are accepted up to the first '(', then digits, commas and ')'.
// "DECIMAL(10,2)" passes; "DECIMAL(10, 2)" is refused for the blank inside the size and "INT8" for
// a digit outside one.
void CheckType(const std::string& type)
{
    bool size = false;
    for (const char c : type) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
        const bool digit = c >= '0' && c <= '9';
        if (c == '(' && !size)
            size = true;
        else if (!(letter && !size) && !(digit && size) && !(c == ')' && size) && !(c == ',' && size))
            throw ComError::FromAdo(AdoError::InvalidArgument, kSourceConnection);
    }
    // The loop judges single characters, so a size left open, as in "VARCHAR(30", shows only here.
    if (type.empty() || (size && type.back() != ')'))
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceConnection);
}

} // namespace

Schema::Schema(ConnectionPtr connection) : m_connection(std::move(connection))
{
    // Tested once here, because the methods use m_connection without a null check.
    if (!m_connection || !m_connection->IsOpen())
        throw ComError::FromAdo(AdoError::ObjectClosed, kSourceConnection);
}

void Schema::CreateTable(const std::string& name, const std::vector<ColumnDefinition>& columns)
{
    CheckName(name);
    if (columns.empty())
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceConnection);
    std::string sql = "CREATE TABLE " + QuoteIdentifier(name) + " (";
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnDefinition& column = columns[i];
        CheckName(column.name);
        CheckType(column.type);
        sql += (i ? ", " : "") + QuoteIdentifier(column.name) + " " + column.type;
        if (column.noCase)
            sql += " COLLATE NOCASE";
        if (column.notNull)
            sql += " NOT NULL";
        // Written as a constraint of the column itself, so SQLite refuses a table where two
        // columns have the flag; a key over several columns cannot be made this way.
        if (column.primaryKey)
            sql += " PRIMARY KEY";
    }
    m_connection->Execute(sql + ")");
}

void Schema::DropTable(const std::string& name)
{
    CheckName(name);
    m_connection->Execute("DROP TABLE " + QuoteIdentifier(name));
}

void Schema::CreateIndex(const std::string& name, const std::string& table, const std::vector<std::string>& columns,
                         bool unique)
{
    CheckName(name);
    CheckName(table);
    if (columns.empty())
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceConnection);
    std::string list;
    for (const std::string& column : columns) {
        CheckName(column);
        list += (list.empty() ? "" : ", ") + QuoteIdentifier(column);
    }
    m_connection->Execute(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + QuoteIdentifier(name) +
                          " ON " + QuoteIdentifier(table) + " (" + list + ")");
}

void Schema::DropIndex(const std::string& name)
{
    CheckName(name);
    m_connection->Execute("DROP INDEX " + QuoteIdentifier(name));
}

// SQLite parses the SELECT now but looks up its tables and columns only when the view is used, so
// a misspelt column does not fail here.
void Schema::CreateView(const std::string& name, std::string_view select)
{
    CheckName(name);
    m_connection->Execute("CREATE VIEW " + QuoteIdentifier(name) + " AS " + std::string(select));
}

void Schema::DropView(const std::string& name)
{
    CheckName(name);
    m_connection->Execute("DROP VIEW " + QuoteIdentifier(name));
}

std::optional<std::string> Schema::Find(const std::string& name, const std::string& type) const
{
    return table_info::SchemaName(*m_connection, name, type);
}

} // namespace ado
