/*
 * Lets the user edit two study settings on an options page. The constructor copies them from the
 * settings section into members, validators carry them between members and controls, and Save
 * writes the members back. Save does not look at the controls, so the page's validators must have
 * transferred their data before it is called.
 */
#include "study/CTimeInterval.h"

#include "foundation/settings/CTimeIntervalSection.h"
#include "platform/dialogs/StandardDialog.h"
#include "platform/dialogs/UIntRangeValidator.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace {

enum : int { kCaption = 610, kDelay = 611, kLearnLabel = 612 };

} // namespace

CTimeInterval::CTimeInterval(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    CTimeIntervalSection section;
    m_learn = section.ReadDWORD(CTimeIntervalSection::Learn);
    // Any non-zero number counts as on, while Save writes just 1 or 0.
    m_delayedExplanation = section.ReadDWORD(CTimeIntervalSection::DelayedExplanation) != 0;
    CreateControls();
}

wxString CTimeInterval::Caption() { return ui::Text(kCaption); }

void CTimeInterval::CreateControls()
{
    wxStaticBoxSizer* frame = ui::Group(this, kCaption);
    wxWindow* box = frame->GetStaticBox();
    auto* learn = new wxBoxSizer(wxHORIZONTAL);
    learn->Add(ui::Label(box, kLearnLabel), ui::Item().CentreVertical());
    learn->Add(new wxTextCtrl(box, IDC_LEARN, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(60), -1), 0,
                              UIntRangeValidator(&m_learn, 1, CTimeIntervalSection::kMaxLearnSeconds)),
               ui::Item());
    frame->Add(learn);
    // The validator keeps the address of the member, so the member must not move or go away while
    // the check box is in use.
    frame->Add(new wxCheckBox(box, IDC_DELAYED_EXPLANATION, ui::Text(kDelay), wxDefaultPosition, wxDefaultSize, 0,
                              wxGenericValidator(&m_delayedExplanation)),
               ui::Item());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, ui::Item().Expand());
    SetSizer(sizer);
}

bool CTimeInterval::Save()
{
    CTimeIntervalSection section;
    section.WriteDWORD(CTimeIntervalSection::Learn, m_learn);
    section.WriteDWORD(CTimeIntervalSection::DelayedExplanation, m_delayedExplanation ? 1 : 0);
    return true;
}
