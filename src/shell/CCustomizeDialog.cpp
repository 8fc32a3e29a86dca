/*
 * Lets the user edit one toolbar's layout, text option and icon size, with most changes shown on
 * the bar at once. The button handlers turn a list selection into an index of m_model, and when
 * the model accepts the change, ApplyLayout refills both lists and hands the new layout to the
 * bar. The icon size is only remembered until Finish, which the owner calls after the dialog has
 * closed and which also saves the bar's state. Closing has no way to cancel, since the bar has
 * already been changed.
 */
#include "shell/CCustomizeDialog.h"

#include "platform/text/StringTable.h"
#include "shell/CToolBarEx.h"
#include "shell/ToolBarState.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <set>

namespace {

enum {
    kShowText = 61242, kTextToTheRight = 61243, kNoTextLabel = 61247, kSmallIcon = 61245, kLargeIcon = 61246,
    kTextOption = 61241, kIconOption = 61244, kCaption = 1853, kAvailable = 1854, kCurrent = 1855, kAdd = 1856,
    kRemove = 1857, kMoveUp = 1858, kMoveDown = 1859, kReset = 1860, kClose = 1861, kSeparator = 1862,
};

wxString Text(int id) { return wxString::FromUTF8(strings::Load(id)); }

// The commands of the bar's embedded controls while the bar is upright, and an empty set
// otherwise. The constructor hands them to the model as locked.
std::set<int> Locked(const CToolBarEx& bar)
{
    if (!bar.IsUpright())
        return {};
    const std::vector<int> controls = bar.GetControlCommands();
    return std::set<int>(controls.begin(), controls.end());
}

} // namespace

// A double click in a list does the same as the Add or Remove button, through the same handler.
wxBEGIN_EVENT_TABLE(CCustomizeDialog, wxDialog)
    EVT_BUTTON(ID_ADD, CCustomizeDialog::OnAdd)
    EVT_LISTBOX_DCLICK(ID_AVAILABLE, CCustomizeDialog::OnAdd)
    EVT_BUTTON(ID_REMOVE, CCustomizeDialog::OnRemove)
    EVT_LISTBOX_DCLICK(ID_CURRENT, CCustomizeDialog::OnRemove)
    EVT_BUTTON(ID_MOVE_UP, CCustomizeDialog::OnMoveUp)
    EVT_BUTTON(ID_MOVE_DOWN, CCustomizeDialog::OnMoveDown)
    EVT_BUTTON(ID_RESET, CCustomizeDialog::OnReset)
    EVT_CHOICE(ID_TEXT_OPTION, CCustomizeDialog::OnTextOption)
    EVT_CHOICE(ID_ICON_OPTION, CCustomizeDialog::OnIconOption)
    EVT_BUTTON(wxID_CLOSE, CCustomizeDialog::OnClose)
wxEND_EVENT_TABLE()

CCustomizeDialog::CCustomizeDialog(CToolBarEx* bar)
    : wxDialog(bar->GetParent(), wxID_ANY, bar->GetCaption() + " - " + Text(kCaption)),
      m_bar(bar),
      m_model(bar->GetTable(), bar->GetLayout()),
      m_textOption(bar->GetTextOption()),
      m_iconOption(bar->GetIconOption())
{
    // The locks are set before FillLists first reads the model, so the lists are built with them
    // in force.
    m_model.SetLocked(Locked(*bar));
    CreateControls();
    FillLists(wxNOT_FOUND);
    // Escape and the title bar's close button then act as the Close button and end in OnClose.
    SetEscapeId(wxID_CLOSE);
}

void CCustomizeDialog::CreateControls()
{
    m_available = new wxListBox(this, ID_AVAILABLE, wxDefaultPosition, wxSize(200, 220));
    m_current = new wxListBox(this, ID_CURRENT, wxDefaultPosition, wxSize(200, 220));

    auto* middle = new wxBoxSizer(wxVERTICAL);
    // The stretch spacers above and below keep Add and Remove centred beside the lists.
    middle->AddStretchSpacer();
    middle->Add(new wxButton(this, ID_ADD, Text(kAdd)), 0, wxEXPAND | wxBOTTOM, 5);
    middle->Add(new wxButton(this, ID_REMOVE, Text(kRemove)), 0, wxEXPAND);
    middle->AddStretchSpacer();

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxButton(this, wxID_CLOSE, Text(kClose)), 0, wxEXPAND | wxBOTTOM, 5);
    right->Add(new wxButton(this, ID_RESET, Text(kReset)), 0, wxEXPAND | wxBOTTOM, 15);
    right->Add(new wxButton(this, ID_MOVE_UP, Text(kMoveUp)), 0, wxEXPAND | wxBOTTOM, 5);
    right->Add(new wxButton(this, ID_MOVE_DOWN, Text(kMoveDown)), 0, wxEXPAND);

    auto column = [this](int title, wxListBox* list) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(this, wxID_ANY, Text(title)), 0, wxBOTTOM, 3);
        sizer->Add(list, 1, wxEXPAND);
        return sizer;
    };
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(column(kAvailable, m_available), 1, wxEXPAND);
    lists->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    lists->Add(column(kCurrent, m_current), 1, wxEXPAND);
    lists->Add(right, 0, wxLEFT, 8);

    // The position in each array is the option's value: the selections are set from m_textOption
    // and m_iconOption and read back into them unchanged. The order must therefore match the
    // toolbar's option constants.
    const wxString texts[] = {Text(kShowText), Text(kTextToTheRight), Text(kNoTextLabel)};
    const wxString icons[] = {Text(kSmallIcon), Text(kLargeIcon)};
    m_textCombo = new wxChoice(this, ID_TEXT_OPTION, wxDefaultPosition, wxDefaultSize, 3, texts);
    m_iconCombo = new wxChoice(this, ID_ICON_OPTION, wxDefaultPosition, wxDefaultSize, 2, icons);
    m_textCombo->SetSelection(m_textOption);
    m_iconCombo->SetSelection(m_iconOption);
    auto* options = new wxFlexGridSizer(2, 5, 8);
    options->Add(new wxStaticText(this, wxID_ANY, Text(kTextOption)), 0, wxALIGN_CENTER_VERTICAL);
    options->Add(m_textCombo, 0, wxEXPAND);
    options->Add(new wxStaticText(this, wxID_ANY, Text(kIconOption)), 0, wxALIGN_CENTER_VERTICAL);
    options->Add(m_iconCombo, 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxEXPAND | wxALL, 10);
    top->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

wxString CCustomizeDialog::EntryText(int command) const
{
    // Command 0 stands for a separator, which has no label of its own on the bar.
    return command == 0 ? Text(kSeparator) : CToolBarEx::Label(command);
}

void CCustomizeDialog::FillLists(int currentSelection)
{
    // Read before Clear, which drops the selection.
    const int availableSelection = m_available->GetSelection();
    m_available->Clear();
    // Rows are appended in the model's order and the lists are not sorted, so a row number is also
    // the model's index. The handlers depend on this.
    for (int command : m_model.Available())
        m_available->Append(EntryText(command));
    m_current->Clear();
    for (int command : m_model.Current())
        m_current->Append(EntryText(command));
    // The selection is kept by row, not by command. If row 4 of 5 was selected and 4 rows remain,
    // 4 < 4 fails and nothing is selected.
    if (availableSelection != wxNOT_FOUND && unsigned(availableSelection) < m_available->GetCount())
        m_available->SetSelection(availableSelection);
    if (currentSelection != wxNOT_FOUND && unsigned(currentSelection) < m_current->GetCount())
        m_current->SetSelection(currentSelection);
}

// The bar follows every change at once, in its current text option.
void CCustomizeDialog::ApplyLayout(int currentSelection)
{
    FillLists(currentSelection);
    m_bar->SetLayout(m_model.Current());
}

void CCustomizeDialog::OnAdd(wxCommandEvent&)
{
    const int from = m_available->GetSelection();
    if (from == wxNOT_FOUND)
        return;
    const int before = m_current->GetSelection();
    // The new entry goes in at the selected row, or at the end when none is selected: with 5
    // entries, position 5. The same position is selected afterwards.
    const size_t position = before == wxNOT_FOUND ? m_model.Current().size() : size_t(before);
    if (m_model.Add(size_t(from), position))
        ApplyLayout(int(position));
}

void CCustomizeDialog::OnRemove(wxCommandEvent&)
{
    const int at = m_current->GetSelection();
    // The size is read after the removal. Removing row 5 of 6 gives min(5, 4) = 4, the new last
    // row; removing the only row gives -1, which is wxNOT_FOUND and selects nothing.
    if (at != wxNOT_FOUND && m_model.Remove(size_t(at)))
        ApplyLayout(std::min(at, int(m_model.Current().size()) - 1));
}

void CCustomizeDialog::OnMoveUp(wxCommandEvent&)
{
    const int at = m_current->GetSelection();
    if (at != wxNOT_FOUND && m_model.MoveUp(size_t(at)))
        ApplyLayout(at - 1);
}

void CCustomizeDialog::OnMoveDown(wxCommandEvent&)
{
    const int at = m_current->GetSelection();
    if (at != wxNOT_FOUND && m_model.MoveDown(size_t(at)))
        ApplyLayout(at + 1);
}

// The layout the bar was built with, no labels and small icons; the icon size shown is also the
// one applied when the dialog closes.
void CCustomizeDialog::OnReset(wxCommandEvent&)
{
    m_model.Reset();
    m_textOption = toolbars::kNoTextLabel;
    m_iconOption = toolbars::kSmallIcon;
    // SetSelection sends no choice event, so OnTextOption does not run and the bar has to be told
    // below.
    m_textCombo->SetSelection(m_textOption);
    m_iconCombo->SetSelection(m_iconOption);
    // Set before ApplyLayout, because the bar takes a new layout in its current text option.
    m_bar->SetTextOptions(m_textOption, false);
    ApplyLayout(wxNOT_FOUND);
}

void CCustomizeDialog::OnTextOption(wxCommandEvent&)
{
    m_textOption = m_textCombo->GetSelection();
    m_bar->SetTextOptions(m_textOption, true);
}

// Only remembered here; the bar keeps its icon size until Finish.
void CCustomizeDialog::OnIconOption(wxCommandEvent&) { m_iconOption = m_iconCombo->GetSelection(); }

void CCustomizeDialog::OnClose(wxCommandEvent&) { EndModal(wxID_CLOSE); }

void CCustomizeDialog::Finish()
{
    // An unchanged size is not applied again. A new one is applied before SaveState, so that it is
    // part of the state saved.
    if (m_iconOption != m_bar->GetIconOption())
        m_bar->SetIconOptions(m_iconOption, true);
    m_bar->SaveState();
}
