#pragma once
#include "platform/recordset/Connection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

/// A column of a table to create. The type is one of SQLite's plain type names (letters, digits,
/// blanks and a size in parentheses such as "VARCHAR(30)"); anything else is refused.
struct ColumnDefinition {
    std::string name;
    std::string type;
    bool notNull = false;
    bool primaryKey = false;
    bool noCase = false; ///< COLLATE NOCASE: compared, sorted and indexed without case
};

/// Creates and drops the tables, indexes and views of a database. Every name is double-quoted,
/// so any name (blanks, quotes, reserved words such as "Table") is taken as a name. A view's
/// SELECT is the program's own SQL. Throws ComError: SQLite's error for a name that exists or is
/// missing, "Arguments are of the wrong type, ..." for an empty name or a malformed type.
class Schema {
public:
    explicit Schema(ConnectionPtr connection);

    void CreateTable(const std::string& name, const std::vector<ColumnDefinition>& columns);
    void DropTable(const std::string& name);
    void CreateIndex(const std::string& name, const std::string& table, const std::vector<std::string>& columns,
                     bool unique = false);
    void DropIndex(const std::string& name);
    void CreateView(const std::string& name, std::string_view select);
    void DropView(const std::string& name);
    /// The object's name as the schema spells it, looked up without regard to case with the
    /// name as a bound value; type "table", "view", "index" or empty for any.
    std::optional<std::string> Find(const std::string& name, const std::string& type = {}) const;

private:
    ConnectionPtr m_connection;
};

} // namespace ado
