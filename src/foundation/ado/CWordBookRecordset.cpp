/*
 * Holds the words of one book in a client-side record set and moves, searches, sorts, filters and
 * deletes in it. Open resolves the book name through "Books", reads the rows into a fresh record
 * set from NewRows and only then replaces the old one. The chosen order and the filter are kept in
 * members apart from the record set, so they carry over to the next book. Sorting and failed moves
 * use bookmarks to put the current row back. SetConnection has to come before Open, since both the
 * lookup and the query run on that connection.
 */
#include "foundation/ado/CWordBookRecordset.h"

#include "foundation/ado/CAdoLookupTable.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/ado/SimilarityPercent.h"
#include "platform/recordset/ComError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/text/StringTable.h"
#include "platform/recordset/TableInfo.h"
#include "platform/text/TextCompare.h"

#include <optional>

namespace {

enum StringId : int {
    kNoSuchTable = 700,
    kCannotDeleteSystemBook = 701,
    kConfirmDeleteWord = 61279,
};

// Shared by all instances; empty until SetSequenceDialog is called.
CWordBookRecordset::SequenceDialog s_sequenceDialog;

std::string CurrentWord(ado::Recordset& rows)
{
    return rows.GetField("Word").Value().ToString();
}

} // namespace

CWordBookRecordset::CWordBookRecordset() : m_recordset(NewRows())
{
}

// A record set for the next open, holding the filter of the book that is open now.
ado::RecordsetPtr CWordBookRecordset::NewRows() const
{
    ado::RecordsetPtr rows = ado::Recordset::Create();
    // ADO sorts only client-side cursors, and the location has to be set before the open.
    rows->SetCursorLocation(ado::CursorLocation::Client);
    // A kept builder wins over the text, which then only describes the filter.
    if (m_filterBuilder)
        rows->SetFilter(m_filterBuilder, m_filterText);
    else
        rows->SetFilter(m_filterText);
    return rows;
}

CWordBookRecordset::~CWordBookRecordset()
{
    // Closes directly instead of through Close, which would show a box on failure.
    try {
        if (m_recordset && m_recordset->IsOpen())
            m_recordset->Close();
    } catch (...) {
    }
    m_connection.reset();
    m_recordset.reset();
}

void CWordBookRecordset::SetSequenceDialog(SequenceDialog dialog)
{
    s_sequenceDialog = std::move(dialog);
}

ado::Recordset& CWordBookRecordset::Rows() const
{
    if (!m_recordset)
        throw NullObjectError();
    return *m_recordset;
}

// Does not check m_recordset, so callers must. An empty record set is at BOF and EOF at once and
// so counts as off a row.
bool CWordBookRecordset::IsOnRow() const
{
    return !m_recordset->IsBOF() && !m_recordset->IsEOF();
}

std::string CWordBookRecordset::GetBookTable(const std::string& bookName)
{
    try {
        const ado::RecordsetPtr book = ado::Recordset::Create();
        // The name is bound as a parameter, so a quote in a book name does not disturb the
        // statement.
        book->Open("SELECT * FROM \"Books\" WHERE \"Name\" = ?", m_connection, ado::LockType::ReadOnly,
                   ado::SqlOrigin::Program, {ado::Variant(bookName)});
        return book->GetField("Table").Value().ToString();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return {};
    }
}

// The name comes from the database, where a user's book name put it: it is used only when it
// names an existing table or view, and always as a quoted identifier.
std::string CWordBookRecordset::QuotedSource(const std::string& table) const
{
    if (!m_connection)
        throw NullObjectError();
    // A table is looked for first, then a view. The name found in the schema, not the one passed
    // in, goes into the SQL.
    std::optional<std::string> name = ado::table_info::SchemaName(*m_connection, table, "table");
    if (!name)
        name = ado::table_info::SchemaName(*m_connection, table, "view");
    // Thrown as a ComError so that Open reports a missing table the same way as a failed query.
    if (!name)
        throw ado::ComError(0x80040E37L, ado::kSourceRecordset, strings::Format(strings::Load(kNoSuchTable), table));
    return ado::QuoteIdentifier(*name);
}

// The new rows are read before the book that is open is let go: a query that fails leaves that
// book open and current, its name, rows and position as they were.
bool CWordBookRecordset::Open(const std::string& bookName, const std::string& condition)
{
    const std::string table = GetBookTable(bookName);
    if (table.empty())
        return false;
    try {
        std::string sql = "SELECT * FROM " + QuotedSource(table);
        // The condition is SQL text for the part after WHERE, without that keyword.
        if (!condition.empty())
            sql += " WHERE " + condition;
        ado::RecordsetPtr rows = NewRows();
        rows->Open(sql, m_connection, ado::LockType::Optimistic);
        // Also saves a pending edit of the old book. It has to run before m_recordset is replaced,
        // because it works on that member.
        Close();
        m_recordset = std::move(rows);
        KeepFilter();
        // Passing the present value sorts the new rows. A failed sort shows its own box and does
        // not make Open fail.
        SetRandomOrder(m_randomOrder);
        m_bookName = bookName;
        m_condition = condition;
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

// What the record set holds as its filter, for the next open (it drops one that no longer fits).
void CWordBookRecordset::KeepFilter()
{
    if (m_recordset->Filter().empty()) {
        m_filterText.clear();
        m_filterBuilder = nullptr;
    }
}

void CWordBookRecordset::Close()
{
    if (!m_recordset || !m_recordset->IsOpen())
        return;
    try {
        // Update needs a current row, so an empty book or a position past either end skips it.
        if (IsOnRow())
            m_recordset->Update();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        // Drops the refused edit, since ADO does not close a record set while an edit is pending.
        m_recordset->CancelUpdate();
    }
    CallShowingComError([&] { m_recordset->Close(); });
}

void CWordBookRecordset::ApplyOrder()
{
    ado::Recordset& rows = Rows();
    std::optional<ado::Variant> saved;
    // Setting a sort can move the current row, so its bookmark is taken first and compared
    // afterwards.
    if (IsOnRow())
        saved = rows.Bookmark();
    rows.SetSort(m_randomOrder ? "ReverseNo" : HasListNo() ? "ListNo" : "Word");
    if (saved && (!IsOnRow() || rows.Bookmark() != *saved))
        rows.SetBookmark(*saved);
}

void CWordBookRecordset::SetRandomOrder(bool random)
{
    m_randomOrder = random;
    if (!m_recordset || !m_recordset->IsOpen())
        return;
    CallShowingComError([&] { ApplyOrder(); });
}

bool CWordBookRecordset::HasListNo()
{
    if (!m_recordset || !m_recordset->IsOpen())
        return false;
    const auto column = m_recordset->FindField("ListNo");
    // The spelling must match exactly: a column found as "listno" does not count as a list order.
    return column && m_recordset->FieldName(*column) == "ListNo";
}

bool CWordBookRecordset::Move(long count)
{
    if (!m_recordset || !m_recordset->IsOpen() || !IsOnRow())
        return false;
    try {
        ado::Recordset& rows = *m_recordset;
        // On row 3 of 10, a count of -5 ends before the first row; the bookmark then brings row 3
        // back and the result is false.
        const ado::Variant saved = rows.Bookmark();
        if (count == MOVE_TO_FIRST_RECORD)
            rows.MoveFirst();
        else if (count == MOVE_TO_LAST_RECORD)
            rows.MoveLast();
        else
            rows.Move(count);
        if (IsOnRow())
            return true;
        rows.SetBookmark(saved);
        return false;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

bool CWordBookRecordset::IsAccepted(const std::string& word) const
{
    // The rows are found without case, so they are judged without it too.
    return SimilarityPercent(ado::FoldCase(word), ado::FoldCase(CurrentWord(*m_recordset))) >= WORD_SIMILARITY_THRESHOLD;
}

// The first word, in word order, not less than the sought one; else the word before it.
bool CWordBookRecordset::FindWord(const std::string& word)
{
    // Needs the rows sorted by "Word", which LocateWord sees to, and may leave the position
    // changed when it fails. With bed and cat as neighbours, a search for "bee" stops at cat; if
    // cat is not similar enough, bed is tried.
    ado::Recordset& rows = *m_recordset;
    // Find searches onward from the current row, so the search has to start at the first one.
    rows.MoveFirst();
    rows.Find("Word", ado::CompareOp::GreaterEqual, ado::Variant(word));
    if (rows.IsEOF())
        return false;
    if (IsAccepted(word))
        return true;
    return Move(-1) && IsAccepted(word);
}

bool CWordBookRecordset::LocateWord(const std::string& word)
{
    try {
        ado::Recordset& rows = Rows();
        std::optional<ado::Variant> saved;
        if (IsOnRow())
            saved = rows.Bookmark();
        // Without random order or a list order the rows are already sorted by "Word", and both
        // sorts can be skipped.
        const bool resort = m_randomOrder || HasListNo();
        if (resort)
            rows.SetSort("Word");
        if (FindWord(word)) {
            if (resort) {
                // A bookmark names the row and not its place in the order, so it still leads to
                // the found word after the sort is put back.
                const ado::Variant found = rows.Bookmark();
                ApplyOrder();
                rows.SetBookmark(found);
            }
            return true;
        }
        if (resort)
            ApplyOrder();
        // Last, because FindWord and the sorts have moved the position since the bookmark was
        // taken.
        if (saved)
            rows.SetBookmark(*saved);
        return false;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

CWordRecord CWordBookRecordset::GetCurrentRecord()
{
    return CallShowingComError([&] { return CWordRecord(Rows().GetFields(), 0); }, CWordRecord());
}

long CWordBookRecordset::GetRecordCount()
{
    return CallShowingComError([&] { return Rows().RecordCount(); }, 0L);
}

long CWordBookRecordset::GetAbsolutePosition()
{
    return CallShowingComError([&] { return Rows().AbsolutePosition(); }, 0L);
}

bool CWordBookRecordset::SetFilter(const std::string& filter)
{
    if (!m_recordset || !m_recordset->IsOpen())
        return false;
    if (!CallShowingComError([&] { m_recordset->SetFilter(filter); }))
        return false;
    // Read back from the record set, so that the next open gets the filter it really holds.
    m_filterText = m_recordset->Filter();
    // A builder left over from an earlier filter would take precedence over this text in NewRows.
    m_filterBuilder = nullptr;
    return true;
}

bool CWordBookRecordset::SetFilter(ado::Recordset::FilterBuilder builder, const std::string& text)
{
    if (!m_recordset || !m_recordset->IsOpen())
        return false;
    if (!CallShowingComError([&] { m_recordset->SetFilter(builder, text); }))
        return false;
    m_filterText = m_recordset->Filter();
    // An empty text counts as unfiltered, so no builder is kept for the next open.
    m_filterBuilder = m_filterText.empty() ? nullptr : std::move(builder);
    return true;
}

bool CWordBookRecordset::IsFiltered()
{
    return m_recordset && m_recordset->IsOpen() && !m_recordset->Filter().empty();
}

bool CWordBookRecordset::BuildRandomSequence()
{
    try {
        ado::Recordset& rows = Rows();
        // A clone has a current row of its own, so the dialog can walk it without moving the
        // studied word.
        ado::RecordsetPtr clone = rows.IsOpen() ? rows.Clone() : nullptr;
        return s_sequenceDialog && s_sequenceDialog(m_bookName, std::move(clone));
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

// Deletes the word's row of the book's own word table; false when that table could not be
// opened (already reported).
bool CWordBookRecordset::RemoveFromBook(const std::string& word)
{
    // The book's name itself is the table name here, not the "Table" value that Open reads from.
    CAdoLookupTable table(m_connection, m_bookName, "PrimaryKey");
    const ado::RecordsetPtr& rows = table.GetRecordset();
    if (!rows)
        return false;
    rows->Seek(ado::Variant(word), ado::SeekOption::FirstEQ);
    rows->Delete(ado::AffectRecords::Current);
    return true;
}

bool CWordBookRecordset::DeleteCurrentWord()
{
    if (!m_recordset || !m_recordset->IsOpen() || !IsOnRow())
        return false;
    try {
        ado::Recordset& rows = *m_recordset;
        const std::string word = CurrentWord(rows);
        // The second button is the default, so pressing Enter answers No.
        const unsigned question = msgbox::YesNo | msgbox::IconQuestion | msgbox::DefButton2;
        if (msgbox::Show(strings::Format(strings::Load(kConfirmDeleteWord), word), question) != msgbox::IdYes)
            return false;
        // Compared without case, so "all" is refused like "All".
        if (ado::EqualsNoCase(m_bookName, "All") || ado::EqualsNoCase(m_bookName, "NewWord")) {
            msgbox::Show(strings::Load(kCannotDeleteSystemBook), msgbox::OK);
            return false;
        }
        if (!RemoveFromBook(word))
            return false;
        // Requery runs the statement again and makes old bookmarks useless, so the next word is
        // remembered as text. The deletion went through another record set, so the current row is
        // still there to step on from. After the last word there is no next one, and the position
        // stays where Requery puts it.
        std::optional<std::string> next;
        rows.MoveNext();
        if (!rows.IsEOF())
            next = CurrentWord(rows);
        rows.Requery();
        if (next)
            LocateWord(*next);
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}
