#pragma once
#include "foundation/ado/CAdoTable.h"

#include <string>

/// A table opened directly on one of its indexes, to find rows by key and walk the rows that
/// carry it: Seek with positionBefore, then NextMatch until it gives null.
class CAdoLookupTable : public CAdoTable {
public:
    CAdoLookupTable(const std::string& databaseFile, const std::string& table, const std::string& index);
    CAdoLookupTable(ado::ConnectionPtr connection, const std::string& table, const std::string& index);
    ~CAdoLookupTable() override;

    /// Opens the table on the index ("PrimaryKey" or an index or column name). A failure is
    /// reported and leaves the table without record set.
    void Open(const std::string& table, const std::string& index);
    /// Goes to the first row whose key equals `key` as the index compares (words without case);
    /// with positionBefore, to the row before it (BOF when it is the first). False at EOF.
    bool Seek(const ado::Variant& key, bool positionBefore);
    /// Moves on; the row's fields when its key column equals the sought key exactly (same type,
    /// same characters), else null with the cursor left on that row. Null at EOF, moving nothing.
    ado::FieldsPtr NextMatch();

private:
    ado::Variant m_soughtKey;
};
