/*
 * Lists the books of a connection and hands back the name of the chosen one. TransferDataToWindow
 * loads m_books and fills the list box in the same order, so a list index is also an index into
 * m_books. OnOK relies on this to put the name into m_result, the field that held the preset until
 * then. The management button calls a runner shared by all instances.
 */
#include "study/books/CSelectBookDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>

namespace {

enum : int { kCaption = 800, kOk = 801, kCancel = 802, kBookManagement = 803, kInvalidBookName = 61251 };

// A local static is built on first use, so a runner can be installed even while other statics are
// being initialized.
CSelectBookDlg::BookManagementRunner& Runner()
{
    static CSelectBookDlg::BookManagementRunner runner;
    return runner;
}

} // namespace

void CSelectBookDlg::SetBookManagementRunner(BookManagementRunner runner) { Runner() = std::move(runner); }

CSelectBookDlg::CSelectBookDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kOk}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_BUTTON, &CSelectBookDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSelectBookDlg::OnBookManagement, this, IDC_BOOK_MANAGEMENT);
}

void CSelectBookDlg::CreateControls()
{
    m_list = new wxListBox(this, IDC_BOOK_LIST, wxDefaultPosition, FromDIP(wxSize(320, 200)), 0, nullptr,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    ContentSizer()->Add(m_list, ui::Item().Proportion(1).Expand());
    auto* management = new wxButton(this, IDC_BOOK_MANAGEMENT, ui::Text(kBookManagement));
    // The runner is looked up once, at construction; one installed later does not enable the
    // button of a dialog that already exists.
    management->Enable(static_cast<bool>(Runner()));
    ContentSizer()->Add(management, ui::Item());
}

bool CSelectBookDlg::TransferDataToWindow()
{
    // wxWidgets calls this when the dialog is initialized for showing, by which time the caller
    // has set the connection and the preset.
    FillList();
    return StandardDialog::TransferDataToWindow();
}

void CSelectBookDlg::FillList()
{
    m_list->Clear();
    m_books = CBookList();
    try {
        // A missing connection is thrown as an error too, so it reaches the user through the same
        // box as a failed load.
        if (!m_connection)
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        m_books.Load(*m_connection);
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    for (size_t i = 0; i < m_books.Size(); ++i)
        m_list->Append(wxString::FromUTF8(m_books.EntryAt(i)));
    // A preset that is not found leaves nothing selected, and OnOK then refuses until the user
    // picks a book.
    if (const auto preset = m_books.IndexOf(m_result))
        m_list->SetSelection(int(*preset));
}

void CSelectBookDlg::OnOK(wxCommandEvent&)
{
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND || size_t(selected) >= m_books.Size()) {
        msgbox::Show(strings::Load(kInvalidBookName), msgbox::OK);
        return;
    }
    // The entry's own name, so that a name holding " (" comes back whole.
    m_result = m_books.Books()[size_t(selected)].name;
    EndModal(wxID_OK);
}

void CSelectBookDlg::OnBookManagement(wxCommandEvent&)
{
    if (Runner())
        Runner()(this);
}
