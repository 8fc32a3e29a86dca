#pragma once
#include "foundation/settings/CRegistrySection.h"

#include <wx/panel.h>

/// Options page "Pronunciation": automatic pronunciation, error reports, repeat count and the
/// pause between repeats.
class COptPronounce : public wxPanel {
public:
    enum : int {
        IDC_INFORM_PRON_ERROR = 1035,
        IDC_PRONOUNCE = 1034,
        IDC_REPEAT_TIMES = 1147,
        IDC_REPEAT_INTERVAL = 1148,
    };

    explicit COptPronounce(wxWindow* parent);

    static wxString Caption();
    bool Save();

private:
    void CreateControls();

    bool m_pronounce = false;
    bool m_informPronError = false;
    DWORD m_repeatTimes = 0;
    DWORD m_repeatInterval = 0;
};
