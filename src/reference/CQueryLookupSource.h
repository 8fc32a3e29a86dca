#pragma once
#include "foundation/ado/CAdoCommandTable.h"
#include "reference/CLookupSource.h"

/// A query with one "?" bound to the word. Its result is rendered even without rows, so the
/// style sheet decides what a word without entries looks like; only a query that did not run
/// gives the blank page.
class CQueryLookupSource : public CLookupSource {
public:
    CQueryLookupSource(const std::string& databaseFile, const std::string& sql);
    bool Lookup(const std::string& word, CViewRenderer& renderer) override;

private:
    CAdoCommandTable m_command;
};
