/*
 * Forwards each call to the shared record set with the stored column index; nothing is cached
 * here.
 */
#include "platform/recordset/Field.h"

#include "platform/recordset/Recordset.h"

namespace ado {

std::string Field::Name() const
{
    return m_recordset->FieldName(m_column);
}

Variant Field::Value() const
{
    return m_recordset->GetValue(m_column);
}

void Field::SetValue(const Variant& value)
{
    m_recordset->SetValue(m_column, value);
}

} // namespace ado
