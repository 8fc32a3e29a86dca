/*
 * Ties a slider on the toolbar to the stored learning interval. The setting is read once, when the
 * bar is created, and written back on each slider event. The interval helpers convert in both
 * directions, so the setting holds seconds and the slider holds positions.
 */
#include "shell/CMiscToolBar.h"

#include "foundation/settings/CTimeIntervalSection.h"
#include "platform/commands/CommandIds.h"
#include "shell/IntervalSlider.h"
#include "shell/ToolBarState.h"

#include <wx/aui/framemanager.h>
#include <wx/slider.h>

namespace {
constexpr int kTickEvery = 2;
// GTK needs more than the 22 pixels of height a slider with ticks had elsewhere; it takes its own.
constexpr int kSliderWidth = 60;
}

bool CMiscToolBar::Create(wxAuiManager& manager)
{
    using namespace cmd;
    // The slider below is created as a child of this bar, so the bar has to exist first; on
    // failure m_slider stays null.
    if (!CreateBar(manager, ID_TOOLBAR_MISC, 61257,
                   {ID_ENTER_MINI_MODE, 0, ID_FILTER, 0, ID_INTERVAL_SLIDER, 0, ID_DELAYED_EXPLANATION}))
        return false;
    const DWORD seconds = CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::Learn);
    m_slider = new wxSlider(this, WxId(ID_INTERVAL_SLIDER), interval::PositionFromSeconds(seconds),
                            interval::kFirstPosition, interval::kLastPosition, wxDefaultPosition, wxSize(kSliderWidth, -1),
                            wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_slider->SetTickFreq(kTickEvery);
    m_slider->SetToolTip(Tip(ID_INTERVAL_SLIDER));
    m_slider->Bind(wxEVT_SLIDER, &CMiscToolBar::OnIntervalSlider, this);
    InsertControl(m_slider, ID_INTERVAL_SLIDER);
    FinishCreation(toolbars::kShowText, toolbars::kSmallIcon, wxAuiPaneInfo().Top().Row(0).Position(1));
    return true;
}

// Every step, dragging included, is written at once.
void CMiscToolBar::OnIntervalSlider(wxCommandEvent& event)
{
    CTimeIntervalSection().WriteDWORD(CTimeIntervalSection::Learn, interval::SecondsFromPosition(event.GetInt()));
    // Skipping lets any other handler of the same slider event run after the setting is written.
    event.Skip();
}
