#pragma once
#include <string>

class CComboCompletion;
class CMiscToolBar;
class CNavigationToolBar;
class CSearchToolBar;
class CTaskToolBar;
class CToolBarEx;
class wxActivateEvent;
class wxAuiManager;

/// The main window's four toolbars in their order (Task, Navigation, Search, Misc.), the choice of
/// the bar to customise, and their dock state, kept in the user-interface store.
class CFrameToolBars {
public:
    /// Index of a bar, as the toolbar choice gives it.
    enum Bar { Task, Navigation, Search, Misc, BarCount };

    CFrameToolBars() = default;
    CFrameToolBars(const CFrameToolBars&) = delete;
    CFrameToolBars& operator=(const CFrameToolBars&) = delete;

    /// Builds the bars on the manager's frame, docks them and loads a valid stored dock state.
    /// False when a bar cannot be created.
    bool Create(wxAuiManager& manager);

    CToolBarEx* GetBar(Bar bar) const;
    CComboCompletion* GetSearchBox() const;

    /// Whether a stored dock state was valid and loaded.
    bool LoadDockState();
    /// Writes the dock state; while one is held, the held one.
    void SaveDockState() const;
    /// Keeps the dock state of now for SaveDockState, for a time when the bars are hidden (mini
    /// mode), so that a close then does not store every bar hidden.
    void HoldDockState();
    void ReleaseDockState() { m_held.clear(); }

    /// Asks which bar to customise and opens its customisation.
    void Customize();

private:
    void OnFirstActivation(wxActivateEvent& event);

    wxAuiManager* m_manager = nullptr;
    CTaskToolBar* m_task = nullptr;
    CNavigationToolBar* m_navigation = nullptr;
    CSearchToolBar* m_search = nullptr;
    CMiscToolBar* m_misc = nullptr;
    std::string m_held;
};
