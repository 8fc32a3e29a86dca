#pragma once
#include "platform/recordset/Connection.h"
#include "platform/dialogs/StandardDialog.h"
#include "study/CReviewSelection.h"

#include <optional>
#include <string>

class wxListCtrl;
class wxCheckBox;

/// Lists the study groups that are due for review, lets the user move groups into the selected
/// list and turns the selection into the criterion of the review list. In its reminder form it
/// first asks whether to review the due words now, and ends as cancelled at once when nothing is
/// due or the answer is no. The three check boxes are saved only by OK. "Now" comes from IClock.
class CSelectReviewDlg : public StandardDialog {
public:
    enum : int {
        IDC_AVAILABLE = 1007,
        IDC_SELECTED = 1008,
        IDC_SELECT = 1032,
        IDC_SELECT_ALL = 1033,
        IDC_DESELECT = 1034,
        IDC_DESELECT_ALL = 1035,
        IDC_INCLUDE_TODAY = 1125,
        IDC_REVIEW_BY_TESTING = 1137,
        IDC_EXCLUDE_OTHER_BOOKS = 1140,
    };

    /// Reads the three choices of "Select Review Words".
    explicit CSelectReviewDlg(wxWindow* parent);

    void SetConnection(ado::ConnectionPtr connection) { m_connection = std::move(connection); }
    void SetReminder(bool reminder) { m_reminder = reminder; }
    /// The book whose words alone are counted when other books are excluded (by default the
    /// stored "Current Book").
    void SetCurrentBook(std::string book) { m_currentBook = std::move(book); }

    /// False when there is no criterion (before OK); else true with the criterion.
    bool GetCriterion(std::string& out) const;
    /// The state of "Review these words by testing" at OK.
    bool ReviewByTesting() const { return m_reviewByTesting; }
    long Total() const { return m_selection.Total(); }
    long TodayWords() const { return m_selection.TodayWords(); }
    const CReviewSelection& Selection() const { return m_selection; }

    /// Counts the groups again and lists those that are due; false after a database failure,
    /// which has been reported.
    bool FillAvailableList();
    void OnIncludeToday();

private:
    void CreateControls();
    wxListCtrl* CreateList(wxWindow* parent, int id);
    wxSizer* CreateMoveButtons();
    void BindEvents();
    void OnInitDialog(wxInitDialogEvent& event);
    void Remind();
    void OnOK();
    void Move(int buttonId);
    void ShowRows();
    static void ShowRows(wxListCtrl* list, const std::vector<ReviewRow>& rows);
    static long SelectedRow(wxListCtrl* list);

    wxListCtrl* m_available = nullptr;
    wxListCtrl* m_selected = nullptr;
    bool m_includeToday = false;
    bool m_reviewByTesting = false;
    bool m_excludeOtherBooks = false;
    std::string m_criterion;
    bool m_reminder = false;
    ado::ConnectionPtr m_connection;
    std::optional<std::string> m_currentBook;
    CReviewSelection m_selection;
};
