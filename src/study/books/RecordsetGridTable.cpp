/*
 * Feeds a wxGrid straight from a record set instead of from a copy of its cells. GetValue moves
 * the record set to the row asked for and reads one field, so painting the grid changes the
 * position that other holders of the record set see.
 */
#include "study/books/RecordsetGridTable.h"

#include "platform/recordset/ComError.h"

#include <wx/sizer.h>

RecordsetGridTable::RecordsetGridTable(ado::RecordsetPtr rows) : m_rows(std::move(rows)) {}

int RecordsetGridTable::GetNumberRows()
{
    // ADO reports an unknown count as -1, which becomes no rows here.
    return m_rows && m_rows->IsOpen() ? int(std::max(0L, m_rows->RecordCount())) : 0;
}

int RecordsetGridTable::GetNumberCols()
{
    return m_rows && m_rows->IsOpen() ? int(m_rows->FieldCount()) : 0;
}

wxString RecordsetGridTable::GetValue(int row, int col)
{
    try {
        // The move counts from the first record, so cells may be asked for in any order.
        m_rows->Move(row, ado::BookmarkStart::First);
        if (m_rows->IsEOF() || m_rows->IsBOF())
            return wxString();
        return wxString::FromUTF8(m_rows->GetValue(size_t(col)).ToString());
    } catch (const ado::ComError&) {
        // The grid asks for cells while painting, so a failed read gives an empty cell rather than
        // an exception inside event handling.
        return wxString();
    }
}

wxString RecordsetGridTable::GetColLabelValue(int col)
{
    return m_rows && m_rows->IsOpen() ? wxString::FromUTF8(m_rows->FieldName(size_t(col))) : wxString();
}

wxGrid* AddRecordsetGrid(wxWindow* parent, wxSizer* sizer, int id, const ado::RecordsetPtr& rows, int wideColumn)
{
    auto* grid = new wxGrid(parent, id, wxDefaultPosition, parent->FromDIP(wxSize(520, 320)));
    // The true hands the table to the grid, which deletes it; the table's shared pointer keeps the
    // record set alive until then.
    grid->SetTable(new RecordsetGridTable(rows), true);
    grid->EnableEditing(false);
    grid->SetRowLabelSize(parent->FromDIP(48));
    // A closed or missing record set has no columns, and sizing a column that does not exist is an
    // error in wxGrid.
    if (wideColumn < grid->GetNumberCols())
        grid->SetColSize(wideColumn, parent->FromDIP(200));
    sizer->Add(grid, wxSizerFlags(1).Expand().Border(wxALL, parent->FromDIP(5)));
    return grid;
}
