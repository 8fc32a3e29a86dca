#pragma once
#include "platform/dialogs/StandardDialog.h"
#include "study/books/CBookList.h"

#include <functional>
#include <memory>
#include <string>

class wxListBox;

namespace ado {
class Connection;
}

/// Lets the user choose the word book to study from table "Books" of the caller's connection.
/// The caller presets the result with the current book, which the list then shows selected, and
/// reads the result (the chosen book's name) after wxID_OK.
class CSelectBookDlg : public StandardDialog {
public:
    enum : int { IDC_BOOK_LIST = 1075, IDC_BOOK_MANAGEMENT = 1009 };
    /// Runs the book management dialog, owned by the window given.
    using BookManagementRunner = std::function<void(wxWindow* owner)>;

    /// Installs what "Book Management..." runs; without one the button is disabled.
    static void SetBookManagementRunner(BookManagementRunner runner);

    explicit CSelectBookDlg(wxWindow* parent);

    void SetConnection(std::shared_ptr<ado::Connection> connection) { m_connection = std::move(connection); }
    void SetResult(const std::string& bookName) { m_result = bookName; }
    const std::string& GetResult() const { return m_result; }

    /// Reads the books anew and selects the preset one.
    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void FillList();
    void OnOK(wxCommandEvent& event);
    void OnBookManagement(wxCommandEvent& event);

    std::shared_ptr<ado::Connection> m_connection;
    CBookList m_books;
    std::string m_result;
    wxListBox* m_list = nullptr;
};
