/*
 * Runs a floating lookup window from creation to closing. Create places the frame, lets the
 * derived class set itself up, adds the browser, registers the window under its kind and posts a
 * message that leads to the first Refresh. The map event separately leads to OnMapped, which
 * restores the place and joins the group. Refresh takes the word from the word source and has the
 * lookup source render it. OnClose undoes the registration and the group entry before the window
 * is destroyed.
 */
#include "reference/CLookupWnd.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "platform/commands/PrivateMessages.h"
#include "shell/CGroupWindow.h"
#include "shell/CMainFrame.h"
#include "shell/CWndSnapper.h"

#include <map>

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/sizer.h>

namespace {

// The pointers are not owned; an entry lasts from the end of Create until OnClose or the
// destructor.
std::map<int, CLookupWnd*>& OpenWindows()
{
    static std::map<int, CLookupWnd*> windows;
    return windows;
}

} // namespace

CLookupWnd::CLookupWnd(CWndGroup* group, int kind) : m_group(group), m_kind(kind) {}

CLookupWnd::~CLookupWnd()
{
    // OnClose clears the flag, so this serves a window destroyed without a close event, for
    // example along with its parent. "Active" is not written here.
    if (m_registered)
        OpenWindows().erase(m_kind);
    // Out of the group before the browser and the source go.
    m_groupWindow.reset();
    // The browser is a child window and goes later, with the wxFrame base, so the renderer must
    // drop its pointer now.
    m_renderer.SetBrowser(nullptr);
}

CLookupWnd* CLookupWnd::Open(std::unique_ptr<CLookupWnd> window, wxWindow* parent, const wxString& title)
{
    // From the release on, wx deletes the window through Destroy.
    if (window->Create(parent, title))
        return window.release();
    // A window that exists goes the way of every window; an object without one goes now.
    if (window->GetHandle())
        window.release()->Destroy();
    return nullptr;
}

CLookupWnd* CLookupWnd::FindOpen(int kind)
{
    const auto it = OpenWindows().find(kind);
    return it == OpenWindows().end() ? nullptr : it->second;
}

WindowRect CLookupWnd::CheckedPlacement(const WindowRect& stored, const WindowRect& desktop)
{
    return CWndSnapper::CheckedPlacement(stored, desktop, kDefaultRect);
}

WindowRect CLookupWnd::StoredPlacement() const
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    // GetRight and GetBottom name the last pixel inside: a screen 1920 wide starting at 0 gives
    // 1919, and the edge becomes 1920.
    const WindowRect desktop{screen.GetLeft(), screen.GetTop(), screen.GetRight() + 1, screen.GetBottom() + 1};
    const WindowRect stored = CWindowSection(m_kind).ReadRect();
    const WindowRect checked = CheckedPlacement(stored, desktop);
    // The default coming back for a different stored rectangle means that one was rejected; only
    // then is FirstPlacement asked.
    return checked == kDefaultRect && !(stored == kDefaultRect) ? FirstPlacement() : checked;
}

bool CLookupWnd::Create(wxWindow* parent, const wxString& title)
{
    // Placed where it was from the start, so that the window manager maps it there.
    const WindowRect r = StoredPlacement();
    if (!wxFrame::Create(parent, wxID_ANY, title, wxPoint(r.left, r.top), wxSize(r.right - r.left, r.bottom - r.top),
                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW
                             | wxFRAME_FLOAT_ON_PARENT))
        return false;
    // Failing here comes before the registration and the "Active" flag, so there is nothing to
    // take back; Open destroys the frame.
    if (!OnCreateWindow())
        return false;
    m_browser = new CHtmlBrowserCtrl(this, kBrowserId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_browser, 1, wxEXPAND);
    SetSizer(sizer);
    m_browser->WriteHTML(CViewRenderer::kBlankPage);
    m_renderer.SetBrowser(m_browser);

    Bind(wxEVT_CLOSE_WINDOW, &CLookupWnd::OnClose, this);
    Bind(UM_WINDOW_READY, &CLookupWnd::OnReadyMessage, this);
    Bind(wxEVT_CHAR_HOOK, &CLookupWnd::OnCharHook, this);
    m_placement = r;
    // The window manager maps a new window where it likes; once it has, the window goes back to
    // its own place, and only then joins the group, which would take the mapping for a move.
    g_signal_connect(m_widget, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         // CallAfter puts the move off until GTK has finished with this event;
                         // FALSE lets other handlers see it too.
                         static_cast<CLookupWnd*>(self)->CallAfter(&CLookupWnd::OnMapped);
                         return FALSE;
                     }),
                     this);
    Show();
    CWindowSection(m_kind).WriteDWORD(CWindowSection::Active, 1);
    OpenWindows()[m_kind] = this;
    m_registered = true;
    um::Post(this, UM_WINDOW_READY);
    return true;
}

bool CLookupWnd::Refresh()
{
    // A missing word source counts as an empty word.
    const std::string word = m_wordSource ? m_wordSource() : std::string();
    if (word.empty() || !m_source)
        return false;
    return m_source->Lookup(word, m_renderer);
}

void CLookupWnd::PostRefresh()
{
    CallAfter([this] { Refresh(); });
}

std::string CLookupWnd::GetSelectedText()
{
    std::string text;
    if (!m_browser || !m_browser->GetSelectedText(text))
        return {};
    return text;
}

void CLookupWnd::OnMapped()
{
    SetSize(m_placement.left, m_placement.top, m_placement.right - m_placement.left,
            m_placement.bottom - m_placement.top);
    // A further map event finds m_groupWindow set and does not join twice; a window already closed
    // is not registered and stays out.
    if (m_group && !m_groupWindow && m_registered) {
        m_groupWindow = std::make_unique<CGroupWindow>(this, *m_group, m_kind, false);
        m_groupWindow->Resync();
    }
}

void CLookupWnd::OnReadyMessage(wxCommandEvent&)
{
    OnWindowReady();
}

void CLookupWnd::OnWindowReady() { Refresh(); }

void CLookupWnd::OnClose(wxCloseEvent&)
{
    // Destroy deletes a frame later, not at once, so the window leaves the group and the map here
    // and FindOpen no longer returns it in the meantime.
    m_groupWindow.reset();
    if (m_registered)
        OpenWindows().erase(m_kind);
    m_registered = false;
    CWindowSection(m_kind).WriteDWORD(CWindowSection::Active, 0);
    Destroy();
}

void CLookupWnd::OnCharHook(wxKeyEvent& event)
{
    // Skip passes a key that was no command on to the browser; a handled key stops here.
    if (!m_translateKey || !m_translateKey(event.GetKeyCode(), event.GetModifiers()))
        event.Skip();
}
