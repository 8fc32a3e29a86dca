#pragma once
#include "foundation/ado/CAdoRelation.h"
#include "reference/CLookupSource.h"

/// Word roots: the master query gives the roots of the word, the detail query the words listed
/// under each root (matched by the key columns); both take the word.
class CRootLookupSource : public CLookupSource {
public:
    CRootLookupSource(const std::string& databaseFile, const std::string& masterSql, const std::string& detailSql,
                      const std::string& masterKey, const std::string& detailKey);
    bool Lookup(const std::string& word, CViewRenderer& renderer) override;

private:
    CAdoRelation m_relation;
};
