#pragma once
#include "platform/recordset/Field.h"

#include <memory>
#include <optional>
#include <string_view>

namespace ado {

class Recordset;

/// The columns of a record set's current row: a live view that keeps the set alive, so a holder
/// always reads and writes the row the set is on now. Lookups ignore case; an unknown name or
/// index throws "Item cannot be found in the collection ...".
class Fields {
public:
    explicit Fields(std::shared_ptr<Recordset> recordset) : m_recordset(std::move(recordset)) {}

    size_t Count() const;
    Field Item(size_t index) const;
    Field Item(std::string_view name) const;
    std::optional<Field> Find(std::string_view name) const;
    const std::shared_ptr<Recordset>& GetRecordset() const { return m_recordset; }

private:
    std::shared_ptr<Recordset> m_recordset;
};

} // namespace ado
