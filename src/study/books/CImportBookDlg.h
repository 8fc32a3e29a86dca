#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <memory>
#include <string>

class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace ado {
class Connection;
}

/// Imports a word book from a text file of one word per line: stages the lines in table
/// "Import", then lets the confirmation create and fill the book. On the caller's connection.
class CImportBookDlg : public StandardDialog {
public:
    enum : int {
        IDC_PROGRESS = 1013,
        IDC_FILE = 1010,
        IDC_BROWSE = 1011,
        IDC_PROGRESS_TEXT = 1014,
        IDC_BOOK_NAME = 1089,
        IDC_DESCRIPTION = 1012,
    };

    explicit CImportBookDlg(wxWindow* parent);

    void SetConnection(std::shared_ptr<ado::Connection> connection) { m_connection = std::move(connection); }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    void OnBrowse(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    bool Clear();
    bool Stage();
    bool Confirm();
    std::string EndReport() const;

    wxGauge* m_progress = nullptr;
    std::string m_fileName;
    wxStaticText* m_progressText = nullptr;
    std::string m_bookName;
    std::string m_description;
    std::shared_ptr<ado::Connection> m_connection;
    size_t m_stagedLines = 0;
    size_t m_tooLongLines = 0;
    size_t m_wordRows = 0;
    wxTextCtrl* m_fileEdit = nullptr;
    wxTextCtrl* m_nameEdit = nullptr;
    wxTextCtrl* m_descriptionEdit = nullptr;
};
