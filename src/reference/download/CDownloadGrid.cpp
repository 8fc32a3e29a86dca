/*
 * Lists the words of one book that are still to be downloaded and serves as the cursor of a
 * download run. Open finds the book's table, reads the unmarked rows and selects the start row;
 * after that GetWord, the setters and MarkDownloadedAndMoveNext work on the grid's current row,
 * counted from 1. The recordset is static, so a word marked as downloaded keeps its row until the
 * next Open and the numbering holds during a run.
 */
#include "reference/download/CDownloadGrid.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/TableInfo.h"

CDownloadGrid::CDownloadGrid() : m_query("Kestrone.mdb") {}

std::string CDownloadGrid::BookTable(const ado::ConnectionPtr& connection, const std::string& book)
{
    auto lookup = connection->Prepare("SELECT \"Table\" FROM \"Books\" WHERE \"Name\" = ?");
    lookup.Bind(1, ado::Variant(book));
    std::string table;
    if (lookup.Step() && lookup.Column(0).kind == ado::VariantKind::Text)
        table = std::string(lookup.Column(0).text);
    lookup.Reset();
    if (table.empty())
        return "Kestrone";
    using ado::table_info::SchemaName;
    // The name read from "Books" is used only if the schema has it, so a stale entry falls back to
    // "Kestrone" instead of failing the query.
    const bool exists = SchemaName(*connection, table, "table") || SchemaName(*connection, table, "view");
    return exists ? table : "Kestrone";
}

bool CDownloadGrid::Open(const std::string& book, const std::string& startWord)
{
    const ado::ConnectionPtr& db = m_query.GetConnection();
    if (!db)
        return false;
    m_lastRowGiven = false;
    // Reopening closes the rows the grid shows, so a failure leaves it empty, not on a closed set.
    Unbind();
    try {
        // A table name cannot be bound as a parameter the way the book name is, so it is quoted
        // into the SQL text.
        const std::string table = ado::QuoteIdentifier(BookTable(db, book));
        m_query.SetCursorLocation(adUseClient);
        if (!m_query.Open("SELECT \"Word\", \"Wav\", \"Function\", \"Downloaded\" FROM " + table
                              + " WHERE \"Downloaded\" <> 1 ORDER BY \"Word\"",
                          adOpenStatic, adLockOptimistic)
            || !BindToDataSource(m_query.GetRecordset()))
            return false;
        SetBookmark(StartRow(startWord));
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

// Compares row by row and takes the first exact match. Move counts its offset from the first
// record, hence row - 1. An empty word skips the loop and gives row 1.
long CDownloadGrid::StartRow(const std::string& word)
{
    const ado::RecordsetPtr& rows = m_query.GetRecordset();
    for (long row = 1; !word.empty() && row <= GetRecordCount(); ++row) {
        rows->Move(row - 1, ado::BookmarkStart::First);
        if (rows->GetField("Word").Value().ToString() == word)
            return row;
    }
    return 1;
}

std::string CDownloadGrid::GetWord()
{
    const long count = GetRecordCount();
    const long row = GetBookmark();
    if (row < 1 || row > count)
        return {};
    // With three rows, rows 1 and 2 clear the flag. Row 3 gives its word once; since
    // MarkDownloadedAndMoveNext does not go past it, the next call returns empty, which ends the
    // run.
    if (row < count)
        m_lastRowGiven = false;
    else if (m_lastRowGiven)
        return {};
    else
        m_lastRowGiven = true;
    try {
        const ado::Variant word = GetCurrentValue("Word");
        return word.Kind() == ado::VariantKind::Text ? word.ToString() : std::string();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return {};
    }
}

bool CDownloadGrid::SetText(const std::string& column, const std::string& text)
{
    // Empty text leaves the stored value alone, and a bookmark below 1 means there is no current
    // row to write to.
    if (text.empty() || GetBookmark() < 1)
        return false;
    try {
        SetCurrentValue(column, ado::Variant(text));
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

bool CDownloadGrid::SetWav(const std::string& name) { return SetText("Wav", name); }
bool CDownloadGrid::SetFunction(const std::string& text) { return SetText("Function", text); }

bool CDownloadGrid::MarkDownloadedAndMoveNext(bool downloaded)
{
    const long count = GetRecordCount();
    const long row = GetBookmark();
    if (row < 1 || row > count)
        return false;
    try {
        // The mark goes to the current row, so it must be written before the move.
        if (downloaded)
            SetCurrentValue("Downloaded", ado::Variant(1));
        if (row < count)
            SetBookmark(row + 1);
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}
