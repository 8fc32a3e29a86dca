#pragma once
#include "foundation/ado/CAdoTable.h"

#include <memory>
#include <string>

namespace ado {
class Command;
}

/// One prepared SQL statement with named parameters, bound to its "?" in the order they were
/// added. Each Execute replaces the record set with the statement's fresh result.
class CAdoCommandTable : public CAdoTable {
public:
    CAdoCommandTable(const std::string& databaseFile, const std::string& sql);
    CAdoCommandTable(ado::ConnectionPtr connection, const std::string& sql);
    ~CAdoCommandTable() override;

    /// Prepares the statement; a failure (bad SQL, a second statement, no connection) is
    /// reported and leaves no command.
    void CreateCommand(const std::string& sql);
    /// Declares a parameter (type, direction and size as ADO's numbers, e.g. adBSTR,
    /// adParamInput, 256). False without a box when there is no command or the name is empty.
    bool AddParameter(const std::string& name, int type, int direction, int size);
    /// Nothing without a command or with an empty name; an undeclared name is reported.
    void SetParameter(const std::string& name, const ado::Variant& value);
    bool Execute();

private:
    std::unique_ptr<ado::Command> m_command;
};
