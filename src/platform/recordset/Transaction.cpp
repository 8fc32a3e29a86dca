#include "platform/recordset/Transaction.h"

#include "platform/recordset/Connection.h"

namespace ado {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.Execute("SAVEPOINT lw_transaction");
}

Transaction::~Transaction()
{
    if (m_done || !m_connection.IsOpen())
        return;
    try {
        m_connection.Execute("ROLLBACK TO lw_transaction");
        m_connection.Execute("RELEASE lw_transaction");
    } catch (...) {
        // Nothing can be reported from here; SQLite has already ended the transaction.
    }
}

void Transaction::Commit()
{
    m_connection.Execute("RELEASE lw_transaction");
    m_done = true;
}

} // namespace ado
