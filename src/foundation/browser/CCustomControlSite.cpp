#include "foundation/browser/CCustomControlSite.h"

#include <cstdio>
#include <random>

#include <wx/webview.h>

#include "foundation/browser/ExternalMethods.h"
#include "foundation/browser/IScriptExternal.h"
#include "foundation/browser/JsonString.h"
#include "foundation/browser/JsonValue.h"

namespace {

const char kHandlerName[] = "ksHost";

IScriptExternal* s_applicationExternal = nullptr;

// Defined in every frame at document start. window.__ks.install() puts the link hook back
// after document.open(), which removes every listener of the page.
// A window can outlive its first document (the first about:blank is replaced in place), so
// the shim sets itself up once per window.
const char kShimTemplate[] = R"JS((function () {
  if (window.__ks) { window.__ks.install(); return; }
  var handlers = window.webkit && window.webkit.messageHandlers;
  var host = handlers && handlers.ksHost;
  if (!host) return;
  var stringify = JSON.stringify;
  var key = null, waiting = [];
  // The program hands its key to the top page only; frames of the page's own origin speak
  // through it, frames of other origins cannot reach it.
  function post(message) {
    if (window !== window.top) {
      try { window.top.__ks.post(message); } catch (e) {}
      return;
    }
    if (key === null) { waiting.push(message); return; }
    message.k = key;
    try { host.postMessage(stringify(message)); } catch (e) {}
  }
  function setKey(value) {
    if (key !== null || window !== window.top) return;
    key = value;
    var queued = waiting;
    waiting = [];
    queued.forEach(post);
  }
  var external = {};
  NAMES.forEach(function (name) {
    external[name] = function () { post({m: name, a: Array.prototype.slice.call(arguments)}); };
  });
  try {
    Object.defineProperty(window, 'external', {value: Object.freeze(external), configurable: false});
  } catch (e) {}
  function onClick(event) {
    if (location.protocol !== 'about:' || !event.target || !event.target.closest) return;
    var link = event.target.closest('a[href]');
    if (!link) return;
    var href = link.getAttribute('href');
    if (/^[a-zA-Z][a-zA-Z0-9+.\-]*:/.test(href)) return;
    event.preventDefault();
    post({n: 'about:blank' + href});
  }
  function install() {
    document.removeEventListener('click', onClick, true);
    document.addEventListener('click', onClick, true);
  }
  try {
    Object.defineProperty(window, '__ks', {value: Object.freeze({install: install, post: post, key: setKey})});
  } catch (e) {}
  install();
})();)JS";

std::string NewKey()
{
    std::random_device random;
    std::string key;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        key += part;
    }
    return key;
}

wxString ShimScript()
{
    std::string names = "[";
    for (const auto& method : ExternalMethods::All()) {
        if (names.size() > 1)
            names += ',';
        names += json::Quote(method.name);
    }
    names += ']';
    wxString script = wxString::FromUTF8(kShimTemplate);
    script.Replace("NAMES", wxString::FromUTF8(names), false);
    return script;
}

} // namespace

wxWebView* CCustomControlSite::CreateWebView(wxWindow* parent, wxWindowID id, const wxString& url)
{
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return nullptr;
    wxWebView* view = wxWebView::New(wxWebViewBackendDefault);
    if (!view)
        return nullptr;
    // The bridge must exist before the first page starts.
    if (!view->Create(parent, id, wxASCII_STR("about:blank"), wxDefaultPosition, wxDefaultSize,
                      wxBORDER_NONE)) {
        delete view;
        return nullptr;
    }
    view->EnableContextMenu(true);
    view->AddScriptMessageHandler(kHandlerName);
    view->AddUserScript(ShimScript(), wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    view->LoadURL(url);
    return view;
}

void CCustomControlSite::SetApplicationExternal(IScriptExternal* external)
{
    s_applicationExternal = external;
}

IScriptExternal* CCustomControlSite::GetApplicationExternal() { return s_applicationExternal; }

bool CCustomControlSite::IsTrustedUrl(const wxString& url)
{
    const wxString lower = url.Lower();
    return lower == wxASCII_STR("about:blank") || lower.StartsWith(wxASCII_STR("about:blank#"))
        || lower.StartsWith(wxASCII_STR("res://"));
}

CCustomControlSite::CCustomControlSite(wxWebView* view) : m_view(view), m_key(NewKey())
{
    m_view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CCustomControlSite::OnScriptMessage, this);
}

CCustomControlSite::~CCustomControlSite()
{
    m_view->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CCustomControlSite::OnScriptMessage, this);
}

std::string CCustomControlSite::KeyScript() const
{
    return "if(window.__ks)window.__ks.key(" + json::Quote(m_key) + ");";
}

void CCustomControlSite::SetAllowedMethods(std::set<int> dispIds)
{
    m_allowed = std::move(dispIds);
    m_allowAll = false;
}

void CCustomControlSite::AllowAllMethods()
{
    m_allowed.clear();
    m_allowAll = true;
}

bool CCustomControlSite::IsMethodAllowed(int dispId) const
{
    return m_allowAll || m_allowed.count(dispId) != 0;
}

void CCustomControlSite::OnScriptMessage(wxWebViewEvent& event)
{
    // wx 3.2 leaves the handler name of the event empty; the view has only this one handler.
    HandleMessage(event.GetString().ToStdString(wxConvUTF8));
}

bool CCustomControlSite::HandleMessage(const std::string& text)
{
    // Any frame of any page can post to the handler; only the program's own pages are answered.
    if (!IsTrustedUrl(m_view->GetCurrentURL()))
        return false;
    std::optional<JsonValue> message = JsonValue::Parse(text);
    // The page posts a JSON text; it may arrive as that text or as its JSON form.
    if (message && message->GetType() == JsonValue::Type::String)
        message = JsonValue::Parse(message->GetString());
    if (!message || message->GetType() != JsonValue::Type::Object)
        return false;
    // Frames of other origins inside a page of the program reach the handler too.
    const JsonValue* key = message->Find("k");
    if (!key || key->GetType() != JsonValue::Type::String || key->GetString() != m_key)
        return false;
    if (const JsonValue* link = message->Find("n")) {
        if (link->GetType() != JsonValue::Type::String || !m_linkHandler)
            return false;
        m_linkHandler(link->GetString());
        return true;
    }
    return HandleCall(*message);
}

bool CCustomControlSite::HandleCall(const JsonValue& message)
{
    const std::optional<ExternalCall> call = ExternalMethods::Decode(message);
    if (!call || !IsMethodAllowed(call->dispId))
        return false;
    IScriptExternal* external = m_external ? m_external : s_applicationExternal;
    return external && external->Invoke(call->dispId, call->args);
}
