#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <memory>
#include <string>

class wxGauge;

namespace ado {
class Recordset;
}

/// Gives every word of the current book a new random ReverseNo, the key of the random sequence,
/// through a clone of the word list's record set, with a progress bar.
class CBuildSequenceDlg : public StandardDialog {
public:
    enum : int { IDC_PROGRESS = 1079 };

    explicit CBuildSequenceDlg(wxWindow* parent);

    void SetBookName(const std::string& bookName) { m_bookName = bookName; }
    /// The rows to renumber (released with the dialog); none while the word list is not open.
    void SetRecordset(std::shared_ptr<ado::Recordset> rows) { m_recordset = std::move(rows); }

    /// Runs the dialog without a parent for the book and its rows; true when it ended with Build.
    static bool Run(const std::string& bookName, std::shared_ptr<ado::Recordset> rows);

private:
    void CreateControls();
    void OnBuild(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    /// Writes the keys; the number of rows, or -1 after a failure (reported).
    long Build();
    void ShowProgress(int percent);

    wxGauge* m_progress = nullptr;
    std::string m_bookName;
    std::shared_ptr<ado::Recordset> m_recordset;
    bool m_building = false;
};
