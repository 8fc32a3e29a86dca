#pragma once
#include "foundation/ado/CAdoCommandTable.h"

#include <memory>
#include <string>

/// Two command tables on one connection as master and detail: the detail's rows are filtered
/// to those of the master's current row by a key column. Set both statements' parameters,
/// Execute, then GetDetailRecordset for each master row.
class CAdoRelation {
public:
    CAdoRelation(const std::string& databaseFile, const std::string& masterSql, const std::string& detailSql,
                 const std::string& masterKey, const std::string& detailKey);
    /// The master goes first; the detail, its connection closed with it, goes silently.
    virtual ~CAdoRelation();
    CAdoRelation(const CAdoRelation&) = delete;
    CAdoRelation& operator=(const CAdoRelation&) = delete;

    CAdoCommandTable& GetMaster() { return *m_master; }
    CAdoCommandTable& GetDetail() { return *m_detail; }

    /// Runs the master, and the detail only when the master ran.
    bool Execute();
    /// The detail rows of the master's current row; null after a failure (reported), and null
    /// without a box when the master key is neither Null, an integer nor a text.
    ado::RecordsetPtr GetDetailRecordset();

private:
    std::unique_ptr<CAdoCommandTable> m_master;
    std::unique_ptr<CAdoCommandTable> m_detail;
    std::string m_masterKey;
    std::string m_detailKey;
};
