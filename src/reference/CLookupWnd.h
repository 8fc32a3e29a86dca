#pragma once
#include "foundation/settings/CWindowSection.h"
#include "foundation/xml/CViewRenderer.h"
#include "reference/CLookupSource.h"

#include <functional>
#include <memory>
#include <string>

#include <wx/frame.h>

class CGroupWindow;
class CHtmlBrowserCtrl;
class CWndGroup;
class wxCloseEvent;
class wxKeyEvent;

/// Base of the floating tool windows: a window owned by the main frame with a browser and a
/// renderer, its placement and "Active" flag kept under its window kind, snapping and stepped
/// sizing in the frame's window group, and a lookup of the main view's current word.
///
/// Built in two steps, the object and then its window (Open, or Create). The window joins the
/// group only once it stands, so a window that could not be made leaves no entry behind and is
/// never refreshed. Once created, the window deletes itself after it is destroyed.
class CLookupWnd : public wxFrame {
public:
    static constexpr int kBrowserId = 102;
    /// The rectangle of a kind opened for the first time, or whose stored one is rejected.
    static constexpr WindowRect kDefaultRect{0, 0, 200, 100};

    using WordSource = std::function<std::string()>;
    /// Whether a key typed in the window was a command of the main frame (and has been run).
    using KeyTranslator = std::function<bool(int keyCode, int modifiers)>;

    CLookupWnd(CWndGroup* group, int kind);
    ~CLookupWnd() override;

    int GetKind() const { return m_kind; }
    void SetWordSource(WordSource source) { m_wordSource = std::move(source); }
    void SetKeyTranslator(KeyTranslator translate) { m_translateKey = std::move(translate); }

    /// Creates the window of the object; the open window, or null when that failed (the object is
    /// then gone).
    static CLookupWnd* Open(std::unique_ptr<CLookupWnd> window, wxWindow* parent, const wxString& title);
    /// The open window of a kind, or null.
    static CLookupWnd* FindOpen(int kind);

    /// Creates the window at its stored place, its browser with the blank page, writes "Active" =
    /// 1 and posts the first refresh. False, with nothing written and no group entry, when the
    /// window or its own set-up (OnCreateWindow) fails.
    bool Create(wxWindow* parent, const wxString& title);

    /// Looks the current word up and shows it; an empty word leaves the page as it is (false).
    virtual bool Refresh();
    /// One refresh, queued on the interface thread (the frame's after a word change).
    void PostRefresh();
    virtual void ShowDisplaySettings() {}
    /// The page's selected text, UTF-8; "" when there is none or it cannot be read.
    std::string GetSelectedText();

    /// The stored rectangle when it is on the desktop: positive size, left and top not beyond the
    /// desktop's right and bottom edges (compared unsigned, so negative ones fail), right and
    /// bottom at least 1; otherwise kDefaultRect.
    static WindowRect CheckedPlacement(const WindowRect& stored, const WindowRect& desktop);

    CViewRenderer& GetRenderer() { return m_renderer; }
    CHtmlBrowserCtrl* GetBrowser() const { return m_browser; }
    CLookupSource* GetSource() const { return m_source.get(); }

protected:
    /// The window exists, its browser not yet: load the style sheet, make the source; nothing may
    /// be rendered. False makes the creation fail.
    virtual bool OnCreateWindow() { return true; }
    /// Where the window opens when its kind has no usable stored place.
    virtual WindowRect FirstPlacement() const { return kDefaultRect; }
    void SetSource(std::unique_ptr<CLookupSource> source) { m_source = std::move(source); }

    virtual void OnWindowReady();
    /// Leaves the group, writes "Active" = 0 and destroys the window.
    virtual void OnClose(wxCloseEvent& event);

private:
    WindowRect StoredPlacement() const;
    void OnMapped();
    void OnReadyMessage(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CWndGroup* m_group;
    int m_kind;
    CViewRenderer m_renderer;
    CHtmlBrowserCtrl* m_browser = nullptr;
    std::unique_ptr<CLookupSource> m_source;
    std::unique_ptr<CGroupWindow> m_groupWindow;
    WordSource m_wordSource;
    KeyTranslator m_translateKey;
    bool m_registered = false;
    WindowRect m_placement;
};
