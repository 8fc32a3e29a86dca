/*
 * Shows a record set in a grid above a single closing button.
 */
#include "study/books/CNewBookWordsDlg.h"

#include "study/books/RecordsetGridTable.h"

namespace {

enum : int { kCaption = 1368, kClose = 1309 };
constexpr int kExplanationColumn = 1;

} // namespace

CNewBookWordsDlg::CNewBookWordsDlg(wxWindow* parent)
    : StandardDialog(parent, ui::Text(kCaption), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
}

int CNewBookWordsDlg::ShowModal()
{
    // The grid is built here rather than in the constructor, because the record set arrives
    // through SetRecordset in between.
    AddRecordsetGrid(this, ContentSizer(), IDC_GRID, m_rows, kExplanationColumn);
    CreateButtons({{wxID_OK, kClose}});
    return StandardDialog::ShowModal();
}
