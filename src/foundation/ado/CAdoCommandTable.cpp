/*
 * Runs one prepared statement again and again with changed parameter values. The calls go in
 * order: create the command, add its parameters, set their values, then Execute, which puts the
 * result into the inherited m_recordset. ADO errors end in a message box here and do not reach the
 * caller.
 */
#include "foundation/ado/CAdoCommandTable.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/Command.h"

CAdoCommandTable::CAdoCommandTable(const std::string& databaseFile, const std::string& sql)
    : CAdoTable(databaseFile)
{
    CreateCommand(sql);
}

CAdoCommandTable::CAdoCommandTable(ado::ConnectionPtr connection, const std::string& sql)
    : CAdoTable(std::move(connection))
{
    CreateCommand(sql);
}

CAdoCommandTable::~CAdoCommandTable()
{
    m_command.reset();
}

void CAdoCommandTable::CreateCommand(const std::string& sql)
{
    // Dropped first, so that a failure below leaves no command: AddParameter and SetParameter then
    // do nothing, and Execute reports the missing object.
    m_command.reset();
    try {
        if (!m_connection)
            throw NullObjectError();
        m_command = std::make_unique<ado::Command>(m_connection, sql);
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
}

bool CAdoCommandTable::AddParameter(const std::string& name, int /*type*/, int /*direction*/, int /*size*/)
{
    if (!m_command || name.empty())
        return false;
    return CallShowingComError([&] { m_command->AppendParameter(name); });
}

void CAdoCommandTable::SetParameter(const std::string& name, const ado::Variant& value)
{
    if (!m_command || name.empty())
        return;
    try {
        m_command->SetParameter(name, value);
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
}

bool CAdoCommandTable::Execute()
{
    try {
        if (!m_command)
            throw NullObjectError();
        // The new result must see an edit still pending in the former one.
        if (m_recordset && m_recordset->IsOpen() && m_recordset->GetEditMode() == ado::EditMode::InProgress)
            m_recordset->Update();
        // Assigned only when the statement succeeds; if Update or Execute throws, the former
        // record set stays in place.
        m_recordset = m_command->Execute();
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}
