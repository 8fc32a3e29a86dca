/*
 * Offers two output modes as radio buttons, each with a note below it. Choose wraps the whole
 * exchange: it turns the caller's flag into a choice, runs the dialog and turns the choice back.
 * Nothing is stored here; the caller acts on the result.
 */
#include "reference/COutputModeDlg.h"

#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

enum : int { kCaption = 1910, kGroup = 1911, kOneLine = 1912, kOneLineNote = 1913, kTwoLine = 1914, kTwoLineNote = 1915 };

} // namespace

COutputModeDlg::COutputModeDlg(wxWindow* parent, int choice)
    : StandardDialog(parent, ui::Text(kCaption)), m_choice(choice)
{
    wxStaticBoxSizer* group = ui::Group(this, kGroup);
    wxWindow* box = group->GetStaticBox();
    // wxRB_GROUP opens the group; the two-line button joins it, so the two exclude each other.
    m_oneLine = new wxRadioButton(box, kOneLineId, ui::Text(kOneLine), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    group->Add(m_oneLine, ui::Item());
    group->Add(ui::Label(box, kOneLineNote), ui::Item());
    m_twoLine = new wxRadioButton(box, kTwoLineId, ui::Text(kTwoLine));
    group->Add(m_twoLine, ui::Item());
    group->Add(ui::Label(box, kTwoLineNote), ui::Item());
    ContentSizer()->Add(group, ui::Item().Expand());
    CreateButtons();
}

std::optional<bool> COutputModeDlg::Choose(wxWindow* parent, bool oneLine)
{
    COutputModeDlg dialog(parent, oneLine ? 0 : 1);
    // An empty optional keeps Cancel apart from false, which means two-line mode was chosen.
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetChoice() == 0;
}

bool COutputModeDlg::TransferDataToWindow()
{
    m_oneLine->SetValue(m_choice == 0);
    m_twoLine->SetValue(m_choice == 1);
    return StandardDialog::TransferDataToWindow();
}

bool COutputModeDlg::TransferDataFromWindow()
{
    // With neither button set the choice becomes -1, which Choose would report as not one-line.
    m_choice = m_oneLine->GetValue() ? 0 : m_twoLine->GetValue() ? 1 : -1;
    return StandardDialog::TransferDataFromWindow();
}
