/*
 * Turns calls on the set into checks, a save of pending edits and a call on a cursor, which does
 * the actual row work. The public Open and OpenTable build the cursor and hand it to Attach; later
 * operations get it through the private Open(), which throws once the set is closed. SetValue and
 * AddNew collect values in m_pending, one slot per column, and m_editMode tells whether those
 * slots belong to an edited or a new row. Update passes them to the cursor, and SaveBeforeLeaving
 * calls it before the cursor moves.
 */
#include "platform/recordset/Recordset.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Cursor.h"
#include "platform/recordset/Field.h"
#include "platform/recordset/Fields.h"
#include "platform/recordset/SortSpec.h"
#include "platform/recordset/StaticCursor.h"
#include "platform/recordset/TableCursor.h"

namespace ado {
namespace {

ComError Error(AdoError error)
{
    return ComError::FromAdo(error, kSourceRecordset);
}

} // namespace

RecordsetPtr Recordset::Create()
{
    return RecordsetPtr(new Recordset());
}

// IsOpen also asks the connection, so a set whose connection was closed first is dropped without
// an attempt to save.
Recordset::~Recordset()
{
    try {
        if (IsOpen() && m_editMode == EditMode::InProgress)
            Update();
    } catch (...) {
        // A destructor cannot report; Close() is the place to hear of a failed save.
    }
}

ObjectState Recordset::State() const
{
    return m_cursor && m_connection && m_connection->IsOpen() ? ObjectState::Open : ObjectState::Closed;
}

Cursor& Recordset::Open() const
{
    if (!IsOpen())
        throw Error(AdoError::ObjectClosed);
    return *m_cursor;
}

Cursor& Recordset::Current() const
{
    Cursor& cursor = Open();
    if (!cursor.HasRow())
        throw ComError::FromAdo(AdoError::NoCurrentRecord, kSourceField);
    return cursor;
}

void Recordset::CheckWritable() const
{
    if (m_lock == LockType::ReadOnly)
        throw Error(AdoError::NotUpdatable);
}

// A failing Update throws through here with m_editMode and m_pending untouched, so the caller's
// move does not happen and the edit can still be corrected or cancelled.
void Recordset::SaveBeforeLeaving()
{
    if (m_editMode != EditMode::None)
        Update();
}

void Recordset::Attach(std::unique_ptr<Cursor> cursor, const ConnectionPtr& connection, LockType lock)
{
    m_cursor = std::move(cursor);
    m_connection = connection;
    m_lock = lock;
    m_sort.clear();
    m_index.clear();
    m_editMode = EditMode::None;
    m_pending.clear();
    // Comes last because it reads the columns through Open(), which needs both m_cursor and
    // m_connection in place. m_filter and m_filterBuilder are not reset above, which is how a
    // filter carries over to the next opening.
    ApplyFilter();
}

void Recordset::ApplyFilter()
{
    if (!m_filterBuilder && m_filter.find_first_not_of(" \t") == std::string::npos)
        return;
    try {
        const std::optional<Criteria> filter =
            m_filterBuilder ? m_filterBuilder(Open().Columns()) : std::optional<Criteria>(ParseCriteria(m_filter));
        m_cursor->SetFilter(filter ? &*filter : nullptr);
    } catch (const ComError&) {
        m_filter.clear();
        m_filterBuilder = nullptr;
    }
}

void Recordset::Open(std::string_view sql, const ConnectionPtr& connection, LockType lock, SqlOrigin origin,
                     std::vector<Variant> values)
{
    if (IsOpen())
        throw Error(AdoError::ObjectOpen);
    if (!connection || !connection->IsOpen())
        throw ComError::FromAdo(AdoError::ObjectClosed, kSourceConnection);
    // The cursor is built before Attach runs, so if its constructor throws, the set's members stay
    // as they were.
    Attach(std::make_unique<StaticCursor>(connection, std::string(sql), origin, std::move(values)), connection, lock);
}

void Recordset::OpenTable(std::string_view table, const ConnectionPtr& connection, LockType lock)
{
    if (IsOpen())
        throw Error(AdoError::ObjectOpen);
    if (!connection || !connection->IsOpen())
        throw ComError::FromAdo(AdoError::ObjectClosed, kSourceConnection);
    Attach(std::make_unique<TableCursor>(connection, std::string(table)), connection, lock);
}

// A ComError from the save is held back until the cursor and the edit are gone, so the set is
// closed even when Close reports that failure.
void Recordset::Close()
{
    std::optional<ComError> failure;
    if (IsOpen() && m_editMode == EditMode::InProgress) {
        try {
            Update();
        } catch (const ComError& error) {
            failure = error;
        }
    }
    m_cursor.reset();
    m_editMode = EditMode::None;
    m_pending.clear();
    if (failure)
        throw *failure;
}

void Recordset::SetCursorLocation(CursorLocation location)
{
    if (IsOpen())
        throw Error(AdoError::ObjectOpen);
    m_location = location;
}

// A row being added counts as the current row, so neither end is reported, whatever the cursor's
// own position; IsEOF does the same.
bool Recordset::IsBOF() const
{
    return m_editMode != EditMode::Add && Open().IsBOF();
}

bool Recordset::IsEOF() const
{
    return m_editMode != EditMode::Add && Open().IsEOF();
}

void Recordset::MoveFirst()
{
    Open();
    SaveBeforeLeaving();
    m_cursor->MoveFirst();
}

void Recordset::MoveLast()
{
    Open();
    SaveBeforeLeaving();
    m_cursor->MoveLast();
}

void Recordset::MoveNext()
{
    Move(1);
}

void Recordset::MovePrevious()
{
    Move(-1);
}

void Recordset::Move(long count, BookmarkStart start)
{
    Open();
    // Only a step further outward is refused: at EOF, Move(1) throws while Move(-1) goes on, and a
    // count of 0 passes at either end. During AddNew both IsEOF and IsBOF are false, so the new
    // row is saved and the move follows.
    if (start == BookmarkStart::Current && ((count > 0 && IsEOF()) || (count < 0 && IsBOF())))
        throw Error(AdoError::NoCurrentRecord);
    SaveBeforeLeaving();
    m_cursor->Move(count, start);
}

long Recordset::RecordCount() const
{
    return Open().RecordCount();
}

long Recordset::AbsolutePosition() const
{
    return m_editMode == EditMode::Add ? kPositionUnknown : Open().AbsolutePosition();
}

Variant Recordset::Bookmark() const
{
    if (m_editMode == EditMode::Add)
        throw Error(AdoError::NoCurrentRecord);
    Cursor& cursor = Open();
    if (!cursor.HasRow())
        throw Error(AdoError::NoCurrentRecord);
    return cursor.Bookmark();
}

void Recordset::SetBookmark(const Variant& bookmark)
{
    Open();
    SaveBeforeLeaving();
    m_cursor->SetBookmark(bookmark);
}

void Recordset::SetSort(const std::string& sort)
{
    if (!IsOpen()) {
        m_sort = sort;
        return;
    }
    // Parsed before anything else changes, so a sort that does not fit the columns leaves the
    // edit, the row order and m_sort alone.
    const SortSpec spec = SortSpec::Parse(sort, m_cursor->Columns());
    SaveBeforeLeaving();
    m_cursor->SetSort(spec);
    m_sort = sort;
}

Criteria Recordset::ParseCriteria(std::string_view text) const
{
    return Criteria::Parse(text, Open().Columns());
}

// Both forms of SetFilter build the criteria first, then save, then hand them to the cursor, and
// set the members last, so a throw on the way leaves the old m_filter and m_filterBuilder. While
// the set is closed the filter is just stored, unchecked, for ApplyFilter.
void Recordset::SetFilter(const std::string& filter)
{
    if (!IsOpen()) {
        m_filter = filter;
        m_filterBuilder = nullptr;
        return;
    }
    std::optional<Criteria> criteria;
    if (filter.find_first_not_of(" \t") != std::string::npos)
        criteria = ParseCriteria(filter);
    SaveBeforeLeaving();
    m_cursor->SetFilter(criteria ? &*criteria : nullptr);
    m_filter = filter;
    m_filterBuilder = nullptr;
}

void Recordset::SetFilter(FilterBuilder builder, const std::string& text)
{
    if (!IsOpen()) {
        m_filterBuilder = std::move(builder);
        m_filter = text;
        return;
    }
    const std::optional<Criteria> criteria = builder ? builder(Open().Columns()) : std::nullopt;
    SaveBeforeLeaving();
    m_cursor->SetFilter(criteria ? &*criteria : nullptr);
    m_filterBuilder = criteria ? std::move(builder) : nullptr;
    m_filter = criteria ? text : std::string();
}

void Recordset::Find(std::string_view criteria, long skip, SearchDirection direction)
{
    const Criteria parsed = ParseCriteria(criteria);
    SaveBeforeLeaving();
    m_cursor->Find(parsed, skip, direction);
}

void Recordset::Find(std::string_view field, CompareOp op, const Variant& value, long skip, SearchDirection direction)
{
    const ColumnSet& columns = Open().Columns();
    const Criteria criteria = Criteria::Compare(columns.Require(field, kSourceRecordset), op, value, columns);
    SaveBeforeLeaving();
    m_cursor->Find(criteria, skip, direction);
}

void Recordset::SetIndex(const std::string& index)
{
    Open();
    SaveBeforeLeaving();
    m_cursor->SetIndex(index);
    m_index = index;
}

Variant Recordset::IndexKey() const
{
    const Cursor& cursor = Current();
    const std::optional<size_t> column = cursor.IndexColumn();
    if (!column)
        throw Error(AdoError::IllegalOperation);
    return Variant::FromView(cursor.Value(*column));
}

void Recordset::Seek(const Variant& key, SeekOption option)
{
    Open();
    SaveBeforeLeaving();
    m_cursor->Seek(key, option);
}

FieldsPtr Recordset::GetFields()
{
    return std::make_shared<Fields>(shared_from_this());
}

Field Recordset::GetField(std::string_view name)
{
    return Field(shared_from_this(), Open().Columns().Require(name, kSourceField));
}

size_t Recordset::FieldCount() const
{
    return Open().Columns().Size();
}

std::optional<size_t> Recordset::FindField(std::string_view name) const
{
    return Open().Columns().Find(name);
}

std::string Recordset::FieldName(size_t column) const
{
    const ColumnSet& columns = Open().Columns();
    if (column >= columns.Size())
        throw ComError::FromAdo(AdoError::ItemNotFound, kSourceField);
    return columns[column].name;
}

Variant Recordset::GetValue(size_t column) const
{
    if (column >= FieldCount())
        throw ComError::FromAdo(AdoError::ItemNotFound, kSourceField);
    // The value comes from the first source that has one: the pending slot, then Null for an
    // untouched column of a new row, then the cursor's row. An empty slot means untouched, whereas
    // a slot holding Null is an edit to Null.
    if (m_editMode != EditMode::None && m_pending[column])
        return *m_pending[column];
    if (m_editMode == EditMode::Add)
        return Variant::Null();
    return Variant::FromView(Current().Value(column));
}

void Recordset::SetValue(size_t column, const Variant& value)
{
    if (column >= FieldCount())
        throw ComError::FromAdo(AdoError::ItemNotFound, kSourceField);
    CheckWritable();
    Cursor& cursor = m_editMode == EditMode::Add ? Open() : Current();
    if (!cursor.IsUpdatable(column))
        throw ComError::FromAdo(AdoError::FieldNotUpdatable, kSourceField);
    // The slots are created only after the checks above have passed, so a refused write does not
    // start an edit. With three columns, a first write to column 1 leaves slots 0 and 2 empty.
    if (m_editMode == EditMode::None) {
        m_pending.assign(cursor.Columns().Size(), std::nullopt);
        m_editMode = EditMode::InProgress;
    }
    m_pending[column] = value;
}

void Recordset::AddNew()
{
    Cursor& cursor = Open();
    CheckWritable();
    // Has to come before the assign, which would wipe the edits of the row being left.
    SaveBeforeLeaving();
    m_pending.assign(cursor.Columns().Size(), std::nullopt);
    cursor.PrepareNew(m_pending);
    // The mode changes last: if PrepareNew throws, the set is not left in Add.
    m_editMode = EditMode::Add;
}

void Recordset::Update()
{
    Cursor& cursor = Open();
    if (m_editMode == EditMode::None)
        return;
    if (m_editMode == EditMode::Add)
        cursor.Insert(m_pending);
    else
        cursor.WriteCurrent(m_pending);
    m_editMode = EditMode::None;
    m_pending.clear();
}

void Recordset::CancelUpdate()
{
    Open();
    m_editMode = EditMode::None;
    m_pending.clear();
}

void Recordset::Delete(AffectRecords affect)
{
    Cursor& cursor = Open();
    CheckWritable();
    // The new row has not been given to Insert yet, so deleting it means cancelling it, whatever
    // affect says.
    if (m_editMode == EditMode::Add) {
        CancelUpdate();
        return;
    }
    // Pending edits are dropped instead of saved, for Group as well as for the current row.
    m_editMode = EditMode::None;
    m_pending.clear();
    if (affect == AffectRecords::Group) {
        cursor.DeleteGroup();
        return;
    }
    if (!cursor.HasRow())
        throw Error(AdoError::NoCurrentRecord);
    cursor.DeleteCurrent();
}

void Recordset::Requery()
{
    Open();
    SaveBeforeLeaving();
    m_cursor->Requery();
}

// The clone's other members start at their defaults: no sort text, no index, no filter, no edit.
// Pending edits of this set stay here and are neither saved nor passed on.
RecordsetPtr Recordset::Clone()
{
    Cursor& cursor = Open();
    RecordsetPtr clone = Create();
    clone->m_cursor = cursor.Clone();
    clone->m_connection = m_connection;
    clone->m_lock = m_lock;
    clone->m_location = m_location;
    return clone;
}

} // namespace ado
