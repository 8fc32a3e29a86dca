/*
 * Lays out dialogs with sizers. The constructor nests a growing content sizer in an outer one; a
 * derived class fills the content and then calls CreateButtons, which adds the row and fits the
 * window. That call comes last because the size is taken from the controls present at that moment.
 */
#include "platform/dialogs/StandardDialog.h"

#include "platform/text/StringTable.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace ui {

wxString Text(int stringId) { return wxString::FromUTF8(strings::Load(stringId)); }

std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

wxSizerFlags Item() { return wxSizerFlags().Border(wxALL); }

wxStaticBoxSizer* Group(wxWindow* parent, int titleId, int orient)
{
    return new wxStaticBoxSizer(orient, parent, Text(titleId));
}

wxStaticText* Label(wxWindow* parent, int stringId, int wrapWidth)
{
    auto* label = new wxStaticText(parent, wxID_ANY, Text(stringId));
    // Wrap takes pixels, so the width is converted for the parent's display scaling.
    if (wrapWidth > 0)
        label->Wrap(parent->FromDIP(wrapWidth));
    return label;
}

} // namespace ui

StandardDialog::StandardDialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_content = new wxBoxSizer(wxVERTICAL);
    top->Add(m_content, wxSizerFlags(1).Expand().Border(wxALL));
    SetSizer(top);
}

void StandardDialog::CreateButtons(long flags)
{
    FinishLayout(CreateStdDialogButtonSizer(flags));
}

void StandardDialog::CreateButtons(std::initializer_list<Button> buttons)
{
    auto* row = new wxStdDialogButtonSizer;
    for (const Button& b : buttons) {
        auto* button = new wxButton(this, b.id, ui::Text(b.labelId));
        // The sizer places a button by its id, so the order of the list does not decide the order
        // on screen.
        row->AddButton(button);
        if (b.id == wxID_OK || b.id == wxID_YES)
            button->SetDefault();
    }
    // Realize arranges the buttons added so far, so it has to follow the loop.
    row->Realize();
    FinishLayout(row);
}

void StandardDialog::FinishLayout(wxSizer* buttons)
{
    if (buttons)
        GetSizer()->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    // Fits the window to its content and makes that its minimum size, so it must precede the
    // centring.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}
