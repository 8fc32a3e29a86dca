#pragma once
#include "shell/CToolBarEx.h"

class wxCommandEvent;
class wxSlider;

/// The Misc. bar: mini mode, the filter, the interval slider and the explanation delay.
class CMiscToolBar : public CToolBarEx {
public:
    bool Create(wxAuiManager& manager);

    wxSlider* GetIntervalSlider() const { return m_slider; }

private:
    void OnIntervalSlider(wxCommandEvent& event);

    wxSlider* m_slider = nullptr;
};
