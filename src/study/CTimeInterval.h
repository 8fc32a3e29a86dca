#pragma once
#include "foundation/settings/CRegistrySection.h"

#include <wx/panel.h>

/// Options page "Time Interval": seconds per word under automatic navigation and whether the
/// explanation is delayed.
class CTimeInterval : public wxPanel {
public:
    enum : int { IDC_DELAYED_EXPLANATION = 1116, IDC_LEARN = 1027 };

    explicit CTimeInterval(wxWindow* parent);

    static wxString Caption();
    bool Save();

private:
    void CreateControls();

    DWORD m_learn = 0;
    bool m_delayedExplanation = false;
};
