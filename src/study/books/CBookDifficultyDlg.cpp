/*
 * Lets the user pick one difficulty level and writes it to every word of a book. The caller sets
 * the label, table and connection before ShowModal; OnOK then reads the choice, has it checked and
 * calls ApplyLevel, which does the update and reports it. The dialog closes with wxID_OK only
 * after a successful update.
 */
#include "study/books/CBookDifficultyDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "study/books/BookDifficulty.h"

#include <wx/choice.h>
#include <wx/stattext.h>

namespace {

enum : int {
    kCaption = 804,
    kIntro = 805,
    kBook = 806,
    kLevel = 807,
    kOk = 808,
    kCancel = 802,
    kNoLevel = 809,
    kNoTable = 810,
};
// The choice lists 0 to this level in order, so an entry's index is also its level; the transfer
// methods rely on that.
constexpr int kHighestLevel = 5;

} // namespace

CBookDifficultyDlg::CBookDifficultyDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kOk}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_BUTTON, &CBookDifficultyDlg::OnOK, this, wxID_OK);
}

void CBookDifficultyDlg::CreateControls()
{
    ContentSizer()->Add(ui::Label(this, kIntro, 360), ui::Item());
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(8)));
    grid->AddGrowableCol(1);
    grid->Add(ui::Label(this, kBook), wxSizerFlags().CentreVertical());
    // A long label is cut with an ellipsis instead of widening the dialog; the tooltip set in
    // TransferDataToWindow shows it whole.
    m_labelText = new wxStaticText(this, IDC_BOOK_LABEL, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    grid->Add(m_labelText, wxSizerFlags().Expand().CentreVertical());
    grid->Add(ui::Label(this, kLevel), wxSizerFlags().CentreVertical());
    m_levels = new wxChoice(this, IDC_DIFFICULTY);
    for (int level = 0; level <= kHighestLevel; ++level)
        m_levels->Append(wxString::Format("%d", level));
    grid->Add(m_levels, wxSizerFlags().CentreVertical());
    ContentSizer()->Add(grid, ui::Item().Expand());
}

bool CBookDifficultyDlg::TransferDataToWindow()
{
    m_labelText->SetLabelText(wxString::FromUTF8(m_bookLabel));
    m_labelText->SetToolTip(wxString::FromUTF8(m_bookLabel));
    // The initial -1, like any value outside 0 to 5, leaves the choice empty, so the user has to
    // pick a level.
    m_levels->SetSelection(m_level >= 0 && m_level <= kHighestLevel ? m_level : wxNOT_FOUND);
    return StandardDialog::TransferDataToWindow();
}

bool CBookDifficultyDlg::TransferDataFromWindow()
{
    const int selected = m_levels->GetSelection();
    m_level = selected == wxNOT_FOUND ? -1 : selected;
    return StandardDialog::TransferDataFromWindow();
}

// This handler takes the place of the standard OK handling, so it must fetch the choice itself
// before the check. A missing level or table is reported and leaves the dialog open.
void CBookDifficultyDlg::OnOK(wxCommandEvent&)
{
    TransferDataFromWindow();
    switch (books::CheckDifficultyRequest(m_level, m_table)) {
    case books::DifficultyCheck::NoLevel:
        msgbox::Show(strings::Load(kNoLevel), msgbox::OK);
        return;
    case books::DifficultyCheck::NoTable:
        msgbox::Show(strings::Load(kNoTable), msgbox::OK);
        return;
    case books::DifficultyCheck::Ready:
        break;
    }
    if (ApplyLevel())
        EndModal(wxID_OK);
}

// A null connection is thrown as a ComError, so it takes the same way out as a failed update: a
// box, then false, which keeps the dialog open for another try or Cancel.
bool CBookDifficultyDlg::ApplyLevel()
{
    long changed = 0;
    try {
        if (!m_connection)
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        changed = books::SetBookDifficulty(*m_connection, m_table, m_level);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
    msgbox::Show(books::DifficultyReport(changed, m_bookLabel, m_level), msgbox::OK);
    return true;
}
