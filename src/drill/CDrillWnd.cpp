/*
 * Hosts a drilling session in a browser window and links its pages to the session object. Page
 * scripts call window.external, which reaches Invoke; that queues the matching m_drilling call,
 * and the session calls back into this window to show pages, render questions, run scripts and
 * open dialogs. Open reuses an existing drilling window, so there is one session at a time. The
 * m_closing flag is shared by OnClose, Invoke and PostClose, and stops page calls once closing has
 * begun.
 */
#include "drill/CDrillWnd.h"

#include "drill/CCorrectExplanationDlg.h"
#include "drill/CDrillingListDlg.h"
#include "drill/CDrillingResultDlg.h"
#include "drill/CNewDrillingDlg.h"
#include "drill/DrillDialogPage.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "platform/text/StringTable.h"
#include "shell/CMainFrame.h"

#include <wx/webview.h>

namespace {

constexpr int kTitleText = 987;
// Written as left, top, left + width, top + height: 720 by 620, so the right and bottom edges are
// 780 and 660.
constexpr WindowRect kFirstPlace{60, 40, 60 + 720, 40 + 620};

// The methods of window.external that the drilling pages call.
enum : int {
    // A new method needs its number here, in the allowed list of OnWindowReady and in a case of
    // Invoke.
    kAnswerConfirm = 12356,
    kDrillingEnd = 12357,
    kQuitDrilling = 12358,
    kGotoNextSentence = 12359,
    kGotoPreviousSentence = 12360,
    kShowDrillingResult = 12361,
    kExitDrillingReview = 12362,
    kDoubleClickDrillSentence = 12363,
    kCorrectExplanation = 12364,
};

} // namespace

// The session receives a reference to this window while it is still being constructed. The filter
// section is built anew on each call of the lambda, not once here.
CDrillWnd::CDrillWnd(CWndGroup* group)
    : CLookupWnd(group, WK_DRILLING),
      m_drilling(*this, CDrillingListDlg::QuestionDatabase(),
                 [] { return CPaperTestFilterSection().BuildExclusionClause(); })
{
}

CDrillWnd::~CDrillWnd() = default;

int CDrillWnd::SubjectOfCommand(int commandId)
{
    switch (commandId) {
    case cmd::ID_DRILL_ANTONYM: return subjectAntonyms;
    case cmd::ID_DRILL_ANALOGY: return subjectAnalogies;
    case cmd::ID_DRILL_SENTENCE: return subjectSentenceCompletion;
    default: return subjectNone;
    }
}

// When a drilling window is already open it is returned as it is and the command's subject is
// ignored. The pointer returned does not pass ownership to the caller.
CDrillWnd* CDrillWnd::Open(int commandId, CWndGroup* group, wxWindow* frame)
{
    if (CLookupWnd* open = CLookupWnd::FindOpen(WK_DRILLING))
        return static_cast<CDrillWnd*>(open);
    auto window = std::make_unique<CDrillWnd>(group);
    // Set before the window opens, so the subject is in place when OnWindowReady selects the pages
    // and begins the drilling.
    window->m_drilling.SetSubject(SubjectOfCommand(commandId));
    return static_cast<CDrillWnd*>(
        CLookupWnd::Open(std::move(window), frame, wxString::FromUTF8(strings::Load(kTitleText))));
}

void CDrillWnd::InstallFrameHook(CMainFrame& frame)
{
    CFrameHooks::ToolWindow hooks;
    // The hooks capture the frame by reference, so it must outlive them and the window's key
    // translator. The translator is set again when an open window is reused.
    hooks.open = [&frame](int commandId) {
        if (CDrillWnd* window = Open(commandId, &frame.GetGroup(), &frame))
            window->SetKeyTranslator([&frame](int keyCode, int modifiers) {
                return frame.TranslateKey(keyCode, modifiers, wxWindow::FindFocus());
            });
    };
    hooks.selectedText = [] {
        CLookupWnd* open = CLookupWnd::FindOpen(WK_DRILLING);
        return open ? open->GetSelectedText() : std::string();
    };
    frame.GetHooks().SetToolWindow(WK_DRILLING, std::move(hooks));
}

WindowRect CDrillWnd::FirstPlacement() const { return kFirstPlace; }

void CDrillWnd::OnWindowReady()
{
    Raise();
    CCustomControlSite& site = GetBrowser()->GetSite();
    // The external object and its allowed methods are set before navigating, so that the first
    // page finds them when its scripts run.
    site.SetExternal(this);
    site.SetAllowedMethods({kAnswerConfirm, kDrillingEnd, kQuitDrilling, kGotoNextSentence, kGotoPreviousSentence,
                            kShowDrillingResult, kExitDrillingReview, kDoubleClickDrillSentence, kCorrectExplanation});
    // Must come before GetDrillPage, whose result is the page to load.
    m_drilling.SelectPages();
    GetBrowser()->Navigate(wxString::FromUTF8(drill::PageUrl(m_drilling.GetDrillPage())));
    m_drilling.BeginDrilling();
}

void CDrillWnd::OnClose(wxCloseEvent& event)
{
    // Set before the session is told, so that a PostClose it makes in response does nothing and
    // later page calls are dropped.
    m_closing = true;
    m_drilling.OnClose();
    CLookupWnd::OnClose(event);
}

// Each call runs once the page's message has been handled: most of them open dialogs.
bool CDrillWnd::Invoke(int dispId, const std::vector<ScriptValue>& args)
{
    // Reports the call as handled, so a page still running during the close sees no unknown
    // method.
    if (m_closing)
        return true;
    switch (dispId) {
    case kAnswerConfirm: {
        // The arguments are copied because the queued call runs after this method has returned,
        // when the args reference may no longer be valid. Too few arguments make at() throw.
        const std::string answer = args.at(0).stringValue;
        const long elapsed = args.at(1).intValue;
        CallAfter([this, answer, elapsed] { m_drilling.OnAnswerConfirm(answer, elapsed); });
        return true;
    }
    case kDrillingEnd: {
        const bool report = args.at(0).boolValue;
        CallAfter([this, report] { m_drilling.OnDrillingEnd(report); });
        return true;
    }
    case kQuitDrilling: CallAfter([this] { m_drilling.OnQuitDrilling(); }); return true;
    case kGotoNextSentence: CallAfter([this] { m_drilling.OnGotoNextSentence(); }); return true;
    case kGotoPreviousSentence: CallAfter([this] { m_drilling.OnGotoPreviousSentence(); }); return true;
    case kShowDrillingResult: CallAfter([this] { m_drilling.OnShowDrillingResult(); }); return true;
    case kExitDrillingReview: CallAfter([this] { m_drilling.OnExitDrillingReview(); }); return true;
    case kCorrectExplanation: CallAfter([this] { m_drilling.OnCorrectExplanation(); }); return true;
    case kDoubleClickDrillSentence:
        // The main window answers it: it searches the text selected here.
        if (IScriptExternal* application = CCustomControlSite::GetApplicationExternal())
            return application->Invoke(dispId, args);
        return true;
    default: return false;
    }
}

bool CDrillWnd::RunNewDrillingDialog(DrillingChoice& choice)
{
    CNewDrillingDlg dialog(this, choice.subject, GetBrowser());
    // The choice is written only after OK, so cancelling leaves the caller's values untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    choice.subject = dialog.GetSubject();
    choice.minutes = dialog.GetMinutes();
    choice.questions = dialog.GetQuestions();
    choice.drillNumber = dialog.GetDrillNumber();
    return true;
}

bool CDrillWnd::LoadStyleSheet(const std::string& fileName)
{
    return GetRenderer().LoadStyleSheet(CApplicationSection::DataFile(fileName).string());
}

void CDrillWnd::ShowPage(const std::string& page, bool onlyIfOther)
{
    const wxString url = wxString::FromUTF8(drill::PageUrl(page));
    // Skips the load when the browser already shows this page, which would otherwise be reloaded
    // and lose its present state. The comparison ignores letter case.
    if (onlyIfOther && GetBrowser()->GetWebView()->GetCurrentURL().IsSameAs(url, false))
        return;
    GetBrowser()->Navigate(url);
}

bool CDrillWnd::RenderQuestion(const ado::FieldsPtr& fields) { return GetRenderer().RenderFieldsInto(fields, "Subject"); }

void CDrillWnd::SetElementText(const std::string& id, const std::string& text)
{
    GetBrowser()->SetElementText(id, text);
}

void CDrillWnd::RunScript(const std::string& script) { GetBrowser()->ExecScript(script, "JAVASCRIPT"); }

long CDrillWnd::RunResultDialog(const ado::RecordsetPtr& questions)
{
    CDrillingResultDlg dialog(this, questions);
    dialog.ShowModal();
    // The number is returned however the dialog was closed; the dialog's own result is not looked
    // at.
    return dialog.GetChosenNumber();
}

void CDrillWnd::RunCorrectExplanation(const ado::RecordsetPtr& questions)
{
    CCorrectExplanationDlg dialog(this, questions);
    dialog.ShowModal();
}

void CDrillWnd::PostClose()
{
    if (m_closing)
        return;
    // Set now and not when the queued close runs, so a second request is ignored and page calls
    // stop at once. Closing later lets the session method that asked for it return before the
    // window goes away, and Close(true) tells handlers that the close cannot be vetoed.
    m_closing = true;
    CallAfter([this] { Close(true); });
}
