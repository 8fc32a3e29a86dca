/*
 * Reads a query's whole result into a RowStore and moves over it through m_view, the row indexes
 * left by the filter in the order of the sort. m_position is a place in that view, not a row
 * index: -1 is before the first row and Size() after the last. Clones share the store and the
 * writer but have their own view and position, so moving and searching call SyncWithStore first.
 * Edits go to the base table before the store, and version numbers tell whether a view still
 * matches the stored values.
 */
#include "platform/recordset/StaticCursor.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Transaction.h"

#include <algorithm>

namespace ado {

StaticCursor::StaticCursor(ConnectionPtr connection, std::string sql, SqlOrigin origin, std::vector<Variant> values)
    : m_connection(std::move(connection)), m_sql(std::move(sql)), m_origin(origin), m_values(std::move(values))
{
    Load();
    BuildView();
}

// The clone shares the rows, so an edit through either cursor reaches both. Filter and sort are
// not taken over: it starts on the first row of the unfiltered natural order.
StaticCursor::StaticCursor(const StaticCursor& other)
    : Cursor(), m_connection(other.m_connection), m_sql(other.m_sql), m_origin(other.m_origin),
      m_values(other.m_values), m_store(other.m_store), m_writer(other.m_writer)
{
    BuildView();
}

void StaticCursor::Load()
{
    Statement statement = m_connection->Prepare(m_sql, m_origin);
    statement.BindAll(m_values);
    auto store = std::make_shared<RowStore>(ColumnSet::FromStatement(statement));
    store->Load(statement);
    // Store and writer are replaced only once the rows are loaded, so a query that fails during
    // Requery leaves the old pair in use.
    m_writer = std::make_shared<BaseTableWriter>(m_connection, store->Columns());
    m_store = std::move(store);
}

void StaticCursor::BuildView()
{
    m_view.clear();
    ViewChanged();
    // Order lists deleted rows too, so they are dropped here for both branches. Rows are appended
    // in the order visited, which keeps the sort intact.
    const auto keep = [&](std::uint32_t row) {
        if (!m_store->IsDeleted(row) && (!m_filter || m_filter->Matches(RowAt(*m_store, row))))
            m_view.push_back(row);
    };
    if (m_sort.Empty()) {
        for (std::uint32_t row = 0; row < m_store->RowCount(); ++row)
            keep(row);
    } else {
        for (const std::uint32_t row : m_store->Order(m_sort))
            keep(row);
    }
    m_viewStructure = m_store->StructureVersion();
    m_viewSortVersions = SortVersions();
    m_viewFilterVersions = FilterVersions();
    m_viewSorted = true;
    m_position = 0;
    m_currentDeleted = false;
}

// Another cursor on the same rows added or deleted one: see the change, staying on the same row.
void StaticCursor::SyncWithStore()
{
    if (m_viewStructure == m_store->StructureVersion())
        return;
    // The row index is noted before BuildView, which replaces the view and sets the position to 0.
    // If the row is no longer in the view, the old place is kept, so the cursor lands on whatever
    // row has moved there, or at the end.
    const bool onRow = HasRow();
    const std::uint32_t row = onRow ? m_view[static_cast<size_t>(m_position)] : 0;
    const long position = m_position;
    BuildView();
    if (!onRow) {
        m_position = std::min(std::max(position, -1L), Size());
        return;
    }
    const long place = PlaceOf(row);
    m_position = place >= 0 ? place : std::min(position, Size());
}

// The reverse table is filled on first use and holds place + 1, with 0 for a row outside the view.
// For the view {4, 2}, entry 4 is 1 and entry 2 is 2, so row 2 is at place 1 and row 3 gives -1.
long StaticCursor::PlaceOf(std::uint32_t row)
{
    if (m_positions.empty()) {
        m_positions.assign(m_store->RowCount(), 0);
        for (size_t i = 0; i < m_view.size(); ++i)
            m_positions[m_view[i]] = static_cast<std::uint32_t>(i + 1);
    }
    return row < m_positions.size() ? static_cast<long>(m_positions[row]) - 1 : -1;
}

// A view is in order while its sort columns keep the versions they had when it was sorted.
std::vector<std::uint64_t> StaticCursor::SortVersions() const
{
    std::vector<std::uint64_t> versions;
    for (const SortKey& key : m_sort.Keys())
        versions.push_back(m_store->ColumnVersion(key.column));
    return versions;
}

// A filter is evaluated when the view is built: a view kept under it is as old as its values.
std::vector<std::uint64_t> StaticCursor::FilterVersions() const
{
    std::vector<std::uint64_t> versions;
    if (m_filter)
        for (size_t c = 0; c < Columns().Size(); ++c)
            versions.push_back(m_store->ColumnVersion(c));
    return versions;
}

bool StaticCursor::IsViewCurrent() const
{
    return m_viewSorted && m_viewStructure == m_store->StructureVersion() && m_viewSortVersions == SortVersions();
}

// Moves the view out instead of copying it, so the caller has to restore or build one next, as
// SetSort does. A view that is no longer in order, for example after Insert, is not kept.
void StaticCursor::KeepView()
{
    if (!IsViewCurrent())
        return;
    KeptView& kept = m_keptViews[m_sort.CacheKey()];
    kept.rows = std::move(m_view);
    kept.positions = std::move(m_positions);
    kept.structure = m_viewStructure;
    kept.sortVersions = std::move(m_viewSortVersions);
    kept.filterVersions = std::move(m_viewFilterVersions);
    m_view.clear();
    m_positions.clear();
}

// Takes back the kept view of the current sort order when its rows and sort columns are unchanged.
bool StaticCursor::RestoreView()
{
    const auto it = m_keptViews.find(m_sort.CacheKey());
    if (it == m_keptViews.end())
        return false;
    // The entry leaves the map whether or not it still fits: a stale one is of no further use, and
    // a good one becomes the live view.
    KeptView kept = std::move(it->second);
    m_keptViews.erase(it);
    if (kept.structure != m_store->StructureVersion() || kept.sortVersions != SortVersions() ||
        kept.filterVersions != FilterVersions())
        return false;
    m_view = std::move(kept.rows);
    m_positions = std::move(kept.positions);
    m_viewStructure = kept.structure;
    m_viewSortVersions = std::move(kept.sortVersions);
    m_viewFilterVersions = std::move(kept.filterVersions);
    m_viewSorted = true;
    m_position = 0;
    m_currentDeleted = false;
    return true;
}

ValueView StaticCursor::Value(size_t column) const
{
    return m_store->Value(CurrentRow(), column);
}

bool StaticCursor::IsBOF() const
{
    return (m_view.empty() && !m_currentDeleted) || m_position < 0;
}

// An empty view is at both ends at once, except just after a delete: the cursor then still stands
// on the deleted row's place, and neither end is reported until it moves.
bool StaticCursor::IsEOF() const
{
    return (m_view.empty() && !m_currentDeleted) || (!m_currentDeleted && m_position >= Size());
}

bool StaticCursor::HasRow() const
{
    return !m_currentDeleted && m_position >= 0 && m_position < Size();
}

void StaticCursor::MoveFirst()
{
    SyncWithStore();
    m_currentDeleted = false;
    m_position = 0;
}

void StaticCursor::MoveLast()
{
    SyncWithStore();
    m_currentDeleted = false;
    m_position = m_view.empty() ? 0 : Size() - 1;
}

void StaticCursor::MoveNext()
{
    Move(1, BookmarkStart::Current);
}

void StaticCursor::MovePrevious()
{
    Move(-1, BookmarkStart::Current);
}

// The target is clamped to -1 and Size(), so a move past either end stops just outside the rows.
// If B of A, B, C was deleted, the position stays 1 in the view A, C: one step forward gives 1 + 1
// - 1 = 1, which is C, and one step back gives 0, which is A.
void StaticCursor::Move(long count, BookmarkStart start)
{
    SyncWithStore();
    long target = 0;
    switch (start) {
    case BookmarkStart::First:
        target = count;
        break;
    case BookmarkStart::Last:
        target = Size() - 1 + count;
        break;
    case BookmarkStart::Current:
        // A deleted row's place is taken by the row after it: one step forward lands there.
        target = m_currentDeleted && count > 0 ? m_position + count - 1 : m_position + count;
        break;
    }
    m_currentDeleted = false;
    m_position = std::min(std::max(target, -1L), Size());
}

long StaticCursor::RecordCount() const
{
    return Size();
}

long StaticCursor::AbsolutePosition() const
{
    if (m_view.empty() || m_currentDeleted)
        return kPositionUnknown;
    if (m_position < 0)
        return kPositionBOF;
    if (m_position >= Size())
        return kPositionEOF;
    return m_position + 1;
}

Variant StaticCursor::Bookmark() const
{
    // The bookmark is the row's index in the store plus one, not its place in the view, so it
    // still means the same row after a new sort or filter. Requery loads a new store, where the
    // number may stand for another row.
    return Variant(static_cast<double>(CurrentRow() + 1));
}

void StaticCursor::SetBookmark(const Variant& bookmark)
{
    SyncWithStore();
    long long ordinal = 0;
    try {
        ordinal = bookmark.ToInt();
    } catch (const ComError&) {
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
    }
    // The range is checked before the cast to 32 bits, which could turn a huge number into a valid
    // row. A row that is deleted or filtered out has no place in the view and is refused like a
    // number out of range.
    const long place = ordinal >= 1 && static_cast<size_t>(ordinal) <= m_store->RowCount()
                           ? PlaceOf(static_cast<std::uint32_t>(ordinal - 1))
                           : -1;
    if (place < 0)
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
    m_position = place;
    m_currentDeleted = false;
}

void StaticCursor::SetFilter(const Criteria* filter)
{
    m_filter.reset();
    if (filter)
        m_filter = *filter;
    // Kept views are stored by sort order alone, so those built under the previous filter have to
    // go.
    m_keptViews.clear();
    BuildView();
}

void StaticCursor::SetSort(const SortSpec& sort)
{
    // KeepView has to run before m_sort changes and RestoreView after it, because both take their
    // key from m_sort. Setting the same sort again keeps the view and takes it straight back, with
    // the position on the first row.
    KeepView();
    m_sort = sort;
    if (!RestoreView())
        BuildView();
}

// Only a first, ascending key counts: further keys merely order rows that tie on it. The column's
// version is compared because an edited value may leave its row out of order.
bool StaticCursor::IsViewSortedBy(size_t column) const
{
    return m_viewSorted && !m_sort.Empty() && m_sort.Keys()[0].column == column && !m_sort.Keys()[0].descending &&
           m_viewSortVersions[0] == m_store->ColumnVersion(column);
}

// The view is sorted by the comparison's column: the rows that match are one run of it.
std::optional<long> StaticCursor::Bisect(const Criteria::Comparison& comparison, long from) const
{
    const auto order = [&](std::uint32_t row) {
        return CompareValues(m_store->Value(row, comparison.column), comparison.value);
    };
    // For the values 3, 5, 5, 8 and the comparison value 5, lower is place 1 and upper is 3. Equal
    // searches places 1 and 2, Greater starts at 3; searching for Equal from place 3 finds
    // nothing.
    const auto lower = std::partition_point(m_view.begin(), m_view.end(),
                                            [&](std::uint32_t row) { return order(row) < 0; });
    const auto upper = std::partition_point(lower, m_view.end(), [&](std::uint32_t row) { return order(row) == 0; });
    const long first = static_cast<long>((comparison.op == CompareOp::Greater ? upper : lower) - m_view.begin());
    const long end = comparison.op == CompareOp::Equal ? static_cast<long>(upper - m_view.begin()) : Size();
    const long found = std::max(first, from);
    if (found < end)
        return found;
    return std::nullopt;
}

void StaticCursor::Find(const Criteria& criteria, long skip, SearchDirection direction)
{
    SyncWithStore();
    // Skip counts from the current place: at place 2 with a skip of 1, a forward search starts at
    // 3 and a backward one at 1. After a delete the next row already has the current place, so a
    // backward search starts one place lower. Without a match the cursor ends at Size() or -1.
    const bool forward = direction == SearchDirection::Forward;
    long from = 0;
    if (forward)
        from = (m_position < 0 ? 0 : m_position) + skip;
    else
        from = (m_position >= Size() ? Size() - 1 : m_position - (m_currentDeleted ? 1 : 0)) - skip;
    m_currentDeleted = false;
    if (forward) {
        const auto comparison = criteria.AsComparison();
        if (comparison && IsViewSortedBy(comparison->column)) {
            m_position = Bisect(*comparison, std::max(from, 0L)).value_or(Size());
            return;
        }
        for (long i = std::max(from, 0L); i < Size(); ++i)
            if (criteria.Matches(RowAt(*m_store, m_view[static_cast<size_t>(i)]))) {
                m_position = i;
                return;
            }
        m_position = Size();
        return;
    }
    for (long i = std::min(from, Size() - 1); i >= 0; --i)
        if (criteria.Matches(RowAt(*m_store, m_view[static_cast<size_t>(i)]))) {
            m_position = i;
            return;
        }
    m_position = -1;
}

std::unique_ptr<Cursor> StaticCursor::Clone() const
{
    return std::unique_ptr<Cursor>(new StaticCursor(*this));
}

void StaticCursor::PrepareNew(EditBuffer& values)
{
    m_writer->PrepareNew(values);
}

void StaticCursor::WriteCurrent(const EditBuffer& values)
{
    const size_t row = CurrentRow();
    // The writer gets the row as stored, so the store is changed only after the update has
    // succeeded. The row keeps its place in the view even if it no longer fits the sort or filter.
    m_writer->Update(RowAt(*m_store, row), values);
    for (size_t c = 0; c < values.size(); ++c)
        if (values[c])
            m_store->SetValue(row, c, ColumnSet::Coerce(*values[c], Columns()[c].kind));
}

void StaticCursor::Insert(const EditBuffer& values)
{
    std::vector<Variant> row = m_writer->Insert(values);
    for (size_t c = 0; c < row.size(); ++c)
        row[c] = ColumnSet::Coerce(row[c], Columns()[c].kind);
    // Other cursors' changes are taken in before the row is appended; afterwards, adopting the
    // store's new version would hide them.
    SyncWithStore();
    // The new row goes to the end whatever the sort or filter says, and stays there until the view
    // is rebuilt. Clearing m_viewSorted makes Find scan instead of bisecting.
    m_view.push_back(static_cast<std::uint32_t>(m_store->AppendRow(row)));
    ViewChanged();
    m_viewStructure = m_store->StructureVersion();
    m_viewSorted = false;
    m_position = Size() - 1;
    m_currentDeleted = false;
}

void StaticCursor::RemoveFromView(size_t row)
{
    m_store->MarkDeleted(row);
    m_view.erase(std::find(m_view.begin(), m_view.end(), static_cast<std::uint32_t>(row)));
    ViewChanged();
    m_viewStructure = m_store->StructureVersion();
}

void StaticCursor::DeleteCurrent()
{
    const size_t row = CurrentRow();
    // If the base table refuses the delete, the exception leaves store and view untouched.
    m_writer->Delete(RowAt(*m_store, row));
    const long position = m_position;
    RemoveFromView(row);
    m_position = position;
    m_currentDeleted = true;
}

void StaticCursor::DeleteGroup()
{
    Transaction transaction(*m_connection);
    // A copy, because RemoveFromView erases from m_view during the second loop. That loop runs
    // after the commit, so no row is marked deleted while the transaction can still fail.
    const std::vector<std::uint32_t> rows = m_view;
    for (const std::uint32_t row : rows)
        m_writer->Delete(RowAt(*m_store, row));
    transaction.Commit();
    for (const std::uint32_t row : rows)
        RemoveFromView(row);
    m_position = 0;
    m_currentDeleted = !rows.empty();
}

void StaticCursor::Requery()
{
    Load();
    // The new store counts its versions afresh, so an old kept view could match by chance while
    // its indexes mean other rows. Filter and sort stay in force; clones keep the old store.
    m_keptViews.clear();
    BuildView();
}

} // namespace ado
