/*
 * Runs one SQL statement with named parameters that are bound by position. The constructor
 * prepares the statement once to learn its number of placeholders and whether it gives rows;
 * Execute then goes through the connection again with the current values, so parameters can be
 * changed between runs.
 */
#include "platform/recordset/Command.h"

#include "platform/recordset/ComError.h"
#include "platform/text/TextCompare.h"

namespace ado {

Command::Command(ConnectionPtr connection, std::string sql, SqlOrigin origin)
    : m_connection(std::move(connection)), m_sql(std::move(sql)), m_origin(origin)
{
    if (!m_connection || !m_connection->IsOpen())
        throw ComError::FromAdo(AdoError::ObjectClosed, kSourceConnection);
    const Statement statement = m_connection->Prepare(m_sql, m_origin);
    m_placeholders = statement.ParameterCount();
    // Decided by result columns, not by the verb, so a statement other than SELECT that gives
    // columns also opens a record set.
    m_returnsRows = statement.ColumnCount() > 0;
}

void Command::AppendParameter(std::string name, Variant value)
{
    m_parameters.push_back({std::move(name), std::move(value)});
}

// With two parameters of the same name the first one is found, although both are still bound by
// position.
size_t Command::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (EqualsNoCase(m_parameters[i].name, name))
            return i;
    throw ComError::FromAdo(AdoError::ItemNotFound, kSourceCommand);
}

void Command::SetParameter(std::string_view name, const Variant& value)
{
    m_parameters[IndexOf(name)].value = value;
}

const Variant& Command::GetParameter(std::string_view name) const
{
    return m_parameters[IndexOf(name)].value;
}

std::vector<Variant> Command::Values() const
{
    // Surplus parameters are allowed and left out: with two placeholders and three parameters, the
    // first two are bound.
    if (static_cast<int>(m_parameters.size()) < m_placeholders)
        throw ComError::FromAdo(AdoError::MissingParameters, kSourceCommand);
    std::vector<Variant> values;
    for (int i = 0; i < m_placeholders; ++i)
        values.push_back(m_parameters[static_cast<size_t>(i)].value);
    return values;
}

RecordsetPtr Command::Execute(long* recordsAffected, LockType lock)
{
    RecordsetPtr recordset = Recordset::Create();
    if (m_returnsRows) {
        recordset->Open(m_sql, m_connection, lock, m_origin, Values());
        // A query changes no counted rows, so -1 marks the count as unknown.
        if (recordsAffected)
            *recordsAffected = -1;
        return recordset;
    }
    const long changed = m_connection->Execute(m_sql, Values(), m_origin);
    if (recordsAffected)
        *recordsAffected = changed;
    return recordset;
}

} // namespace ado
