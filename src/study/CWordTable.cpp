/*
 * Looks words up in the main table through its index and hands out the row found as a record. A
 * search seeks the nearest row at or before the word, then tests that row and the next for
 * similarity. Open must come first; without a table, searches fail and the record is a default
 * one.
 */
#include "study/CWordTable.h"

#include "foundation/ado/CAdoLookupTable.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/ado/SimilarityPercent.h"
#include "platform/text/TextCompare.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Recordset.h"

#include <optional>

namespace {

constexpr const char* kTable = "Kestrone";
constexpr const char* kIndex = "Word";

bool IsSimilar(const std::string& word, ado::Recordset& rows)
{
    // The index orders without case, so a row it finds is judged without case too.
    return SimilarityPercent(ado::FoldCase(word), ado::FoldCase(rows.GetField(kIndex).Value().ToString())) >=
           WORD_SIMILARITY_THRESHOLD;
}

// Before-or-equal seek, then that row or the next when it is close enough.
bool SeekSimilar(const std::string& word, ado::Recordset& rows)
{
    // With "color" but no "colour" in the table, seeking "colour" can stop on "color", which is
    // then judged by its similarity.
    rows.Seek(ado::Variant(word), ado::SeekOption::BeforeEQ);
    if (rows.IsEOF())
        return false;
    if (IsSimilar(word, rows))
        return true;
    rows.MoveNext();
    return !rows.IsEOF() && IsSimilar(word, rows);
}

} // namespace

CWordTable::CWordTable() = default;

CWordTable::~CWordTable()
{
    Close();
}

bool CWordTable::Open(const ado::ConnectionPtr& connection)
{
    m_table = std::make_unique<CAdoLookupTable>(connection, kTable, kIndex);
    return true;
}

void CWordTable::Close()
{
    if (!m_table)
        return;
    try {
        const ado::RecordsetPtr& rows = m_table->GetRecordset();
        if (rows && rows->IsOpen())
            rows->Close();
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    // Reached after a failed close too, so a repeated Close, such as the destructor's, finds
    // nothing to do.
    m_table.reset();
}

bool CWordTable::FindWord(const std::string& word)
{
    if (word.empty() || !m_table || !m_table->GetRecordset())
        return false;
    ado::Recordset& rows = *m_table->GetRecordset();
    try {
        std::optional<ado::Variant> before;
        // A bookmark needs a current row, so none is taken at either end of the table.
        if (!rows.IsBOF() && !rows.IsEOF())
            before = rows.Bookmark();
        if (SeekSimilar(word, rows))
            return true;
        // Records handed out earlier share this row: put it back.
        if (before)
            rows.SetBookmark(*before);
        return false;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

CWordRecord CWordTable::GetCurrentRecord() const
{
    if (!m_table || !m_table->GetRecordset())
        return CWordRecord();
    return CWordRecord(m_table->GetRecordset()->GetFields(), 1);
}
