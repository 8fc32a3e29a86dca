/*
 * Finds rows through an index and walks those that share a key. Seek remembers the key it found,
 * and NextMatch steps forward and compares each row with it, so a walk starts with a successful
 * Seek.
 */
#include "foundation/ado/CAdoLookupTable.h"

#include "foundation/ado/ComErrorBox.h"

CAdoLookupTable::CAdoLookupTable(const std::string& databaseFile, const std::string& table,
                                 const std::string& index)
    : CAdoTable(databaseFile)
{
    Open(table, index);
}

CAdoLookupTable::CAdoLookupTable(ado::ConnectionPtr connection, const std::string& table,
                                 const std::string& index)
    : CAdoTable(std::move(connection))
{
    Open(table, index);
}

CAdoLookupTable::~CAdoLookupTable()
{
    m_soughtKey = {};
}

void CAdoLookupTable::Open(const std::string& table, const std::string& index)
{
    try {
        ado::Recordset& rows = Rows();
        rows.SetCursorLocation(ado::CursorLocation::Server);
        rows.OpenTable(table, m_connection, ado::LockType::Optimistic);
        // The index is chosen on the opened table, so this follows OpenTable.
        rows.SetIndex(index);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        m_recordset.reset();
    }
}

bool CAdoLookupTable::Seek(const ado::Variant& key, bool positionBefore)
{
    try {
        ado::Recordset& rows = Rows();
        rows.Seek(key, ado::SeekOption::FirstEQ);
        if (!rows.IsEOF()) {
            // Kept as the caller spelled it, and only on a hit; a failed Seek leaves the former
            // key.
            m_soughtKey = key;
            // NextMatch moves before it reads. With keys a, b, b, c, seeking b stops on a, and
            // NextMatch then gives both b rows and null at c.
            if (positionBefore)
                rows.MovePrevious();
        }
        return !rows.IsEOF();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

ado::FieldsPtr CAdoLookupTable::NextMatch()
{
    try {
        ado::Recordset& rows = Rows();
        if (rows.IsEOF())
            return nullptr;
        rows.MoveNext();
        if (rows.IsEOF())
            return nullptr;
        if (rows.IndexKey() != m_soughtKey)
            return nullptr;
        return rows.GetFields();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return nullptr;
    }
}
