#include "shell/controls/CDataGridCtrl.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "shell/controls/QuickText.h"

#include <wx/dc.h>
#include <wx/generic/gridctrl.h>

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

// A cell's text on one line, left-aligned and centred in the row, clipped to the cell. The stock
// renderer measures every text before drawing it, and the texts of its neighbours too to let it
// overflow into them, so that repainting a few rows takes milliseconds.
class OneLineRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        wxString text = grid.GetCellValue(row, col);
        if (text.empty())
            return;
        text.Replace("\r", " ");
        text.Replace("\n", " ");
        SetTextColoursAndFont(grid, attr, dc, isSelected);
        const wxFont font = attr.GetFont();
        if (m_lineHeight == 0 || !font.IsSameAs(m_font)) {
            m_font = font;
            m_lineHeight = dc.GetCharHeight();
        }
        wxDCClipper clip(dc, rect);
        quicktext::Draw(dc, text, rect.x + kMargin, rect.y + (rect.height - m_lineHeight) / 2);
    }
    wxGridCellRenderer* Clone() const override { return new OneLineRenderer(*this); }

private:
    static constexpr int kMargin = 2;
    wxFont m_font;
    int m_lineHeight = 0;
};

} // namespace

bool CDataGridCtrl::Create(wxWindow* parent, wxWindowID id, ado::RecordsetPtr recordset, long style)
{
    if (!wxGrid::Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxWANTS_CHARS))
        return false;
    SetRowLabelSize(0);
    SetDefaultRenderer(new OneLineRenderer);
    SetDefaultCellOverflow(false);
    // Scrolled a row at a time, the top row is always whole.
    SetScrollLineY(GetDefaultRowSize());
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
    const int at = int(row - 1);
    SetGridCursor(at, std::max(0, GetGridCursorCol()));
    SelectRow(at);
    if (IsVisible(at, 0))
        return;
    // Every scroll repaints the whole grid, so a row out of sight comes in at the top: stepping
    // through the rows scrolls a page at a time, not a row at a time.
    int xUnit = 0;
    int yUnit = 0;
    GetScrollPixelsPerUnit(&xUnit, &yUnit);
    if (yUnit > 0)
        Scroll(-1, CellToRect(at, 0).GetTop() / yUnit);
    MakeCellVisible(at, 0);
}

long CDataGridCtrl::GetRecordCount() const { return m_recordset ? m_recordset->RecordCount() : 0; }

void CDataGridCtrl::SetCurrentValue(const std::string& column, const ado::Variant& value)
{
    const int row = int(GetBookmark() - 1);
    m_recordset->Move(row, ado::BookmarkStart::First);
    ado::Field field = m_recordset->GetField(column);
    field.SetValue(value);
    m_recordset->Update();
    // Only this cell shows anything new: redrawing the whole grid, labels included, measures the
    // text of every visible cell again.
    const int col = int(field.Index());
    RefreshBlock(row, col, row, col);
}

ado::Variant CDataGridCtrl::GetCurrentValue(const std::string& column) const
{
    m_recordset->Move(GetBookmark() - 1, ado::BookmarkStart::First);
    return m_recordset->GetField(column).Value();
}
