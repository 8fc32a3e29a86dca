#include "study/books/CNewBookConfirmDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/ComError.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "study/books/BookManagement.h"
#include "study/books/BookTexts.h"
#include "study/books/CNewBookWordsDlg.h"
#include "study/books/NewBookCriteria.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

namespace {

enum : int {
    kCaption = 1365,
    kViewWords = 1366,
    kCreate = 1367,
    kCancel = 1347,
    kCreateFailed = 1353,
    kWillContain = 61275,
    kCreating = 61276,
};

} // namespace

CNewBookConfirmDlg::CNewBookConfirmDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kCreate}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_BUTTON, &CNewBookConfirmDlg::OnCreate, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CNewBookConfirmDlg::OnViewWords, this, IDC_VIEW_WORDS);
}

void CNewBookConfirmDlg::CreateControls()
{
    m_message = new wxStaticText(this, IDC_MESSAGE, wxString(), wxDefaultPosition, FromDIP(wxSize(380, -1)));
    ContentSizer()->Add(m_message, ui::Item().Expand());
    m_progress = new wxGauge(this, IDC_PROGRESS, 100);
    m_progress->Hide();
    ContentSizer()->Add(m_progress, ui::Item().Expand());
    ContentSizer()->Add(new wxButton(this, IDC_VIEW_WORDS, ui::Text(kViewWords)), ui::Item());
}

bool CNewBookConfirmDlg::TransferDataToWindow()
{
    long count = 0;
    try {
        count = m_query && m_query->IsOpen() ? m_query->RecordCount() : 0;
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    m_message->SetLabelText(wxString::FromUTF8(books::FormatText(strings::Load(kWillContain), m_bookName.c_str(),
                                                                 m_description.c_str(), count)));
    FindWindow(IDC_VIEW_WORDS)->Enable(count >= 1);
    FindWindow(wxID_OK)->Enable(count >= 1);
    return StandardDialog::TransferDataToWindow();
}

void CNewBookConfirmDlg::OnViewWords(wxCommandEvent&)
{
    CNewBookWordsDlg words(this);
    words.SetRecordset(m_query);
    words.ShowModal();
}

void CNewBookConfirmDlg::OnCreate(wxCommandEvent&)
{
    if (!m_query || !m_query->IsOpen())
        return;
    const ado::ConnectionPtr connection = m_query->ActiveConnection();
    if (!CreateBook(m_bookName, m_description, connection, false)) {
        msgbox::Show(strings::Load(kCreateFailed), msgbox::OK);
        return;
    }
    m_message->SetLabelText(
        wxString::FromUTF8(books::FormatText(strings::Load(kCreating), m_bookName.c_str(), m_description.c_str())));
    m_progress->Show();
    Layout();
    try {
        books::FillNewBook(*connection, m_bookName, *m_query, [this](size_t done, size_t total) {
            m_progress->SetValue(total ? int(done * 100 / total) : 0);
            Update();
        });
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return;
    }
    EndModal(wxID_OK);
}
