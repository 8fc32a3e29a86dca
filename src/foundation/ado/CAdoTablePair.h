#pragma once
#include "foundation/ado/CAdoLookupTable.h"

#include <memory>
#include <string>

/// Two lookup tables on one connection as master and detail, both sought by the same key:
/// Seek, then GetMasterFields and NextDetailFields until null.
class CAdoTablePair {
public:
    CAdoTablePair(const std::string& databaseFile, const std::string& masterTable, const std::string& detailTable,
                  const std::string& masterIndex, const std::string& detailIndex);
    /// The master goes first; the detail, its connection closed with it, goes silently.
    virtual ~CAdoTablePair();
    CAdoTablePair(const CAdoTablePair&) = delete;
    CAdoTablePair& operator=(const CAdoTablePair&) = delete;

    CAdoLookupTable& GetMaster() { return *m_master; }
    CAdoLookupTable& GetDetail() { return *m_detail; }

    /// True when the master has the key: it then stands on its first matching row, and the
    /// detail before its first (at EOF when the detail lacks the key).
    bool Seek(const ado::Variant& key);
    /// Null at the master's end.
    ado::FieldsPtr GetMasterFields();
    /// The next detail row whose key equals the master row's exactly; null when there is none
    /// (also when the detail is already at its end).
    ado::FieldsPtr NextDetailFields();

private:
    std::unique_ptr<CAdoLookupTable> m_master;
    std::unique_ptr<CAdoLookupTable> m_detail;
};
