/*
 * Shows the word filter for editing and hands the result on as text or as a CWordFilter. The
 * constructor loads the saved values into m_values, the transfer methods copy between them and the
 * controls, and OnApply saves them before closing. Both build methods read m_values and not the
 * controls, so they give what was last transferred. The modal result tells the caller whether to
 * apply the filter, remove it or do nothing. The grid is driven by a table of control ids, one row
 * per group, so the four groups share the same code.
 */
#include "study/CWordFilterDlg.h"

#include "platform/text/StringTable.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int {
    kCaption = 930,
    kCriteria = 931,
    kOperationHeader = 932,
    kDataHeader = 933,
    kRelationHeader = 934,
    kWordRange = 935,
    kWordDifficulty = 936,
    kStudyTimes = 937,
    kLastStudied = 938,
    kApply = 939,
    kRemove = 940,
    kClose = 941,
    kExplanation = 942,
    kExplanationLines = 943, // three lines, 943 to 945
};

// Must agree with the run of text ids that starts at kExplanationLines.
constexpr int kExplanationCount = 3;

// The text and control ids of one group. The arrays are indexed by condition; the relation exists
// once, as it joins the two.
struct GroupLayout {
    int label;
    int operation[2];
    int data[2];
    int relation;
};

// Indexed by the value of the group, so the rows must stand in the order of WordFilterGroup.
const GroupLayout kGroups[CWordFilterValues::kGroups] = {
    {kWordRange, {CWordFilterDlg::IDC_RANGE_OPERATION_1, CWordFilterDlg::IDC_RANGE_OPERATION_2},
     {CWordFilterDlg::IDC_RANGE_DATA_1, CWordFilterDlg::IDC_RANGE_DATA_2}, CWordFilterDlg::IDC_RANGE_RELATION},
    {kWordDifficulty, {CWordFilterDlg::IDC_DIFFICULTY_OPERATION_1, CWordFilterDlg::IDC_DIFFICULTY_OPERATION_2},
     {CWordFilterDlg::IDC_DIFFICULTY_DATA_1, CWordFilterDlg::IDC_DIFFICULTY_DATA_2},
     CWordFilterDlg::IDC_DIFFICULTY_RELATION},
    {kStudyTimes, {CWordFilterDlg::IDC_STUDIES_OPERATION_1, CWordFilterDlg::IDC_STUDIES_OPERATION_2},
     {CWordFilterDlg::IDC_STUDIES_DATA_1, CWordFilterDlg::IDC_STUDIES_DATA_2}, CWordFilterDlg::IDC_STUDIES_RELATION},
    {kLastStudied, {CWordFilterDlg::IDC_LAST_STUDIED_OPERATION_1, CWordFilterDlg::IDC_LAST_STUDIED_OPERATION_2},
     {CWordFilterDlg::IDC_LAST_STUDIED_DATE_1, CWordFilterDlg::IDC_LAST_STUDIED_DATE_2},
     CWordFilterDlg::IDC_LAST_STUDIED_RELATION},
};

wxArrayString Choices(std::initializer_list<const char*> texts)
{
    wxArrayString choices;
    for (const char* text : texts)
        choices.Add(text);
    return choices;
}

// These texts must stay among those that CWordFilter::FromValues can read, or a choice from the
// list would make it throw.
const wxArrayString& Operations()
{
    static const wxArrayString choices = Choices({"=", ">=", ">", "<=", "<", "<>"});
    return choices;
}

const wxArrayString& Relations()
{
    static const wxArrayString choices = Choices({"AND", "OR"});
    return choices;
}

// Offered for the study count as well as for the difficulty. They are only suggestions there,
// since the box also takes typed numbers such as 12.
const wxArrayString& Levels()
{
    static const wxArrayString choices = Choices({"0", "1", "2", "3", "4", "5"});
    return choices;
}

// Without wxCB_READONLY the user can type any text, so the lists do not guarantee a readable
// value; that is settled when the filter is built.
wxComboBox* Combo(wxWindow* parent, int id, const wxArrayString& choices)
{
    return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, parent->FromDIP(wxSize(80, -1)), choices,
                          wxCB_DROPDOWN);
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text); }

wxDateTime PickerDate(DWORD time)
{
    // Zero stands for no stored time, and the picker then starts at today.
    if (time == 0)
        return wxDateTime::Today();
    const ado::DateTime date = CWordFilterValues::LocalDate(time);
    // wxDateTime counts months from 0 and ado::DateTime from 1, so a stored March, 3, becomes 2.
    // PickedTime adds the 1 back.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day), static_cast<wxDateTime::Month>(date.month - 1),
                      date.year);
}

// The picked date as a stored time; a stored time on the same date is kept as it is.
DWORD PickedTime(const wxDateTime& picked, DWORD stored)
{
    ado::DateTime date;
    date.year = picked.GetYear();
    date.month = static_cast<int>(picked.GetMonth()) + 1;
    date.day = picked.GetDay();
    const ado::DateTime storedDate = CWordFilterValues::LocalDate(stored);
    // The picker shows no time of day, so converting an untouched date again would lose it: a
    // stored 15:30 on 4 May stays 15:30 if 4 May is still picked. Zero is excluded because it is
    // no real time, and the picked date must then be converted.
    if (stored != 0 && storedDate == date)
        return stored;
    return CWordFilterValues::TimeOfLocalDate(date);
}

} // namespace

CWordFilterDlg::CWordFilterDlg(wxWindow* parent)
    : StandardDialog(parent, ui::Text(kCaption)), m_values(CWordFilterValues::Load())
{
    CreateControls();
    CreateButtons(0L);
    // The handler does not skip the event, so the standard OK handling of wxDialog does not run
    // after it; OnApply has to do the transfer and the closing itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, wxID_OK);
    // Closes without a transfer or a save, so edits made in the controls are dropped and the
    // stored values stay as they were.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kRemoveFilter); }, IDC_REMOVE_FILTER);
}

void CWordFilterDlg::CreateControls()
{
    wxStaticBoxSizer* criteria = ui::Group(this, kCriteria);
    criteria->Add(CreateGrid(criteria->GetStaticBox()), wxSizerFlags().Expand());
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(criteria, wxSizerFlags(1).Expand().Border(wxALL));
    top->Add(CreateButtonColumn(), wxSizerFlags().Border(wxALL));
    ContentSizer()->Add(top, wxSizerFlags(1).Expand());
    // The explanation is added for the Chinese interface only; in other languages the group is not
    // created at all.
    if (strings::CurrentLanguage() == strings::Language::Chinese) {
        wxStaticBoxSizer* explanation = ui::Group(this, kExplanation);
        for (int line = 0; line < kExplanationCount; ++line)
            explanation->Add(ui::Label(explanation->GetStaticBox(), kExplanationLines + line, 420), ui::Item());
        ContentSizer()->Add(explanation, wxSizerFlags().Expand().Border(wxALL));
    }
}

wxSizer* CWordFilterDlg::CreateGrid(wxWindow* parent)
{
    // Only the number of columns is fixed, and cells fill up from left to right. Each row must
    // therefore add exactly four items, which is why the header row starts with an empty text
    // above the group labels.
    auto* grid = new wxFlexGridSizer(4, wxSize(parent->FromDIP(6), parent->FromDIP(4)));
    grid->Add(new wxStaticText(parent, wxID_ANY, wxEmptyString));
    for (int header : {kOperationHeader, kDataHeader, kRelationHeader})
        grid->Add(ui::Label(parent, header));
    for (int g = 0; g < CWordFilterValues::kGroups; ++g)
        AddGroup(parent, grid, static_cast<WordFilterGroup>(g));
    return grid;
}

// Adds two rows, one per condition, and keeps the controls in m_controls for the transfer methods.
// The group's label and its relation box appear in the first row only.
void CWordFilterDlg::AddGroup(wxWindow* parent, wxSizer* grid, WordFilterGroup group)
{
    const GroupLayout& layout = kGroups[static_cast<size_t>(group)];
    GroupControls& controls = m_controls[static_cast<size_t>(group)];
    for (int c = 0; c < CWordFilterValues::kConditions; ++c) {
        const auto i = static_cast<size_t>(c);
        grid->Add(c == 0 ? ui::Label(parent, layout.label) : new wxStaticText(parent, wxID_ANY, wxEmptyString),
                  wxSizerFlags().CenterVertical());
        controls.operation[i] = Combo(parent, layout.operation[c], Operations());
        grid->Add(controls.operation[i]);
        controls.data[i] = CreateData(parent, group, c, layout.data[c]);
        grid->Add(controls.data[i], wxSizerFlags().Expand());
        if (c == 0) {
            controls.relation = Combo(parent, layout.relation, Relations());
            grid->Add(controls.relation);
        } else {
            // Fills the fourth cell of the second row. Without it the next group's label would
            // land in the relation column and shift all later rows.
            grid->AddSpacer(0);
        }
    }
}

// The kind of control depends on the group alone. The transfer methods recognise it again by its
// class, so a new kind of control needs a branch in both of them.
wxWindow* CWordFilterDlg::CreateData(wxWindow* parent, WordFilterGroup group, int, int id)
{
    switch (group) {
    case WordFilterGroup::WordRange:
        return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, parent->FromDIP(wxSize(140, -1)));
    case WordFilterGroup::WordDifficulty:
    case WordFilterGroup::StudyTimes:
        return Combo(parent, id, Levels());
    case WordFilterGroup::LastStudied:
        break;
    }
    auto* picker = new wxDatePickerCtrl(parent, id, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    // What a stored time (seconds since 1970 in 32 bits) can hold, wherever the local zone is.
    picker->SetRange(wxDateTime(2, wxDateTime::Jan, 1970), wxDateTime(6, wxDateTime::Feb, 2106));
    return picker;
}

wxSizer* CWordFilterDlg::CreateButtonColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const auto& [id, text] : {std::pair{int(wxID_OK), kApply}, std::pair{int(IDC_REMOVE_FILTER), kRemove},
                                   std::pair{int(wxID_CANCEL), kClose}}) {
        auto* button = new wxButton(this, id, ui::Text(text));
        // Makes the Enter key apply the filter.
        if (id == wxID_OK)
            button->SetDefault();
        column->Add(button, ui::Item().Expand());
    }
    return column;
}

// Fills the controls from m_values. wxDynamicCast gives null for a control of another class, so
// for each data control only the branch that fits its kind runs.
bool CWordFilterDlg::TransferDataToWindow()
{
    for (int g = 0; g < CWordFilterValues::kGroups; ++g) {
        const auto group = static_cast<WordFilterGroup>(g);
        const CWordFilterValues::Group& values = m_values[group];
        GroupControls& controls = m_controls[static_cast<size_t>(g)];
        for (int c = 0; c < CWordFilterValues::kConditions; ++c) {
            const auto i = static_cast<size_t>(c);
            controls.operation[i]->SetValue(FromUtf8(values.operation[i]));
            // Dates are held apart from the group's texts and indexed by condition alone, since
            // only one group has pickers.
            if (auto* picker = wxDynamicCast(controls.data[i], wxDatePickerCtrl))
                picker->SetValue(PickerDate(m_values.Date(c)));
            else if (auto* combo = wxDynamicCast(controls.data[i], wxComboBox))
                combo->SetValue(FromUtf8(values.data[i]));
            else if (auto* edit = wxDynamicCast(controls.data[i], wxTextCtrl))
                edit->ChangeValue(FromUtf8(values.data[i]));
        }
        controls.relation->SetValue(FromUtf8(values.relation));
    }
    return true;
}

// The reverse of TransferDataToWindow, with the same branches. Texts are stored as typed and
// nothing is checked, so the result is true even for an operation that cannot be read.
bool CWordFilterDlg::TransferDataFromWindow()
{
    for (int g = 0; g < CWordFilterValues::kGroups; ++g) {
        const auto group = static_cast<WordFilterGroup>(g);
        CWordFilterValues::Group& values = m_values[group];
        const GroupControls& controls = m_controls[static_cast<size_t>(g)];
        for (int c = 0; c < CWordFilterValues::kConditions; ++c) {
            const auto i = static_cast<size_t>(c);
            values.operation[i] = ui::Utf8(controls.operation[i]->GetValue());
            // The old time is passed in along with the picked date so that an unchanged date keeps
            // its time of day.
            if (auto* picker = wxDynamicCast(controls.data[i], wxDatePickerCtrl))
                m_values.Date(c) = PickedTime(picker->GetValue(), m_values.Date(c));
            else if (auto* combo = wxDynamicCast(controls.data[i], wxComboBox))
                values.data[i] = ui::Utf8(combo->GetValue());
            else if (auto* edit = wxDynamicCast(controls.data[i], wxTextCtrl))
                values.data[i] = ui::Utf8(edit->GetValue());
        }
        values.relation = ui::Utf8(controls.relation->GetValue());
    }
    return true;
}

// The order matters: Save writes m_values, so the controls must be copied into it first, and the
// dialog ends only after that.
void CWordFilterDlg::OnApply()
{
    TransferDataFromWindow();
    m_values.Save();
    EndModal(wxID_OK);
}

std::string CWordFilterDlg::BuildFilter()
{
    return m_values.BuildFilterText();
}

// Parsing happens here and not in OnApply, so unreadable text shows up as an ado::ComError in the
// caller, after the dialog has closed with OK. A blank relation between two conditions may also be
// filled in within m_values.
CWordFilter CWordFilterDlg::BuildWordFilter()
{
    return CWordFilter::FromValues(m_values);
}
