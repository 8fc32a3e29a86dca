/*
 * Lets the user pick one of six kinds of condition and turns it into criterion text. Each row
 * pairs a radio button with its input controls, and working in those controls picks the row, so
 * m_row says which inputs count. On OK, ReadInput copies the controls of that row into a
 * CriterionInput and books::BuildCriterion checks it and writes the text. The text and the And/Or
 * relation stay in the dialog for the caller to read afterwards.
 */
#include "study/books/CCriterionDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "platform/text/TextCompare.h"
#include "study/books/CBookList.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int {
    kCaption = 1354,
    kFrame = 1355,
    kSource = 1356,
    kDifficulty = 1357,
    kStudies = 1358,
    kLastStudied = 1359,
    kRange = 1360,
    kDiy = 1361,
    kRelationLabel = 1362,
    kAnd = 1369,
    kOr = 1370,
    kOk = 1346,
    kCancel = 1347,
    kInsufficient = 1350,
    kNoRow = 1351,
};

// The upper bound is included: Numbers(5) gives the six entries "0" to "5".
std::vector<std::string> Numbers(int highest)
{
    std::vector<std::string> numbers;
    for (int i = 0; i <= highest; ++i)
        numbers.push_back(std::to_string(i));
    return numbers;
}

// With no selection the result is an empty string, which ReadInput passes on as it is and leaves
// to BuildCriterion to judge.
std::string Chosen(const wxChoice* choice)
{
    return choice->GetSelection() == wxNOT_FOUND ? std::string() : choice->GetStringSelection().ToStdString(wxConvUTF8);
}

} // namespace

CCriterionDlg::CCriterionDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kOk}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_BUTTON, &CCriterionDlg::OnOK, this, wxID_OK);
}

wxChoice* CCriterionDlg::AddChoice(int id, const std::vector<std::string>& entries)
{
    auto* choice = new wxChoice(this, id);
    for (const std::string& entry : entries)
        choice->Append(wxString::FromUTF8(entry));
    return choice;
}

// The row number is the index in m_rows and the value stored in m_row, whatever the place in the
// grid. Radio buttons created after the one with wxRB_GROUP join its group, so row 0 has to be
// added before the others for the six to exclude each other.
void CCriterionDlg::AddRow(wxFlexGridSizer* grid, int row, int labelId, std::initializer_list<wxWindow*> controls)
{
    m_rows[size_t(row)] = new wxRadioButton(this, row == 0 ? int(IDC_FIRST_ROW) : int(wxID_ANY), ui::Text(labelId), wxDefaultPosition,
                                            wxDefaultSize, row == 0 ? wxRB_GROUP : 0);
    m_rows[size_t(row)]->Bind(wxEVT_RADIOBUTTON, [this, row](wxCommandEvent&) { m_row = row; });
    grid->Add(m_rows[size_t(row)], wxSizerFlags().CentreVertical());
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : controls) {
        // Working in a row's controls chooses that row.
        auto select = [this, row](wxEvent& event) {
            // SelectRow runs first and the event is then skipped, so the control still gets its
            // normal focus, click and change handling.
            SelectRow(row);
            event.Skip();
        };
        control->Bind(wxEVT_SET_FOCUS, select);
        control->Bind(wxEVT_LEFT_DOWN, select);
        control->Bind(wxEVT_CHOICE, select);
        control->Bind(wxEVT_TEXT, select);
        control->Bind(wxEVT_DATE_CHANGED, select);
        // Proportion 1 lets just the two free text fields take up the spare width; the others keep
        // their own size.
        line->Add(control, wxSizerFlags(control == m_diy || control == m_rangeText ? 1 : 0).Border(wxRIGHT, FromDIP(4)));
    }
    grid->Add(line, wxSizerFlags().Expand());
}

void CCriterionDlg::CreateControls()
{
    // The input controls come before the AddRow calls, because AddRow binds to them and compares
    // them with m_diy and m_rangeText to decide which ones stretch.
    m_sourceOp = AddChoice(IDC_SOURCE_OP, books::SourceOperations());
    m_sourceBook = AddChoice(IDC_SOURCE_BOOK, {});
    m_sourceBook->SetMinSize(FromDIP(wxSize(200, -1)));
    m_rangeOp = AddChoice(IDC_RANGE_OP, books::CompareOperations());
    m_rangeText = new wxTextCtrl(this, IDC_RANGE_TEXT);
    m_difficultyOp = AddChoice(IDC_DIFFICULTY_OP, books::CompareOperations());
    m_difficulty = AddChoice(IDC_DIFFICULTY, Numbers(5));
    m_studiesOp = AddChoice(IDC_STUDIES_OP, books::CompareOperations());
    m_studies = AddChoice(IDC_STUDIES, Numbers(6));
    m_lastStudiedOp = AddChoice(IDC_LAST_STUDIED_OP, books::CompareOperations());
    m_date = new wxDatePickerCtrl(this, IDC_DATE, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_diy = new wxTextCtrl(this, IDC_DIY, wxString(), wxDefaultPosition, FromDIP(wxSize(260, -1)));

    wxStaticBoxSizer* frame = ui::Group(this, kFrame);
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(6)));
    grid->AddGrowableCol(1);
    // The rows as shown; the radio buttons keep their own numbering.
    AddRow(grid, int(books::CriterionRow::WordSource), kSource, {m_sourceOp, m_sourceBook});
    AddRow(grid, int(books::CriterionRow::WordRange), kRange, {m_rangeOp, m_rangeText});
    AddRow(grid, int(books::CriterionRow::Difficulty), kDifficulty, {m_difficultyOp, m_difficulty});
    AddRow(grid, int(books::CriterionRow::StudyTimes), kStudies, {m_studiesOp, m_studies});
    AddRow(grid, int(books::CriterionRow::LastStudied), kLastStudied, {m_lastStudiedOp, m_date});
    AddRow(grid, int(books::CriterionRow::Diy), kDiy, {m_diy});
    frame->Add(grid, ui::Item().Expand());
    ContentSizer()->Add(frame, ui::Item().Expand());

    auto* relation = new wxBoxSizer(wxHORIZONTAL);
    relation->Add(ui::Label(this, kRelationLabel), wxSizerFlags().CentreVertical().Border(wxRIGHT, FromDIP(6)));
    m_relationList = new wxChoice(this, IDC_RELATION);
    m_relationList->Append(ui::Text(kAnd));
    m_relationList->Append(ui::Text(kOr));
    relation->Add(m_relationList);
    ContentSizer()->Add(relation, ui::Item());
}

// Fills m_books and the choice in step, so that a selection index in the list is also the index in
// m_books. The entry "All" is left out of both: with the rows All, A, B the list shows A and B,
// and selection 0 means m_books[0], which is A. After an error the loop still runs over whatever
// was loaded, so the dialog opens even with an empty list.
void CCriterionDlg::LoadBooks()
{
    m_books.clear();
    m_sourceBook->Clear();
    std::vector<books::BookRow> rows;
    try {
        // A missing connection is raised as the same exception type as a database error, so one
        // handler reports both.
        if (!m_connection)
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        books::LoadBookRows(*m_connection, rows);
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    for (const books::BookRow& book : rows) {
        if (ado::EqualsNoCase(book.name, "All"))
            continue;
        m_books.push_back(book);
        m_sourceBook->Append(wxString::FromUTF8(CBookList::ListEntry(book.name, book.description)));
    }
}

// Reloading the books empties the source list, so an earlier book selection is lost each time this
// runs. While m_row is -1 it equals no index, and each button is set to off.
bool CCriterionDlg::TransferDataToWindow()
{
    LoadBooks();
    for (int row = 0; row < kRowCount; ++row)
        m_rows[size_t(row)]->SetValue(row == m_row);
    m_relationList->SetSelection(m_relation == 1 ? 1 : 0);
    return StandardDialog::TransferDataToWindow();
}

bool CCriterionDlg::TransferDataFromWindow()
{
    // Index 1 is Or; anything else, including no selection, counts as And.
    m_relation = m_relationList->GetSelection() == 1 ? 1 : 0;
    return StandardDialog::TransferDataFromWindow();
}

// Setting a radio button from code sends no wxEVT_RADIOBUTTON, so the handler bound in AddRow will
// not run and m_row has to be set here. The check avoids setting a button that is already on each
// time an event arrives from its row.
void CCriterionDlg::SelectRow(int row)
{
    m_row = row;
    if (!m_rows[size_t(row)]->GetValue())
        m_rows[size_t(row)]->SetValue(true);
}

// Copies the controls of the chosen row only; fields that belong to other rows keep the defaults
// of CriterionInput, even if the user filled those controls in before changing rows.
books::CriterionInput CCriterionDlg::ReadInput() const
{
    books::CriterionInput input;
    input.row = static_cast<books::CriterionRow>(m_row);
    switch (input.row) {
    case books::CriterionRow::WordSource: {
        input.operation = Chosen(m_sourceOp);
        const int book = m_sourceBook->GetSelection();
        // The criterion needs the book's table, not the text shown in the list, so the selection
        // is looked up in m_books. With no book chosen, bookTable stays at its default.
        if (book != wxNOT_FOUND && size_t(book) < m_books.size())
            input.bookTable = m_books[size_t(book)].table;
        break;
    }
    case books::CriterionRow::Difficulty:
        input.operation = Chosen(m_difficultyOp);
        input.value = Chosen(m_difficulty);
        break;
    case books::CriterionRow::StudyTimes:
        input.operation = Chosen(m_studiesOp);
        input.value = Chosen(m_studies);
        break;
    case books::CriterionRow::LastStudied: {
        input.operation = Chosen(m_lastStudiedOp);
        const wxDateTime date = m_date->GetValue();
        // An invalid date leaves year, month and day at their defaults.
        if (date.IsValid()) {
            input.year = date.GetYear();
            // wxDateTime counts months from 0, so March arrives as 2 and is stored as 3.
            input.month = int(date.GetMonth()) + 1;
            input.day = date.GetDay();
        }
        break;
    }
    case books::CriterionRow::WordRange:
        input.operation = Chosen(m_rangeOp);
        input.value = m_rangeText->GetValue().ToStdString(wxConvUTF8);
        break;
    case books::CriterionRow::Diy:
        input.diyText = m_diy->GetValue().ToStdString(wxConvUTF8);
        break;
    case books::CriterionRow::None:
        break;
    }
    return input;
}

// This handler does not skip the event, so the standard OK handling does not run and the transfer
// and EndModal have to be done here. A rejected input shows its message and returns, which keeps
// the dialog open with the entries in place.
void CCriterionDlg::OnOK(wxCommandEvent&)
{
    TransferDataFromWindow();
    std::string text;
    switch (books::BuildCriterion(ReadInput(), text)) {
    case books::CriterionCheck::NoRow:
        msgbox::Show(strings::Load(kNoRow), msgbox::OK | msgbox::IconWarning);
        return;
    case books::CriterionCheck::Insufficient:
        msgbox::Show(strings::Load(kInsufficient), msgbox::OK);
        return;
    case books::CriterionCheck::Ok:
        break;
    }
    // Reached only after CriterionCheck::Ok, so a rejected attempt never overwrites m_result.
    m_result = text;
    EndModal(wxID_OK);
}
