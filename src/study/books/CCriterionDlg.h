/*
 * Holds the state of a dialog that edits one condition: the chosen row, the relation and the
 * finished text. The connection has to be set before the dialog is shown, because
 * TransferDataToWindow reads the book list through it. The text is complete only after the dialog
 * ended with wxID_OK.
 */
#pragma once
#include "platform/dialogs/StandardDialog.h"
#include "study/books/BookManagement.h"
#include "study/books/NewBookCriteria.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class wxChoice;
class wxDatePickerCtrl;
class wxRadioButton;
class wxTextCtrl;

namespace ado {
class Connection;
}

/// Builds one word selection criterion and its relation to the criteria before it.
/// The caller sets the connection, runs it and, on wxID_OK, reads the text and the relation.
class CCriterionDlg : public StandardDialog {
public:
    enum : int {
        IDC_RANGE_OP = 1043,
        IDC_RANGE_TEXT = 1044,
        IDC_DIFFICULTY_OP = 1096,
        IDC_DIFFICULTY = 1094,
        IDC_STUDIES_OP = 1100,
        IDC_STUDIES = 1098,
        IDC_LAST_STUDIED_OP = 1103,
        IDC_DATE = 1113,
        IDC_SOURCE_OP = 1093,
        IDC_SOURCE_BOOK = 1097,
        IDC_FIRST_ROW = 1092,
        IDC_RELATION = 1091,
        IDC_DIY = 1111,
    };
    // Size of m_rows and bound of the loop that sets the buttons; a new CriterionRow with a button
    // of its own needs this raised too.
    static constexpr int kRowCount = 6;

    explicit CCriterionDlg(wxWindow* parent);

    void SetConnection(std::shared_ptr<ado::Connection> connection) { m_connection = std::move(connection); }
    const std::string& GetResult() const { return m_result; }
    /// 0 And, 1 Or.
    int GetRelation() const { return m_relation; }
    /// The chosen row (its radio button's place), -1 for none.
    int GetRow() const { return m_row; }
    // The row must be from 0 to kRowCount - 1. The index is not checked, so the -1 that GetRow may
    // return must not be passed in.
    wxRadioButton* RowButton(int row) const { return m_rows[size_t(row)]; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    void AddRow(wxFlexGridSizer* grid, int row, int labelId, std::initializer_list<wxWindow*> controls);
    wxChoice* AddChoice(int id, const std::vector<std::string>& entries);
    void LoadBooks();
    void SelectRow(int row);
    books::CriterionInput ReadInput() const;
    void OnOK(wxCommandEvent& event);

    // Indexed by row number, not by position on screen; AddRow fills it, and the dialog owns the
    // buttons as their parent window.
    std::array<wxRadioButton*, kRowCount> m_rows{};
    int m_row = -1;
    int m_relation = 0;
    // Empty until an OK was accepted.
    std::string m_result;
    std::shared_ptr<ado::Connection> m_connection;
    // Same order and length as the entries of m_sourceBook, without the book "All".
    std::vector<books::BookRow> m_books;
    wxChoice* m_rangeOp = nullptr;
    wxChoice* m_difficultyOp = nullptr;
    wxChoice* m_difficulty = nullptr;
    wxChoice* m_studiesOp = nullptr;
    wxChoice* m_studies = nullptr;
    wxChoice* m_lastStudiedOp = nullptr;
    wxChoice* m_sourceOp = nullptr;
    wxChoice* m_sourceBook = nullptr;
    wxChoice* m_relationList = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxTextCtrl* m_diy = nullptr;
    wxTextCtrl* m_rangeText = nullptr;
};
