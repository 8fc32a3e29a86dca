/*
 * Asks a Yes/No question under a fixed explanation. MessageFor() turns a word count into the text,
 * which goes in through the constructor or later through SetMessage().
 */
#include "study/CReviewReminderDlg.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

enum : int { kOutstanding = 61253, kCaption = 920, kYes = 921, kNo = 922, kExplanation = 923 };

} // namespace

CReviewReminderDlg::CReviewReminderDlg(wxWindow* parent, const wxString& message)
    : StandardDialog(parent, ui::Text(kCaption))
{
    // Must come before SetMessage(), which writes to the label created here.
    CreateControls();
    SetMessage(message);
    CreateButtons({{wxID_OK, kYes}, {wxID_CANCEL, kNo}});
}

void CReviewReminderDlg::CreateControls()
{
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(ui::Label(this, kExplanation, 320), ui::Item());
    m_text = new wxStaticText(this, IDC_MESSAGE, wxEmptyString);
    text->Add(m_text, ui::Item());
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)),
             ui::Item());
    top->Add(text, wxSizerFlags(1));
    ContentSizer()->Add(top, wxSizerFlags().Expand());
}

void CReviewReminderDlg::SetMessage(const wxString& message)
{
    m_text->SetLabel(message);
    // Refits the dialog to the new text, whose length varies; without a sizer there is no layout
    // to redo.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

wxString CReviewReminderDlg::MessageFor(long words)
{
    // The count is narrowed to int because the argument's type must match the conversion in the
    // string table's text.
    return wxString::Format(ui::Text(kOutstanding), static_cast<int>(words));
}
