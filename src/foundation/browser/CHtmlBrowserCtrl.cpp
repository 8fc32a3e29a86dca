#include "foundation/browser/CHtmlBrowserCtrl.h"

#include <chrono>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CNavigationRules.h"
#include "foundation/browser/JsonString.h"
#include "platform/commands/PrivateMessages.h"

namespace {

// Waits for values nest the event loop; a second wait inside one is refused.
int s_valueWaits = 0;

const int kLoadWaitMs = 5000;

std::string ById(const std::string& id)
{
    return "document.getElementById(" + json::Quote(id) + ")";
}

std::string AttributeName(const std::string& name)
{
    const wxString lower = wxString::FromUTF8(name).Lower();
    if (lower == "classname")
        return "class";
    if (lower == "htmlfor")
        return "for";
    return name;
}

std::string Wrapped(const std::string& script) { return "try{" + script + "}catch(e){}\n"; }

/// Holds a web view whose owner is gone until WebKit has handed back the results of its
/// scripts: a result that arrives after its view was destroyed crashes the process.
class ParkingFrame : public wxFrame {
public:
    ParkingFrame(wxWebView* view, int scriptsInFlight)
        : wxFrame(nullptr, wxID_ANY, wxString()), m_scriptsInFlight(scriptsInFlight)
    {
        view->Reparent(this);
        view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &ParkingFrame::OnScriptResult, this);
    }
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
        m_loading = false;
        return;
    }
    m_site = std::make_unique<CCustomControlSite>(m_view);
    m_site->SetLinkHandler([this](const std::string& url) { OnLink(url); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    BindEvents();
}

CHtmlBrowserCtrl::~CHtmlBrowserCtrl()
{
    if (!m_view)
        return;
    UnbindEvents();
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

void CHtmlBrowserCtrl::OnNavigated(wxWebViewEvent&) { m_loading = true; }

void CHtmlBrowserCtrl::OnNavigating(wxWebViewEvent& event)
{
    const std::string url = event.GetURL().ToStdString(wxConvUTF8);
    if (Apply(CNavigationRules::Classify(url)))
        event.Veto();
}

void CHtmlBrowserCtrl::OnLoaded(wxWebViewEvent&)
{
    m_loading = false;
    if (CCustomControlSite::IsTrustedUrl(m_view->GetCurrentURL()))
        m_pending.insert(m_pending.begin(), m_site->KeyScript());
    FlushPending();
}

void CHtmlBrowserCtrl::OnLink(const std::string& url)
{
    if (!Apply(CNavigationRules::Classify(url)))
        Navigate(wxString::FromUTF8(url));
}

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
    m_view->LoadURL(url);
    return true;
}

bool CHtmlBrowserCtrl::WriteHTML(const std::string& html)
{
    // The page's window outlives document.open(), and with it the key; a first page may only
    // get its window.external at document.open().
    if (!m_site)
        return false;
    const std::string key = m_site->KeyScript();
    return RunEdit(key + "document.open();document.write(" + json::Quote(html)
                   + ");document.close();if(window.__ks)window.__ks.install();" + key);
}

bool CHtmlBrowserCtrl::SetInnerHTML(const std::string& id, const std::string& html)
{
    return RunEdit(ById(id) + ".innerHTML=" + json::Quote(html) + ";");
}

bool CHtmlBrowserCtrl::ShowElement(const std::string& id, bool show)
{
    return RunEdit(ById(id) + ".style.visibility=" + (show ? "'inherit';" : "'hidden';"));
}

bool CHtmlBrowserCtrl::SetImage(const std::string& id, const std::string& source, bool zeroSize)
{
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
    return RunEdit("(function(n){n=CSS.escape(n);var e=document.querySelector('[id='+n+'],[name='+n+']');"
                   "if(e)e.scrollIntoView(true);})("
                   + json::Quote(name) + ");");
}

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
    if (result)
        return RunForValue(script, *result);
    return RunEdit(script);
}

bool CHtmlBrowserCtrl::RunEdit(const std::string& script)
{
    if (!m_view)
        return false;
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
    if (!m_view || s_valueWaits > 0 || m_batchDepth > 0)
        return false;
    ++s_valueWaits;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoadWaitMs);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (m_loading && loop && std::chrono::steady_clock::now() < deadline)
        loop->DispatchTimeout(10);
    // wx's own synchronous RunScript can hand back the result of an earlier asynchronous
    // script; each wait here is matched to its own script instead.
    m_waitToken = reinterpret_cast<void*>(++m_lastToken);
    m_waitDone = false;
    if (!m_loading) {
        ++m_scriptsInFlight;
        m_view->RunScriptAsync(wxString::FromUTF8(script), m_waitToken);
    }
    while (!m_loading && !m_waitDone && loop && std::chrono::steady_clock::now() < deadline)
        loop->DispatchTimeout(10);
    m_waitToken = nullptr;
    --s_valueWaits;
    if (m_waitDone && m_waitOk)
        value = m_waitResult;
    return m_waitDone && m_waitOk;
}

void CHtmlBrowserCtrl::OnScriptResult(wxWebViewEvent& event)
{
    if (m_scriptsInFlight > 0)
        --m_scriptsInFlight;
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
    if (--m_browser.m_batchDepth > 0 || m_browser.m_batch.empty())
        return;
    std::string script;
    script.swap(m_browser.m_batch);
    m_browser.RunEdit(script);
}
