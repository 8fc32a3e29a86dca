/*
 * Shows a record set in a grid with a single Close button, building its controls only when it is
 * shown.
 */
#include "study/books/CImportedWordsDlg.h"

#include "study/books/RecordsetGridTable.h"

namespace {

enum : int { kCaption = 1336, kClose = 1309 };
constexpr int kExplanationColumn = 2;

} // namespace

CImportedWordsDlg::CImportedWordsDlg(wxWindow* parent)
    : StandardDialog(parent, ui::Text(kCaption), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
}

// The grid needs the rows, which SetRecordset delivers after construction. Each call adds a grid
// and buttons, so use one object per showing.
int CImportedWordsDlg::ShowModal()
{
    AddRecordsetGrid(this, ContentSizer(), IDC_GRID, m_rows, kExplanationColumn);
    CreateButtons({{wxID_OK, kClose}});
    return StandardDialog::ShowModal();
}
