/*
 * Shows a warning with a Yes/No choice and a check box that turns the question off for good. The
 * answer is the dialog's return code, while the check box is stored by the destructor, so it is
 * saved only once the dialog object is destroyed.
 */
#include "study/CPronounceErrorDlg.h"

#include "foundation/settings/CPronounceSection.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace {

enum : int { kCaption = 640, kMissing = 641, kLaunch = 642, kDontInform = 643, kYes = 644, kNo = 645 };

} // namespace

CPronounceErrorDlg::CPronounceErrorDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kYes}, {wxID_CANCEL, kNo}});
}

CPronounceErrorDlg::~CPronounceErrorDlg()
{
    // Read the box itself: "No" and the window's close button end the dialog without a transfer.
    TransferDataFromWindow();
    // The box is worded the other way round from the setting, so checked stores 0 and unchecked
    // stores 1.
    CPronounceSection().WriteDWORD(CPronounceSection::InformPronError, m_dontInform ? 0 : 1);
}

void CPronounceErrorDlg::CreateControls()
{
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(ui::Label(this, kMissing, 360), ui::Item());
    text->Add(ui::Label(this, kLaunch, 360), ui::Item());
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX)),
             ui::Item());
    top->Add(text, wxSizerFlags(1));
    ContentSizer()->Add(top, wxSizerFlags().Expand());
    ContentSizer()->Add(new wxCheckBox(this, IDC_DONT_INFORM, ui::Text(kDontInform), wxDefaultPosition,
                                       wxDefaultSize, 0, wxGenericValidator(&m_dontInform)),
                        ui::Item());
}
