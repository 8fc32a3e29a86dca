#pragma once
#include "platform/recordset/Variant.h"

#include <memory>
#include <string>

namespace ado {

class Recordset;

/// One column of a record set's current row (a live view: Value() reads the row the set is on
/// now, SetValue() edits it). Throws ComError when the set has no current row.
class Field {
public:
    Field(std::shared_ptr<Recordset> recordset, size_t column) : m_recordset(std::move(recordset)), m_column(column) {}

    std::string Name() const;
    Variant Value() const;
    void SetValue(const Variant& value);
    size_t Index() const { return m_column; }

private:
    std::shared_ptr<Recordset> m_recordset;
    size_t m_column;
};

} // namespace ado
