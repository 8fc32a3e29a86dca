#pragma once
#include "shell/CFrameHooks.h"
#include "shell/CFrameToolBars.h"
#include "shell/CWndGroup.h"
#include "study/IStudyFrame.h"

#include <memory>

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CGroupWindow;
class CWordView;
class wxCloseEvent;
class wxKeyEvent;
class wxHtmlHelpController;
class wxUpdateUIEvent;

/// The main window: hosts the word view as the centre pane of its dock manager, offers every
/// command to the view first, turns the keys of accelerator table 128 into commands wherever the
/// focus is, runs the study timer, relays the private messages and is entry 0 of the window group.
/// Built in two steps: the object first, so that hooks can be set and the application can find its
/// main window, then CreateFrame() (which CreateView() may begin).
class CMainFrame : public wxFrame, public IStudyFrame {
public:
    /// A rejected or missing placement of the main window.
    static constexpr WindowRect kDefaultRect{0, 0, 720, 420};
    /// The mini-mode strip when no placement of its own is stored or the stored one is rejected.
    static constexpr WindowRect kDefaultTinyRect{0, 0, 200, 40};

    CMainFrame();
    ~CMainFrame() override;

    /// Creates the window, hidden, where it was placed, and the word view in it, whose web view
    /// then starts its web process. False when the window cannot be created.
    bool CreateView();
    /// Creates the window and the view unless CreateView() did, then the menus, toolbars and
    /// status bar, and restores the placement. False when the window cannot be created.
    bool CreateFrame();

    CWordView* GetView() const { return m_view; }
    CFrameHooks& GetHooks() { return m_hooks; }
    CWndGroup& GetGroup() { return m_group; }
    wxAuiManager& GetDockManager() { return *m_dock; }
    CFrameToolBars& GetToolBars() { return m_toolBars; }

    /// Runs the command of accelerator table 128 for a key typed in this window or one of its
    /// tool windows; `focus` is the window that has the focus. False when the key is not a command
    /// here (the caller lets it through).
    bool TranslateKey(int keyCode, int modifiers, wxWindow* focus);

    void SetStudyTimer() override;
    void KillStudyTimer() override;
    void PostCurrentWordChanged() override;
    void PostCommand(int commandId) override;
    bool HasCommand(int commandId) const override;

    /// Opens the reference windows whose "Active" is set, in a fixed order, leaving open ones
    /// alone, then activates the frame. Download, drilling and word test windows never reopen.
    void ReopenToolWindows();
    /// Mini mode: every tool window closed (to come back afterwards), no toolbars, no menu and no
    /// caption, above the other windows, at its own placement; the view shows its reduced page.
    void EnterMiniMode();
    /// Back to the normal window: placement, caption, menu, the toolbars that were shown, the
    /// view's page and the reference windows that were open.
    void LeaveMiniMode();
    void ToggleWindowMode();
    bool IsMiniMode() const { return m_miniMode; }
    /// Moves the window by a step the page's script gives, kept on the display, and stores the
    /// new rectangle under the current kind.
    void OnDragging(int dx, int dy);

protected:
    bool TryBefore(wxEvent& event) override;

private:
    bool CreateToolBars();
    void ShowWordCount();
    void ApplyPlacement();
    bool RunCommand(int commandId);
    void SearchFor(const wxString& word);

    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnStudyTimer(wxTimerEvent& event);
    void OnSearchWordRelay(wxCommandEvent& event);
    void OnCurrentWordChanged(wxCommandEvent& event);
    void OnSearchSelection(wxCommandEvent& event);
    void OnSearchLinkWord(wxCommandEvent& event);

    void OnExit(wxCommandEvent& event);
    void OnBookManagement(wxCommandEvent& event);
    void OnEnterMiniMode(wxCommandEvent& event);
    void OnOpenToolWindow(wxCommandEvent& event);
    void OnToolWindowDisplaySetting(wxCommandEvent& event);
    void OnSampleQuestionFilter(wxCommandEvent& event);
    void OnMemAidFilter(wxCommandEvent& event);
    void OnToggleToolBar(wxCommandEvent& event);
    void OnCustomizeToolbar(wxCommandEvent& event);
    void OnHelpContent(wxCommandEvent& event);
    void OnVisitWebSite(wxCommandEvent& event);

    void OnUpdateEnterMiniMode(wxUpdateUIEvent& event);
    void OnUpdateOpenToolWindow(wxUpdateUIEvent& event);
    void OnUpdateDrill(wxUpdateUIEvent& event);
    void OnUpdateToolWindowDisplaySetting(wxUpdateUIEvent& event);
    void OnUpdateFilterDialog(wxUpdateUIEvent& event);
    void OnUpdateToggleToolBar(wxUpdateUIEvent& event);
    void OnUpdateCustomizeToolbar(wxUpdateUIEvent& event);

    CFrameHooks m_hooks;
    CWndGroup m_group;
    std::unique_ptr<CGroupWindow> m_groupWindow;
    /// From CreateFrame() on.
    std::unique_ptr<wxAuiManager> m_dock;
    CFrameToolBars m_toolBars;
    std::unique_ptr<wxHtmlHelpController> m_help;
    CWordView* m_view = nullptr;
    wxTimer m_studyTimer;
    bool m_offering = false;
    WindowRect m_placement = kDefaultRect;
    bool m_miniMode = false;
    /// Which of the four toolbars were shown when mini mode began.
    bool m_barShown[CFrameToolBars::BarCount] = {};

    wxDECLARE_EVENT_TABLE();
};
