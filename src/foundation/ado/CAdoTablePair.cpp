/*
 * Walks the detail rows that share an index key with a master row. Seek places both tables, and
 * NextDetailFields then steps the detail forward until its key differs from the master's. The
 * master has to stay on its row during the walk, because its key is compared anew at each step.
 */
#include "foundation/ado/CAdoTablePair.h"

#include "foundation/ado/ComErrorBox.h"

namespace {

ado::Recordset& Require(const ado::RecordsetPtr& rows)
{
    if (!rows)
        throw NullObjectError();
    return *rows;
}

} // namespace

CAdoTablePair::CAdoTablePair(const std::string& databaseFile, const std::string& masterTable,
                             const std::string& detailTable, const std::string& masterIndex,
                             const std::string& detailIndex)
    : m_master(std::make_unique<CAdoLookupTable>(databaseFile, masterTable, masterIndex)),
      m_detail(std::make_unique<CAdoLookupTable>(m_master->GetConnection(), detailTable, detailIndex))
{
}

CAdoTablePair::~CAdoTablePair()
{
    m_master.reset();
    m_detail.reset();
}

bool CAdoTablePair::Seek(const ado::Variant& key)
{
    if (!m_master->Seek(key, true))
        return false;
    // Steps onto the first match; the detail is left unstepped because NextDetailFields moves
    // before it reads.
    m_master->NextMatch();
    // The result is ignored: a master row without details is still a hit.
    m_detail->Seek(key, true);
    return true;
}

ado::FieldsPtr CAdoTablePair::GetMasterFields()
{
    try {
        ado::Recordset& master = Require(m_master->GetRecordset());
        return master.IsEOF() ? nullptr : master.GetFields();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return nullptr;
    }
}

ado::FieldsPtr CAdoTablePair::NextDetailFields()
{
    try {
        ado::Recordset& master = Require(m_master->GetRecordset());
        if (master.IsEOF())
            return nullptr;
        ado::Recordset& detail = Require(m_detail->GetRecordset());
        if (detail.IsEOF())
            return nullptr;
        detail.MoveNext();
        if (detail.IsEOF())
            return nullptr;
        // Rows come in index order, so the first other key ends the group.
        if (detail.IndexKey() != master.IndexKey())
            return nullptr;
        return detail.GetFields();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return nullptr;
    }
}
