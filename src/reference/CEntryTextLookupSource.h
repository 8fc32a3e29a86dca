#pragma once
#include "foundation/ado/CAdoTablePair.h"
#include "reference/CLookupSource.h"

/// A dictionary of entries and their texts: the word's first entry becomes the "row", every text
/// of the word (of all its entries) a "childrow" of it.
class CEntryTextLookupSource : public CLookupSource {
public:
    CEntryTextLookupSource(const std::string& databaseFile, const std::string& entryTable,
                           const std::string& textTable, const std::string& entryIndex,
                           const std::string& textIndex);
    bool Lookup(const std::string& word, CViewRenderer& renderer) override;

private:
    CAdoTablePair m_pair;
};
