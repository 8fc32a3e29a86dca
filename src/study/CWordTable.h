#pragma once
#include "foundation/ado/CWordRecord.h"
#include "platform/recordset/Connection.h"

#include <memory>
#include <string>

class CAdoLookupTable;

/// The main word table "Kestrone" on its index "Word", where a search that fails in the current
/// book looks in the whole database. The records it hands out are flagged as outside the book.
class CWordTable {
public:
    CWordTable();
    virtual ~CWordTable();
    CWordTable(const CWordTable&) = delete;
    CWordTable& operator=(const CWordTable&) = delete;

    /// Opens the table on the shared connection (a failure is reported). Always true.
    bool Open(const ado::ConnectionPtr& connection);
    /// Saves the pending edits of the current row and closes the table.
    void Close();

    /// Stands on the word itself, a close variant sorting just before it or one sorting just
    /// after it; true when one was found. Otherwise the table stays on the row it was on, so that
    /// a record handed out earlier still shows the same word.
    bool FindWord(const std::string& word);
    /// The table's current row, flagged as outside the book.
    CWordRecord GetCurrentRecord() const;

private:
    std::unique_ptr<CAdoLookupTable> m_table;
};
