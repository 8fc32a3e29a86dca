/*
 * Builds an options page with two check boxes and two number edits over the pronunciation
 * settings. The constructor reads the settings into members, the validators carry values between
 * members and controls, and Save() writes the members back. Controls show the members only after
 * TransferDataToWindow(), and Save() sees typed changes only after TransferDataFromWindow().
 */
#include "study/COptPronounce.h"

#include "foundation/settings/CPronounceSection.h"
#include "platform/dialogs/StandardDialog.h"
#include "platform/dialogs/UIntRangeValidator.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace {

using Section = CPronounceSection;

enum : int { kCaption = 620, kInform = 621, kPronounceLabel = 622, kTimesLabel = 623, kIntervalLabel = 624 };

} // namespace

COptPronounce::COptPronounce(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    CPronounceSection section;
    // A stored number other than 0 counts as on. Save() writes back plain 1 or 0, so a stored 5
    // becomes 1 after a save.
    m_pronounce = section.ReadDWORD(CPronounceSection::Pronounce) != 0;
    m_informPronError = section.ReadDWORD(CPronounceSection::InformPronError) != 0;
    m_repeatTimes = section.ReadDWORD(CPronounceSection::RepeatTimes);
    m_repeatInterval = section.ReadDWORD(CPronounceSection::RepeatInterval);
    // The validators made here keep the addresses of the members, so the members must live as long
    // as the controls; both belong to this panel.
    CreateControls();
}

wxString COptPronounce::Caption() { return ui::Text(kCaption); }

void COptPronounce::CreateControls()
{
    // The caption text serves twice, as the page's tab label and as the title of its group box.
    wxStaticBoxSizer* frame = ui::Group(this, kCaption);
    wxWindow* box = frame->GetStaticBox();
    frame->Add(new wxCheckBox(box, IDC_PRONOUNCE, ui::Text(kPronounceLabel), wxDefaultPosition, wxDefaultSize, 0,
                              wxGenericValidator(&m_pronounce)),
               ui::Item());
    frame->Add(new wxCheckBox(box, IDC_INFORM_PRON_ERROR, ui::Text(kInform), wxDefaultPosition, wxDefaultSize, 0,
                              wxGenericValidator(&m_informPronError)),
               ui::Item());

    // Two columns filled row by row: each label must be added directly before its edit, or the
    // pairs come apart.
    auto* repeats = new wxFlexGridSizer(2, wxSize(0, 0));
    const wxSize editSize(FromDIP(60), -1);
    repeats->Add(ui::Label(box, kTimesLabel), ui::Item().CentreVertical());
    repeats->Add(new wxTextCtrl(box, IDC_REPEAT_TIMES, wxEmptyString, wxDefaultPosition, editSize, 0,
                                UIntRangeValidator(&m_repeatTimes, Section::kMinRepeatTimes, Section::kMaxRepeatTimes)),
                 ui::Item());
    repeats->Add(ui::Label(box, kIntervalLabel), ui::Item().CentreVertical());
    // Zero is accepted here and means no pause between plays; the repeat count above has a lower
    // limit of its own.
    repeats->Add(new wxTextCtrl(box, IDC_REPEAT_INTERVAL, wxEmptyString, wxDefaultPosition, editSize, 0,
                                UIntRangeValidator(&m_repeatInterval, 0, Section::kMaxRepeatIntervalMs)),
                 ui::Item());
    frame->Add(repeats);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, ui::Item().Expand());
    SetSizer(sizer);
}

bool COptPronounce::Save()
{
    CPronounceSection section;
    section.WriteDWORD(CPronounceSection::Pronounce, m_pronounce ? 1 : 0);
    // CPronounceErrorDlg writes this same value when it is destroyed, so both must keep to the
    // same sense: 1 reports a missing sound, 0 stays silent.
    section.WriteDWORD(CPronounceSection::InformPronError, m_informPronError ? 1 : 0);
    section.WriteDWORD(CPronounceSection::RepeatTimes, m_repeatTimes);
    section.WriteDWORD(CPronounceSection::RepeatInterval, m_repeatInterval);
    return true;
}
