/*
 * Hosts a web view in a panel, lets the program edit the page by script and decides where
 * navigation goes. Edits pass through RunEdit, which gathers them in an open batch, holds them
 * while a page loads, or sends them at once; OnLoaded sends what was held. Questions to the page
 * go through RunForValue, which runs the event loop until the matching answer arrives or time runs
 * out. Loads started here are remembered in m_ownLoad, so that the navigation events can tell them
 * from clicked links. A count of scripts without a result decides whether the view may be deleted
 * along with the panel.
 */
#include "foundation/browser/CHtmlBrowserCtrl.h"

#include <chrono>

#include <webkit2/webkit2.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "foundation/browser/BrowserWaits.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CNavigationRules.h"
#include "foundation/browser/JsonString.h"
#include "platform/commands/PrivateMessages.h"

namespace {

// The limit for a whole RunForValue call, including the time spent waiting for a load and asking
// again.
const int kLoadWaitMs = 5000;
const char kBlank[] = "about:blank";

bool LaunchDefaultBrowser(const std::string& url) { return wxLaunchDefaultBrowser(wxString::FromUTF8(url)); }

CHtmlBrowserCtrl::BrowserLauncher& Launcher()
{
    // Created on first use, so it is ready however early a caller asks.
    static CHtmlBrowserCtrl::BrowserLauncher launcher = &LaunchDefaultBrowser;
    return launcher;
}

bool IsWebAddress(const wxString& url)
{
    const wxString lower = url.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}

std::string ById(const std::string& id)
{
    return "document.getElementById(" + json::Quote(id) + ")";
}

// Callers may pass the script property names, but setAttribute needs the markup names: "className"
// becomes "class". Other names pass through unchanged.
std::string AttributeName(const std::string& name)
{
    const wxString lower = wxString::FromUTF8(name).Lower();
    if (lower == "classname")
        return "class";
    if (lower == "htmlfor")
        return "for";
    return name;
}

// Each edit gets its own try block, so one that fails, for instance on a missing element, does not
// stop those joined after it.
std::string Wrapped(const std::string& script) { return "try{" + script + "}catch(e){}\n"; }

/// Holds a web view whose owner is gone until WebKit has handed back the results of its
/// scripts: a result that arrives after its view was destroyed crashes the process.
class ParkingFrame : public wxFrame {
public:
    // scriptsInFlight must be above zero, because the frame destroys itself on the last result and
    // would otherwise stay for good.
    ParkingFrame(wxWebView* view, int scriptsInFlight)
        : wxFrame(nullptr, wxID_ANY, wxString()), m_scriptsInFlight(scriptsInFlight)
    {
        view->Reparent(this);
        view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &ParkingFrame::OnScriptResult, this);
    }
    // A parked view must not keep the program running after its last real window has closed.
    bool ShouldPreventAppExit() const override { return false; }

private:
    void OnScriptResult(wxWebViewEvent&)
    {
        if (--m_scriptsInFlight == 0)
            Destroy();
    }

    int m_scriptsInFlight;
};

} // namespace

CHtmlBrowserCtrl::CHtmlBrowserCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE)
{
    m_view = CCustomControlSite::CreateWebView(this, wxID_ANY);
    if (!m_view) {
        // Without a view no load will ever end, so nothing may wait for one.
        m_loading = false;
        return;
    }
    // The view starts out loading about:blank; noting it as our own load lets OnNavigating pass it
    // and OnLoaded recognise its end.
    m_ownLoad = kBlank;
    m_site = std::make_unique<CCustomControlSite>(m_view);
    m_site->SetLinkHandler([this](const std::string& url) { OnLink(url); });
    if (auto* native = static_cast<WebKitWebView*>(m_view->GetNativeBackend())) {
        m_goneSignal = g_signal_connect(native, "web-process-terminated",
                                        G_CALLBACK(&CHtmlBrowserCtrl::OnWebProcessGone), this);
        // wx does not hear a link that asks for a new window ("_blank").
        m_newWindowSignal = g_signal_connect(native, "create", G_CALLBACK(&CHtmlBrowserCtrl::OnNewWindow), this);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    BindEvents();
}

// Events and signals are disconnected first, so that nothing calls into a half-destroyed panel
// while the view is handed over or deleted.
CHtmlBrowserCtrl::~CHtmlBrowserCtrl()
{
    if (!m_view)
        return;
    UnbindEvents();
    if (m_goneSignal != 0)
        g_signal_handler_disconnect(m_view->GetNativeBackend(), m_goneSignal);
    if (m_newWindowSignal != 0)
        g_signal_handler_disconnect(m_view->GetNativeBackend(), m_newWindowSignal);
    // The site disconnects from the view's content manager, so it has to go while the view still
    // exists.
    m_site.reset();
    if (m_scriptsInFlight > 0)
        new ParkingFrame(m_view, m_scriptsInFlight);
    else
        delete m_view;
}

void CHtmlBrowserCtrl::BindEvents()
{
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, &CHtmlBrowserCtrl::OnNavigating, this);
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATED, &CHtmlBrowserCtrl::OnNavigated, this);
    m_view->Bind(wxEVT_WEBVIEW_LOADED, &CHtmlBrowserCtrl::OnLoaded, this);
    // A failed load ends the loading state too; otherwise held edits would wait forever.
    m_view->Bind(wxEVT_WEBVIEW_ERROR, &CHtmlBrowserCtrl::OnLoaded, this);
    m_view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CHtmlBrowserCtrl::OnScriptResult, this);
}

void CHtmlBrowserCtrl::UnbindEvents()
{
    m_view->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CHtmlBrowserCtrl::OnNavigating, this);
    m_view->Unbind(wxEVT_WEBVIEW_NAVIGATED, &CHtmlBrowserCtrl::OnNavigated, this);
    m_view->Unbind(wxEVT_WEBVIEW_LOADED, &CHtmlBrowserCtrl::OnLoaded, this);
    m_view->Unbind(wxEVT_WEBVIEW_ERROR, &CHtmlBrowserCtrl::OnLoaded, this);
    m_view->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CHtmlBrowserCtrl::OnScriptResult, this);
}

void CHtmlBrowserCtrl::SetBrowserLauncher(BrowserLauncher launcher)
{
    // An empty launcher brings the default back.
    Launcher() = launcher ? std::move(launcher) : BrowserLauncher(&LaunchDefaultBrowser);
}

bool CHtmlBrowserCtrl::OpenInUsersBrowser(const std::string& url) { return Launcher()(url); }

void CHtmlBrowserCtrl::OnNavigated(wxWebViewEvent& event)
{
    m_loading = true;
    // A web page never hears the key the program's pages were given.
    if (m_site && !CCustomControlSite::IsTrustedUrl(event.GetURL()))
        m_site->RenewKey();
}

// The order matters. Our own loads pass unexamined, web addresses followed from a program page
// open in the user's browser, and the rules decide about the rest. A web page shown in the view
// can therefore follow its own web links here, as far as the rules let it.
void CHtmlBrowserCtrl::OnNavigating(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    if (IsOwnLoad(url))
        return;
    if (IsWebAddress(url) && ShowsProgramPage()) {
        event.Veto();
        OpenInUsersBrowser(url.ToStdString(wxConvUTF8));
        return;
    }
    if (Apply(CNavigationRules::Classify(url.ToStdString(wxConvUTF8)))) {
        event.Veto();
        return;
    }
    // The written page is being left, so its number no longer applies.
    m_shownPage = 0;
}

// No window is ever made for the page: a web address goes to the user's browser, the rest to
// the rules.
void* CHtmlBrowserCtrl::OnNewWindow(void*, void* action, void* browser)
{
    WebKitURIRequest* request = webkit_navigation_action_get_request(static_cast<WebKitNavigationAction*>(action));
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    // A request without an address is classified as an empty string.
    const std::string url = uri ? uri : "";
    if (IsWebAddress(wxString::FromUTF8(url)))
        OpenInUsersBrowser(url);
    else
        static_cast<CHtmlBrowserCtrl*>(browser)->Apply(CNavigationRules::Classify(url));
    return nullptr;
}

void CHtmlBrowserCtrl::OnLoaded(wxWebViewEvent& event)
{
    // The end of a load this control has since replaced by another.
    const wxString url = event.GetURL();
    // Suppose A and then B are loaded right after construction: m_ownLoad is B and the replaced
    // list holds about:blank and A. The end of A removes A from the list and returns, still
    // loading. The end of B clears the list and goes on to send the held edits.
    if (!m_ownLoad.empty() && url.IsSameAs(m_ownLoad, false)) {
        m_replacedLoads.clear();
    } else {
        for (auto replaced = m_replacedLoads.begin(); replaced != m_replacedLoads.end(); ++replaced) {
            if (url.IsSameAs(*replaced, false)) {
                m_replacedLoads.erase(replaced);
                return;
            }
        }
    }
    m_loading = false;
    m_ownLoad.clear();
    if (CCustomControlSite::IsTrustedUrl(m_view->GetCurrentURL())) {
        // Both scripts go in at the front, the bridge last, so the page runs the bridge, then the
        // key, then the edits. The key script does nothing until the bridge exists.
        m_pending.insert(m_pending.begin(), m_site->KeyScript());
        // The view's first page may have started before the bridge was there.
        if (m_firstLoad)
            m_pending.insert(m_pending.begin(), CCustomControlSite::PageScript());
    }
    m_firstLoad = false;
    FlushPending();
}

// The view shows a crash page and runs no script until something loads.
void CHtmlBrowserCtrl::OnWebProcessGone(void*, int, void* browser)
{
    auto* self = static_cast<CHtmlBrowserCtrl*>(browser);
    // The ended process owes no more results, so the destructor need not park the view for them.
    // OnScriptResult does not count below zero should a late one arrive.
    self->m_scriptsInFlight = 0;
    self->Navigate(kBlank);
}

// A view that has no address yet counts as showing a program page.
bool CHtmlBrowserCtrl::ShowsProgramPage() const
{
    const wxString current = m_view->GetCurrentURL();
    return current.empty() || CCustomControlSite::IsTrustedUrl(current);
}

bool CHtmlBrowserCtrl::IsOwnLoad(const wxString& url) const { return !m_ownLoad.empty() && url == m_ownLoad; }

void CHtmlBrowserCtrl::OnLink(const std::string& url)
{
    if (IsWebAddress(wxString::FromUTF8(url))) {
        OpenInUsersBrowser(url);
        return;
    }
    // The page has already cancelled the click, so a link the rules let through must be loaded
    // from here.
    if (!Apply(CNavigationRules::Classify(url)))
        Navigate(wxString::FromUTF8(url));
}

// True means the address has been dealt with and must not load; false leaves the load to the
// caller.
bool CHtmlBrowserCtrl::Apply(const NavigationDecision& decision)
{
    switch (decision.action) {
    case NavigationAction::Proceed:
        return false;
    case NavigationAction::ScrollToAnchor:
        ScrollToAnchor(decision.text);
        break;
    case NavigationAction::AppCommand:
        OnAppCmd(decision.text, decision.parameters);
        break;
    case NavigationAction::SearchLinkWord:
        um::Post(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, UM_SEARCH_LINK_WORD, 0,
                 wxString::FromUTF8(decision.text));
        break;
    case NavigationAction::Cancel:
        break;
    }
    return true;
}

bool CHtmlBrowserCtrl::OnAppCmd(const std::string&, const std::vector<std::string>&) { return true; }

bool CHtmlBrowserCtrl::Navigate(const wxString& url)
{
    if (!m_view)
        return false;
    // The browser would cancel these without a load; edits must not wait for one.
    if (Apply(CNavigationRules::Classify(url.ToStdString(wxConvUTF8))))
        return true;
    // Edits still waiting belong to the page this load replaces.
    m_pending.clear();
    m_loading = true;
    m_shownPage = 0;
    // Notes which load this one overtakes: our own if one is running, else the address now shown.
    // OnLoaded uses the list to ignore that load's late end.
    m_replacedLoads.push_back(m_ownLoad.empty() ? m_view->GetCurrentURL() : m_ownLoad);
    // Set before LoadURL, so that OnNavigating recognises the address when the view asks about it.
    m_ownLoad = url;
    m_view->LoadURL(url);
    return true;
}

// True means the page was accepted for sending, not that it is already visible.
bool CHtmlBrowserCtrl::WriteHTML(const std::string& html)
{
    // The page's window outlives document.open(), and with it the key; a first page may only
    // get its window.external at document.open().
    if (!m_site)
        return false;
    // Written into a web page the program page would keep the web page's origin, and with it
    // no right to window.external: it gets a fresh blank page of its own first.
    if (!ShowsProgramPage()) {
        // Edits gathered so far were meant for the web page and must not reach the new one.
        m_batch.clear();
        Navigate(kBlank);
    }
    const std::string key = m_site->KeyScript();
    // The key goes in on both sides of document.open(): before it for a bridge that is already
    // there, after it for one that appears then. A second key is ignored, so giving it twice does
    // no harm.
    if (!RunEdit(key + "document.open();document.write(" + json::Quote(html)
                 + ");document.close();if(window.__ks)window.__ks.install();" + key))
        return false;
    // Each written page gets a new number; 0 stands for no written page. This must follow
    // Navigate, which resets it.
    m_shownPage = ++m_pageSerial;
    return true;
}

// An id that is not in the page goes unreported: true says just that the edit was taken.
bool CHtmlBrowserCtrl::SetInnerHTML(const std::string& id, const std::string& html)
{
    return RunEdit(ById(id) + ".innerHTML=" + json::Quote(html) + ";");
}

bool CHtmlBrowserCtrl::SetElementText(const std::string& id, const std::string& text)
{
    // Uses textContent, so markup shows as plain characters: "<b>" appears as typed.
    return RunEdit("(function(e){if(e)e.textContent=" + json::Quote(text) + ";})(" + ById(id) + ")");
}

bool CHtmlBrowserCtrl::ShowElement(const std::string& id, bool show)
{
    // The hidden element keeps its space in the layout, and 'inherit' leaves it hidden while its
    // parent is.
    return RunEdit(ById(id) + ".style.visibility=" + (show ? "'inherit';" : "'hidden';"));
}

bool CHtmlBrowserCtrl::SetImage(const std::string& id, const std::string& source, bool zeroSize)
{
    // An empty source keeps the present picture. Removing the two size attributes undoes an
    // earlier zeroSize call.
    return RunEdit("(function(e,s,z){if(s)e.src=s;if(z){e.width=0;e.height=0;}"
                   "else{e.removeAttribute('width');e.removeAttribute('height');}})("
                   + ById(id) + "," + json::Quote(source) + "," + (zeroSize ? "true" : "false") + ");");
}

bool CHtmlBrowserCtrl::SetElementAttribute(const std::string& id, const std::string& name,
                                           const std::string& value)
{
    if (name.empty())
        return false;
    return RunEdit(ById(id) + ".setAttribute(" + json::Quote(AttributeName(name)) + ","
                   + json::Quote(value) + ");");
}

bool CHtmlBrowserCtrl::SetElementAttribute(const std::string& id, const std::string& name, long value)
{
    return SetElementAttribute(id, name, std::to_string(value));
}

bool CHtmlBrowserCtrl::ScrollToAnchor(const std::string& name)
{
    if (name.empty())
        return false;
    // The selector values have no quotes, so they must be valid identifiers. CSS.escape makes them
    // so even for a name such as "1", which would otherwise make querySelector throw.
    return RunEdit("(function(n){n=CSS.escape(n);var e=document.querySelector('[id='+n+'],[name='+n+']');"
                   "if(e)e.scrollIntoView(true);})("
                   + json::Quote(name) + ");");
}

// False can also mean that the answer did not come in time, so it does not prove the element is
// absent.
bool CHtmlBrowserCtrl::ElementExists(const std::string& id)
{
    std::string value;
    return RunForValue(ById(id) + "!==null", value) && value == "true";
}

bool CHtmlBrowserCtrl::GetSelectedText(std::string& text)
{
    return RunForValue("String(window.getSelection())", text);
}

bool CHtmlBrowserCtrl::ExecScript(const std::string& script, const std::string& language, std::string* result)
{
    const wxString lower = wxString::FromUTF8(language).Lower();
    if (lower != "javascript" && lower != "jscript")
        return false;
    // With a result the call waits for the page; without one it returns as soon as the script is
    // queued or sent.
    if (result)
        return RunForValue(script, *result);
    return RunEdit(script);
}

bool CHtmlBrowserCtrl::RunEdit(const std::string& script)
{
    if (!m_view)
        return false;
    // An open batch comes before the loading test; the batch is sorted into held or sent when it
    // is handed back to RunEdit.
    if (m_batchDepth > 0)
        m_batch += Wrapped(script);
    else if (m_loading)
        m_pending.push_back(script);
    else
        Send(script);
    return true;
}

void CHtmlBrowserCtrl::Send(const std::string& script)
{
    ++m_scriptsInFlight;
    m_view->RunScriptAsync(wxString::FromUTF8(script));
}

void CHtmlBrowserCtrl::FlushPending()
{
    // Held edits leave as one script, which keeps their order and counts as a single result to
    // wait for.
    if (m_pending.empty())
        return;
    std::string script;
    for (const std::string& edit : m_pending)
        script += Wrapped(edit);
    m_pending.clear();
    Send(script);
}

bool CHtmlBrowserCtrl::RunForValue(const std::string& script, std::string& value)
{
    // There is one set of m_wait fields, so a second wait inside the first is refused rather than
    // overwriting it.
    if (!m_view || BrowserWaits::IsWaiting())
        return false;
    // What the batch has gathered so far comes first.
    SendBatch();
    const BrowserWaits::Scope wait;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoadWaitMs);
    // Without a running event loop no answer could arrive, so the loops below are skipped and the
    // call fails.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    auto waitWhile = [&](const auto& condition) {
        while (condition() && loop && std::chrono::steady_clock::now() < deadline)
            loop->DispatchTimeout(10);
    };
    m_waitDone = false;
    // A load that begins meanwhile takes the answer with its page; the new page is asked again.
    while (!m_waitDone && loop && std::chrono::steady_clock::now() < deadline) {
        waitWhile([this] { return m_loading; });
        if (m_loading)
            break;
        // wx's own synchronous RunScript can hand back the result of an earlier asynchronous
        // script; each wait here is matched to its own script instead.
        m_waitToken = reinterpret_cast<void*>(++m_lastToken);
        ++m_scriptsInFlight;
        m_view->RunScriptAsync(wxString::FromUTF8(script), m_waitToken);
        // Also stops when a load begins; the outer loop then waits for the new page and asks it.
        waitWhile([this] { return !m_loading && !m_waitDone; });
    }
    m_waitToken = nullptr;
    // On failure the caller's value stays untouched.
    if (m_waitDone && m_waitOk)
        value = m_waitResult;
    return m_waitDone && m_waitOk;
}

void CHtmlBrowserCtrl::OnScriptResult(wxWebViewEvent& event)
{
    if (m_scriptsInFlight > 0)
        --m_scriptsInFlight;
    // Plain edits carry no token, so without the null test their results would match whenever
    // nobody is waiting.
    if (!m_waitToken || event.GetClientData() != m_waitToken)
        return;
    m_waitDone = true;
    m_waitOk = !event.IsError();
    m_waitResult = event.GetString().ToStdString(wxConvUTF8);
}

CHtmlBrowserCtrl::ScriptBatch::ScriptBatch(CHtmlBrowserCtrl& browser) : m_browser(browser)
{
    ++m_browser.m_batchDepth;
}

CHtmlBrowserCtrl::ScriptBatch::~ScriptBatch()
{
    // Batches can be nested; the outermost one sends.
    if (--m_browser.m_batchDepth == 0)
        m_browser.SendBatch();
}

void CHtmlBrowserCtrl::SendBatch()
{
    if (m_batch.empty())
        return;
    std::string script;
    // Emptied before sending, so the same edits cannot go out twice.
    script.swap(m_batch);
    const int depth = m_batchDepth;
    // With the depth at zero RunEdit sends or holds the script instead of putting it back into the
    // batch. The depth is restored afterwards, so a batch interrupted by RunForValue goes on
    // gathering.
    m_batchDepth = 0;
    RunEdit(script);
    m_batchDepth = depth;
}
