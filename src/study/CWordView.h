#pragma once
#include "study/CStudyDialogs.h"
#include "study/CStudySession.h"
#include "study/CWordPage.h"

#include <functional>
#include <set>
#include <memory>
#include <string>

#include <wx/eventfilter.h>
#include <wx/window.h>

class CHtmlBrowserCtrl;
class IDisplaySettingsDialog;
class IStudyFrame;
class wxComboBox;
class wxCommandEvent;
class wxSizeEvent;
class wxUpdateUIEvent;

/// The main frame's client window: the browser control showing the current word, the word page
/// that fills it and the study session. Every study command reaches it first; it turns them into
/// calls on the session or the page, runs the start-up tasks, keeps the frame's caption in step
/// with the current book and reads the frame's search box.
///
/// Nothing it does runs inside a wait of the browser control: commands, posted messages, study
/// ticks and the closing of its frame that arrive during one run in order after it. Each command
/// and tick reaches the page as one script.
class CWordView : public wxWindow, public wxEventFilter {
public:
    /// The browser control's child id.
    static constexpr int kBrowserId = 102;

    enum class DisplaySetting { Main, Tiny };
    /// Makes the display settings dialog of the main page or of the mini window's page.
    using DisplaySettingFactory =
        std::function<std::unique_ptr<IDisplaySettingsDialog>(wxWindow* parent, DisplaySetting which)>;

    /// Opens the main database; `frame` gets the study timer and the posted messages (not owned).
    CWordView(wxWindow* parent, IStudyFrame* frame);
    ~CWordView() override;

    CStudySession& GetSession() { return m_session; }
    CWordPage& GetPage() { return m_page; }
    CHtmlBrowserCtrl* GetBrowser() const { return m_browser; }

    /// The frame's search box (not owned); without one the search command does nothing.
    void SetSearchBox(wxComboBox* box) { m_searchBox = box; }
    wxComboBox* GetSearchBox() const { return m_searchBox; }

    /// The frame's caption: the application title and the current book.
    void UpdateTitle();
    void OnTimer(int timerId);
    void EnterMiniMode();
    void LeaveMiniMode();
    void DifficultyLevelChanged();
    void OnOutputSettingTinyMode();
    /// The current word's text; empty when none.
    std::string GetCurrentWord();

    static void SetDisplaySettingFactory(DisplaySettingFactory factory);
    /// The window.external methods the view's pages call; its browser answers no other.
    static std::set<int> PageMethods();

    int FilterEvent(wxEvent& event) override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    bool DispatchNow(wxEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSearchWordMessage(wxCommandEvent& event);
    void OnStartupTasks(wxCommandEvent& event);
    void ToggleMode(StudyMode mode);
    bool SearchBoxHolds(const std::string& text) const;
    void RunDisplaySetting(DisplaySetting which);

    void OnBrowseWords(wxCommandEvent& event);
    void OnLearnNewWords(wxCommandEvent& event);
    void OnReviewLearntWords(wxCommandEvent& event);
    void OnSelectWordBook(wxCommandEvent& event);
    void OnNextWord(wxCommandEvent& event);
    void OnPreviousWord(wxCommandEvent& event);
    void OnPronounce(wxCommandEvent& event);
    void OnSearchWord(wxCommandEvent& event);
    void OnBackward(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);
    void OnAutomaticNavigation(wxCommandEvent& event);
    void OnExplanationDelay(wxCommandEvent& event);
    void OnIncreaseDifficulty(wxCommandEvent& event);
    void OnDecreaseDifficulty(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnSetUnsetNewWord(wxCommandEvent& event);
    void OnRandomSequence(wxCommandEvent& event);
    void OnRebuildSequence(wxCommandEvent& event);
    void OnDisplayMode(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnWindowDisplaySetting(wxCommandEvent& event);
    void OnDeleteWord(wxCommandEvent& event);

    void OnUpdateBrowseWords(wxUpdateUIEvent& event);
    void OnUpdateLearnNewWords(wxUpdateUIEvent& event);
    void OnUpdateReviewLearntWords(wxUpdateUIEvent& event);
    void OnUpdateAutomaticNavigation(wxUpdateUIEvent& event);
    void OnUpdateExplanationDelay(wxUpdateUIEvent& event);
    void OnUpdateFilter(wxUpdateUIEvent& event);
    void OnUpdateRandomSequence(wxUpdateUIEvent& event);
    void OnUpdateTest(wxUpdateUIEvent& event);

    /// Declared first: it is made before the members below.
    CHtmlBrowserCtrl* m_browser = nullptr;
    CWordPage m_page;
    CStudySession m_session;
    CStudyDialogs m_dialogs;
    wxComboBox* m_searchBox = nullptr;
    bool m_dispatching = false;
    IStudyFrame* m_frame = nullptr;

    wxDECLARE_EVENT_TABLE();
};
