/*
 * Shows the books in a list and runs the actions on them: define, import, set difficulty, clear
 * history and delete. m_rows holds the loaded books in the order of the list, so a list item's
 * index is also its index in m_rows, and code that changes one must change the other. Actions on
 * an existing book start with SelectedOrReport, and all database work goes through the connection
 * of m_books, which may be null and is checked before direct use. Errors end in a box here and
 * leave the dialog open.
 */
#include "study/books/CBookManagementDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "study/books/BookTexts.h"
#include "study/books/CBookDifficultyDlg.h"
#include "study/books/CImportBookDlg.h"
#include "study/books/CNewBookDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>

namespace {

enum : int {
    kCaption = 1303,
    kDefine = 1304,
    kDelete = 1305,
    kDifficulty = 1306,
    kClear = 1307,
    kImport = 1308,
    kClose = 1309,
    kEmptyTable = 1310,
    kNameHeader = 61261,
    kDescriptionHeader = 61262,
    kNoSelection = 61263,
    kClearConfirm = 61265,
    kClearReport = 61266,
    kDeleteConfirm = 61267,
    kSystemBook = 61270,
};

} // namespace

CBookManagementDlg::CBookManagementDlg(wxWindow* parent)
    : StandardDialog(parent, ui::Text(kCaption), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_books("Kestrone.mdb", "Books", "PrimaryKey")
{
    CreateControls();
    // The only standard button is Close under wxID_OK; there is no Cancel because each action
    // takes effect when it is carried out.
    CreateButtons({{wxID_OK, kClose}});
    Bind(wxEVT_BUTTON, &CBookManagementDlg::OnDefineBook, this, IDC_DEFINE_BOOK);
    Bind(wxEVT_BUTTON, &CBookManagementDlg::OnImportBook, this, IDC_IMPORT_BOOK);
    Bind(wxEVT_BUTTON, &CBookManagementDlg::OnBookDifficulty, this, IDC_BOOK_DIFFICULTY);
    Bind(wxEVT_BUTTON, &CBookManagementDlg::OnClearHistory, this, IDC_CLEAR_HISTORY);
    Bind(wxEVT_BUTTON, &CBookManagementDlg::OnDeleteBook, this, IDC_DELETE_BOOK);
    Bind(wxEVT_BUTTON, &CBookManagementDlg::OnClose, this, wxID_OK);
}

// Returns only when the user has closed the dialog, which lives on the stack for that time.
void CBookManagementDlg::Run(wxWindow* owner)
{
    CBookManagementDlg dialog(owner);
    dialog.ShowModal();
}

void CBookManagementDlg::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListCtrl(this, IDC_BOOK_LIST, wxDefaultPosition, FromDIP(wxSize(460, 260)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // Splits the width 2 to 8 between name and description: a client width of 450 gives 45, so the
    // columns get 90 and 360.
    const int tenth = m_list->GetClientSize().GetWidth() / 10;
    m_list->AppendColumn(ui::Text(kNameHeader), wxLIST_FORMAT_LEFT, tenth * 2);
    m_list->AppendColumn(ui::Text(kDescriptionHeader), wxLIST_FORMAT_LEFT, tenth * 8);
    row->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(5)));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (const auto& [id, label] : {std::pair{int(IDC_DEFINE_BOOK), int(kDefine)}, {int(IDC_DELETE_BOOK), int(kDelete)},
                                    {int(IDC_BOOK_DIFFICULTY), int(kDifficulty)}, {int(IDC_CLEAR_HISTORY), int(kClear)},
                                    {int(IDC_IMPORT_BOOK), int(kImport)}})
        buttons->Add(new wxButton(this, id, ui::Text(label)), ui::Item().Expand());
    row->Add(buttons);
    ContentSizer()->Add(row, wxSizerFlags(1).Expand());
}

bool CBookManagementDlg::TransferDataToWindow()
{
    FillList();
    return StandardDialog::TransferDataToWindow();
}

// Reloads everything, which also clears the selection. After a failure the rows read before it are
// still listed, since LoadBookRows leaves them in m_rows.
void CBookManagementDlg::FillList()
{
    m_list->DeleteAllItems();
    m_rows.clear();
    try {
        if (!m_books.GetConnection())
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        books::LoadBookRows(*m_books.GetConnection(), m_rows);
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Inserting at i, with no sort style on the list, keeps item i and m_rows[i] the same
        // book.
        const long item = m_list->InsertItem(long(i), wxString::FromUTF8(m_rows[i].name));
        m_list->SetItem(item, 1, wxString::FromUTF8(m_rows[i].description));
    }
}

// GetNextItem gives -1 when nothing is selected. The upper bound keeps the result usable as an
// index into m_rows without another check.
std::optional<size_t> CBookManagementDlg::SelectedRow() const
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0 || size_t(item) >= m_rows.size())
        return std::nullopt;
    return size_t(item);
}

std::optional<size_t> CBookManagementDlg::SelectedOrReport() const
{
    const auto row = SelectedRow();
    if (!row)
        msgbox::Show(strings::Load(kNoSelection), msgbox::OK);
    return row;
}

// The new book is made on the same connection as the list. The list is reloaded rather than
// appended to, because the new name belongs at its place in the name order.
void CBookManagementDlg::OnDefineBook(wxCommandEvent&)
{
    CNewBookDlg dialog(this);
    dialog.SetConnection(m_books.GetConnection());
    if (dialog.ShowModal() == wxID_OK)
        FillList();
}

void CBookManagementDlg::OnImportBook(wxCommandEvent&)
{
    CImportBookDlg dialog(this);
    dialog.SetConnection(m_books.GetConnection());
    if (dialog.ShowModal() == wxID_OK)
        FillList();
}

// No reload follows, since the difficulty is stored with the words and the list shows only name
// and description.
void CBookManagementDlg::OnBookDifficulty(wxCommandEvent&)
{
    const auto row = SelectedOrReport();
    if (!row)
        return;
    const books::BookRow& book = m_rows[*row];
    CBookDifficultyDlg dialog(this);
    dialog.SetBookLabel(books::BookLabel(book.name, book.description));
    dialog.SetBookTable(book.table);
    dialog.SetConnection(m_books.GetConnection());
    dialog.ShowModal();
}

void CBookManagementDlg::OnClearHistory(wxCommandEvent&)
{
    const auto row = SelectedOrReport();
    if (!row)
        return;
    const books::BookRow& book = m_rows[*row];
    const std::string label = books::BookLabel(book.name, book.description);
    // DefButton2 makes No the default, so pressing Enter by habit does not erase the history.
    if (msgbox::Show(books::FormatText(strings::Load(kClearConfirm), label.c_str()), msgbox::YesNo | msgbox::DefButton2) !=
        msgbox::IdYes)
        return;
    // The table name goes into the SQL as an identifier, so an empty one is reported here instead
    // of being sent to the database.
    if (book.table.empty()) {
        msgbox::Show(strings::Load(kEmptyTable), msgbox::OK);
        return;
    }
    try {
        if (!m_books.GetConnection())
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        const long cleared = books::ClearStudyHistory(*m_books.GetConnection(), book.table);
        // The text is a printf format, so the label goes in as a C string and the count as an int;
        // both must match the placeholders in type and order.
        msgbox::Show(books::FormatText(strings::Load(kClearReport), label.c_str(), int(cleared)), msgbox::OK);
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
}

void CBookManagementDlg::OnDeleteBook(wxCommandEvent&)
{
    const auto row = SelectedOrReport();
    if (!row)
        return;
    const books::BookRow book = m_rows[*row];
    // DeleteBookObjects refuses system books as well; testing here spares the user a question
    // about a book that cannot be deleted.
    if (book.IsSystem()) {
        msgbox::Show(strings::Load(kSystemBook), msgbox::OK);
        return;
    }
    const std::string label = books::BookLabel(book.name, book.description);
    if (msgbox::Show(books::FormatText(strings::Load(kDeleteConfirm), label.c_str()),
                     msgbox::YesNo | msgbox::DefButton2 | msgbox::IconQuestion) != msgbox::IdYes)
        return;
    try {
        if (!m_books.GetConnection())
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        books::DeleteBookObjects(m_books.GetConnection(), book);
    } catch (const ado::ComError& error) {
        // Returning here keeps the book in the list, since a failed deletion is undone as a whole.
        ShowComError(error);
        return;
    }
    // Removes the book from both sides without a reload. After deleting row 2, the former row 3 is
    // row 2 in the list and in m_rows, so later selections still meet the right book.
    m_list->DeleteItem(long(*row));
    m_rows.erase(m_rows.begin() + long(*row));
}

void CBookManagementDlg::OnClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
