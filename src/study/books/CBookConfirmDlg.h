#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/dialogs/StandardDialog.h"

#include <cstddef>
#include <functional>
#include <string>

class wxGauge;
class wxStaticText;

/// Shows how many words a query will give a new book, then creates the book and fills it from the query.
/// The caller sets the query, the book's name and description; subclasses say which words dialog to show
/// and how the book is filled.
class CBookConfirmDlg : public StandardDialog {
public:
    enum : int { IDC_PROGRESS = 1018, IDC_VIEW_WORDS = 1015, IDC_MESSAGE = 1016 };

    /// String ids of the dialog's texts; createFailed 0 leaves a failed creation unannounced.
    struct Texts {
        int caption;
        int viewWords;
        int create;
        int cancel;
        int willContain;
        int creating;
        int createFailed;
    };

    void SetQuery(ado::RecordsetPtr query) { m_query = std::move(query); }
    void SetBookName(const std::string& name) { m_bookName = name; }
    void SetDescription(const std::string& description) { m_description = description; }

    bool TransferDataToWindow() override;

    /// Shows the dialog for the query, then closes the query; true when the book was created.
    bool Confirm(const ado::RecordsetPtr& query, const std::string& name, const std::string& description);

protected:
    using Progress = std::function<void(size_t done, size_t total)>;

    CBookConfirmDlg(wxWindow* parent, const Texts& texts);

    /// Whether the book gets a list number column; may throw ado::ComError.
    virtual bool UsesListNumbers(ado::Recordset&) { return false; }
    virtual void ShowWords(const ado::RecordsetPtr& rows) = 0;
    /// Throws ado::ComError.
    virtual void FillBook(ado::Connection& connection, const std::string& book, bool withListNo,
                          ado::Recordset& rows, const Progress& progress) = 0;

private:
    void CreateControls();
    void OnViewWords(wxCommandEvent& event);
    void OnCreate(wxCommandEvent& event);

    Texts m_texts;
    wxGauge* m_progress = nullptr;
    wxStaticText* m_message = nullptr;
    ado::RecordsetPtr m_query;
    std::string m_bookName;
    std::string m_description;
};
