/*
 * Builds an options page of two check boxes over the start-up settings. Values go from the
 * settings section into two flags, through validators to the boxes and back, and Save() writes the
 * flags. A click on a box reaches Save() only after TransferDataFromWindow() has run.
 */
#include "study/COptStartup.h"

#include "foundation/settings/CStartupSection.h"
#include "platform/dialogs/StandardDialog.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

namespace {

enum : int { kCaption = 630, kFrame = 631, kReminder = 632, kDirectToLearn = 633 };

} // namespace

COptStartup::COptStartup(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    CStartupSection section;
    // Settings are stored as numbers while wxGenericValidator needs a bool for a check box, hence
    // the comparison here and the 1 or 0 in Save().
    m_ebbinghausReminder = section.ReadDWORD(CStartupSection::EbbinghausReminder) != 0;
    m_directToLearn = section.ReadDWORD(CStartupSection::DirectToLearnMode) != 0;
    CreateControls();
}

wxString COptStartup::Caption() { return ui::Text(kCaption); }

void COptStartup::CreateControls()
{
    wxStaticBoxSizer* frame = ui::Group(this, kFrame);
    wxWindow* box = frame->GetStaticBox();
    // The validator holds a pointer to the flag, so the box starts unchecked and takes the stored
    // state at the first transfer to the window.
    frame->Add(new wxCheckBox(box, IDC_EBBINGHAUS_REMINDER, ui::Text(kReminder), wxDefaultPosition, wxDefaultSize,
                              0, wxGenericValidator(&m_ebbinghausReminder)),
               ui::Item());
    frame->Add(new wxCheckBox(box, IDC_DIRECT_TO_LEARN, ui::Text(kDirectToLearn), wxDefaultPosition, wxDefaultSize,
                              0, wxGenericValidator(&m_directToLearn)),
               ui::Item());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, ui::Item().Expand());
    SetSizer(sizer);
}

bool COptStartup::Save()
{
    CStartupSection section;
    section.WriteDWORD(CStartupSection::EbbinghausReminder, m_ebbinghausReminder ? 1 : 0);
    section.WriteDWORD(CStartupSection::DirectToLearnMode, m_directToLearn ? 1 : 0);
    return true;
}
