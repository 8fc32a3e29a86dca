#pragma once
#include "platform/dialogs/StandardDialog.h"
#include "study/books/NewBookCriteria.h"

#include <memory>
#include <string>
#include <vector>

class wxListCtrl;
class wxTextCtrl;

namespace ado {
class Connection;
}

/// Defines a new word book by a list of criteria on the words of "Kestrone". The caller sets the
/// connection; wxID_OK means the book was created.
class CNewBookDlg : public StandardDialog {
public:
    enum : int {
        IDC_CRITERIA = 1086,
        IDC_BOOK_NAME = 1089,
        IDC_DESCRIPTION = 1090,
        IDC_ADD_CRITERION = 1087,
        IDC_DELETE_CRITERION = 1088,
    };

    explicit CNewBookDlg(wxWindow* parent);

    void SetConnection(std::shared_ptr<ado::Connection> connection) { m_connection = std::move(connection); }
    const std::vector<books::Criterion>& Criteria() const { return m_criteria; }
    /// The criteria joined as the query uses them.
    std::string CriteriaText() const { return books::JoinCriteria(m_criteria); }

private:
    void CreateControls();
    void AppendCriterion(const books::Criterion& criterion);
    void OnAddCriterion(wxCommandEvent& event);
    void OnDeleteCriterion(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_nameEdit = nullptr;
    wxTextCtrl* m_descriptionEdit = nullptr;
    std::vector<books::Criterion> m_criteria;
    std::shared_ptr<ado::Connection> m_connection;
};
