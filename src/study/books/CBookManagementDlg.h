#pragma once
#include "foundation/ado/CAdoLookupTable.h"
#include "platform/dialogs/StandardDialog.h"
#include "study/books/BookManagement.h"

#include <optional>
#include <vector>

class wxListCtrl;

/// Lists the word books of table "Books" and runs the operations on whole books: define a new
/// book, delete a book definition, set its difficulty, clear its study history, import a book.
/// Opens its own connection to the main database, which every operation uses.
class CBookManagementDlg : public StandardDialog {
public:
    enum : int {
        IDC_BOOK_LIST = 1085,
        IDC_DEFINE_BOOK = 1083,
        IDC_DELETE_BOOK = 1084,
        IDC_BOOK_DIFFICULTY = 1138,
        IDC_CLEAR_HISTORY = 1139,
        IDC_IMPORT_BOOK = 1004,
    };

    explicit CBookManagementDlg(wxWindow* parent);

    /// Runs the dialog modally, owned by the window given (what Select Book's button runs).
    static void Run(wxWindow* owner);

    bool TransferDataToWindow() override;
    /// The books as the list shows them, in its order.
    const std::vector<books::BookRow>& Rows() const { return m_rows; }

private:
    void CreateControls();
    void FillList();
    std::optional<size_t> SelectedRow() const;
    std::optional<size_t> SelectedOrReport() const;
    void OnDefineBook(wxCommandEvent& event);
    void OnImportBook(wxCommandEvent& event);
    void OnBookDifficulty(wxCommandEvent& event);
    void OnClearHistory(wxCommandEvent& event);
    void OnDeleteBook(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    CAdoLookupTable m_books;
    wxListCtrl* m_list = nullptr;
    std::vector<books::BookRow> m_rows;
};
