/*
 * Builds the review selection dialog, fills it from the database and turns the chosen rows into a
 * criterion. The rows live in m_selection, and both list controls are redrawn from it after a
 * change, so a row has the same index in the control and in the model. Validators tie the check
 * boxes to members, which are current only after a transfer from the window. The connection, book
 * and reminder flag have to be set before the dialog is shown, because initialisation fills the
 * lists.
 */
#include "study/CSelectReviewDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "foundation/ado/IClock.h"
#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/CSelectReviewWordsSection.h"
#include "platform/recordset/ComError.h"
#include "platform/text/StringTable.h"
#include "study/CReviewGroups.h"
#include "study/CReviewReminderDlg.h"
#include "study/CReviewSchedule.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace {

enum : int {
    kCaption = 900,
    kAvailable = 901,
    kSelected = 902,
    kTimes = 903,
    kPreviousReview = 904,
    kWords = 905,
    kIncludeToday = 906,
    kExcludeOtherBooks = 907,
    kReviewByTesting = 908,
    kToday = 909,
    kSelect = 910,
    kSelectAll = 911,
    kDeselect = 912,
    kDeselectAll = 913,
    kOk = 914,
    kCancel = 915,
};


wxString DayText(const ado::DateTime& day)
{
    return wxString::Format("%04d/%02d/%02d", day.year, day.month, day.day);
}

} // namespace

CSelectReviewDlg::CSelectReviewDlg(wxWindow* parent)
    : StandardDialog(parent, ui::Text(kCaption))
{
    // The members need their stored values before the dialog initialises, when the validators copy
    // them into the boxes.
    CSelectReviewWordsSection section;
    m_includeToday = section.ReadDWORD(CSelectReviewWordsSection::IncludeToday) != 0;
    m_excludeOtherBooks = section.ReadDWORD(CSelectReviewWordsSection::ExcludeNotCurrentBook) != 0;
    m_reviewByTesting = section.ReadDWORD(CSelectReviewWordsSection::ReviewByTesting) != 0;
    CreateControls();
    CreateButtons({{wxID_OK, kOk}, {wxID_CANCEL, kCancel}});
    // Has to follow CreateControls, since it binds to the two list controls, which are null until
    // then.
    BindEvents();
}

void CSelectReviewDlg::CreateControls()
{
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* available = new wxBoxSizer(wxVERTICAL);
    available->Add(ui::Label(this, kAvailable), ui::Item());
    m_available = CreateList(this, IDC_AVAILABLE);
    available->Add(m_available, ui::Item().Expand().Proportion(1));
    auto* selected = new wxBoxSizer(wxVERTICAL);
    selected->Add(ui::Label(this, kSelected), ui::Item());
    m_selected = CreateList(this, IDC_SELECTED);
    selected->Add(m_selected, ui::Item().Expand().Proportion(1));
    lists->Add(available, wxSizerFlags(1).Expand());
    lists->Add(CreateMoveButtons(), wxSizerFlags().Center());
    lists->Add(selected, wxSizerFlags(1).Expand());
    ContentSizer()->Add(lists, wxSizerFlags(1).Expand());

    // One entry per check box: its id, its text and the member that its validator reads and
    // writes.
    const struct {
        int id;
        int text;
        bool* value;
    } boxes[] = {{IDC_INCLUDE_TODAY, kIncludeToday, &m_includeToday},
                 {IDC_EXCLUDE_OTHER_BOOKS, kExcludeOtherBooks, &m_excludeOtherBooks},
                 {IDC_REVIEW_BY_TESTING, kReviewByTesting, &m_reviewByTesting}};
    for (const auto& b : boxes) {
        auto* box = new wxCheckBox(this, b.id, ui::Text(b.text), wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(b.value));
        ContentSizer()->Add(box, ui::Item());
        // The Chinese layout has no such box; its stored choice still applies.
        if (b.id == IDC_EXCLUDE_OTHER_BOOKS && strings::CurrentLanguage() == strings::Language::Chinese)
            box->Hide();
    }
}

wxListCtrl* CSelectReviewDlg::CreateList(wxWindow* parent, int id)
{
    const wxSize size = parent->FromDIP(wxSize(300, 180));
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_SINGLE_SEL);
    // The columns share the width in twentieths, 5 + 11 + 4, after 4 pixels are set aside. A width
    // of 300 gives a unit of 296 / 20 = 14 and columns of 70, 154 and 56.
    const int unit = (size.x - 4) / 20;
    list->AppendColumn(ui::Text(kTimes), wxLIST_FORMAT_LEFT, unit * 5);
    list->AppendColumn(ui::Text(kPreviousReview), wxLIST_FORMAT_LEFT, unit * 11);
    list->AppendColumn(ui::Text(kWords), wxLIST_FORMAT_RIGHT, unit * 4);
    return list;
}

wxSizer* CSelectReviewDlg::CreateMoveButtons()
{
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (const auto& [id, text] : {std::pair{IDC_SELECT, kSelect}, std::pair{IDC_SELECT_ALL, kSelectAll},
                                   std::pair{IDC_DESELECT, kDeselect}, std::pair{IDC_DESELECT_ALL, kDeselectAll}})
        buttons->Add(new wxButton(this, id, ui::Text(text), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                     ui::Item().Expand());
    return buttons;
}

void CSelectReviewDlg::BindEvents()
{
    Bind(wxEVT_INIT_DIALOG, &CSelectReviewDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // The id is captured by value, so each button passes its own to Move.
    for (int id : {IDC_SELECT, IDC_SELECT_ALL, IDC_DESELECT, IDC_DESELECT_ALL})
        Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Move(id); }, id);
    // Activating a row, by double click or Enter, does the same as the button for moving one row.
    m_available->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Move(IDC_SELECT); });
    m_selected->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Move(IDC_DESELECT); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnIncludeToday(); }, IDC_INCLUDE_TODAY);
    // This choice changes which words are counted, so the groups are read again and the user's
    // selection is lost. The today box needs no new read.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        TransferDataFromWindow();
        FillAvailableList();
    }, IDC_EXCLUDE_OTHER_BOOKS);
}

void CSelectReviewDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip(); // the boxes show their stored choices
    // Without this, a dialog shown again and then cancelled would still hand out the criterion of
    // its earlier OK.
    m_criterion.clear();
    const bool filled = FillAvailableList();
    // CallAfter leaves the question to the event loop, after this handler has returned, so that
    // Remind finds the dialog modal and can end it. After a failed fill nothing is asked and the
    // dialog stays open with empty lists.
    if (m_reminder && filled)
        CallAfter(&CSelectReviewDlg::Remind);
}

void CSelectReviewDlg::Remind()
{
    // Stays false when nothing is due, so the dialog then closes without a question. Words first
    // studied today are not part of Total and do not bring up the question by themselves.
    bool review = false;
    if (Total() > 0) {
        CReviewReminderDlg reminder(this, CReviewReminderDlg::MessageFor(Total()));
        review = reminder.ShowModal() == wxID_OK;
    }
    if (!review && IsModal())
        EndModal(wxID_CANCEL);
}

bool CSelectReviewDlg::FillAvailableList()
{
    // Emptied and redrawn first, so that a missing connection or a failed read leaves no old rows
    // on the screen.
    m_selection.Clear();
    ShowRows();
    if (!m_connection)
        return false;
    try {
        // A book given by SetCurrentBook wins over the stored one, even when it is an empty
        // string.
        const std::string book = m_currentBook ? *m_currentBook : CCurrentSection().ReadString(CCurrentSection::CurrentBook);
        const std::string table = CReviewGroups::Table(*m_connection, m_excludeOtherBooks, book);
        const auto groups = CReviewGroups::Read(*m_connection, table);
        // The schedule and the time are fetched at each fill, not kept from the opening of the
        // dialog.
        m_selection.Fill(groups, CReviewSchedule::FromSettings(), IClock::Current().Now(), m_includeToday);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
    ShowRows();
    return true;
}

void CSelectReviewDlg::OnIncludeToday()
{
    // The member still holds the old state of the box until this transfer.
    TransferDataFromWindow();
    m_selection.SetIncludeToday(m_includeToday);
    ShowRows();
}

void CSelectReviewDlg::Move(int buttonId)
{
    switch (buttonId) {
    case IDC_SELECT:
        // A result of -1 means that no row is highlighted. It is tested while still signed,
        // because the cast to size_t would make it a huge index.
        if (const long row = SelectedRow(m_available); row >= 0)
            m_selection.Select(static_cast<size_t>(row));
        break;
    case IDC_SELECT_ALL:
        m_selection.SelectAll();
        break;
    case IDC_DESELECT:
        if (const long row = SelectedRow(m_selected); row >= 0)
            m_selection.Deselect(static_cast<size_t>(row));
        break;
    case IDC_DESELECT_ALL:
        m_selection.DeselectAll();
        break;
    default:
        // Skips the redraw, which would drop the highlighted row.
        return;
    }
    ShowRows();
}

void CSelectReviewDlg::OnOK()
{
    TransferDataFromWindow();
    // OK does nothing while the selected list is empty, so an ending with wxID_OK implies a
    // criterion that is not empty.
    if (m_selection.Selected().empty())
        return;
    m_criterion = m_selection.Criterion();
    // Saved before the dialog ends, because the study session reads the choice about other books
    // back from these settings.
    CSelectReviewWordsSection section;
    section.WriteDWORD(CSelectReviewWordsSection::IncludeToday, m_includeToday ? 1 : 0);
    section.WriteDWORD(CSelectReviewWordsSection::ExcludeNotCurrentBook, m_excludeOtherBooks ? 1 : 0);
    section.WriteDWORD(CSelectReviewWordsSection::ReviewByTesting, m_reviewByTesting ? 1 : 0);
    EndModal(wxID_OK);
}

// Leaves `out` untouched when it returns false.
bool CSelectReviewDlg::GetCriterion(std::string& out) const
{
    if (m_criterion.empty())
        return false;
    out = m_criterion;
    return true;
}

void CSelectReviewDlg::ShowRows()
{
    ShowRows(m_available, m_selection.Available());
    ShowRows(m_selected, m_selection.Selected());
}

void CSelectReviewDlg::ShowRows(wxListCtrl* list, const std::vector<ReviewRow>& rows)
{
    list->DeleteAllItems();
    for (const ReviewRow& row : rows) {
        // Appending at the end keeps the order of `rows`, on which the index passed to Select and
        // Deselect depends.
        const long item = list->InsertItem(list->GetItemCount(),
                                           row.today ? ui::Text(kToday) : wxString::Format("%i", row.studies));
        list->SetItem(item, 1, DayText(row.day));
        list->SetItem(item, 2, wxString::Format("%li", row.words));
        list->SetItemData(item, row.studies);
    }
}

long CSelectReviewDlg::SelectedRow(wxListCtrl* list)
{
    // The search starts before the first item. The lists allow a single selection, so the first
    // hit is the one, and -1 means none.
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}
