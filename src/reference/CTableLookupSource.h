#pragma once
#include "foundation/ado/CAdoLookupTable.h"
#include "reference/CLookupSource.h"

/// A dictionary of one table sought by its word index; every row of the word becomes a "row".
class CTableLookupSource : public CLookupSource {
public:
    CTableLookupSource(const std::string& databaseFile, const std::string& table, const std::string& index);
    bool Lookup(const std::string& word, CViewRenderer& renderer) override;

private:
    CAdoLookupTable m_table;
};
