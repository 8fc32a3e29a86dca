/*
 * Makes Field objects that each share ownership of the record set, so they stay usable after this
 * object is gone. Lookup by name goes through Find(), whose empty result Item() turns into
 * ItemNotFound.
 */
#include "platform/recordset/Fields.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Recordset.h"

namespace ado {

size_t Fields::Count() const
{
    return m_recordset->FieldCount();
}

Field Fields::Item(size_t index) const
{
    if (index >= Count())
        throw ComError::FromAdo(AdoError::ItemNotFound, kSourceField);
    return Field(m_recordset, index);
}

Field Fields::Item(std::string_view name) const
{
    if (const auto field = Find(name))
        return *field;
    throw ComError::FromAdo(AdoError::ItemNotFound, kSourceField);
}

std::optional<Field> Fields::Find(std::string_view name) const
{
    if (const auto index = m_recordset->FindField(name))
        return Field(m_recordset, *index);
    return std::nullopt;
}

} // namespace ado
