#include "shell/CFrameToolBars.h"

#include "foundation/settings/CUserInterfaceStore.h"
#include "shell/CMiscToolBar.h"
#include "shell/CNavigationToolBar.h"
#include "shell/CSearchToolBar.h"
#include "shell/CTaskToolBar.h"
#include "shell/CToolbarSelectDlg.h"
#include "shell/DockState.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

namespace {

const char kDockStateValue[] = "Perspective";

std::vector<std::string> PaneNames(wxAuiManager& manager)
{
    std::vector<std::string> names;
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        names.push_back(panes.Item(i).name.ToStdString(wxConvUTF8));
    return names;
}

} // namespace

bool CFrameToolBars::Create(wxAuiManager& manager)
{
    m_manager = &manager;
    m_task = new CTaskToolBar;
    m_navigation = new CNavigationToolBar;
    m_search = new CSearchToolBar;
    m_misc = new CMiscToolBar;
    // A bar whose window was not made is deleted here; the others belong to the frame.
    CToolBarEx* bars[] = {m_task, m_navigation, m_search, m_misc};
    const bool created = m_task->Create(manager) && m_navigation->Create(manager) && m_search->Create(manager) &&
                         m_misc->Create(manager);
    if (!created) {
        for (CToolBarEx*& bar : bars)
            if (!bar->GetHandle())
                delete bar;
        m_task = nullptr;
        m_navigation = nullptr;
        m_search = nullptr;
        m_misc = nullptr;
        return false;
    }
    LoadDockState();
    return true;
}

CToolBarEx* CFrameToolBars::GetBar(Bar bar) const
{
    switch (bar) {
    case Task: return m_task;
    case Navigation: return m_navigation;
    case Search: return m_search;
    case Misc: return m_misc;
    default: return nullptr;
    }
}

CComboCompletion* CFrameToolBars::GetSearchBox() const { return m_search ? m_search->GetSearchBox() : nullptr; }

bool CFrameToolBars::LoadDockState()
{
    const auto stored = CUserInterfaceStore().ReadText(CUserInterfaceStore::kToolBarKey, kDockStateValue);
    if (!stored || !dockstate::Acceptable(*stored, PaneNames(*m_manager)))
        return false;
    if (!m_manager->LoadPerspective(wxString::FromUTF8(*stored), false))
        return false;
    // The captions stored are those of the language that saved them.
    for (int bar = Task; bar < BarCount; ++bar)
        m_manager->GetPane(GetBar(Bar(bar))).Caption(GetBar(Bar(bar))->GetCaption());
    m_manager->Update();
    m_manager->GetManagedWindow()->Bind(wxEVT_ACTIVATE, &CFrameToolBars::OnFirstActivation, this);
    return true;
}

// Bars restored floating are windows of their own, mapped before the main window: the window
// manager, not knowing their owner yet, stacks them as windows of their own, under the main
// window. Mapped again once the main window is up, they stay above it.
void CFrameToolBars::OnFirstActivation(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        return;
    wxAuiPaneInfoArray& panes = m_manager->GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (pane.IsFloating() && pane.IsShown() && pane.frame) {
            pane.frame->Hide();
            pane.frame->Show();
        }
    }
    m_manager->GetManagedWindow()->Unbind(wxEVT_ACTIVATE, &CFrameToolBars::OnFirstActivation, this);
}

void CFrameToolBars::SaveDockState() const
{
    if (!m_manager)
        return;
    const std::string state = m_held.empty() ? m_manager->SavePerspective().ToStdString(wxConvUTF8) : m_held;
    CUserInterfaceStore().WriteText(CUserInterfaceStore::kToolBarKey, kDockStateValue, state);
}

void CFrameToolBars::HoldDockState()
{
    if (m_manager)
        m_held = m_manager->SavePerspective().ToStdString(wxConvUTF8);
}

void CFrameToolBars::Customize()
{
    if (!m_manager)
        return;
    CToolbarSelectDlg choice(m_manager->GetManagedWindow());
    if (choice.ShowModal() == wxID_OK)
        if (CToolBarEx* bar = GetBar(Bar(choice.GetChosen())))
            bar->OnCustomize();
}
