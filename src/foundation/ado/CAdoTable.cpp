/*
 * Wraps one connection and one record set so that callers get failure values instead of
 * exceptions. Operations reach the record set through Rows, inside CallShowingComError or a
 * handler of their own that shows the box and supplies the fallback. The constructors create the
 * record set but do not open it, which leaves SetCursorLocation its chance.
 */
#include "foundation/ado/CAdoTable.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/settings/CApplicationSection.h"

namespace {

// An unknown start throws, which Move's wrapper turns into a box and false.
ado::BookmarkStart StartOf(long start)
{
    switch (start) {
    case adBookmarkCurrent:
        return ado::BookmarkStart::Current;
    case adBookmarkFirst:
        return ado::BookmarkStart::First;
    case adBookmarkLast:
        return ado::BookmarkStart::Last;
    default:
        throw ado::ComError::FromAdo(ado::AdoError::InvalidArgument, ado::kSourceRecordset);
    }
}

} // namespace

CAdoTable::CAdoTable(const std::string& databaseFile)
{
    try {
        // When the open throws, m_recordset is never created, and Rows raises the error for later
        // calls.
        m_connection = ado::Connection::Open(CApplicationSection::DataFile(databaseFile));
        m_ownsConnection = true;
        m_recordset = ado::Recordset::Create();
    } catch (const ado::ComError& error) {
        m_connection.reset();
        ShowComError(error);
    }
}

CAdoTable::CAdoTable(ado::ConnectionPtr connection) : m_connection(std::move(connection))
{
    m_recordset = ado::Recordset::Create();
}

CAdoTable::~CAdoTable()
{
    try {
        if (m_recordset && m_recordset->IsOpen())
            m_recordset->Close();
    } catch (...) {
    }
    // A second try block, so that a record set that fails to close does not keep the connection
    // open.
    try {
        if (m_connection && m_ownsConnection)
            m_connection->Close();
    } catch (...) {
    }
    m_recordset.reset();
    m_connection.reset();
}

ado::Recordset& CAdoTable::Rows() const
{
    if (!m_recordset)
        throw NullObjectError();
    return *m_recordset;
}

bool CAdoTable::MoveFirst()
{
    return CallShowingComError([&] { Rows().MoveFirst(); });
}

bool CAdoTable::MoveNext()
{
    return CallShowingComError([&] { Rows().MoveNext(); });
}

bool CAdoTable::Move(long count, long start)
{
    return CallShowingComError([&] { Rows().Move(count, StartOf(start)); });
}

bool CAdoTable::IsEOF()
{
    return CallShowingComError([&] { return Rows().IsEOF(); }, true);
}

ado::Variant CAdoTable::GetValue(const std::string& name)
{
    return CallShowingComError([&] { return Rows().GetField(name).Value(); }, ado::Variant());
}

std::optional<ado::Field> CAdoTable::GetField(const std::string& name)
{
    return CallShowingComError([&] { return Rows().GetField(name); }, std::optional<ado::Field>());
}

bool CAdoTable::SetCursorLocation(int location)
{
    try {
        ado::Recordset& rows = Rows();
        // The location can change only before the rows are opened.
        if (rows.IsOpen())
            return false;
        // Checked before the cast below, which would accept a number outside the enumeration.
        if (location != adUseServer && location != adUseClient)
            throw ado::ComError::FromAdo(ado::AdoError::InvalidArgument, ado::kSourceRecordset);
        rows.SetCursorLocation(ado::CursorLocation(location));
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}
