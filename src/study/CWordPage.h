#pragma once
#include "foundation/xml/CViewRenderer.h"
#include "study/IWordPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CHtmlBrowserCtrl;
class CStudySession;
class IDisplaySettingsDialog;

/// The main window's page: renders the current word through the main style sheet into a whole
/// page the first time (and whenever the page shown did not come from that sheet, or a full
/// render is asked for), and afterwards fills the elements of the page in place. It knows which
/// page it wrote, so the next word is one script with no round trip to the page. It also keeps
/// the difficulty select, the countdown stars, the delayed explanation, the one-line or two-line
/// display and the mini window's set of display switches.
///
/// Record text reaches the page as text, never as markup. The browser and the session are not
/// owned. User-interface thread only.
class CWordPage : public CViewRenderer, public IWordPage {
public:
    /// Asks for the display mode: the current choice (true for one line) in, the new choice out;
    /// none when cancelled.
    using DisplayModeChooser = std::function<std::optional<bool>(bool oneLine)>;

    CWordPage();
    ~CWordPage() override;

    /// The control the page is written into; also the renderer's target.
    void SetBrowserCtrl(CHtmlBrowserCtrl* browser);
    CHtmlBrowserCtrl* GetBrowserCtrl() const { return m_browser; }
    void SetSession(CStudySession* session) { m_session = session; }

    bool RenderCurrentWord(CWordBookRecordset& list, CWordRecord& word, bool forced) override;
    void ShowBlank() override;
    bool ShowCountdown(int seconds) override;
    void ShowExplanation(bool show) override;
    bool GetDifficultySelect(int& index) override;
    void SetDifficultySelect(int index) override;

    void RunTinyModeScript(bool automaticNavigation);
    /// Lets the user pick one-line or two-line display; on a choice the sheet is saved and the
    /// word shown again.
    void OnDisplayMode();
    void EnterTinyDisplay();
    void LeaveTinyDisplay();
    bool IsTiny() const { return m_tiny; }
    /// Runs a display settings dialog over the sheet; true when it ended with OK.
    bool RunDisplaySetting(IDisplaySettingsDialog& dialog);
    /// Saves the sheet; in mini mode the file gets the sheet as it is outside mini mode, so that a
    /// program ended there starts with the main page's switches. Memory stays as it is.
    bool SaveStyleSheet();

    /// The switch's value ("" when the sheet lacks it) and its change in memory.
    std::string GetDisplayVariable(const std::string& name);
    bool SetDisplayVariable(const std::string& name, const std::string& value);

    /// The display mode dialog; without one the display mode command does nothing.
    static void SetDisplayModeChooser(DisplayModeChooser chooser);

    /// Whether the page shown is one this page wrote with the sheet's marker element.
    bool ShowsMarkedPage() const;

private:
    class Target;

    void FillInPlace(CWordRecord& word);
    void FillListPosition(CWordBookRecordset& list, CWordRecord& word);
    void SetText(const std::string& id, const std::string& text);
    void SetClass(const std::string& id, const std::string& name);
    void RenderAgainIfStudying();
    void SwapVariables(const std::string& name, const std::string& partner);
    bool CopyVariable(const std::string& from, const std::string& to);

    CHtmlBrowserCtrl* m_browser = nullptr;
    CStudySession* m_session = nullptr;
    bool m_tiny = false;
    std::unique_ptr<Target> m_target;
    std::uint64_t m_markedPage = 0;
};
