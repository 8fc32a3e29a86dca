/*
 * Runs SQL text into a record set that is reused from one call to the next.
 */
#include "foundation/ado/CAdoQuery.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/ComErrorBox.h"

namespace {

ado::LockType LockOf(int lockType)
{
    switch (lockType) {
    case adLockReadOnly:
        return ado::LockType::ReadOnly;
    case adLockOptimistic:
        return ado::LockType::Optimistic;
    default:
        // Thrown inside Open's try block, so an unsupported lock type is reported like a failed
        // query. The former result is already closed by then.
        throw ado::ComError::FromAdo(ado::AdoError::InvalidArgument, ado::kSourceRecordset);
    }
}

} // namespace

bool CAdoQuery::Open(const std::string& sql, int /*cursorType*/, int lockType, std::vector<ado::Variant> values)
{
    try {
        ado::Recordset& rows = Rows();
        if (rows.IsOpen())
            rows.Close();
        rows.Open(sql, m_connection, LockOf(lockType), ado::SqlOrigin::Program, std::move(values));
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}
