#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/Field.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Variant.h"

#include <optional>
#include <string>

/// One database of the data directory held as a connection and one record set. The table
/// either opens its own connection on a file (and closes it in its destructor) or shares the
/// connection of another table. Every operation reports a failure with the COM error box and
/// returns its failure value; the destructor is silent.
class CAdoTable {
public:
    /// Opens the file of the data directory ("Application Path", read now; the name is found
    /// without regard to case). A failure is reported and leaves the table without connection;
    /// each later operation then fails with its own box.
    explicit CAdoTable(const std::string& databaseFile);
    /// Shares the connection, which may be null.
    explicit CAdoTable(ado::ConnectionPtr connection);
    /// Closes the record set (saving a pending edit), then the connection when this table
    /// opened it; failures are swallowed.
    virtual ~CAdoTable();
    CAdoTable(const CAdoTable&) = delete;
    CAdoTable& operator=(const CAdoTable&) = delete;

    const ado::ConnectionPtr& GetConnection() const { return m_connection; }
    const ado::RecordsetPtr& GetRecordset() const { return m_recordset; }

    bool MoveFirst();
    bool MoveNext();
    /// count rows from `start` (adBookmarkCurrent, adBookmarkFirst or adBookmarkLast).
    bool Move(long count, long start);
    /// True at the end of the rows, and after a failure too, so that a walk over a table that
    /// could not be read ends.
    bool IsEOF();
    /// The column's value on the current row (Null for a database null); Empty after a failure.
    ado::Variant GetValue(const std::string& name);
    /// The column on the current row, for reading and writing its value; none after a failure.
    std::optional<ado::Field> GetField(const std::string& name);
    /// adUseServer or adUseClient; false without a box while the record set is open.
    bool SetCursorLocation(int location);

protected:
    /// The record set, or the failure of a call on a missing one.
    ado::Recordset& Rows() const;

    ado::ConnectionPtr m_connection;
    ado::RecordsetPtr m_recordset;
    bool m_ownsConnection = false;
};
