/*
 * Default bodies for the operations a cursor kind may leave out: each throws NotCapable without
 * reading its arguments, so a kind that offers one has to override it.
 */
#include "platform/recordset/Cursor.h"

#include "platform/recordset/ComError.h"

namespace ado {

void Cursor::SetSort(const SortSpec&)
{
    throw ComError::FromAdo(AdoError::NotCapable, kSourceRecordset);
}

void Cursor::SetIndex(const std::string&)
{
    throw ComError::FromAdo(AdoError::NotCapable, kSourceRecordset);
}

void Cursor::Seek(const Variant&, SeekOption)
{
    throw ComError::FromAdo(AdoError::NotCapable, kSourceRecordset);
}

std::unique_ptr<Cursor> Cursor::Clone() const
{
    throw ComError::FromAdo(AdoError::NotCapable, kSourceRecordset);
}

} // namespace ado
