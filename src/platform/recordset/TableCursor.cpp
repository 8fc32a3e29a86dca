/*
 * Walks a table by asking SQLite for the rows beyond a remembered position instead of holding a
 * result set. A move becomes a WHERE clause on the current key and rowid plus a matching ORDER BY,
 * and the rows are stepped through until one passes the filter, which is tested here and not in
 * SQL. Load then copies that row and records its rowid, stored key and place, the state from which
 * the next move starts. Writes address the row by rowid; updates and inserts read it back
 * afterwards, while a delete leaves the position in place so that moves can go on from the gap.
 */
#include "platform/recordset/TableCursor.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/TableInfo.h"
#include "platform/text/TextCompare.h"
#include "platform/recordset/Transaction.h"

namespace ado {
namespace {

// A statement's current row as criteria read it (column 0 is the rowid).
class StatementRow : public RowValues {
public:
    StatementRow(const Statement& statement, const ColumnSet& columns) : m_statement(statement), m_columns(columns) {}
    ValueView Value(size_t column) const override
    {
        return ColumnSet::Convert(m_statement.Column(static_cast<int>(column + 1)), m_columns[column].kind, m_buffer);
    }

private:
    const Statement& m_statement;
    const ColumnSet& m_columns;
    mutable std::string m_buffer;
};

// Restores a statement for its next use however a scan ends.
struct ResetOnExit {
    Statement& statement;
    ~ResetOnExit() { statement.Reset(); }
};

} // namespace

TableCursor::TableCursor(ConnectionPtr connection, const std::string& table)
    : m_connection(std::move(connection)), m_table(table)
{
    // LIMIT 0 gives the column descriptions without any row. The 1 passed to FromStatement leaves
    // out the leading rowid. MoveFirst has to come last, because Load needs m_columns to be
    // filled.
    Statement& probe = Prepared(Select() + " LIMIT 0");
    m_columns = ColumnSet::FromStatement(probe, 1);
    m_rowidColumn = table_info::RowidColumn(table_info::Columns(*m_connection, m_table));
    MoveFirst();
}

std::string TableCursor::Select() const
{
    return "SELECT rowid, * FROM " + QuoteIdentifier(m_table);
}

// The rowid breaks ties between equal keys and turns round together with the key, so backward is
// the exact reverse of forward. ScanFrom relies on this when it compares (key, rowid) pairs.
std::string TableCursor::Order(Step step) const
{
    const char* direction = step == Step::Forward ? "" : " DESC";
    if (!m_key)
        return std::string(" ORDER BY rowid") + direction;
    const std::string key = QuoteIdentifier(m_columns[*m_key].name);
    return " ORDER BY " + key + direction + ", rowid" + direction;
}

// Statements are kept by their full SQL text, with values left as placeholders, so repeated moves
// reuse them. Inserting into a std::map leaves references to its elements valid, so a returned
// statement stays usable while others are added. It must be reset before the same text is bound
// again.
Statement& TableCursor::Prepared(const std::string& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, m_connection->Prepare(sql)).first;
    return it->second;
}

// An empty Test means that every row passes, and callers check for it before calling. The criteria
// are captured by value, so the test does not depend on m_filter staying unchanged.
TableCursor::Test TableCursor::Filtered() const
{
    if (!m_filter)
        return {};
    const Criteria filter = *m_filter;
    return [filter](const RowValues& row) { return filter.Matches(row); };
}

void TableCursor::Load(Statement& statement)
{
    m_rowid = statement.Column(0).integer;
    m_row.clear();
    std::string buffer;
    for (size_t c = 0; c < m_columns.Size(); ++c)
        m_row.push_back(
            Variant::FromView(ColumnSet::Convert(statement.Column(static_cast<int>(c + 1)), m_columns[c].kind, buffer)));
    // The key is taken unconverted, unlike the values in m_row, because ScanFrom binds it back
    // into comparisons with the column's stored values.
    m_keyStored = m_key ? Variant::FromView(statement.Column(static_cast<int>(*m_key + 1))) : Variant();
    m_place = Place::Row;
}

bool TableCursor::Scan(Statement& statement, const Test& test, long skip)
{
    // SQLite refuses to bind values to a statement that is still in the middle of its rows, so the
    // reset must also happen on an early return or an exception. It runs after Load has read the
    // row.
    ResetOnExit reset{statement};
    const StatementRow row(statement, m_columns);
    while (statement.Step()) {
        if (test && !test(row))
            continue;
        // Only rows that passed the test use up the skip: with skip 2 the third passing row is
        // loaded. If the rows run out first, nothing is loaded and the cursor's state stays as it
        // was.
        if (skip-- > 0)
            continue;
        Load(statement);
        return true;
    }
    return false;
}

bool TableCursor::ScanWhere(const std::string& where, const std::vector<Variant>& values, Step step,
                            const Test& test, long skip)
{
    Statement& statement = Prepared(Select() + where + Order(step));
    statement.BindAll(values);
    return Scan(statement, test, skip);
}

bool TableCursor::ScanFrom(Step step, bool fromEnd, const Test& test, long skip)
{
    if (fromEnd)
        return ScanWhere("", {}, step, test, skip);
    const bool forward = step == Step::Forward;
    // In rowid order the rowid alone marks the position. The row itself need not exist any more:
    // after rowid 5 of 4, 5, 6 is deleted, "rowid > 5" still leads to 6.
    if (!m_key)
        return ScanWhere(forward ? " WHERE rowid > ?" : " WHERE rowid < ?", {Variant(m_rowid)}, step, test, skip);
    const std::string key = QuoteIdentifier(m_columns[*m_key].name);
    // A comparison with NULL is never true in SQL, so a position without a key needs its own
    // conditions. Backward, only keyless rows with a smaller rowid can precede it.
    if (m_keyStored.IsNullOrEmpty()) {
        // Null keys come first in the index order.
        if (forward)
            return ScanWhere(" WHERE ((" + key + " IS NULL AND rowid > ?) OR " + key + " IS NOT NULL)",
                             {Variant(m_rowid)}, step, test, skip);
        return ScanWhere(" WHERE " + key + " IS NULL AND rowid < ?", {Variant(m_rowid)}, step, test, skip);
    }
    const std::vector<Variant> at{m_keyStored, Variant(m_rowid)};
    // The row comparison handles duplicate keys: from key 5, rowid 7 it goes on to (5, 9) and (6,
    // 2) but not back to (5, 3). Rows with a null key drop out of it, which is right here as they
    // sort first.
    if (forward)
        return ScanWhere(" WHERE (" + key + ", rowid) > (?, ?)", at, step, test, skip);
    // Two steps keep the index usable: the smaller keys, then the rows without a key.
    Statement& smaller = Prepared(Select() + " WHERE (" + key + ", rowid) < (?, ?)" + Order(step));
    smaller.BindAll(at);
    long passed = 0;
    {
        ResetOnExit reset{smaller};
        const StatementRow row(smaller, m_columns);
        while (smaller.Step()) {
            if (test && !test(row))
                continue;
            // Here `passed` counts the accepted rows, so that the second scan skips only what is
            // left. With skip 3 and two smaller keys, the keyless rows are scanned with skip 1 and
            // the second of them is loaded.
            if (passed++ < skip)
                continue;
            Load(smaller);
            return true;
        }
    }
    return ScanWhere(" WHERE " + key + " IS NULL", {}, step, test, skip - passed);
}

void TableCursor::Edge(Step step, long skip)
{
    if (ScanFrom(step, true, Filtered(), skip))
        return;
    // A failed scan can mean that no row passes the filter or that the skip was too long. A second
    // scan without a skip tells the two apart.
    const bool any = ScanWhere("", {}, step, Filtered(), 0);
    m_place = !any ? Place::Empty : (step == Step::Forward ? Place::EOF_ : Place::BOF);
}

void TableCursor::MoveFirst()
{
    Edge(Step::Forward, 0);
}

void TableCursor::MoveLast()
{
    Edge(Step::Backward, 0);
}

void TableCursor::MoveNext()
{
    Move(1, BookmarkStart::Current);
}

void TableCursor::MovePrevious()
{
    Move(-1, BookmarkStart::Current);
}

void TableCursor::Move(long count, BookmarkStart start)
{
    const Step step = count >= 0 ? Step::Forward : Step::Backward;
    const long steps = count >= 0 ? count : -count;
    if (start != BookmarkStart::Current) {
        const bool fromFirst = start == BookmarkStart::First;
        // Counting back from the first row or on from the last leaves the rows at once. Edge is
        // called only to learn whether there are any rows, and its place is then replaced by the
        // end that was passed.
        if ((fromFirst && count < 0) || (!fromFirst && count > 0)) {
            Edge(fromFirst ? Step::Backward : Step::Forward, 0);
            m_place = m_place == Place::Empty ? Place::Empty : (fromFirst ? Place::BOF : Place::EOF_);
            return;
        }
        // The starting row counts as zero, so a count of 2 from the first row loads the third.
        Edge(fromFirst ? Step::Forward : Step::Backward, steps);
        return;
    }
    if (count == 0)
        return;
    // From BOF forward, or from EOF backward, the scan starts at that end of the table, and
    // entering the first row found uses one step. Hence steps - 1: a count of 1 from BOF loads the
    // first row.
    const bool beyond = (step == Step::Forward && m_place == Place::BOF) ||
                        (step == Step::Backward && m_place == Place::EOF_);
    const bool found = beyond ? ScanFrom(step, true, Filtered(), steps - 1)
                              : ScanFrom(step, false, Filtered(), steps - 1);
    if (!found)
        m_place = Beyond(step);
}

// Past the last row or before the first; at both ends when no row is left to show.
TableCursor::Place TableCursor::Beyond(Step step)
{
    // The filter is applied to this probe too, so a table whose rows are all filtered out counts
    // as empty.
    if (!ScanWhere("", {}, Step::Forward, Filtered(), 0))
        return Place::Empty;
    return step == Step::Forward ? Place::EOF_ : Place::BOF;
}

// Reads one row by rowid without applying the filter. When there is no such row it returns false
// and leaves the current row and place untouched.
bool TableCursor::LoadRowid(long long rowid)
{
    Statement& statement = Prepared(Select() + " WHERE rowid = ?");
    statement.Bind(1, Variant(rowid));
    return Scan(statement, {}, 0);
}

void TableCursor::SetBookmark(const Variant& bookmark)
{
    long long rowid = 0;
    // A bookmark that cannot be read as an integer gives the same error as one whose row is gone.
    try {
        rowid = bookmark.ToInt();
    } catch (const ComError&) {
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
    }
    if (!LoadRowid(rowid))
        throw ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
}

void TableCursor::SetFilter(const Criteria* filter)
{
    m_filter.reset();
    if (filter)
        m_filter = *filter;
    MoveFirst();
}

void TableCursor::Find(const Criteria& criteria, long skip, SearchDirection direction)
{
    const Step step = direction == SearchDirection::Forward ? Step::Forward : Step::Backward;
    const Test filter = Filtered();
    // Both conditions go into one test, so the search passes over rows that the filter hides.
    const Test test = [&](const RowValues& row) { return (!filter || filter(row)) && criteria.Matches(row); };
    if (m_place == Place::Empty)
        return;
    const bool atEnd = m_place == Place::BOF || m_place == Place::EOF_;
    // Searching backward from BOF or forward from EOF has no rows ahead, so the place stays.
    if (atEnd && (m_place == Place::BOF) != (step == Step::Forward))
        return;
    // The search begins `skip` rows on; from a deleted row or an end the next row is the first.
    if (skip > 0 || m_place != Place::Row) {
        // From a row, the scan already begins at the next one, so skip 3 passes over two rows and
        // loads the third. From an end or a deleted row no current row is counted, and the skip is
        // used whole.
        const long rows = m_place == Place::Row ? skip - 1 : skip;
        if (!ScanFrom(step, atEnd, filter, rows)) {
            m_place = Beyond(step);
            return;
        }
    }
    // The row where the search begins may itself match. With skip 0 that is the current row, so a
    // repeated search needs a skip of 1 to get past it.
    if (test(*this))
        return;
    if (!ScanFrom(step, false, test, 0))
        m_place = Beyond(step);
}

std::optional<size_t> TableCursor::ResolveIndex(const std::string& index) const
{
    if (index.empty())
        return std::nullopt;
    if (EqualsNoCase(index, "PrimaryKey")) {
        const auto key = table_info::PrimaryKey(table_info::Columns(*m_connection, m_table));
        if (!key.empty())
            return m_columns.Require(key.front(), kSourceRecordset);
        throw ComError::FromAdo(AdoError::ItemNotFound, kSourceRecordset);
    }
    // The name prefixed with the table is tried first, so "Name" on table T finds the index
    // "T.Name" before one called just "Name". A column of that name is the last resort.
    for (const std::string& name : {m_table + "." + index, index}) {
        Statement statement = m_connection->Prepare(
            "SELECT ii.name FROM sqlite_master m, pragma_index_info(m.name) ii WHERE m.type = 'index' AND "
            "m.name = ? COLLATE NOCASE AND m.tbl_name = ? COLLATE NOCASE ORDER BY ii.seqno LIMIT 1");
        statement.Bind(1, Variant(name));
        statement.Bind(2, Variant(m_table));
        if (statement.Step()) {
            // The text is copied into a string before the reset, after which SQLite's column data
            // is no longer valid.
            const std::string column(statement.Column(0).text);
            statement.Reset();
            return m_columns.Require(column, kSourceRecordset);
        }
    }
    if (const auto column = m_columns.Find(index))
        return column;
    throw ComError::FromAdo(AdoError::ItemNotFound, kSourceRecordset);
}

void TableCursor::SetIndex(const std::string& index)
{
    m_key = ResolveIndex(index);
    // The row is read again so that m_keyStored holds the new index's column; otherwise the next
    // move would compare that column with the old one's key. LoadRowid marks the place as a row,
    // so a deleted place is put back.
    if (m_place == Place::Row || m_place == Place::Deleted) {
        const Place place = m_place;
        if (!LoadRowid(m_rowid) || place == Place::Deleted)
            m_place = Place::Deleted;
    }
}

void TableCursor::Seek(const Variant& key, SeekOption option)
{
    if (!m_key)
        throw ComError::FromAdo(AdoError::NotCapable, kSourceRecordset);
    const std::string column = QuoteIdentifier(m_columns[*m_key].name);
    if (key.IsNullOrEmpty()) {
        if (!ScanWhere(" WHERE " + column + " IS NULL", {}, Step::Forward, {}, 0))
            m_place = Place::EOF_;
        return;
    }
    // The filter plays no part in Seek, as each scan gets an empty test. Among equal keys the
    // forward order picks the lowest rowid.
    if (ScanWhere(" WHERE " + column + " = ?", {key}, Step::Forward, {}, 0))
        return;
    // Without an exact match, the nearest smaller key is the first in descending order: among 10,
    // 20 and 30, a seek for 25 lands on 20. Keyless rows sort below all keys, so they are tried
    // last.
    if (option == SeekOption::BeforeEQ &&
        (ScanWhere(" WHERE " + column + " < ?", {key}, Step::Backward, {}, 0) ||
         ScanWhere(" WHERE " + column + " IS NULL", {}, Step::Backward, {}, 0)))
        return;
    m_place = Place::EOF_;
}

// Fills in the counter before the row exists, so that it can be read while the new row is being
// edited. Insert then writes it like any other value that is set.
void TableCursor::PrepareNew(EditBuffer& values)
{
    if (m_rowidColumn)
        values[m_columns.Require(*m_rowidColumn, kSourceRecordset)] =
            Variant(table_info::NextRowid(*m_connection, m_table));
}

void TableCursor::WriteCurrent(const EditBuffer& values)
{
    std::string sql = "UPDATE " + QuoteIdentifier(m_table) + " SET ";
    std::vector<Variant> bound;
    long long rowid = m_rowid;
    for (size_t c = 0; c < values.size(); ++c) {
        if (!values[c])
            continue;
        sql += (bound.empty() ? "" : ", ") + QuoteIdentifier(m_columns[c].name) + " = ?";
        bound.push_back(*values[c]);
        // Writing the rowid column moves the row. When 4 is changed to 9, the UPDATE still looks
        // for 4, but the row must be read back as 9.
        if (m_rowidColumn && EqualsNoCase(*m_rowidColumn, m_columns[c].name))
            rowid = values[c]->ToInt();
    }
    if (bound.empty())
        return;
    bound.push_back(Variant(m_rowid));
    // No row changed means that the row was deleted in the meantime.
    if (m_connection->Execute(sql + " WHERE rowid = ?", bound) == 0)
        throw ComError::FromAdo(AdoError::RowNotFound, kSourceRecordset);
    // Reading the row back picks up the values as the table stored them and the new sort key, so
    // the next move starts from the row's new place in the order.
    LoadRowid(rowid);
}

void TableCursor::Insert(const EditBuffer& values)
{
    std::string names, marks;
    std::vector<Variant> bound;
    for (size_t c = 0; c < values.size(); ++c) {
        if (!values[c])
            continue;
        names += (bound.empty() ? "" : ", ") + QuoteIdentifier(m_columns[c].name);
        marks += bound.empty() ? "?" : ", ?";
        bound.push_back(*values[c]);
    }
    const std::string target = "INSERT INTO " + QuoteIdentifier(m_table);
    // SQLite does not accept an empty column list, so a row with no values set needs the DEFAULT
    // VALUES form.
    m_connection->Execute(bound.empty() ? target + " DEFAULT VALUES" : target + " (" + names + ") VALUES (" + marks + ")",
                          bound);
    LoadRowid(m_connection->LastInsertRowid());
}

void TableCursor::DeleteCurrent()
{
    if (m_connection->Execute("DELETE FROM " + QuoteIdentifier(m_table) + " WHERE rowid = ?", {Variant(m_rowid)}) == 0)
        throw ComError::FromAdo(AdoError::RowNotFound, kSourceRecordset);
    m_place = Place::Deleted;
}

void TableCursor::DeleteGroup()
{
    // The rowids are collected before anything is deleted, because SQLite leaves it undefined
    // whether a running SELECT still sees rows changed under it. Without a filter this takes every
    // row of the table.
    std::vector<long long> rowids;
    {
        Statement& statement = Prepared(Select() + Order(Step::Forward));
        ResetOnExit reset{statement};
        const StatementRow row(statement, m_columns);
        const Test filter = Filtered();
        while (statement.Step())
            if (!filter || filter(row))
                rowids.push_back(statement.Column(0).integer);
    }
    // If a DELETE throws, Commit is not reached and the Transaction's destructor rolls back the
    // rows already deleted.
    Transaction transaction(*m_connection);
    for (const long long rowid : rowids)
        m_connection->Execute("DELETE FROM " + QuoteIdentifier(m_table) + " WHERE rowid = ?", {Variant(rowid)});
    transaction.Commit();
    if (m_place == Place::Row)
        m_place = Place::Deleted;
}

} // namespace ado
