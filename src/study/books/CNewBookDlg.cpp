/*
 * Lets the user define a word book by a name, a description and a list of criteria. An added
 * criterion goes both into m_criteria and into the list control at the same index, so a list row's
 * index also addresses its criterion. On OK the joined criteria are opened as a query on the
 * caller's connection, and the record set goes with both texts to a confirm dialog. This dialog
 * ends with wxID_OK only when that one agrees, so the connection must be set before the user gets
 * that far.
 */
#include "study/books/CNewBookDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"
#include "study/books/CCriterionDlg.h"
#include "study/books/CNewBookConfirmDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int {
    kCaption = 1342,
    kBookName = 1343,
    kDescription = 1344,
    kCriteria = 1345,
    kOk = 1346,
    kCancel = 1347,
    kAdd = 1348,
    kDelete = 1349,
    kNoNameOrDescription = 1352,
    kRelationHeader = 1363,
    kCriterionHeader = 1364,
    kAnd = 1369,
    kOr = 1370,
};

} // namespace

CNewBookDlg::CNewBookDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    CreateControls();
    CreateButtons({{wxID_OK, kOk}, {wxID_CANCEL, kCancel}});
    // OnOK does not skip the event, so the default wxDialog handling of wxID_OK does not run and a
    // refused input leaves the dialog open.
    Bind(wxEVT_BUTTON, &CNewBookDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CNewBookDlg::OnAddCriterion, this, IDC_ADD_CRITERION);
    Bind(wxEVT_BUTTON, &CNewBookDlg::OnDeleteCriterion, this, IDC_DELETE_CRITERION);
}

void CNewBookDlg::CreateControls()
{
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(6), FromDIP(6)));
    grid->AddGrowableCol(1);
    grid->Add(ui::Label(this, kBookName), wxSizerFlags().CentreVertical());
    m_nameEdit = new wxTextCtrl(this, IDC_BOOK_NAME);
    grid->Add(m_nameEdit, wxSizerFlags().Expand());
    grid->Add(ui::Label(this, kDescription), wxSizerFlags().CentreVertical());
    m_descriptionEdit = new wxTextCtrl(this, IDC_DESCRIPTION);
    grid->Add(m_descriptionEdit, wxSizerFlags().Expand());
    ContentSizer()->Add(grid, ui::Item().Expand());

    wxStaticBoxSizer* frame = ui::Group(this, kCriteria);
    m_list = new wxListCtrl(frame->GetStaticBox(), IDC_CRITERIA, wxDefaultPosition, FromDIP(wxSize(440, 180)),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // The division rounds down before the shares are taken: a client width of 437 gives 43, so
    // columns of 86 and 344 with 7 pixels left over.
    const int tenth = m_list->GetClientSize().GetWidth() / 10;
    m_list->AppendColumn(ui::Text(kRelationHeader), wxLIST_FORMAT_LEFT, tenth * 2);
    m_list->AppendColumn(ui::Text(kCriterionHeader), wxLIST_FORMAT_LEFT, tenth * 8);
    frame->Add(m_list, wxSizerFlags(1).Expand());
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(frame->GetStaticBox(), IDC_ADD_CRITERION, ui::Text(kAdd)), ui::Item());
    buttons->Add(new wxButton(frame->GetStaticBox(), IDC_DELETE_CRITERION, ui::Text(kDelete)), ui::Item());
    frame->Add(buttons);
    ContentSizer()->Add(frame, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(5)));
}

void CNewBookDlg::AppendCriterion(const books::Criterion& criterion)
{
    // The vector and the list grow together; adding to one alone would make OnDeleteCriterion
    // remove the wrong criterion.
    m_criteria.push_back(criterion);
    const long item = m_list->InsertItem(m_list->GetItemCount(), ui::Text(criterion.orRelation ? kOr : kAnd));
    m_list->SetItem(item, 1, wxString::FromUTF8(criterion.text));
}

void CNewBookDlg::OnAddCriterion(wxCommandEvent&)
{
    CCriterionDlg criterion(this);
    criterion.SetConnection(m_connection);
    if (criterion.ShowModal() == wxID_OK)
        AppendCriterion({criterion.GetRelation() != 0, criterion.GetResult()});
}

void CNewBookDlg::OnDeleteCriterion(wxCommandEvent&)
{
    // The search starts before the first row and stops at the first selected one, so with several
    // rows selected one click removes the topmost.
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // The item is -1 when nothing is selected; testing that first keeps the cast to size_t from
    // seeing a negative number.
    if (item < 0 || size_t(item) >= m_criteria.size())
        return;
    m_list->DeleteItem(item);
    m_criteria.erase(m_criteria.begin() + item);
}

void CNewBookDlg::OnOK(wxCommandEvent&)
{
    const std::string name = ui::Utf8(m_nameEdit->GetValue());
    const std::string description = ui::Utf8(m_descriptionEdit->GetValue());
    if (name.empty() || description.empty()) {
        msgbox::Show(strings::Load(kNoNameOrDescription), msgbox::OK);
        return;
    }
    ado::RecordsetPtr query;
    try {
        // Opening the query here also tests the criteria: a faulty one is reported while the
        // dialog is still open to correct it. With no rows CriteriaText gives "true", which takes
        // in all the words.
        query = books::OpenCriteriaQuery(m_connection, CriteriaText());
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return;
    }
    CNewBookConfirmDlg confirm(this);
    // Without confirmation the dialog stays open with its texts and criteria unchanged.
    if (confirm.Confirm(query, name, description))
        EndModal(wxID_OK);
}
