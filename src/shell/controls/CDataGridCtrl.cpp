#include "shell/controls/CDataGridCtrl.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"

namespace {

// The rows of a record set as the grid reads them; the record set is moved to the row asked for.
class RecordsetTable : public wxGridTableBase {
public:
    explicit RecordsetTable(ado::RecordsetPtr rows) : m_rows(std::move(rows)) {}

    int GetNumberRows() override { return int(m_rows->RecordCount()); }
    int GetNumberCols() override { return int(m_rows->FieldCount()); }
    wxString GetColLabelValue(int col) override { return wxString::FromUTF8(m_rows->FieldName(size_t(col))); }
    wxString GetValue(int row, int col) override
    {
        try {
            m_rows->Move(row, ado::BookmarkStart::First);
            const ado::Variant value = m_rows->GetValue(size_t(col));
            return value.IsNull() || value.Kind() == ado::VariantKind::Empty ? wxString()
                                                                             : wxString::FromUTF8(value.ToString());
        } catch (const ado::ComError&) {
            return {};
        }
    }
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }

private:
    ado::RecordsetPtr m_rows;
};

} // namespace

bool CDataGridCtrl::Create(wxWindow* parent, wxWindowID id, ado::RecordsetPtr recordset, long style)
{
    if (!wxGrid::Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxWANTS_CHARS))
        return false;
    SetRowLabelSize(0);
    return recordset ? BindToDataSource(std::move(recordset)) : true;
}

bool CDataGridCtrl::BindToDataSource(ado::RecordsetPtr recordset)
{
    if (!recordset)
        return false;
    try {
        recordset->RecordCount();
        SetTable(new RecordsetTable(recordset), true, wxGridSelectRows);
        EnableEditing(false);
        m_recordset = std::move(recordset);
        AutoSizeColumns(false);
        ForceRefresh();
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

void CDataGridCtrl::Unbind()
{
    if (!m_recordset)
        return;
    SetTable(new wxGridStringTable(0, 0), true, wxGridSelectRows);
    m_recordset.reset();
}

long CDataGridCtrl::GetBookmark() const
{
    return GetRecordCount() == 0 ? 0 : long(GetGridCursorRow()) + 1;
}

void CDataGridCtrl::SetBookmark(long row)
{
    if (row < 1 || row > GetRecordCount())
        return;
    SetGridCursor(int(row - 1), std::max(0, GetGridCursorCol()));
    SelectRow(int(row - 1));
    MakeCellVisible(int(row - 1), 0);
}

long CDataGridCtrl::GetRecordCount() const { return m_recordset ? m_recordset->RecordCount() : 0; }

void CDataGridCtrl::SetCurrentValue(const std::string& column, const ado::Variant& value)
{
    m_recordset->Move(GetBookmark() - 1, ado::BookmarkStart::First);
    m_recordset->GetField(column).SetValue(value);
    m_recordset->Update();
    ForceRefresh();
}

ado::Variant CDataGridCtrl::GetCurrentValue(const std::string& column) const
{
    m_recordset->Move(GetBookmark() - 1, ado::BookmarkStart::First);
    return m_recordset->GetField(column).Value();
}
