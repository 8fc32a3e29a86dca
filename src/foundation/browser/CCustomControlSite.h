#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <wx/string.h>
#include <wx/window.h>

class IScriptExternal;
class wxWebView;

/// What every web view of the program shares: no border, the browser's own context menu and
/// keys, and window.external. The site answers a view's page messages: window.external calls
/// (only from about:blank and res:// pages, only the methods the view allows) and the links
/// of written pages that the browser cannot resolve itself.
class CCustomControlSite {
public:
    using LinkHandler = std::function<void(const std::string& url)>;

    /// A web view with the program's set-up, loading about:blank.
    static wxWebView* CreateWebView(wxWindow* parent, wxWindowID id);
    /// What sets a page up with window.external and the link hook (it does nothing twice).
    static std::string PageScript();
    /// The object every page gets as window.external unless its view is given another.
    static void SetApplicationExternal(IScriptExternal* external);
    static IScriptExternal* GetApplicationExternal();
    /// Whether pages at that address may call window.external.
    static bool IsTrustedUrl(const wxString& url);

    /// Answers the messages of the view, which must outlive the site's use.
    explicit CCustomControlSite(wxWebView* view);
    ~CCustomControlSite();
    CCustomControlSite(const CCustomControlSite&) = delete;
    CCustomControlSite& operator=(const CCustomControlSite&) = delete;

    void SetExternal(IScriptExternal* external) { m_external = external; }
    /// Narrows window.external to these dispatch identifiers.
    void SetAllowedMethods(std::set<int> dispIds);
    void AllowAllMethods();
    bool IsMethodAllowed(int dispId) const;
    /// Receives "about:blank" + href for a clicked relative link of a written page.
    void SetLinkHandler(LinkHandler handler) { m_linkHandler = std::move(handler); }

    /// The script that hands the view's top page the key its messages must carry; run in every
    /// page of the program once it exists.
    std::string KeyScript() const;
    /// A new key: whatever held the old one (a web page shown in the view) is no longer heard.
    void RenewKey();

    /// Handles one message text as a page posted it; false when it was refused. A message that
    /// arrives during a browser wait takes effect after it.
    bool HandleMessage(const std::string& text);

private:
    static void OnScriptMessage(void* manager, void* result, void* site);
    bool HandleCall(const class JsonValue& message);
    void RunWhenFree(std::function<void()> work);

    wxWebView* m_view;
    IScriptExternal* m_external = nullptr;
    std::set<int> m_allowed;
    bool m_allowAll = true;
    LinkHandler m_linkHandler;
    std::string m_key;
    std::shared_ptr<bool> m_alive;
    unsigned long m_messageSignal = 0;
};
