#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/Cursor.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ado {

/// A table opened directly, walked in the order of one index (Index "PrimaryKey", a SQLite
/// index "Table.Name" or "Name" on the table, or a column of that name; none: rowid order).
/// Nothing is cached: every move and Seek asks the table through SQL for the row after (or before)
/// the current key and rowid, so rows added meanwhile, by this cursor or any other, are seen.
/// Keys compare with the column's collation (NOCASE for words). RecordCount and AbsolutePosition
/// are unknown (-1); the bookmark is the rowid. A composite index orders by its first column.
class TableCursor : public Cursor {
public:
    /// Throws ComError (SQLite's "no such table: ...") for a missing table.
    TableCursor(ConnectionPtr connection, const std::string& table);

    const ColumnSet& Columns() const override { return m_columns; }
    ValueView Value(size_t column) const override { return m_row[column].View(); }
    bool IsBOF() const override { return m_place == Place::BOF || m_place == Place::Empty; }
    bool IsEOF() const override { return m_place == Place::EOF_ || m_place == Place::Empty; }
    bool HasRow() const override { return m_place == Place::Row; }

    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    void Move(long count, BookmarkStart start) override;
    long RecordCount() const override { return kPositionUnknown; }
    long AbsolutePosition() const override { return kPositionUnknown; }
    Variant Bookmark() const override { return Variant(m_rowid); }
    void SetBookmark(const Variant& bookmark) override;

    void SetFilter(const Criteria* filter) override;
    void Find(const Criteria& criteria, long skip, SearchDirection direction) override;
    void SetIndex(const std::string& index) override;
    std::optional<size_t> IndexColumn() const override { return m_key; }
    void Seek(const Variant& key, SeekOption option) override;

    void PrepareNew(EditBuffer& values) override;
    void WriteCurrent(const EditBuffer& values) override;
    void Insert(const EditBuffer& values) override;
    void DeleteCurrent() override;
    void DeleteGroup() override;
    void Requery() override { MoveFirst(); }
    bool IsUpdatable(size_t) const override { return true; }

private:
    enum class Place { Empty, BOF, Row, Deleted, EOF_ };
    enum class Step { Forward, Backward };

    std::optional<size_t> ResolveIndex(const std::string& index) const;
    std::string Select() const;
    std::string Order(Step step) const;
    Statement& Prepared(const std::string& sql);
    using Test = std::function<bool(const RowValues&)>;
    /// Steps the statement (then resets it) until a row passes `test`, after `skip` rows that
    /// pass; loads that row.
    bool Scan(Statement& statement, const Test& test, long skip);
    /// Scans from the current row, or from the first (last) row when fromEnd.
    bool ScanFrom(Step step, bool fromEnd, const Test& test, long skip);
    Place Beyond(Step step);
    bool ScanWhere(const std::string& where, const std::vector<Variant>& values, Step step, const Test& test,
                   long skip);
    Test Filtered() const;
    void Load(Statement& statement);
    bool LoadRowid(long long rowid);
    void Edge(Step step, long skip);

    ConnectionPtr m_connection;
    std::string m_table;
    ColumnSet m_columns;
    std::optional<size_t> m_key;   ///< the index's column; none: rowid order
    std::optional<std::string> m_rowidColumn;
    std::optional<Criteria> m_filter;
    std::map<std::string, Statement> m_statements;

    Place m_place = Place::BOF;
    std::vector<Variant> m_row;
    long long m_rowid = 0;
    Variant m_keyStored; ///< the current row's key as stored, kept when the row is deleted
};

} // namespace ado
