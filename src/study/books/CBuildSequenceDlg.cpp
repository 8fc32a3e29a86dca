/*
 * Renumbers the rows of a book's record set with random keys while a gauge shows the progress. Run
 * creates the dialog, hands it the book name and rows and shows it modally; OnBuild then calls
 * Build, which does the whole job on the UI thread. The flag m_building is set for the length of
 * that job, so that neither a second Build nor a close request can cut into it.
 */
#include "study/books/CBuildSequenceDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Recordset.h"
#include "study/books/RandomSequence.h"

#include <ctime>

#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

enum : int { kCaption = 811, kNote = 812, kNoteText = 813, kBuild = 814, kCancel = 802 };

} // namespace

CBuildSequenceDlg::CBuildSequenceDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kBuild}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_BUTTON, &CBuildSequenceDlg::OnBuild, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &CBuildSequenceDlg::OnClose, this);
}

bool CBuildSequenceDlg::Run(const std::string& bookName, std::shared_ptr<ado::Recordset> rows)
{
    CBuildSequenceDlg dialog(nullptr);
    dialog.SetBookName(bookName);
    dialog.SetRecordset(std::move(rows));
    return dialog.ShowModal() == wxID_OK;
}

void CBuildSequenceDlg::CreateControls()
{
    wxStaticBoxSizer* note = ui::Group(this, kNote);
    note->Add(ui::Label(note->GetStaticBox(), kNoteText, 400), ui::Item());
    ContentSizer()->Add(note, ui::Item().Expand());
    m_progress = new wxGauge(this, IDC_PROGRESS, 100, wxDefaultPosition, FromDIP(wxSize(400, -1)));
    ContentSizer()->Add(m_progress, ui::Item().Expand());
}

void CBuildSequenceDlg::OnBuild(wxCommandEvent&)
{
    // Without a record set the button does nothing and the dialog stays open.
    if (!m_recordset || m_building)
        return;
    const long count = Build();
    // A negative count means Build has already reported the error, so the dialog stays open for
    // another try; a count of 0 still passes as success.
    if (count < 0)
        return;
    msgbox::Show(books::SequenceReport(m_bookName, count), msgbox::OK | msgbox::IconInformation);
    EndModal(wxID_OK);
}

long CBuildSequenceDlg::Build()
{
    m_building = true;
    wxWindow* build = FindWindow(wxID_OK);
    wxWindow* cancel = FindWindow(wxID_CANCEL);
    build->Disable();
    cancel->Disable();
    m_progress->SetValue(0);
    // Stays -1 when WriteRandomSequence throws, which is how OnBuild tells a failure from an empty
    // book.
    long count = -1;
    {
        wxBusyCursor wait;
        try {
            count = books::WriteRandomSequence(*m_recordset, std::uint32_t(std::time(nullptr)),
                                               [this](int percent) { ShowProgress(percent); });
        } catch (const ado::ComError& error) {
            ShowComError(error);
        }
    }
    build->Enable();
    cancel->Enable();
    m_building = false;
    return count;
}

void CBuildSequenceDlg::ShowProgress(int percent)
{
    m_progress->SetValue(percent);
    // Paint only: no input or timer runs inside the loop.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void CBuildSequenceDlg::OnClose(wxCloseEvent& event)
{
    // The members Build is working with must outlive it, so a close is refused meanwhile unless it
    // cannot be vetoed.
    if (m_building && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
