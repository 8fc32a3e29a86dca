/*
 * Turns menu commands, posted messages, study ticks and the frame's closing into calls on the
 * study session and the word page. TryBefore sees study events ahead of the event table, and
 * FilterEvent sees the frame's private messages and close event ahead of the frame. While
 * BrowserWaits::MustDefer holds, both put the work into its queue; otherwise DispatchNow runs the
 * event table's handler. Session, page and dialogs are wired together in the constructor, which
 * then posts the start-up message, so no study mode is entered during construction.
 */
#include "study/CWordView.h"

#include "foundation/browser/BrowserWaits.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/ExternalMethods.h"
#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/CStartupSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "foundation/xml/IDisplaySettingsDialog.h"
#include "platform/commands/CommandIds.h"
#include "platform/commands/PrivateMessages.h"
#include "platform/text/StringTable.h"
#include "platform/text/TextCompare.h"
#include "study/COptions.h"
#include "study/IStudyFrame.h"

#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

enum { kAppTitle = 57344, kMainStyleSheet = 61208 };

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

CWordView::DisplaySettingFactory& SettingFactory()
{
    // A function-local static is built on first use, so a factory can be set from another file's
    // static initialiser whatever the order of initialisation. It stays empty until then.
    static CWordView::DisplaySettingFactory factory;
    return factory;
}

// The events that study work runs from; the browser's own events pass untouched.
bool IsStudyEvent(const wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // Every menu id counts, also those the view has no entry for. Update-UI and size events are
    // not listed, so they are handled at once even during a wait.
    return type == wxEVT_MENU || type == UM_SEARCH_WORD || type == UM_STARTUP_TASKS;
}

// UM_SEARCH_WORD and UM_STARTUP_TASKS are in IsStudyEvent too. The two tests do not compete:
// TryBefore handles what reaches the view, FilterEvent acts only on events whose object is the
// frame.
bool IsPrivateMessage(const wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    return type == UM_SEARCH_WORD || type == UM_WINDOW_READY || type == UM_CURRENT_WORD_CHANGED
        || type == UM_SEARCH_SELECTION || type == UM_SEARCH_LINK_WORD || type == UM_STARTUP_TASKS
        || type == UM_DOWNLOAD_DONE || type == UM_WORD_DONE;
}

/// Runs the event again from where it first arrived, once the browser's waits are over.
void DeferEvent(wxWindow* target, const wxEvent& event)
{
    // The caller's event may be gone when the deferred work runs, so a clone is kept. Holding it
    // in a shared_ptr leaves the lambda copyable, which a captured unique_ptr would not.
    std::shared_ptr<wxEvent> copy(event.Clone());
    BrowserWaits::Defer([target = wxWeakRef<wxWindow>(target), copy] {
        // The weak reference turns null when the window is destroyed, so an event waiting for a
        // closed window is dropped.
        if (target)
            target->ProcessWindowEvent(*copy);
    });
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CWordView, wxWindow)
    EVT_SIZE(CWordView::OnSize)
    EVT_COMMAND(wxID_ANY, UM_SEARCH_WORD, CWordView::OnSearchWordMessage)
    EVT_COMMAND(wxID_ANY, UM_STARTUP_TASKS, CWordView::OnStartupTasks)
    EVT_MENU(cmd::WxId(cmd::ID_BROWSE_WORDS), CWordView::OnBrowseWords)
    EVT_MENU(cmd::WxId(cmd::ID_LEARN_NEW_WORDS), CWordView::OnLearnNewWords)
    EVT_MENU(cmd::WxId(cmd::ID_REVIEW_WORDS), CWordView::OnReviewLearntWords)
    EVT_MENU(cmd::WxId(cmd::ID_SELECT_BOOK), CWordView::OnSelectWordBook)
    EVT_MENU(cmd::WxId(cmd::ID_NEXT_WORD), CWordView::OnNextWord)
    EVT_MENU(cmd::WxId(cmd::ID_PREVIOUS_WORD), CWordView::OnPreviousWord)
    EVT_MENU(cmd::WxId(cmd::ID_PRONOUNCE), CWordView::OnPronounce)
    EVT_MENU(cmd::WxId(cmd::ID_SEARCH_WORD), CWordView::OnSearchWord)
    EVT_MENU(cmd::WxId(cmd::ID_HISTORY_BACKWARD), CWordView::OnBackward)
    EVT_MENU(cmd::WxId(cmd::ID_HISTORY_FORWARD), CWordView::OnForward)
    EVT_MENU(cmd::WxId(cmd::ID_AUTO_NAVIGATION), CWordView::OnAutomaticNavigation)
    EVT_MENU(cmd::WxId(cmd::ID_DELAYED_EXPLANATION), CWordView::OnExplanationDelay)
    EVT_MENU(cmd::WxId(cmd::ID_INCREASE_DIFFICULTY), CWordView::OnIncreaseDifficulty)
    EVT_MENU(cmd::WxId(cmd::ID_DECREASE_DIFFICULTY), CWordView::OnDecreaseDifficulty)
    EVT_MENU(cmd::WxId(cmd::ID_FILTER), CWordView::OnFilter)
    EVT_MENU(cmd::WxId(cmd::ID_NEW_WORD), CWordView::OnSetUnsetNewWord)
    EVT_MENU(cmd::WxId(cmd::ID_RANDOM_SEQUENCE), CWordView::OnRandomSequence)
    EVT_MENU(cmd::WxId(cmd::ID_REBUILD_SEQUENCE), CWordView::OnRebuildSequence)
    EVT_MENU(cmd::WxId(cmd::ID_DISPLAY_MODE), CWordView::OnDisplayMode)
    EVT_MENU(cmd::WxId(cmd::ID_OPTIONS), CWordView::OnOptions)
    EVT_MENU(cmd::WxId(cmd::ID_DISPLAY_KESTRONE), CWordView::OnWindowDisplaySetting)
    EVT_MENU(cmd::WxId(cmd::ID_DELETE_WORD), CWordView::OnDeleteWord)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_BROWSE_WORDS), CWordView::OnUpdateBrowseWords)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_LEARN_NEW_WORDS), CWordView::OnUpdateLearnNewWords)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_REVIEW_WORDS), CWordView::OnUpdateReviewLearntWords)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_AUTO_NAVIGATION), CWordView::OnUpdateAutomaticNavigation)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_DELAYED_EXPLANATION), CWordView::OnUpdateExplanationDelay)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_FILTER), CWordView::OnUpdateFilter)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_RANDOM_SEQUENCE), CWordView::OnUpdateRandomSequence)
    EVT_UPDATE_UI(cmd::WxId(cmd::ID_TEST), CWordView::OnUpdateTest)
wxEND_EVENT_TABLE()
// clang-format on

CWordView::CWordView(wxWindow* parent, IStudyFrame* frame)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE),
      // Before the session and the dialogs: its web process takes the longest to start. OnSize
      // sizes it; reading the client size here would load the theme before the web view exists.
      m_browser(new CHtmlBrowserCtrl(this, kBrowserId)),
      m_dialogs([this] { return wxGetTopLevelParent(this); })
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    UpdateTitle();
    m_browser->GetSite().SetAllowedMethods(PageMethods());
    m_page.SetBrowserCtrl(m_browser);
    m_page.LoadStyleSheet(CApplicationSection::DataFile(strings::Load(kMainStyleSheet)).string());
    // Page and session are given each other's address. Both are members of the view, so neither
    // has to own or free the other.
    m_session.SetPage(&m_page);
    m_page.SetSession(&m_session);
    m_session.SetFrame(frame);
    m_frame = frame;
    m_session.SetDialogs(&m_dialogs);
    // Once the frame is shown and its loop runs.
    um::Post(this, UM_STARTUP_TASKS);
    wxEvtHandler::AddFilter(this);
}

CWordView::~CWordView()
{
    // wxWidgets keeps a plain pointer to each filter and offers it every event of the program, so
    // the view must leave the chain before it is gone.
    wxEvtHandler::RemoveFilter(this);
    // The session stops its timer through the frame; the frame may already be going.
    m_session.SetFrame(nullptr);
}

std::set<int> CWordView::PageMethods()
{
    // The main page: the difficulty list and the mini-mode display settings; the mini-mode page
    // adds its own controls: back to the window, dragging, the word buttons and the pause.
    std::set<int> ids;
    // The allowed methods are kept as dispatch ids, looked up by name. Each name must exist in
    // ExternalMethods, because the result is dereferenced directly; renaming a method there means
    // changing it here as well.
    for (const char* name : {"DifficultyLevelChanged", "OnOutputSettingTinyMode", "ToggleWindowMode", "OnDragging",
                             "OnGotoWordPrevious", "OnGotoWordNext", "OnPronounce", "Pause", "Resume"})
        ids.insert(ExternalMethods::FindByName(name)->dispId);
    return ids;
}

// The factory is shared by all views and replaces any earlier one. With an empty one,
// RunDisplaySetting returns without a dialog.
void CWordView::SetDisplaySettingFactory(DisplaySettingFactory factory) { SettingFactory() = std::move(factory); }

void CWordView::UpdateTitle()
{
    wxWindow* frame = GetParent();
    if (!frame)
        return;
    // The name comes from the settings, not from the session, so the constructor can call this
    // before the session is wired. With title "A" and book "B" the caption is "A -- B"; without a
    // book it is just "A".
    const std::string book = CCurrentSection().ReadString(CCurrentSection::CurrentBook);
    wxString title = Utf8(strings::Load(kAppTitle));
    if (!book.empty())
        title = wxString::Format("%s -- %s", title, Utf8(book));
    frame->SetLabel(title);
}

void CWordView::OnSize(wxSizeEvent& event)
{
    if (m_browser) {
        // The client size leaves out the sunken border, so the browser fills exactly the area
        // inside it.
        m_browser->SetSize(0, 0, GetClientSize().x, GetClientSize().y);
        m_browser->Refresh();
    }
    event.Skip();
}

void CWordView::OnTimer(int timerId)
{
    if (timerId != IStudyFrame::kStudyTimerId)
        return;
    if (BrowserWaits::MustDefer()) {
        // The tick comes back through OnTimer, so the wait is tested again before it runs. Each
        // tick is queued by itself: three ticks during one wait give three OnTick calls
        // afterwards, not one.
        BrowserWaits::Defer([view = wxWeakRef<CWordView>(this), timerId] {
            if (view)
                view->OnTimer(timerId);
        });
        return;
    }
    // The batch lasts until the end of the scope, so it must be made before OnTick to cover all
    // that the tick does to the page.
    CHtmlBrowserCtrl::ScriptBatch batch(*m_browser);
    m_session.OnTick();
}

bool CWordView::TryBefore(wxEvent& event)
{
    // ProcessEventLocally, called by DispatchNow, calls TryBefore again for the same event. The
    // m_dispatching test sends that second pass to the base class; without it the two methods
    // would call each other endlessly.
    if (m_dispatching || !IsStudyEvent(event))
        return wxWindow::TryBefore(event);
    if (BrowserWaits::MustDefer()) {
        // A command is offered to the view by its frame, and comes back the same way.
        wxWindow* from = event.GetEventType() == wxEVT_MENU ? wxGetTopLevelParent(this) : this;
        DeferEvent(from ? from : this, event);
        // True stops the event for now, even for a menu id the view does not handle. The replay
        // from the frame gives the frame's own handlers their turn later.
        return true;
    }
    return DispatchNow(event);
}

bool CWordView::DispatchNow(wxEvent& event)
{
    CHtmlBrowserCtrl::ScriptBatch batch(*m_browser);
    m_dispatching = true;
    // ProcessEventLocally does not pass an unhandled event up to the parent, so a command offered
    // by the frame is not handed back to it from here. The result tells the caller whether to go
    // on looking for a handler.
    const bool handled = ProcessEventLocally(event);
    m_dispatching = false;
    return handled;
}

// The frame's own private messages wait like the view's; the frame closing during a wait would
// destroy the view under the work that waits.
int CWordView::FilterEvent(wxEvent& event)
{
    const bool close = event.GetEventType() == wxEVT_CLOSE_WINDOW;
    // The filter is called for every event in the program, so the cheap type tests come first and
    // the wait is asked about only for the few types that matter.
    if ((!close && !IsPrivateMessage(event)) || !BrowserWaits::MustDefer())
        return Event_Skip;
    wxWindow* frame = wxGetTopLevelParent(this);
    // Only the view's own frame is held back. Closing a dialog or another top-level window goes on
    // as usual during a wait.
    if (!frame || event.GetEventObject() != frame)
        return Event_Skip;
    if (!close) {
        DeferEvent(frame, event);
        return Event_Processed;
    }
    // Read now, because the event no longer exists when the deferred close runs. Close(force) then
    // repeats the request in the same form, vetoable or not.
    const bool force = !static_cast<wxCloseEvent&>(event).CanVeto();
    BrowserWaits::Defer([frame = wxWeakRef<wxWindow>(frame), force] {
        if (frame)
            frame->Close(force);
    });
    // The veto makes a Close(false) call return false, so its caller knows the frame is still
    // there. Veto must not be called on an event that cannot be vetoed, hence the test.
    if (!force)
        static_cast<wxCloseEvent&>(event).Veto();
    return Event_Processed;
}

void CWordView::OnStartupTasks(wxCommandEvent&)
{
    const CStartupSection startup;
    // SetMode returns the mode it ended in, so a reminder that does not lead to review falls
    // through to the learn setting below. With both settings at 0 no mode is set.
    if (startup.ReadDWORD(CStartupSection::EbbinghausReminder) != 0
        && m_session.SetMode(modeReview, true, true) == modeReview)
        return;
    if (startup.ReadDWORD(CStartupSection::DirectToLearnMode) != 0)
        m_session.SetMode(modeLearn, false, true);
}

void CWordView::ToggleMode(StudyMode mode)
{
    // Choosing the running mode again ends it: Browse during modeBrowse gives modeNone, while
    // Learn during modeBrowse switches to modeLearn.
    m_session.SetMode(m_session.GetMode() == mode ? modeNone : mode, false, true);
}

void CWordView::EnterMiniMode()
{
    // A mode already running is kept. From modeNone the toggle can only switch learning on, never
    // off.
    if (m_session.GetMode() == modeNone)
        ToggleMode(modeLearn);
    m_page.EnterTinyDisplay();
}

void CWordView::LeaveMiniMode() { m_page.LeaveTinyDisplay(); }

void CWordView::DifficultyLevelChanged() { m_session.DifficultyLevelChanged(); }

void CWordView::OnOutputSettingTinyMode() { RunDisplaySetting(DisplaySetting::Tiny); }

void CWordView::RunDisplaySetting(DisplaySetting which)
{
    // Calling an empty std::function throws std::bad_function_call, so an unset factory is caught
    // here.
    if (!SettingFactory())
        return;
    // The factory may also return no dialog. The unique_ptr lives as long as the if statement, so
    // the dialog is destroyed after the page has finished with it.
    if (std::unique_ptr<IDisplaySettingsDialog> dialog = SettingFactory()(wxGetTopLevelParent(this), which))
        m_page.RunDisplaySetting(*dialog);
}

std::string CWordView::GetCurrentWord() { return m_session.GetCurrentRecord().GetWord(); }

void CWordView::OnSearchWordMessage(wxCommandEvent& event)
{
    // The message's own contents are not read; the word comes from the search box, as for the menu
    // command.
    OnSearchWord(event);
}

// --- commands --------------------------------------------------------------------------------

void CWordView::OnBrowseWords(wxCommandEvent&) { ToggleMode(modeBrowse); }
void CWordView::OnLearnNewWords(wxCommandEvent&) { ToggleMode(modeLearn); }
void CWordView::OnReviewLearntWords(wxCommandEvent&) { ToggleMode(modeReview); }

void CWordView::OnSelectWordBook(wxCommandEvent&)
{
    // UpdateTitle reads the book name afresh, so it has to follow the selection, and it is skipped
    // when SelectBook returns false.
    if (m_session.SelectBook(true))
        UpdateTitle();
}

void CWordView::OnNextWord(wxCommandEvent&) { m_session.NextWord(true); }
void CWordView::OnPreviousWord(wxCommandEvent&) { m_session.PreviousWord(true); }
void CWordView::OnPronounce(wxCommandEvent&) { m_session.Pronounce(1, 0); }

void CWordView::OnSearchWord(wxCommandEvent&)
{
    if (!m_searchBox)
        return;
    // The box's list keeps what was typed (without the blanks around it), not the word the search
    // settled on.
    const std::string typed(ado::TrimBlanks(m_searchBox->GetValue().ToStdString(wxConvUTF8)));
    const wxString text = wxString::FromUTF8(typed);
    // The order matters: blank input is never searched, and only a successful search reaches the
    // list test. With "Apple" in the list, typing " apple " searches for "apple" but adds no
    // second entry.
    if (!text.empty() && m_session.SearchWord(typed, true, true) && !SearchBoxHolds(typed))
        m_searchBox->Append(text);
    // Done after failed searches too, so the next word typed replaces the old one.
    m_searchBox->SetFocus();
    m_searchBox->SelectAll();
}

// Compared the way the word lists compare words, whatever the process locale.
bool CWordView::SearchBoxHolds(const std::string& text) const
{
    // Needs a search box; OnSearchWord has tested for one before it calls this.
    for (unsigned i = 0; i < m_searchBox->GetCount(); ++i)
        if (ado::EqualsNoCase(m_searchBox->GetString(i).ToStdString(wxConvUTF8), text))
            return true;
    return false;
}

void CWordView::OnBackward(wxCommandEvent&) { m_session.Backward(); }
void CWordView::OnForward(wxCommandEvent&) { m_session.Forward(); }
void CWordView::OnAutomaticNavigation(wxCommandEvent&) { m_session.SetAutoNavigation(!m_session.GetAutoNavigation()); }

void CWordView::OnExplanationDelay(wxCommandEvent&)
{
    CTimeIntervalSection section;
    const bool delayed = section.ReadDWORD(CTimeIntervalSection::DelayedExplanation) != 0;
    // Any non-zero value counts as on, so a stored 5 becomes 0 and the next use writes 1. The
    // write comes before the session is told, so the new value is already in place if it reads the
    // setting.
    section.WriteDWORD(CTimeIntervalSection::DelayedExplanation, delayed ? 0 : 1);
    m_session.OnExplanationDelayChanged();
}

void CWordView::OnIncreaseDifficulty(wxCommandEvent&) { m_session.ChangeDifficulty(true); }
void CWordView::OnDecreaseDifficulty(wxCommandEvent&) { m_session.ChangeDifficulty(false); }
void CWordView::OnFilter(wxCommandEvent&) { m_session.Filter(); }

void CWordView::OnSetUnsetNewWord(wxCommandEvent&)
{
    CWordRecord& word = m_session.GetCurrentRecord();
    // Without a word there is no mark to read, and reading one would report a failure.
    if (!word.GetWord().empty())
        m_session.SetNewWord(!word.IsNewWord());
}

void CWordView::OnRandomSequence(wxCommandEvent&) { m_session.SetRandomSequence(!m_session.IsRandomSequence()); }
void CWordView::OnRebuildSequence(wxCommandEvent&) { m_session.GetWordList().BuildRandomSequence(); }
void CWordView::OnDisplayMode(wxCommandEvent&) { m_page.OnDisplayMode(); }

void CWordView::OnOptions(wxCommandEvent&)
{
    COptions options(wxGetTopLevelParent(this));
    // The dialog object outlives ShowModal, so SaveAll can still work from it. Any ending other
    // than wxID_OK skips the save.
    if (options.ShowModal() == wxID_OK)
        options.SaveAll();
}

void CWordView::OnWindowDisplaySetting(wxCommandEvent&) { RunDisplaySetting(DisplaySetting::Main); }
void CWordView::OnDeleteWord(wxCommandEvent&) { m_session.DeleteCurrentWord(); }

// --- check marks -----------------------------------------------------------------------------

void CWordView::OnUpdateBrowseWords(wxUpdateUIEvent& event) { event.Check(m_session.GetMode() == modeBrowse); }
void CWordView::OnUpdateLearnNewWords(wxUpdateUIEvent& event) { event.Check(m_session.GetMode() == modeLearn); }
void CWordView::OnUpdateReviewLearntWords(wxUpdateUIEvent& event) { event.Check(m_session.GetMode() == modeReview); }
void CWordView::OnUpdateAutomaticNavigation(wxUpdateUIEvent& event) { event.Check(m_session.GetAutoNavigation()); }

void CWordView::OnUpdateExplanationDelay(wxUpdateUIEvent& event)
{
    // Read from the settings at each update, so the mark also follows a change made outside this
    // command.
    event.Check(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::DelayedExplanation) != 0);
}

void CWordView::OnUpdateFilter(wxUpdateUIEvent& event) { event.Check(m_session.IsFiltered()); }
void CWordView::OnUpdateRandomSequence(wxUpdateUIEvent& event) { event.Check(m_session.IsRandomSequence()); }
void CWordView::OnUpdateTest(wxUpdateUIEvent& event)
{
    event.Check(m_session.IsLocked());
    // The mark shows the session's lock, while enabling depends on the frame: without a frame, or
    // with one that cannot run the test, the command is greyed.
    event.Enable(m_frame && m_frame->HasCommand(cmd::ID_TEST));
}
