#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <memory>
#include <string>

class wxChoice;
class wxStaticText;

namespace ado {
class Connection;
}

/// Gives every word of one book the same difficulty level, on the caller's connection.
/// The caller sets the book's label (shown to the user), its table or view and the connection.
class CBookDifficultyDlg : public StandardDialog {
public:
    enum : int { IDC_BOOK_LABEL = 1008, IDC_DIFFICULTY = 1094 };

    explicit CBookDifficultyDlg(wxWindow* parent);

    void SetBookLabel(const std::string& label) { m_bookLabel = label; }
    void SetBookTable(const std::string& table) { m_table = table; }
    void SetConnection(std::shared_ptr<ado::Connection> connection) { m_connection = std::move(connection); }
    /// The level chosen (0 to 5), -1 while none is.
    int GetLevel() const { return m_level; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    void OnOK(wxCommandEvent& event);
    /// Runs the update and reports it; false when it failed.
    bool ApplyLevel();

    int m_level = -1;
    std::string m_bookLabel;
    std::shared_ptr<ado::Connection> m_connection;
    std::string m_table;
    wxStaticText* m_labelText = nullptr;
    wxChoice* m_levels = nullptr;
};
