#pragma once
#include "platform/recordset/Recordset.h"

#include <wx/grid.h>

/// A read-only grid table over a static record set: one grid row per record, one column per
/// field, labelled with the field's name. The record set is shared; its position moves.
class RecordsetGridTable : public wxGridTableBase {
public:
    explicit RecordsetGridTable(ado::RecordsetPtr rows);

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    wxString GetColLabelValue(int col) override;

private:
    ado::RecordsetPtr m_rows;
};

/// Puts a read-only grid of the record set into the dialog's sizer, with one column widened.
wxGrid* AddRecordsetGrid(wxWindow* parent, wxSizer* sizer, int id, const ado::RecordsetPtr& rows, int wideColumn);
