#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/Criteria.h"
#include "platform/recordset/Field.h"
#include "platform/recordset/RecordsetTypes.h"
#include "platform/recordset/Variant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class Cursor;
class Field;
class Fields;
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
using FieldsPtr = std::shared_ptr<Fields>;

/// ADO's record set over SQLite: either a static set read at once from one SQL statement
/// (Open), or a table opened directly and walked through an index (OpenTable, Index, Seek).
///
/// Contracts:
/// - Every operation throws ComError; SQLite's failures carry source "SQLite", the set's own
///   ADO's texts with source "ADODB.Recordset" (or "ADODB.Field" for field access).
/// - Moving off a row (Move*, Find, Seek, Sort, Filter, Bookmark, Requery, AddNew) saves its
///   pending edits first; Close and the destructor save the pending edits of an existing row
///   too (the destructor swallows a failure) and drop a pending AddNew.
/// - MoveNext at EOF and MovePrevious at BOF throw "Either BOF or EOF is True, ..."; moving past
///   either end otherwise just sets EOF or BOF. MoveFirst and MoveLast on no rows do nothing.
/// - Sort and Filter are set as text; a Filter survives Close and Open (when it no longer fits
///   the new columns it is dropped), Open resets the Sort. Both move to the first row.
/// - Edits of a static set are written to the base tables the columns come from (through a view
///   as well), located by primary key; a read-only set refuses them.
/// - After its connection closes, the set reports Closed and its operations throw.
/// - Created only through Create() and held by shared pointers: Fields keep their set alive.
class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    static RecordsetPtr Create();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    /// Runs one SQL statement (values bound to its "?" in order) and reads all its rows. Every set
    /// opened from SQL is static, whichever cursor type the caller had in mind.
    void Open(std::string_view sql, const ConnectionPtr& connection, LockType lock = LockType::Optimistic,
              SqlOrigin origin = SqlOrigin::Program, std::vector<Variant> values = {});
    /// Opens a table directly, in rowid order until Index is set; positioned on its first row.
    void OpenTable(std::string_view table, const ConnectionPtr& connection, LockType lock = LockType::Optimistic);
    void Close();
    ObjectState State() const;
    bool IsOpen() const { return State() == ObjectState::Open; }
    CursorLocation GetCursorLocation() const { return m_location; }
    /// Only while closed ("Operation is not allowed when the object is open.").
    void SetCursorLocation(CursorLocation location);
    const ConnectionPtr& ActiveConnection() const { return m_connection; }

    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    /// count rows from the current row, the first (count 0 is the first row) or the last.
    void Move(long count, BookmarkStart start = BookmarkStart::Current);
    /// Rows that pass the filter; -1 for a table opened directly.
    long RecordCount() const;
    /// 1-based place in the current order and filter, or kPositionBOF, kPositionEOF,
    /// kPositionUnknown.
    long AbsolutePosition() const;
    /// Needs a current row. A static set's bookmark is the row's 1-based fetch ordinal (a real).
    Variant Bookmark() const;
    /// Throws for a row that is gone or hidden by the filter.
    void SetBookmark(const Variant& bookmark);

    const std::string& Sort() const { return m_sort; }
    void SetSort(const std::string& sort);
    const std::string& Filter() const { return m_filter; }
    /// "" (or blanks) removes the filter. Throws for criteria that do not parse or name an unknown
    /// field, keeping the filter that was set.
    void SetFilter(const std::string& filter);
    /// Builds criteria of values for the set's columns (none: no filter); called again at each Open.
    using FilterBuilder = std::function<std::optional<Criteria>(const ColumnSet& columns)>;
    /// A filter given as values, never read as text; `text` is what Filter() reports. Throws like
    /// the text form, keeping the filter that was set.
    void SetFilter(FilterBuilder builder, const std::string& text);
    /// Searches from the current row (from the first when at BOF), after skipping `skip` rows;
    /// not found: EOF (or BOF searching backwards).
    void Find(std::string_view criteria, long skip = 0, SearchDirection direction = SearchDirection::Forward);
    /// The same with the value given as a value, so any text can be sought ("o'clock", "#").
    void Find(std::string_view field, CompareOp op, const Variant& value, long skip = 0,
              SearchDirection direction = SearchDirection::Forward);
    const std::string& Index() const { return m_index; }
    void SetIndex(const std::string& index);
    /// The current row's value of the index's column (an index such as "PrimaryKey" is no column
    /// name). Throws without an index or a current row.
    Variant IndexKey() const;
    /// Needs an Index. FirstEQ: the first row whose key equals, else EOF. BeforeEQ: that row,
    /// else the last row with a smaller key, else EOF.
    void Seek(const Variant& key, SeekOption option = SeekOption::FirstEQ);

    /// A live view of the current row: reads and writes always reach the row the set is on.
    FieldsPtr GetFields();
    /// Throws "Item cannot be found in the collection ..." for an unknown name.
    Field GetField(std::string_view name);
    size_t FieldCount() const;
    std::optional<size_t> FindField(std::string_view name) const;
    std::string FieldName(size_t column) const;
    /// The current row's value (its pending edit, if any). Needs a current row.
    Variant GetValue(size_t column) const;
    /// Starts (or continues) an edit of the current row.
    void SetValue(size_t column, const Variant& value);

    EditMode GetEditMode() const { return m_editMode; }
    /// Starts a new row; it becomes current, with its counter filled in. Saved by Update.
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete(AffectRecords affect = AffectRecords::Current);
    /// Reads the rows again, keeping Sort and Filter, and goes to the first.
    void Requery();
    /// A second set over the same rows (shared: writes are seen by both) with its own position,
    /// natural order and no filter. Static sets only.
    RecordsetPtr Clone();

private:
    Recordset() = default;
    Cursor& Open() const;
    Cursor& Current() const;
    void CheckWritable() const;
    void SaveBeforeLeaving();
    void Attach(std::unique_ptr<Cursor> cursor, const ConnectionPtr& connection, LockType lock);
    void ApplyFilter();
    Criteria ParseCriteria(std::string_view text) const;

    ConnectionPtr m_connection;
    std::unique_ptr<Cursor> m_cursor;
    LockType m_lock = LockType::Optimistic;
    CursorLocation m_location = CursorLocation::Server;
    std::string m_sort;
    std::string m_filter;
    FilterBuilder m_filterBuilder;
    std::string m_index;
    EditMode m_editMode = EditMode::None;
    std::vector<std::optional<Variant>> m_pending;
};

} // namespace ado
