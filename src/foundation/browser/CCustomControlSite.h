#pragma once
#include <functional>
#include <set>
#include <string>

#include <wx/string.h>
#include <wx/window.h>

class IScriptExternal;
class wxWebView;
class wxWebViewEvent;

/// What every web view of the program shares: no border, the browser's own context menu and
/// keys, and window.external. The site answers a view's page messages: window.external calls
/// (only from about:blank and res:// pages, only the methods the view allows) and the links
/// of written pages that the browser cannot resolve itself.
class CCustomControlSite {
public:
    using LinkHandler = std::function<void(const std::string& url)>;

    /// A web view with the program's set-up, loading the URL.
    static wxWebView* CreateWebView(wxWindow* parent, wxWindowID id,
                                    const wxString& url = wxASCII_STR("about:blank"));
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

    /// Handles one message text as a page posted it; false when it was refused.
    bool HandleMessage(const std::string& text);

private:
    void OnScriptMessage(wxWebViewEvent& event);
    bool HandleCall(const class JsonValue& message);

    wxWebView* m_view;
    IScriptExternal* m_external = nullptr;
    std::set<int> m_allowed;
    bool m_allowAll = true;
    LinkHandler m_linkHandler;
    std::string m_key;
};
