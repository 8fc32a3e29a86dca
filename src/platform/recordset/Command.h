#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace ado {

/// One prepared SQL statement whose parameters are declared by name and bound to its "?" in the
/// order they were appended (Jet's parameters are positional). The constructor prepares the
/// statement, so bad SQL or a second statement throws there. Parameter names ignore case; an
/// unknown name throws "Item cannot be found in the collection ...". Every call throws ComError.
class Command {
public:
    Command(ConnectionPtr connection, std::string sql, SqlOrigin origin = SqlOrigin::Program);

    const std::string& Text() const { return m_sql; }
    void AppendParameter(std::string name, Variant value = {});
    void SetParameter(std::string_view name, const Variant& value);
    const Variant& GetParameter(std::string_view name) const;
    size_t ParameterCount() const { return m_parameters.size(); }

    /// Runs the statement. A query gives its rows as an open static record set; any other
    /// statement a closed one, with the rows it changed (counted as Connection::Execute does) in
    /// recordsAffected. Fewer parameters than "?" throws "No value given for one or more required
    /// parameters.".
    RecordsetPtr Execute(long* recordsAffected = nullptr, LockType lock = LockType::Optimistic);

private:
    struct Parameter {
        std::string name;
        Variant value;
    };
    size_t IndexOf(std::string_view name) const;
    std::vector<Variant> Values() const;

    ConnectionPtr m_connection;
    std::string m_sql;
    SqlOrigin m_origin;
    int m_placeholders = 0;
    bool m_returnsRows = false;
    std::vector<Parameter> m_parameters;
};

} // namespace ado
