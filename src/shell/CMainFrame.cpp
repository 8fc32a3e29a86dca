/*
 * Runs the application's main window: it builds the word view, menu, toolbars and status bar, and
 * routes commands, keys and private messages between them. Menu and update events are offered to
 * the view first by TryBefore, then to the event table here; keys are turned into the same
 * commands by TranslateKey. Tool windows are reached through m_hooks, while m_group tells which of
 * them are open, with the frame itself as its first entry. Mini mode strips the same window down
 * and keeps its placement under another kind. CreateView may run ahead of CreateFrame, which
 * otherwise calls it.
 */
#include "shell/CMainFrame.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "platform/commands/PrivateMessages.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/text/StringTable.h"
#include "shell/CFrameMenu.h"
#include "shell/CGroupWindow.h"
#include "shell/CPageKeys.h"
#include "shell/CToolBarEx.h"
#include "shell/CWndSnapper.h"
#include "shell/controls/CComboCompletion.h"
#include "study/CWordView.h"
#include "study/books/CBookManagementDlg.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/sysopt.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#ifndef LEXIWHEEL_WEB_SITE
#error "LEXIWHEEL_WEB_SITE is the product web site; the build defines it"
#endif

namespace {

// Entries of the string table. The texts for the word count and the database error are format
// strings, so their placeholders must suit the arguments ShowWordCount passes.
enum {
    kAppTitle = 57344,
    kWordCount = 2,
    kDatabaseError = 3,
    kHelpMissing = 5,
    kHelpTitle = 6,
    kMemAidFilterLater = 61259,
    kQuestionFilterLater = 61260,
};

constexpr char kHelpBook[] = "Kestrone.htb";

// Pairs a command with a window kind. Several commands may share a kind: the four test commands
// all lead to WK_WORDTEST.
struct CommandKind {
    int command;
    int kind;
};

// The tool window each command opens.
constexpr CommandKind kToolWindows[] = {
    {cmd::ID_TAISHA, WK_TAISHA},           {cmd::ID_MWDICT, WK_MWDICT},
    {cmd::ID_MWTHES, WK_MWTHES},           {cmd::ID_REDBOOK, WK_REDBOOK},
    {cmd::ID_BARRON, WK_BARRON},           {cmd::ID_FREQUENCE, WK_FREQUENCE},
    {cmd::ID_RAINBOW, WK_RAINBOW},         {cmd::ID_SAMPLE_QUESTION, WK_PAPERTESTS},
    {cmd::ID_MEMAID, WK_MEMAID},           {cmd::ID_DREYE, WK_DREYE},
    {cmd::ID_DOWNLOAD, WK_DOWNLOAD},       {cmd::ID_TEST_CN_TO_EN, WK_WORDTEST},
    {cmd::ID_TEST_EN_TO_CN, WK_WORDTEST},  {cmd::ID_TEST_PRON_TO_CN, WK_WORDTEST},
    {cmd::ID_TEST, WK_WORDTEST},           {cmd::ID_DRILL_ANTONYM, WK_DRILLING},
    {cmd::ID_DRILL_ANALOGY, WK_DRILLING},  {cmd::ID_DRILL_SENTENCE, WK_DRILLING},
    {cmd::ID_DRILL, WK_DRILLING},
};

// The open tool window whose display settings each command runs.
constexpr CommandKind kDisplaySettings[] = {
    {cmd::ID_DISPLAY_MWDICT, WK_MWDICT},     {cmd::ID_DISPLAY_MWTHES, WK_MWTHES},
    {cmd::ID_DISPLAY_REDBOOK, WK_REDBOOK},   {cmd::ID_DISPLAY_FREQUENCE, WK_FREQUENCE},
    {cmd::ID_DISPLAY_RAINBOW, WK_RAINBOW},   {cmd::ID_DISPLAY_TAISHA, WK_TAISHA},
    {cmd::ID_DISPLAY_BARRON, WK_BARRON},     {cmd::ID_DISPLAY_SAMPLE_QUESTION, WK_PAPERTESTS},
    {cmd::ID_DISPLAY_MEMAID, WK_MEMAID},
};

// Gives the kind of the first entry with this command, or -2 when the table has none. HasCommand
// relies on that value to tell commands that open no tool window.
template <size_t N>
int KindOf(const CommandKind (&table)[N], int command)
{
    for (const CommandKind& entry : table)
        if (entry.command == command)
            return entry.kind;
    return -2;
}

// The reference windows reopened at start and after mini mode, in this order.
constexpr int kReopenOrder[] = {WK_TAISHA,    WK_MWDICT,  WK_MWTHES,     WK_REDBOOK, WK_BARRON,
                                WK_FREQUENCE, WK_RAINBOW, WK_PAPERTESTS, WK_MEMAID,  WK_DREYE};

// More than the kinds there are.
constexpr int kMaxToolWindows = 14;

wxString Text(int id) { return wxString::FromUTF8(strings::Load(id)); }

// Undoes the cmd::WxId mapping under which the event table binds commands, so that one handler can
// serve many of them and still compare with the cmd constants.
int SpecIdOf(const wxEvent& event) { return cmd::SpecId(event.GetId()); }

// The first display only, with right and bottom just outside it: 1920 by 1080 at the origin gives
// {0, 0, 1920, 1080}. Placements are checked against this rectangle, and OnDragging keeps the
// window within it.
WindowRect DesktopRect()
{
    const wxRect d = wxDisplay(0u).GetGeometry();
    return {d.x, d.y, d.x + d.width, d.y + d.height};
}

} // namespace

// Both macros bind the wx id and not the documented number; events made in PostCommand and
// RunCommand use the same mapping, or they would not reach these entries.
#define LW_MENU(command, handler) EVT_MENU(cmd::WxId(command), CMainFrame::handler)
#define LW_UPDATE(command, handler) EVT_UPDATE_UI(cmd::WxId(command), CMainFrame::handler)

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    EVT_CLOSE(CMainFrame::OnClose)
    EVT_CHAR_HOOK(CMainFrame::OnCharHook)
    EVT_TIMER(IStudyFrame::kStudyTimerId, CMainFrame::OnStudyTimer)
    EVT_COMMAND(wxID_ANY, UM_SEARCH_WORD, CMainFrame::OnSearchWordRelay)
    EVT_COMMAND(wxID_ANY, UM_CURRENT_WORD_CHANGED, CMainFrame::OnCurrentWordChanged)
    EVT_COMMAND(wxID_ANY, UM_SEARCH_SELECTION, CMainFrame::OnSearchSelection)
    EVT_COMMAND(wxID_ANY, UM_SEARCH_LINK_WORD, CMainFrame::OnSearchLinkWord)
    LW_MENU(cmd::ID_APP_EXIT, OnExit)
    LW_MENU(cmd::ID_BOOK_MANAGEMENT, OnBookManagement)
    LW_MENU(cmd::ID_ENTER_MINI_MODE, OnEnterMiniMode)
    LW_UPDATE(cmd::ID_ENTER_MINI_MODE, OnUpdateEnterMiniMode)
    LW_MENU(cmd::ID_TAISHA, OnOpenToolWindow)
    LW_MENU(cmd::ID_MWDICT, OnOpenToolWindow)
    LW_MENU(cmd::ID_MWTHES, OnOpenToolWindow)
    LW_MENU(cmd::ID_REDBOOK, OnOpenToolWindow)
    LW_MENU(cmd::ID_BARRON, OnOpenToolWindow)
    LW_MENU(cmd::ID_FREQUENCE, OnOpenToolWindow)
    LW_MENU(cmd::ID_RAINBOW, OnOpenToolWindow)
    LW_MENU(cmd::ID_SAMPLE_QUESTION, OnOpenToolWindow)
    LW_MENU(cmd::ID_MEMAID, OnOpenToolWindow)
    LW_MENU(cmd::ID_DREYE, OnOpenToolWindow)
    LW_MENU(cmd::ID_DOWNLOAD, OnOpenToolWindow)
    LW_MENU(cmd::ID_TEST_CN_TO_EN, OnOpenToolWindow)
    LW_MENU(cmd::ID_TEST_EN_TO_CN, OnOpenToolWindow)
    LW_MENU(cmd::ID_TEST_PRON_TO_CN, OnOpenToolWindow)
    LW_MENU(cmd::ID_TEST, OnOpenToolWindow)
    LW_MENU(cmd::ID_DRILL_ANTONYM, OnOpenToolWindow)
    LW_MENU(cmd::ID_DRILL_ANALOGY, OnOpenToolWindow)
    LW_MENU(cmd::ID_DRILL_SENTENCE, OnOpenToolWindow)
    LW_MENU(cmd::ID_DRILL, OnOpenToolWindow)
    LW_UPDATE(cmd::ID_TAISHA, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_MWDICT, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_MWTHES, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_REDBOOK, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_BARRON, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_FREQUENCE, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_RAINBOW, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_SAMPLE_QUESTION, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_MEMAID, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_DREYE, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_DOWNLOAD, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_TEST_CN_TO_EN, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_TEST_EN_TO_CN, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_TEST_PRON_TO_CN, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_DRILL_ANTONYM, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_DRILL_ANALOGY, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_DRILL_SENTENCE, OnUpdateOpenToolWindow)
    LW_UPDATE(cmd::ID_DRILL, OnUpdateDrill)
    LW_MENU(cmd::ID_DISPLAY_MWDICT, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_MWTHES, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_REDBOOK, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_FREQUENCE, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_RAINBOW, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_TAISHA, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_BARRON, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_SAMPLE_QUESTION, OnToolWindowDisplaySetting)
    LW_MENU(cmd::ID_DISPLAY_MEMAID, OnToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_MWDICT, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_MWTHES, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_REDBOOK, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_FREQUENCE, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_RAINBOW, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_TAISHA, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_BARRON, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_SAMPLE_QUESTION, OnUpdateToolWindowDisplaySetting)
    LW_UPDATE(cmd::ID_DISPLAY_MEMAID, OnUpdateToolWindowDisplaySetting)
    LW_MENU(cmd::ID_SAMPLE_QUESTION_FILTER, OnSampleQuestionFilter)
    LW_MENU(cmd::ID_MEMAID_FILTER, OnMemAidFilter)
    LW_UPDATE(cmd::ID_SAMPLE_QUESTION_FILTER, OnUpdateFilterDialog)
    LW_UPDATE(cmd::ID_MEMAID_FILTER, OnUpdateFilterDialog)
    LW_MENU(cmd::ID_TOOLBAR_TASK, OnToggleToolBar)
    LW_MENU(cmd::ID_TOOLBAR_NAVIGATION, OnToggleToolBar)
    LW_MENU(cmd::ID_TOOLBAR_SEARCH, OnToggleToolBar)
    LW_MENU(cmd::ID_TOOLBAR_MISC, OnToggleToolBar)
    LW_UPDATE(cmd::ID_TOOLBAR_TASK, OnUpdateToggleToolBar)
    LW_UPDATE(cmd::ID_TOOLBAR_NAVIGATION, OnUpdateToggleToolBar)
    LW_UPDATE(cmd::ID_TOOLBAR_SEARCH, OnUpdateToggleToolBar)
    LW_UPDATE(cmd::ID_TOOLBAR_MISC, OnUpdateToggleToolBar)
    LW_MENU(cmd::ID_TOOLBAR_CUSTOMIZE, OnCustomizeToolbar)
    LW_UPDATE(cmd::ID_TOOLBAR_CUSTOMIZE, OnUpdateCustomizeToolbar)
    LW_MENU(cmd::ID_HELP_CONTENT, OnHelpContent)
    LW_MENU(cmd::ID_VISIT_WEBSITE, OnVisitWebSite)
wxEND_EVENT_TABLE()
// clang-format on

#undef LW_MENU
#undef LW_UPDATE

CMainFrame::CMainFrame() : m_studyTimer(this, kStudyTimerId) {}

// The order matters throughout. The loop runs over a copy of the child list because deleting a
// child takes it out of the original, and the helpers that refer to the frame go while the frame
// is still a complete window.
CMainFrame::~CMainFrame()
{
    // The tool windows leave the window group while it still exists; they go without their
    // close handling, so those that were open reopen at the next start.
    for (wxWindow* child : wxWindowList(GetChildren()))
        if (child->IsTopLevel())
            delete child;
    m_studyTimer.Stop();
    m_help.reset();
    // Its destructor unbinds from this window and takes its entry out of m_group, so both must
    // still exist.
    m_groupWindow.reset();
    // The dock manager has hooked itself into the frame's event handling and must be detached
    // before the frame goes.
    if (m_dock)
        m_dock->UnInit();
    // The view's session reaches back to this frame while it closes.
    delete m_view;
    // Events may still arrive while the base class is torn down, and TryBefore offers them to the
    // view whenever this pointer is set.
    m_view = nullptr;
}

// Creates the window itself, as the constructor only sets up the timer, and then the view. A
// second call finds the view and returns true without doing anything, so the view can be made
// early and CreateFrame called later.
bool CMainFrame::CreateView()
{
    if (m_view)
        return true;
    // Created where it was, so that the window manager maps it there.
    m_placement = CWndSnapper::CheckedPlacement(CWindowSection(WK_MAIN).ReadRect(), DesktopRect(), kDefaultRect);
    const WindowRect& r = m_placement;
    if (!Create(nullptr, wxID_ANY, Text(kAppTitle), wxPoint(r.left, r.top), wxSize(r.right - r.left, r.bottom - r.top)))
        return false;
    // Before anything else: the view's web process then starts up while the rest is built.
    m_view = new CWordView(this, this);
    return true;
}

// Builds everything around the view. The status bar must exist before ShowWordCount writes to it,
// and the dock manager before the toolbars dock in it. On false the frame is only partly built.
bool CMainFrame::CreateFrame()
{
    if (!CreateView())
        return false;
    // Made here rather than with the frame object: its look's set-up would delay the view.
    m_dock = std::make_unique<wxAuiManager>(this);
    m_dock->AddPane(m_view, wxAuiPaneInfo().Name("view").CenterPane());
    SetMenuBar(CFrameMenu::CreateMenuBar());
    CreateStatusBar();
    ShowWordCount();
    // Joins before any tool window, so the frame is entry 0 of the group; EnterMiniMode and
    // OnCurrentWordChanged count on this when they start at 1.
    m_groupWindow = std::make_unique<CGroupWindow>(this, m_group, WK_MAIN, true);
    if (!CreateToolBars())
        return false;
    m_dock->Update();
    // No focus window is known for a key that comes this way, so TranslateKey gets null and looks
    // it up itself.
    CPageKeys::Install(this, [this](int key, int modifiers) { return TranslateKey(key, modifiers, nullptr); });
    // A window manager may map the window elsewhere; once it is mapped it goes back to its place.
    g_signal_connect(GetHandle(), "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         // Deferred until the event has been dealt with. Returning FALSE lets the
                         // other handlers of the event run, and the plus sign makes the lambda a
                         // plain function pointer, as G_CALLBACK needs.
                         static_cast<CMainFrame*>(self)->CallAfter(&CMainFrame::ApplyPlacement);
                         return FALSE;
                     }),
                     this);
    return true;
}

// The toolbars Task, Navigation, Search and Misc. in this order, each a pane of the dock manager
// named after its toggle command (CToolBarEx::BarPane): Task and Misc. at the top, Navigation and
// Search at the bottom.
bool CMainFrame::CreateToolBars()
{
    if (!m_toolBars.Create(*m_dock))
        return false;
    // From here on SearchFor finds the box through the view and no longer searches through the
    // session directly.
    m_view->SetSearchBox(m_toolBars.GetSearchBox());
    // Setting this hook is also what enables the customise command, see OnUpdateCustomizeToolbar.
    m_hooks.customizeToolbar = [this] { m_toolBars.Customize(); };
    return true;
}

// Moves the window to m_placement, the one rectangle that deferred calls go by. Code that moves
// the window on purpose must update it, as OnDragging does, or a call still waiting would put the
// window back.
void CMainFrame::ApplyPlacement()
{
    const WindowRect& r = m_placement;
    SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Taken in at once, so that the group window does not treat the new place as a drag and snap
    // it.
    if (m_groupWindow)
        m_groupWindow->Resync();
}

// Saves the toolbars while their panes still exist; in mini mode the held state is written instead
// of the hidden bars. Skipping the event lets the default handling destroy the frame.
void CMainFrame::OnClose(wxCloseEvent& event)
{
    m_studyTimer.Stop();
    m_toolBars.SaveDockState();
    event.Skip();
}

// The words of the whole database, counted on the view's session's connection. A database that
// cannot be read is reported by the session; it is opened here only for the reason that the
// status bar names.
void CMainFrame::ShowWordCount()
{
    const std::string database = CApplicationSection::DataFile("Kestrone.MDB").string();
    try {
        ado::ConnectionPtr connection = m_view ? m_view->GetSession().GetConnection() : nullptr;
        // Without a usable session connection a local one is opened, if only to obtain the error
        // text for the status bar.
        if (!connection || !connection->IsOpen())
            connection = ado::Connection::Open(database);
        auto count = connection->Prepare("SELECT COUNT(*) FROM \"Kestrone\"");
        // A count gives exactly one row, even for an empty table, so a single step is enough.
        count.Step();
        const long long words = ado::Variant::FromView(count.Column(0)).ToInt();
        SetStatusText(wxString::Format(Text(kWordCount), int(words)));
    } catch (const ado::ComError& error) {
        SetStatusText(wxString::Format(Text(kDatabaseError), wxString::FromUTF8(database),
                                       wxString::FromUTF8(error.Description())));
    }
}

// Starts a repeating timer, or restarts it when it is already running. Its ticks reach the view
// through OnStudyTimer, which passes on the timer id.
void CMainFrame::SetStudyTimer() { m_studyTimer.Start(kStudyTimerPeriodMs); }
void CMainFrame::KillStudyTimer() { m_studyTimer.Stop(); }
void CMainFrame::PostCurrentWordChanged() { um::Post(this, UM_CURRENT_WORD_CHANGED); }

// Queues the command, so it runs after the caller's own handler has returned. The queue takes
// ownership of the event. Unlike RunCommand this does not ask whether the command is enabled, so a
// handler must check its own conditions.
void CMainFrame::PostCommand(int commandId)
{
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, cmd::WxId(commandId)));
}

// A command that opens no tool window counts as present; one that does is present only when its
// kind has hooks. The answer does not depend on whether the window is open.
bool CMainFrame::HasCommand(int commandId) const
{
    const int kind = KindOf(kToolWindows, commandId);
    return kind == -2 || m_hooks.FindToolWindow(kind) != nullptr;
}

void CMainFrame::OnStudyTimer(wxTimerEvent& event)
{
    if (m_view)
        m_view->OnTimer(event.GetId());
}

// Lets the view handle menu and update events before the frame's own event table; if it does, the
// frame's entry for the same command is not reached. Other event types go straight to the base
// class.
bool CMainFrame::TryBefore(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // While the view is being offered an event, m_offering keeps a menu or update event raised
    // from inside its handler from being offered to it again; that one goes on to the frame.
    if (m_view && !m_offering && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI)) {
        m_offering = true;
        const bool handled = m_view->ProcessWindowEventLocally(event);
        m_offering = false;
        if (handled)
            return true;
    }
    return wxFrame::TryBefore(event);
}

// --- tool windows and mini mode ----------------------------------------------------------

void CMainFrame::ReopenToolWindows()
{
    for (const int kind : kReopenOrder) {
        const CFrameHooks::ToolWindow* hooks = m_hooks.FindToolWindow(kind);
        // Reopens a window only if it has hooks, is not open already and was stored as active. The
        // open hook gets 0 because no command asked for the window.
        if (hooks && m_group.IndexOfId(kind) == -1 && CWindowSection(kind).ReadDWORD(CWindowSection::Active) != 0)
            hooks->open(0);
    }
    // The windows just opened may lie over the frame or hold the focus, so it is brought to the
    // front last.
    Raise();
}

// Closes the tool windows, hides everything around the page, then changes the window's kind,
// placement and decoration. The bars' state must be held before they are hidden, since what is
// read afterwards would show them all hidden.
void CMainFrame::EnterMiniMode()
{
    // Each close takes the window out of the group; the bound only guards a window that stays.
    for (int round = 0; m_group.GetCount() > 1 && m_hooks.closeToolWindow && round < kMaxToolWindows; ++round) {
        // Entry 1 is taken each time because a close moves the rest up: with three tool windows
        // the count falls from 4 to 1 in three rounds. The kind is read first, as the entry is
        // gone after the close.
        const int kind = m_group.GetKindAt(1);
        m_hooks.closeToolWindow(kind);
        // Written after the close so that it has the last word on the flag, which
        // ReopenToolWindows reads on the way back. Kinds missing from kReopenOrder get the flag
        // too but are not reopened there.
        CWindowSection(kind).WriteDWORD(CWindowSection::Active, 1);
    }
    // A close in mini mode stores the bars as they were before it.
    m_toolBars.HoldDockState();
    for (int bar = 0; bar < CFrameToolBars::BarCount; ++bar) {
        wxAuiPaneInfo& pane = m_dock->GetPane(m_toolBars.GetBar(CFrameToolBars::Bar(bar)));
        // Remembers which bars were visible, so that LeaveMiniMode does not bring back those the
        // user had turned off.
        m_barShown[bar] = pane.IsOk() && pane.IsShown();
        if (m_barShown[bar])
            pane.Hide();
    }
    m_dock->Update();
    // The strip is the page alone.
    if (wxStatusBar* status = GetStatusBar())
        status->Hide();
    SendSizeEvent();
    // Deleted later: the command may come from one of its own items.
    if (wxMenuBar* menu = GetMenuBar()) {
        // Detached from the frame first, so that the frame no longer refers to a menu bar waiting
        // to be destroyed.
        SetMenuBar(nullptr);
        wxTheApp->ScheduleForDestruction(menu);
    }
    // Switched before the window is resized, so that the small rectangle is kept under
    // WK_MAIN_TINY and the normal one under WK_MAIN stays as it was.
    m_groupWindow->SetKind(WK_MAIN_TINY);
    m_placement = CWndSnapper::CheckedPlacement(CWindowSection(WK_MAIN_TINY).ReadRect(), DesktopRect(), kDefaultTinyRect);
    gtk_window_set_decorated(GTK_WINDOW(GetHandle()), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(GetHandle()), TRUE);
    ApplyPlacement();
    // The window manager takes the frame away first; the strip is placed again once it did.
    CallAfter(&CMainFrame::ApplyPlacement);
    m_miniMode = true;
    if (m_view)
        m_view->EnterMiniMode();
}

// Undoes EnterMiniMode, again changing the kind before the placement. The menu bar is built anew
// because the old one was destroyed, and the tool windows come last, when the frame has its normal
// shape again.
void CMainFrame::LeaveMiniMode()
{
    m_groupWindow->SetKind(WK_MAIN);
    gtk_window_set_decorated(GTK_WINDOW(GetHandle()), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(GetHandle()), FALSE);
    m_placement = CWndSnapper::CheckedPlacement(CWindowSection(WK_MAIN).ReadRect(), DesktopRect(), kDefaultRect);
    ApplyPlacement();
    CallAfter(&CMainFrame::ApplyPlacement);
    SetMenuBar(CFrameMenu::CreateMenuBar());
    for (int bar = 0; bar < CFrameToolBars::BarCount; ++bar) {
        wxAuiPaneInfo& pane = m_dock->GetPane(m_toolBars.GetBar(CFrameToolBars::Bar(bar)));
        if (m_barShown[bar] && pane.IsOk())
            pane.Show();
    }
    if (wxStatusBar* status = GetStatusBar())
        status->Show();
    m_dock->Update();
    SendSizeEvent();
    // Only once the bars are shown again may SaveDockState read the live state; before that it
    // would store them hidden.
    m_toolBars.ReleaseDockState();
    m_miniMode = false;
    if (m_view)
        m_view->LeaveMiniMode();
    ReopenToolWindows();
}

void CMainFrame::ToggleWindowMode()
{
    if (m_miniMode)
        LeaveMiniMode();
    else
        EnterMiniMode();
}

// Moves the window by a step and stores the new place under its current kind. The step is limited
// before it is added, so a huge value cannot overflow the sum. On a display 1920 wide, a window
// 400 wide at 1500 moved by 200 would reach 1700 and is held at 1520. If the window is wider than
// the display the upper limit is raised to the left edge, since std::clamp needs its limits in
// order.
void CMainFrame::OnDragging(int dx, int dy)
{
    const WindowRect d = DesktopRect();
    const wxRect now = GetRect();
    const int width = now.width;
    const int height = now.height;
    // Kept on the display: a step from a page can never take the window off it.
    const int left = std::clamp(now.x + std::clamp(dx, -d.right, d.right), d.left, std::max(d.left, d.right - width));
    const int top = std::clamp(now.y + std::clamp(dy, -d.bottom, d.bottom), d.top, std::max(d.top, d.bottom - height));
    m_placement = {left, top, left + width, top + height};
    Move(left, top);
    CWindowSection(m_groupWindow ? m_groupWindow->GetKind() : WK_MAIN).WriteRect(m_placement);
    // The move is already final and stored, so the group window takes it in without snapping it.
    if (m_groupWindow)
        m_groupWindow->Resync();
}

// --- keys ------------------------------------------------------------------------------------

bool CMainFrame::TranslateKey(int keyCode, int modifiers, wxWindow* focus)
{
    const int command = CFrameMenu::TranslateAccel(keyCode, modifiers);
    if (command == 0)
        return false;
    if (!focus)
        focus = wxWindow::FindFocus();
    // With the search box focused, Left is left to the caret and F5 still runs its command. False
    // tells the caller to let the key go on to the focused control.
    if (focus && dynamic_cast<wxTextEntry*>(focus) && CFrameMenu::IsTextEntryKey(keyCode, modifiers))
        return false;
    // The result is not used: a shortcut whose command is disabled still counts as handled and
    // does not reach the focused control.
    RunCommand(command);
    return true;
}

// A command from a key runs as from its menu item: only while its update handler leaves it enabled.
bool CMainFrame::RunCommand(int commandId)
{
    wxUpdateUIEvent state(cmd::WxId(commandId));
    state.SetEventObject(this);
    ProcessWindowEvent(state);
    // GetSetEnabled is true only if a handler called Enable, so a command without an update
    // handler is taken as enabled. Both events pass through TryBefore, so the view can disable a
    // command as well as run it.
    if (state.GetSetEnabled() && !state.GetEnabled())
        return false;
    wxCommandEvent command(wxEVT_MENU, cmd::WxId(commandId));
    command.SetEventObject(this);
    return ProcessWindowEvent(command);
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    // Only a key that ran no command is skipped; skipping the others too would let the focused
    // control act on the same key.
    if (!TranslateKey(event.GetKeyCode(), event.GetModifiers(), wxWindow::FindFocus()))
        event.Skip();
}

// --- private messages ------------------------------------------------------------------------

void CMainFrame::OnSearchWordRelay(wxCommandEvent&) { um::Post(m_view, UM_SEARCH_WORD); }

// Asks the open tool windows to follow the new word. Counting starts at 1 to pass over the frame,
// and a window without a refresh hook is left alone.
void CMainFrame::OnCurrentWordChanged(wxCommandEvent&)
{
    for (int i = 1; i < m_group.GetCount(); ++i) {
        const CFrameHooks::ToolWindow* hooks = m_hooks.FindToolWindow(m_group.GetKindAt(i));
        if (hooks && hooks->refresh)
            hooks->refresh();
    }
}

// The event's integer is the kind of the window whose selection is wanted. By the time a posted
// message arrives that window may be closed, so the group is checked before its text is read.
void CMainFrame::OnSearchSelection(wxCommandEvent& event)
{
    const int kind = event.GetInt();
    const CFrameHooks::ToolWindow* hooks = m_hooks.FindToolWindow(kind);
    if (m_group.IndexOfId(kind) == -1 || !hooks || !hooks->selectedText)
        return;
    SearchFor(wxString::FromUTF8(hooks->selectedText()));
}

void CMainFrame::OnSearchLinkWord(wxCommandEvent& event) { SearchFor(event.GetString()); }

// The word goes into the search box and the view searches it; without a box the view's session
// searches it directly.
void CMainFrame::SearchFor(const wxString& word)
{
    if (!m_view)
        return;
    if (wxComboBox* box = m_view->GetSearchBox()) {
        box->SetValue(word);
        // Posted, so the search runs later and reads what the box then holds. An empty word
        // empties the box and is posted too, whereas without a box it is ignored.
        um::Post(m_view, UM_SEARCH_WORD);
    } else if (!word.empty()) {
        m_view->GetSession().SearchWord(word.ToStdString(wxConvUTF8), true, true);
    }
}

// --- commands --------------------------------------------------------------------------------

void CMainFrame::OnExit(wxCommandEvent&) { Close(); }

void CMainFrame::OnBookManagement(wxCommandEvent&) { CBookManagementDlg::Run(this); }

void CMainFrame::OnEnterMiniMode(wxCommandEvent&)
{
    // The update handler disables the item in mini mode, but a command sent by PostCommand does
    // not pass through it.
    if (!m_miniMode)
        EnterMiniMode();
}

void CMainFrame::OnUpdateEnterMiniMode(wxUpdateUIEvent& event) { event.Enable(!m_miniMode); }

// The command goes to the open hook as well as choosing the kind, because commands sharing a kind,
// such as the three drills, differ in nothing else.
void CMainFrame::OnOpenToolWindow(wxCommandEvent& event)
{
    const int command = SpecIdOf(event);
    const int kind = KindOf(kToolWindows, command);
    const CFrameHooks::ToolWindow* hooks = m_hooks.FindToolWindow(kind);
    // An open window is left as it is.
    if (hooks && m_group.IndexOfId(kind) == -1)
        hooks->open(command);
}

// Enabled whenever the kind has hooks, even if the window is already open; OnOpenToolWindow then
// does nothing.
void CMainFrame::OnUpdateOpenToolWindow(wxUpdateUIEvent& event)
{
    event.Enable(m_hooks.FindToolWindow(KindOf(kToolWindows, SpecIdOf(event))) != nullptr);
}

void CMainFrame::OnUpdateDrill(wxUpdateUIEvent& event)
{
    event.Enable(m_hooks.FindToolWindow(WK_DRILLING) != nullptr);
    // Besides being enabled, this command appears checked while the drill window is open.
    event.Check(m_group.IndexOfId(WK_DRILLING) != -1);
}

void CMainFrame::OnToolWindowDisplaySetting(wxCommandEvent& event)
{
    const int kind = KindOf(kDisplaySettings, SpecIdOf(event));
    const CFrameHooks::ToolWindow* hooks = m_hooks.FindToolWindow(kind);
    if (hooks && hooks->displaySettings && m_group.IndexOfId(kind) != -1)
        hooks->displaySettings();
}

// Uses the same three conditions as OnToolWindowDisplaySetting; a change to one belongs in the
// other.
void CMainFrame::OnUpdateToolWindowDisplaySetting(wxUpdateUIEvent& event)
{
    const int kind = KindOf(kDisplaySettings, SpecIdOf(event));
    const CFrameHooks::ToolWindow* hooks = m_hooks.FindToolWindow(kind);
    event.Enable(hooks && hooks->displaySettings && m_group.IndexOfId(kind) != -1);
}

void CMainFrame::OnSampleQuestionFilter(wxCommandEvent&)
{
    // The order of the tests matters: the dialog runs first, and the notice follows only if it
    // returned true and the window is open at that moment.
    if (m_hooks.questionFilter && m_hooks.questionFilter() && m_group.IndexOfId(WK_PAPERTESTS) != -1)
        msgbox::Show(strings::Load(kQuestionFilterLater));
}

void CMainFrame::OnMemAidFilter(wxCommandEvent&)
{
    if (m_hooks.memAidFilter && m_hooks.memAidFilter() && m_group.IndexOfId(WK_MEMAID) != -1)
        msgbox::Show(strings::Load(kMemAidFilterLater));
}

void CMainFrame::OnUpdateFilterDialog(wxUpdateUIEvent& event)
{
    // Serves both filter commands, and any command other than ID_MEMAID_FILTER is taken for the
    // question filter.
    const auto& dialog = SpecIdOf(event) == cmd::ID_MEMAID_FILTER ? m_hooks.memAidFilter : m_hooks.questionFilter;
    event.Enable(bool(dialog));
}

void CMainFrame::OnToggleToolBar(wxCommandEvent& event)
{
    // The toggle command's number also identifies the bar, as each pane is named after it.
    const int bar = SpecIdOf(event);
    CToolBarEx::ShowBar(*m_dock, bar, !CToolBarEx::IsBarShown(*m_dock, bar));
}

void CMainFrame::OnUpdateToggleToolBar(wxUpdateUIEvent& event)
{
    const wxAuiPaneInfo& pane = CToolBarEx::BarPane(*m_dock, SpecIdOf(event));
    // A pane the dock manager does not know is not valid, and its command is disabled instead of
    // showing a state.
    event.Enable(pane.IsOk());
    event.Check(pane.IsOk() && pane.IsShown());
}

void CMainFrame::OnCustomizeToolbar(wxCommandEvent&)
{
    if (m_hooks.customizeToolbar)
        m_hooks.customizeToolbar();
}

void CMainFrame::OnUpdateCustomizeToolbar(wxUpdateUIEvent& event) { event.Enable(bool(m_hooks.customizeToolbar)); }

// Opens the help book, loading it on first use and keeping it in m_help afterwards. The file is
// looked for on each call, even when the book is already loaded.
void CMainFrame::OnHelpContent(wxCommandEvent&)
{
    const std::filesystem::path book = CApplicationSection::DataFile(kHelpBook);
    std::error_code error;
    // With the error code a path that cannot be examined gives false instead of an exception, and
    // is reported as missing.
    if (!std::filesystem::is_regular_file(book, error)) {
        msgbox::Show(strings::Format(strings::Load(kHelpMissing), book.string()), msgbox::IconWarning);
        return;
    }
    if (!m_help) {
        // The help book is a zip archive; its pages are known by their names, whatever the desktop's
        // file types say.
        static const bool archives = [] {
            // The static variable makes this run once per process. A book that failed to load is
            // tried again on the next call, and without the guard each try would add another
            // archive handler.
            wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
            return true;
        }();
        (void)archives;
        auto help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, this);
        // Otherwise a help window left open could keep the application running after the main
        // window has closed.
        help->SetShouldPreventAppExit(false);
        help->SetTitleFormat(Text(kHelpTitle));
        // On failure the local controller is destroyed and m_help stays empty, so the next call
        // starts afresh.
        if (!help->AddBook(wxFileName(wxString::FromUTF8(book.string())))) {
            msgbox::Show(strings::Format(strings::Load(kHelpMissing), book.string()), msgbox::IconWarning);
            return;
        }
        m_help = std::move(help);
    }
    m_help->DisplayContents();
}

void CMainFrame::OnVisitWebSite(wxCommandEvent&) { CHtmlBrowserCtrl::OpenInUsersBrowser(LEXIWHEEL_WEB_SITE); }
