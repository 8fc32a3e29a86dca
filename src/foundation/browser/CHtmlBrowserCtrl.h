#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "foundation/xml/IHtmlTarget.h"

class CCustomControlSite;
class wxWebView;
class wxWebViewEvent;
struct NavigationDecision;

/// The program's browser control: writes generated pages, edits elements of the page shown,
/// runs page script and handles the program's own links (anchors, "kestrone:app" commands,
/// dictionary and thesaurus cross-references) without navigating.
///
/// Edits run in the page asynchronously and in the order given; while a page loads they wait
/// for it. They return true once the edit is on its way (false only for arguments that can
/// never work); a missing element leaves the page as it was. The operations that return a
/// value from the page wait for it (the event loop runs meanwhile, see BrowserWaits) and give
/// false when called from inside another such wait.
///
/// A web address clicked in a program page opens in the user's browser; the program page stays.
class CHtmlBrowserCtrl : public wxPanel, public IHtmlTarget {
public:
    CHtmlBrowserCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~CHtmlBrowserCtrl() override;

    bool WriteHTML(const std::string& html) override;
    bool SetInnerHTML(const std::string& id, const std::string& html) override;
    /// The element's text, as plain text; an id the page lacks is passed over.
    bool SetElementText(const std::string& id, const std::string& text);
    bool ShowElement(const std::string& id, bool show);
    /// Sets the source when one is given; zero size makes the picture 0 by 0, otherwise the
    /// width and height attributes are removed so that it takes its natural size.
    bool SetImage(const std::string& id, const std::string& source, bool zeroSize);
    bool SetElementAttribute(const std::string& id, const std::string& name, const std::string& value);
    bool SetElementAttribute(const std::string& id, const std::string& name, long value);
    bool ElementExists(const std::string& id);
    /// Scrolls the first element with that id or name to the top; false for an empty name.
    bool ScrollToAnchor(const std::string& name);
    bool GetSelectedText(std::string& text);
    /// Runs JavaScript ("JAVASCRIPT"/"JScript", any case); with a result pointer it waits for
    /// the value of the script's last expression as text.
    bool ExecScript(const std::string& script, const std::string& language,
                    std::string* result = nullptr);

    /// Called for every "kestrone:app" link, with the command and up to five parameters, all
    /// lower-cased. The link never navigates; this base does nothing.
    virtual bool OnAppCmd(const std::string& command, const std::vector<std::string>& parameters);

    /// Loads a page by URL (the page's edits wait until it has loaded).
    bool Navigate(const wxString& url);
    /// Whether a page load is in flight, so that edits wait.
    bool IsLoading() const { return m_loading; }
    /// A number for the page WriteHTML wrote last while that page is still the one shown; 0
    /// once anything else was loaded into the view (a link, a reload, a web process that ended).
    std::uint64_t WrittenPage() const { return m_shownPage; }

    /// Opens a web address in the user's browser; tests replace it (an empty one puts the
    /// browser back).
    using BrowserLauncher = std::function<bool(const std::string& url)>;
    static void SetBrowserLauncher(BrowserLauncher launcher);
    static bool OpenInUsersBrowser(const std::string& url);
    wxWebView* GetWebView() const { return m_view; }
    CCustomControlSite& GetSite() { return *m_site; }

    /// While one exists, the control's edits are gathered and sent as one script when the
    /// last batch ends (each edit still independent of the others' failures).
    class ScriptBatch {
    public:
        explicit ScriptBatch(CHtmlBrowserCtrl& browser);
        ~ScriptBatch();
        ScriptBatch(const ScriptBatch&) = delete;
        ScriptBatch& operator=(const ScriptBatch&) = delete;

    private:
        CHtmlBrowserCtrl& m_browser;
    };

private:
    void BindEvents();
    void UnbindEvents();
    void OnNavigating(wxWebViewEvent& event);
    void OnNavigated(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    static void* OnNewWindow(void* view, void* action, void* browser);
    static void OnWebProcessGone(void* view, int reason, void* browser);
    bool ShowsProgramPage() const;
    bool IsOwnLoad(const wxString& url) const;
    /// Carries out a decision that keeps the page; false when the URL should load.
    bool Apply(const NavigationDecision& decision);
    void OnLink(const std::string& url);
    bool RunEdit(const std::string& script);
    void SendBatch();
    void Send(const std::string& script);
    bool RunForValue(const std::string& script, std::string& value);
    void OnScriptResult(wxWebViewEvent& event);
    void FlushPending();

    wxWebView* m_view = nullptr;
    std::unique_ptr<CCustomControlSite> m_site;
    bool m_loading = true;
    bool m_firstLoad = true;
    wxString m_ownLoad;
    std::vector<wxString> m_replacedLoads;
    std::uint64_t m_pageSerial = 0;
    std::uint64_t m_shownPage = 0;
    unsigned long m_goneSignal = 0;
    unsigned long m_newWindowSignal = 0;
    std::vector<std::string> m_pending;
    int m_batchDepth = 0;
    std::string m_batch;
    std::uintptr_t m_lastToken = 0;
    int m_scriptsInFlight = 0;
    void* m_waitToken = nullptr;
    bool m_waitDone = false;
    bool m_waitOk = false;
    std::string m_waitResult;
};
