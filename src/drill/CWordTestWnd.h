#pragma once
#include "drill/CWordTest.h"
#include "drill/CWordTestSession.h"
#include "drill/IWordTestHost.h"
#include "drill/IWordTestPage.h"
#include "foundation/browser/IScriptExternal.h"
#include "reference/CLookupWnd.h"

#include <wx/timer.h>

class CMainFrame;
class CStudySession;

/// The word test's tool window: the page "WordTest.htm" and the run of one test over the main
/// window's study session. Only its own page reaches the word test's methods of window.external.
class CWordTestWnd : public CLookupWnd, public IScriptExternal, private IWordTestHost, private IWordTestPage {
public:
    static constexpr int IDT_TEST_START = 101;
    static constexpr int kStartDelayMs = 1000;
    static constexpr const char* kPageUrl = "res://Kestrone.exe/WordTest.htm";

    CWordTestWnd(CWndGroup* group, CStudySession& session);
    ~CWordTestWnd() override;

    void SetTestMode(TestMode mode) { m_test.SetTestMode(mode); }
    /// The mode a frame command asks for; Ask for the command that opens the settings dialog.
    static TestMode ModeOfCommand(int commandId);
    /// Opens the test for a frame command, unless a test window is open already (which is then
    /// returned); null when the window could not be made.
    static CWordTestWnd* Open(int commandId, CWndGroup* group, CStudySession& session, wxWindow* frame);
    /// Lets the frame's test commands (and so review mode's "Review By Testing") open the test
    /// on the frame's study session, with the frame's keys.
    static void InstallFrameHook(CMainFrame& frame);

    bool Refresh() override { return false; }
    bool Invoke(int dispId, const std::vector<ScriptValue>& args) override;

    const CWordTest& GetTest() const { return m_test; }

protected:
    WindowRect FirstPlacement() const override;
    void OnWindowReady() override;
    void OnClose(wxCloseEvent& event) override;

private:
    void OnTimer(wxTimerEvent& event);

    // IWordTestHost
    void PostClose() override;
    void Activate() override;
    void StartTimer() override;
    bool RunSetupDialog(int wordCount, int& from, int& to) override;
    // IWordTestPage
    bool SetElementText(const std::string& id, const std::string& text) override;
    bool RunScript(const std::string& script) override;
    void PostPronounce() override;

    CWordTestSession m_session;
    CWordTest m_test;
    wxTimer m_startTimer;
    bool m_closing = false;
};
