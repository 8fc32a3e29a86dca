/*
 * Filters a detail record set to the key of the master's current row. GetDetailRecordset reads
 * that key afresh at each call, turns it into criteria text and sets it as the detail's filter.
 * The record set handed out is the detail table's own, so the next call refilters the rows an
 * earlier caller still holds.
 */
#include "foundation/ado/CAdoRelation.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/Criteria.h"

#include <optional>

namespace {

// Key 7 on column BookId gives "BookId=7"; a Null key needs "is null", since no value equals a
// database null. Other kinds give no filter.
std::optional<std::string> FilterFor(const std::string& column, const ado::Variant& key)
{
    switch (key.Kind()) {
    case ado::VariantKind::Null:
        return column + " is null";
    case ado::VariantKind::Integer:
        return column + "=" + key.ToString();
    case ado::VariantKind::Text:
        return column + "=" + ado::QuoteCriteriaText(key.Text());
    case ado::VariantKind::Empty:
    case ado::VariantKind::Real:
    case ado::VariantKind::Date:
        break;
    }
    return std::nullopt;
}

ado::Recordset& Require(const ado::RecordsetPtr& rows)
{
    if (!rows)
        throw NullObjectError();
    return *rows;
}

} // namespace

// The detail takes its connection from m_master, so m_master must stay declared before m_detail.
CAdoRelation::CAdoRelation(const std::string& databaseFile, const std::string& masterSql,
                           const std::string& detailSql, const std::string& masterKey,
                           const std::string& detailKey)
    : m_master(std::make_unique<CAdoCommandTable>(databaseFile, masterSql)),
      m_detail(std::make_unique<CAdoCommandTable>(m_master->GetConnection(), detailSql)),
      m_masterKey(masterKey), m_detailKey(detailKey)
{
}

CAdoRelation::~CAdoRelation()
{
    m_master.reset();
    m_detail.reset();
}

bool CAdoRelation::Execute()
{
    return m_master->Execute() && m_detail->Execute();
}

ado::RecordsetPtr CAdoRelation::GetDetailRecordset()
{
    try {
        const ado::Variant key = Require(m_master->GetRecordset()).GetField(m_masterKey).Value();
        const std::optional<std::string> filter = FilterFor(m_detailKey, key);
        if (!filter)
            return nullptr;
        ado::Recordset& detail = Require(m_detail->GetRecordset());
        detail.SetFilter(*filter);
        return m_detail->GetRecordset();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return nullptr;
    }
}
