#pragma once
#include "platform/Recordset.h"
#include "platform/StandardDialog.h"

#include <string>

class wxGauge;
class wxStaticText;

/// Shows how many words a new book defined by criteria will hold, then creates and fills it.
/// The caller sets the criteria query, the book's name and description.
class CNewBookConfirmDlg : public StandardDialog {
public:
    enum : int { IDC_PROGRESS = 1018, IDC_VIEW_WORDS = 1015, IDC_MESSAGE = 1016 };

    explicit CNewBookConfirmDlg(wxWindow* parent);

    void SetQuery(ado::RecordsetPtr query) { m_query = std::move(query); }
    void SetBookName(const std::string& name) { m_bookName = name; }
    void SetDescription(const std::string& description) { m_description = description; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnViewWords(wxCommandEvent& event);
    void OnCreate(wxCommandEvent& event);

    wxGauge* m_progress = nullptr;
    wxStaticText* m_message = nullptr;
    ado::RecordsetPtr m_query;
    std::string m_bookName;
    std::string m_description;
};
