/*
 * Turns changes to a row of a query result into UPDATE, INSERT and DELETE statements on the tables
 * its columns come from. KeyOf decides which columns identify a row and remembers the answer for
 * each table; WhereRow turns that into a condition and appends its values to the ones already
 * collected. Update can write to several tables in one transaction, while Insert and Delete need
 * the one table that SingleTable finds. Placeholders are matched by position, so SQL text and
 * bound values have to grow in the same order.
 */
#include "platform/recordset/BaseTableWriter.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/TableInfo.h"
#include "platform/text/TextCompare.h"
#include "platform/recordset/Transaction.h"

namespace ado {

BaseTableWriter::BaseTableWriter(ConnectionPtr connection, const ColumnSet& columns)
    : m_connection(std::move(connection)), m_columns(columns)
{
}

const BaseTableWriter::TableKey& BaseTableWriter::KeyOf(const std::string& table)
{
    const auto found = m_keys.find(table);
    if (found != m_keys.end())
        return found->second;
    TableKey key;
    for (const std::string& name : table_info::PrimaryKey(table_info::Columns(*m_connection, table))) {
        for (size_t c = 0; c < m_columns.Size(); ++c)
            if (m_columns[c].originTable == table && EqualsNoCase(m_columns[c].originColumn, name)) {
                key.columns.push_back(c);
                key.names.push_back(name);
                // One match is enough: a key column selected twice is used once.
                break;
            }
        // True when the loop above found no column for this key part. Part of a key could match
        // several rows, so all of it is dropped: with key (a, b) and only a selected, the last
        // name is still a when b is checked.
        if (key.names.empty() || !EqualsNoCase(key.names.back(), name)) {
            key.columns.clear();
            key.names.clear();
            break;
        }
    }
    if (key.columns.empty()) {
        // Without a usable primary key, the row is identified by all the columns the result has
        // from this table.
        key.byAllColumns = true;
        for (size_t c = 0; c < m_columns.Size(); ++c)
            if (m_columns[c].originTable == table) {
                key.columns.push_back(c);
                key.names.push_back(m_columns[c].originColumn);
            }
    }
    if (key.columns.empty())
        throw ComError::FromAdo(AdoError::InsufficientKey, kSourceRecordset);
    // Stored so that later edits of the same table need not read its schema again.
    return m_keys.emplace(table, std::move(key)).first->second;
}

std::string BaseTableWriter::WhereRow(const std::string& table, const RowValues& original,
                                      std::vector<Variant>& values)
{
    const TableKey& key = KeyOf(table);
    std::string condition;
    for (size_t i = 0; i < key.columns.size(); ++i) {
        // In SQLite IS also matches NULL, where = would not, and the fallback columns may hold
        // NULL. The original values are used because an edit may change the key itself.
        condition += (i ? " AND " : "") + QuoteIdentifier(key.names[i]) + (key.byAllColumns ? " IS ?" : " = ?");
        values.push_back(Variant::FromView(original.Value(key.columns[i])));
    }
    if (!key.byAllColumns)
        return " WHERE " + condition;
    // Rows may be alike in all compared columns; the subquery picks one rowid, so a single row is
    // touched and its duplicates stay.
    return " WHERE rowid = (SELECT rowid FROM " + QuoteIdentifier(table) + " WHERE " + condition + " LIMIT 1)";
}

void BaseTableWriter::CheckFound(long changed) const
{
    if (changed == 0)
        throw ComError::FromAdo(AdoError::RowNotFound, kSourceRecordset);
}

void BaseTableWriter::Update(const RowValues& original, const EditBuffer& values)
{
    // Groups the changed columns by table, one UPDATE each. With columns 0 and 2 from t and 1 from
    // u all changed, t gets {0, 2} and u gets {1}.
    std::map<std::string, std::vector<size_t>> byTable;
    for (size_t c = 0; c < values.size(); ++c)
        if (values[c])
            byTable[m_columns[c].originTable].push_back(c);
    if (byTable.empty())
        return;
    // Spans all the tables, so a row not found in a later one throws before Commit is reached.
    Transaction transaction(*m_connection);
    for (const auto& [table, changed] : byTable) {
        std::string sql = "UPDATE " + QuoteIdentifier(table) + " SET ";
        std::vector<Variant> bound;
        for (size_t i = 0; i < changed.size(); ++i) {
            sql += (i ? ", " : "") + QuoteIdentifier(m_columns[changed[i]].originColumn) + " = ?";
            bound.push_back(*values[changed[i]]);
        }
        // Comes after the SET list, so the key values follow the new ones. Changing a and b in a
        // row with key id gives SET a = ?, b = ? WHERE id = ?, bound as a, b, id.
        sql += WhereRow(table, original, bound);
        Statement statement = m_connection->Prepare(sql);
        statement.BindAll(bound);
        // TotalChanges is a running count, so the rows changed by this statement are the
        // difference.
        const long long before = m_connection->TotalChanges();
        statement.Step();
        CheckFound(static_cast<long>(m_connection->TotalChanges() - before));
    }
    transaction.Commit();
}

std::string BaseTableWriter::SingleTable(const EditBuffer* values) const
{
    std::string table;
    for (size_t c = 0; c < m_columns.Size(); ++c) {
        // Skips computed columns, which have no origin table, and, when values are given, columns
        // that were not set. A join can therefore take an insert as long as the set columns belong
        // to one table.
        if (m_columns[c].originTable.empty() || (values && !(*values)[c]))
            continue;
        if (!table.empty() && table != m_columns[c].originTable)
            throw ComError::FromAdo(AdoError::InsufficientBaseTable, kSourceRecordset);
        table = m_columns[c].originTable;
    }
    // Nothing set points to a table, so all columns decide instead; a row with no values still
    // finds its table if they share one.
    if (table.empty() && values)
        return SingleTable(nullptr);
    if (table.empty())
        throw ComError::FromAdo(AdoError::InsufficientBaseTable, kSourceRecordset);
    return table;
}

void BaseTableWriter::PrepareNew(EditBuffer& values)
{
    std::string table;
    try {
        table = SingleTable(nullptr);
    } catch (const ComError&) {
        // A result without one single table is no error here; the new row just gets no proposed
        // rowid.
        return;
    }
    const auto rowid = table_info::RowidColumn(table_info::Columns(*m_connection, table));
    if (!rowid)
        return;
    // Fills in the next rowid in advance; Insert later sends it like any other set value.
    for (size_t c = 0; c < m_columns.Size(); ++c)
        if (m_columns[c].originTable == table && EqualsNoCase(m_columns[c].originColumn, *rowid))
            values[c] = Variant(table_info::NextRowid(*m_connection, table));
}

std::vector<Variant> BaseTableWriter::Insert(const EditBuffer& values)
{
    const std::string table = SingleTable(&values);
    std::string names, marks;
    std::vector<Variant> bound;
    for (size_t c = 0; c < values.size(); ++c) {
        // SingleTable has already refused a second table, so the table test leaves out just the
        // values set on computed columns.
        if (!values[c] || m_columns[c].originTable != table)
            continue;
        names += (bound.empty() ? "" : ", ") + QuoteIdentifier(m_columns[c].originColumn);
        marks += bound.empty() ? "?" : ", ?";
        bound.push_back(*values[c]);
    }
    const std::string target = "INSERT INTO " + QuoteIdentifier(table);
    // SQLite has no INSERT with empty column and value lists, so a row with nothing set uses
    // DEFAULT VALUES.
    m_connection->Execute(bound.empty() ? target + " DEFAULT VALUES" : target + " (" + names + ") VALUES (" + marks + ")",
                          bound);
    const long long rowid = m_connection->LastInsertRowid();

    // Columns from other tables stay null, and set values serve until the stored ones are read
    // back.
    std::vector<Variant> row(m_columns.Size(), Variant::Null());
    std::vector<size_t> read;
    std::string select;
    for (size_t c = 0; c < m_columns.Size(); ++c) {
        if (values[c])
            row[c] = *values[c];
        // Reads all result columns of the table, not just the set ones, so defaults and values
        // converted on storage appear in the returned row. SingleTable has ensured that there is
        // at least one.
        if (m_columns[c].originTable == table) {
            select += (read.empty() ? "" : ", ") + QuoteIdentifier(m_columns[c].originColumn);
            read.push_back(c);
        }
    }
    Statement statement = m_connection->Prepare("SELECT " + select + " FROM " + QuoteIdentifier(table) +
                                                " WHERE rowid = ?");
    statement.Bind(1, Variant(rowid));
    if (statement.Step()) {
        std::string buffer;
        for (size_t i = 0; i < read.size(); ++i)
            row[read[i]] = Variant::FromView(
                ColumnSet::Convert(statement.Column(static_cast<int>(i)), m_columns[read[i]].kind, buffer));
        statement.Reset();
    }
    return row;
}

void BaseTableWriter::Delete(const RowValues& original)
{
    // Looks at all columns, so a row joined from two tables cannot be deleted and throws
    // InsufficientBaseTable.
    const std::string table = SingleTable(nullptr);
    std::vector<Variant> bound;
    const std::string sql = "DELETE FROM " + QuoteIdentifier(table) + WhereRow(table, original, bound);
    // A count of zero means that no row matches the original values now, and RowNotFound is
    // thrown.
    CheckFound(m_connection->Execute(sql, bound));
}

} // namespace ado
