/*
 * Connects a WebKit view's pages to the program's script object. The script injected into pages
 * turns window.external calls and certain link clicks into JSON messages that carry the site's
 * key. HandleMessage checks the page's address and then the key, and passes a link to the link
 * handler or a call to the external object, the view's own before the application's. Work that
 * arrives during a browser wait goes through BrowserWaits and is dropped if the site has gone by
 * then. Views come from CreateWebView, which registers the message handler the site listens to.
 */
#include "foundation/browser/CCustomControlSite.h"

#include <cstdio>
#include <random>

#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include "foundation/browser/BrowserWaits.h"
#include "foundation/browser/ExternalMethods.h"
#include "foundation/browser/IScriptExternal.h"
#include "foundation/browser/JsonString.h"
#include "foundation/browser/JsonValue.h"

namespace {

// The same name stands in the page script (handlers.ksHost) and in the signal the constructor
// connects to; all three must change together, or messages stop arriving.
const char kHandlerName[] = "ksHost";

// Not owned: whoever sets it must keep it alive, or set nullptr, while pages can still call.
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
    if (!event.target || !event.target.closest) return;
    var link = event.target.closest('a[href]');
    if (!link) return;
    var href = link.getAttribute('href');
    // WebKit makes no request of a link into a new window; the program opens it.
    if (link.target && link.target !== '_self' && /^https?:/i.test(href) && /^(about|res):$/.test(location.protocol)) {
      event.preventDefault();
      post({n: href});
      return;
    }
    if (location.protocol !== 'about:') return;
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

// Gives 32 hexadecimal digits from four random numbers. The zero padding keeps the length fixed:
// 0x1f becomes "0000001f". The ninth char of each part holds the terminator.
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

WebKitUserContentManager* ContentManager(wxWebView* view)
{
    auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend());
    return native ? webkit_web_view_get_user_content_manager(native) : nullptr;
}

// Gives the posted value as JSON, so a page's string arrives with quotes around it and
// HandleMessage has to parse twice. The text from WebKit belongs to the caller and is freed here;
// g_free accepts null.
std::string MessageText(WebKitJavascriptResult* result)
{
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    gchar* json = value ? jsc_value_to_json(value, 0) : nullptr;
    const std::string text = json ? json : "";
    g_free(json);
    return text;
}

// Puts the method names into the script as a JSON array, so that two methods A and B give
// ["A","B"].forEach. A method added to ExternalMethods thus reaches the pages without a change to
// the script.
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

wxWebView* CCustomControlSite::CreateWebView(wxWindow* parent, wxWindowID id)
{
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return nullptr;
    wxWebView* view = wxWebView::New(wxWebViewBackendDefault);
    if (!view)
        return nullptr;
    if (!view->Create(parent, id, wxASCII_STR("about:blank"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)) {
        // A view whose creation failed has no parent to delete it.
        delete view;
        return nullptr;
    }
    view->EnableContextMenu(true);
    // Registered on WebKit itself: wx's own registration waits for a script in a nested loop.
    if (WebKitUserContentManager* manager = ContentManager(view))
        webkit_user_content_manager_register_script_message_handler(manager, kHandlerName);
    // Every later page gets the bridge as it starts; the first one may have started already and
    // gets it from the view's first script (PageScript).
    view->AddUserScript(ShimScript(), wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    return view;
}

std::string CCustomControlSite::PageScript() { return ShimScript().ToStdString(wxConvUTF8); }

void CCustomControlSite::SetApplicationExternal(IScriptExternal* external)
{
    s_applicationExternal = external;
}

IScriptExternal* CCustomControlSite::GetApplicationExternal() { return s_applicationExternal; }

// The comparison ignores case. The "#" belongs to the second prefix: "about:blank#top" passes,
// while "about:blankx" does not.
bool CCustomControlSite::IsTrustedUrl(const wxString& url)
{
    const wxString lower = url.Lower();
    return lower == wxASCII_STR("about:blank") || lower.StartsWith(wxASCII_STR("about:blank#"))
        || lower.StartsWith(wxASCII_STR("res://"));
}

CCustomControlSite::CCustomControlSite(wxWebView* view)
    : m_view(view), m_key(NewKey()), m_alive(std::make_shared<bool>(true))
{
    if (WebKitUserContentManager* manager = ContentManager(m_view)) {
        // WebKit keeps the bare this pointer, so the destructor has to disconnect the signal.
        m_messageSignal = g_signal_connect(manager, "script-message-received::ksHost",
                                           G_CALLBACK(&CCustomControlSite::OnScriptMessage), this);
    }
}

CCustomControlSite::~CCustomControlSite()
{
    // This reaches through the view, so the site must be destroyed before its view.
    if (m_messageSignal != 0)
        g_signal_handler_disconnect(ContentManager(m_view), m_messageSignal);
}

// A page accepts one key and ignores later ones, so a page that holds the old key keeps failing
// the comparison in HandleMessage.
void CCustomControlSite::RenewKey() { m_key = NewKey(); }

std::string CCustomControlSite::KeyScript() const
{
    return "if(window.__ks)window.__ks.key(" + json::Quote(m_key) + ");";
}

void CCustomControlSite::SetAllowedMethods(std::set<int> dispIds)
{
    // An empty set therefore refuses every method, unlike the initial state, which allows all.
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

void CCustomControlSite::OnScriptMessage(void*, void* result, void* site)
{
    static_cast<CCustomControlSite*>(site)->HandleMessage(MessageText(static_cast<WebKitJavascriptResult*>(result)));
}

// The checks run from the outside in: the address of the view's page, the form of the message,
// then the key. Nothing in the message is acted on before the key has matched.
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
    // A message with "n" counts as a link even if it also names a method.
    if (const JsonValue* link = message->Find("n")) {
        if (link->GetType() != JsonValue::Type::String || !m_linkHandler)
            return false;
        // The address is copied into the work because the parsed message is gone by the time
        // deferred work runs.
        RunWhenFree([this, url = link->GetString()] { m_linkHandler(url); });
        return true;
    }
    return HandleCall(*message);
}

// Returns what Invoke answered when the call runs at once. For a deferred call true means
// accepted, since its outcome is not known yet.
bool CCustomControlSite::HandleCall(const JsonValue& message)
{
    std::optional<ExternalCall> call = ExternalMethods::Decode(message);
    if (!call || !IsMethodAllowed(call->dispId))
        return false;
    auto invoke = [this, call = std::move(*call)] {
        // Looked up when the call runs, not when it was posted, so a SetExternal made during the
        // wait applies to it.
        IScriptExternal* external = m_external ? m_external : s_applicationExternal;
        return external && external->Invoke(call.dispId, call.args);
    };
    if (!BrowserWaits::MustDefer())
        return invoke();
    RunWhenFree([invoke] { invoke(); });
    return true;
}

// A page message that arrives while the browser waits for a value runs after the wait, in order.
void CCustomControlSite::RunWhenFree(std::function<void()> work)
{
    // Asking can itself run work deferred earlier, which keeps messages in the order they arrived.
    if (!BrowserWaits::MustDefer()) {
        work();
        return;
    }
    BrowserWaits::Defer([alive = std::weak_ptr<bool>(m_alive), work = std::move(work)] {
        // The site holds the one lasting reference to m_alive, so an expired pointer means the
        // site was destroyed while the work was queued, and the this pointer captured in the work
        // must not be used.
        if (!alive.expired())
            work();
    });
}
