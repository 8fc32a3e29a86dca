/*
 * Asks for confirmation before a query's words become a new book, then makes the book and fills
 * it. Confirm stores the query and names and runs the dialog; TransferDataToWindow shows the word
 * count, and OnCreate makes the book through CreateBook and hands the filling to the subclass's
 * FillBook. The query must stay open while the dialog runs, since the count, the word list and the
 * filling all read it.
 */
#include "study/books/CBookConfirmDlg.h"

#include "study/books/ShownPercent.h"
#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "study/books/BookManagement.h"
#include "study/books/BookTexts.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

CBookConfirmDlg::CBookConfirmDlg(wxWindow* parent, const Texts& texts)
    : StandardDialog(parent, ui::Text(texts.caption)), m_texts(texts)
{
    CreateControls();
    CreateButtons({{wxID_OK, m_texts.create}, {wxID_CANCEL, m_texts.cancel}});
    Bind(wxEVT_BUTTON, &CBookConfirmDlg::OnCreate, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CBookConfirmDlg::OnViewWords, this, IDC_VIEW_WORDS);
}

void CBookConfirmDlg::CreateControls()
{
    m_message = new wxStaticText(this, IDC_MESSAGE, wxString(), wxDefaultPosition, FromDIP(wxSize(380, -1)));
    ContentSizer()->Add(m_message, ui::Item().Expand());
    m_progress = new wxGauge(this, IDC_PROGRESS, 100);
    // Stays hidden until OnCreate has made the book and starts filling it.
    m_progress->Hide();
    ContentSizer()->Add(m_progress, ui::Item().Expand());
    ContentSizer()->Add(new wxButton(this, IDC_VIEW_WORDS, ui::Text(m_texts.viewWords)), ui::Item());
}

// wxWidgets calls this as the dialog opens. A missing or closed query, or a failed count, leaves
// 0, which disables both viewing and creating.
bool CBookConfirmDlg::TransferDataToWindow()
{
    long count = 0;
    try {
        count = m_query && m_query->IsOpen() ? m_query->RecordCount() : 0;
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    m_message->SetLabelText(wxString::FromUTF8(books::FormatText(strings::Load(m_texts.willContain),
                                                                 m_bookName.c_str(), m_description.c_str(), count)));
    FindWindow(IDC_VIEW_WORDS)->Enable(count >= 1);
    FindWindow(wxID_OK)->Enable(count >= 1);
    return StandardDialog::TransferDataToWindow();
}

// The query must not be null: it is closed here after either answer, so the caller cannot read it
// afterwards.
bool CBookConfirmDlg::Confirm(const ado::RecordsetPtr& query, const std::string& name,
                              const std::string& description)
{
    SetQuery(query);
    SetBookName(name);
    SetDescription(description);
    const bool created = ShowModal() == wxID_OK;
    query->Close();
    return created;
}

void CBookConfirmDlg::OnViewWords(wxCommandEvent&)
{
    ShowWords(m_query);
}

void CBookConfirmDlg::OnCreate(wxCommandEvent&)
{
    if (!m_query || !m_query->IsOpen())
        return;
    bool withListNo = false;
    try {
        withListNo = UsesListNumbers(*m_query);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return;
    }
    // The book is made on the query's own connection, so its words and the new table are in the
    // same database.
    const ado::ConnectionPtr connection = m_query->ActiveConnection();
    if (!CreateBook(m_bookName, m_description, connection, withListNo)) {
        // CreateBook has already shown the cause; this text is an additional one that a subclass
        // can leave out with id 0.
        if (m_texts.createFailed != 0)
            msgbox::Show(strings::Load(m_texts.createFailed), msgbox::OK);
        return;
    }
    m_message->SetLabelText(wxString::FromUTF8(
        books::FormatText(strings::Load(m_texts.creating), m_bookName.c_str(), m_description.c_str())));
    m_progress->Show();
    Layout();
    try {
        books::ShownPercent shown;
        // The gauge is touched only when the percentage changes. Update() repaints at once,
        // because the filling runs inside this event handler and the event loop gets no turn until
        // it ends.
        FillBook(*connection, m_bookName, withListNo, *m_query, [&](size_t done, size_t total) {
            if (!shown.Changed(done, total))
                return;
            m_progress->SetValue(shown.Percent());
            Update();
        });
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return;
    }
    EndModal(wxID_OK);
}
