/*
 * Runs the word test page in a lookup window and links the page, the test logic in m_test and the
 * main frame. The mode is set before the window opens; OnWindowReady then loads the page and
 * starts the test. Calls from the page arrive in Invoke, which queues the work so that the script
 * call returns first. In the other direction m_test reaches the window through the host and page
 * interfaces it implements. The m_closing flag is shared by PostClose and OnClose so that a close
 * is not queued twice.
 */
#include "drill/CWordTestWnd.h"

#include "drill/CWordTestSetupDlg.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "platform/text/StringTable.h"
#include "shell/CMainFrame.h"
#include "study/CWordView.h"

namespace {

constexpr int kTitleText = 61268;
// Where a first opening goes: room for the question, its five choices and the buttons.
constexpr WindowRect kFirstPlace{80, 60, 80 + 560, 60 + 480};

// The methods of window.external that the word test page calls.
constexpr int kQuitWordTest = 12365;
constexpr int kAnswerConfirmWordTest = 12366;
constexpr int kGotoNextWordTest = 12367;
constexpr int kPronounceTestWord = 12378;

} // namespace

WindowRect CWordTestWnd::FirstPlacement() const { return kFirstPlace; }

// m_test is handed m_session, so m_session has to stay declared before it in the class: members
// are built in declaration order.
CWordTestWnd::CWordTestWnd(CWndGroup* group, CStudySession& session)
    : CLookupWnd(group, WK_WORDTEST), m_session(session), m_test(m_session, *this, *this),
      m_startTimer(this, IDT_TEST_START)
{
    Bind(wxEVT_TIMER, &CWordTestWnd::OnTimer, this, IDT_TEST_START);
}

// The session is left alone here: when the frame goes, its view and session may be gone before
// this window; a window that closes unlocks the session in OnClose.
CWordTestWnd::~CWordTestWnd() { m_startTimer.Stop(); }

TestMode CWordTestWnd::ModeOfCommand(int commandId)
{
    switch (commandId) {
    case cmd::ID_TEST_CN_TO_EN: return TestMode::EnglishToChinese;
    case cmd::ID_TEST_EN_TO_CN: return TestMode::ChineseToEnglish;
    case cmd::ID_TEST_PRON_TO_CN: return TestMode::PronunciationToChinese;
    default: return TestMode::Ask;
    }
}

CWordTestWnd* CWordTestWnd::Open(int commandId, CWndGroup* group, CStudySession& session, wxWindow* frame)
{
    // A test window that is already open keeps its mode, and commandId has no effect on it.
    if (CLookupWnd* open = CLookupWnd::FindOpen(WK_WORDTEST))
        return static_cast<CWordTestWnd*>(open);
    auto window = std::make_unique<CWordTestWnd>(group, session);
    // Must come before the window is opened, because OnWindowReady starts the test.
    window->SetTestMode(ModeOfCommand(commandId));
    return static_cast<CWordTestWnd*>(
        CLookupWnd::Open(std::move(window), frame, wxString::FromUTF8(strings::Load(kTitleText))));
}

void CWordTestWnd::InstallFrameHook(CMainFrame& frame)
{
    CFrameHooks::ToolWindow hooks;
    // The view and its session are looked up at each command, not once at installation. Both
    // lambdas hold the frame by reference, so it must outlive them.
    hooks.open = [&frame](int commandId) {
        CWordTestWnd* window = Open(commandId, &frame.GetGroup(), frame.GetView()->GetSession(), &frame);
        if (window)
            window->SetKeyTranslator([&frame](int keyCode, int modifiers) {
                return frame.TranslateKey(keyCode, modifiers, wxWindow::FindFocus());
            });
    };
    frame.GetHooks().SetToolWindow(WK_WORDTEST, std::move(hooks));
}

void CWordTestWnd::OnWindowReady()
{
    Raise();
    CCustomControlSite& site = GetBrowser()->GetSite();
    // The external object and its list of methods are in place before Navigate, so that the page's
    // scripts find them as soon as they run.
    site.SetExternal(this);
    site.SetAllowedMethods({kQuitWordTest, kAnswerConfirmWordTest, kGotoNextWordTest, kPronounceTestWord});
    GetBrowser()->Navigate(wxString::FromUTF8(kPageUrl));
    m_test.Start();
}

void CWordTestWnd::OnClose(wxCloseEvent& event)
{
    // Set first, so that a PostClose called during the steps below queues no further close.
    m_closing = true;
    m_startTimer.Stop();
    m_test.OnClose();
    CLookupWnd::OnClose(event);
}

void CWordTestWnd::OnTimer(wxTimerEvent&)
{
    m_startTimer.Stop();
    m_test.OnTimer();
}

bool CWordTestWnd::Invoke(int dispId, const std::vector<ScriptValue>& args)
{
    switch (dispId) {
    case kQuitWordTest: PostClose(); return true;
    // Run once the page's message has been handled: they may show boxes and the main page.
    case kAnswerConfirmWordTest: {
        // Copied out now, because args belongs to the caller and may be gone when the queued call
        // runs.
        const bool correct = args.at(0).boolValue;
        CallAfter([this, correct] { m_test.OnAnswerConfirm(correct); });
        return true;
    }
    case kGotoNextWordTest: CallAfter([this] { m_test.OnGotoNext(); }); return true;
    case kPronounceTestWord: PostPronounce(); return true;
    default: return false;
    }
}

void CWordTestWnd::PostClose()
{
    if (m_closing)
        return;
    // Set here and not when the queued Close runs, so that two quit calls in a row queue one
    // close.
    m_closing = true;
    CallAfter([this] { Close(true); });
}

void CWordTestWnd::Activate()
{
    Raise();
}

void CWordTestWnd::StartTimer() { m_startTimer.StartOnce(kStartDelayMs); }

bool CWordTestWnd::RunSetupDialog(int wordCount, int& from, int& to)
{
    CWordTestSetupDlg dialog(this);
    dialog.SetWordCount(wordCount);
    dialog.SetFrom(from);
    dialog.SetTo(to);
    // A cancel leaves the caller's range untouched: defaults of 1 and 50 are still 1 and 50
    // afterwards.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    from = dialog.GetFrom();
    to = dialog.GetTo();
    return true;
}

bool CWordTestWnd::SetElementText(const std::string& id, const std::string& text)
{
    return GetBrowser()->SetElementText(id, text);
}

bool CWordTestWnd::RunScript(const std::string& script) { return GetBrowser()->ExecScript(script, "JAVASCRIPT"); }

void CWordTestWnd::PostPronounce()
{
    wxWindow* frame = GetParent();
    if (!frame)
        return;
    // wxQueueEvent takes ownership, so the event must be on the heap and is not deleted here. The
    // frame handles it later, from its event loop.
    auto* event = new wxCommandEvent(wxEVT_MENU, cmd::WxId(cmd::ID_PRONOUNCE));
    wxQueueEvent(frame, event);
}
