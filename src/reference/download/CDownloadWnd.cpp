/*
 * Runs the downloads of a book's word list from a window with a grid, a start/stop button and a
 * progress bar. Open builds the window and its controls, and OnWindowReady creates the manager and
 * fills the grid. A run then goes round by messages: StartNextWord queues the grid's current word,
 * UM_DOWNLOAD_DONE goes to the manager, and UM_WORD_DONE updates the grid and starts the next
 * word. Closing during a download hides the window until that download has ended.
 */
#include "reference/download/CDownloadWnd.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/PrivateMessages.h"
#include "platform/dialogs/StandardDialog.h"
#include "platform/text/StringTable.h"
#include "reference/download/CBindStatusCallback.h"
#include "reference/download/CDownloadGrid.h"
#include "reference/download/CDownloadManager.h"
#include "shell/CFrameHooks.h"
#include "shell/CMainFrame.h"
#include "shell/controls/CDownloadProgressCtrl.h"
#include "study/CWordView.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

enum : int { kTitle = 32792, kStartText = 950, kStopText = 951, kBookTasks = 952 };

} // namespace

CDownloadWnd::CDownloadWnd(CWndGroup* group) : CLookupWnd(group, WK_DOWNLOAD) {}

CDownloadWnd::~CDownloadWnd() = default;

void CDownloadWnd::InstallFrameHook(CMainFrame& frame)
{
    CFrameHooks::ToolWindow hooks;
    hooks.open = [&frame](int) {
        CWordView* view = frame.GetView();
        // Without a view the start word is empty and the grid begins on its first row.
        Open(&frame.GetGroup(), &frame, view ? view->GetCurrentWord() : std::string());
    };
    frame.GetHooks().SetToolWindow(WK_DOWNLOAD, std::move(hooks));
}

CDownloadWnd* CDownloadWnd::Open(CWndGroup* group, wxWindow* frame, std::string startWord)
{
    // A window already open is returned as it is, so startWord has no effect then.
    if (CLookupWnd* open = CLookupWnd::FindOpen(WK_DOWNLOAD))
        return static_cast<CDownloadWnd*>(open);
    auto window = std::make_unique<CDownloadWnd>(group);
    // Set before the window opens, since OnWindowReady reads it to place the grid.
    window->m_startWord = std::move(startWord);
    auto* opened = static_cast<CDownloadWnd*>(CLookupWnd::Open(std::move(window), frame, ui::Text(kTitle)));
    if (opened)
        opened->CreateControls();
    return opened;
}

void CDownloadWnd::CreateControls()
{
    m_grid = new CDownloadGrid();
    m_grid->Create(this, kGridId);
    m_button = new wxButton(this, kButtonId, ui::Text(kStartText), wxDefaultPosition, wxSize(120, 30));
    m_progress = new CDownloadProgressCtrl();
    m_progress->Create(0, wxRect(0, 0, 150, 30), this, kProgressId);
    m_progress->SetMinSize(wxSize(150, 30));

    wxSizer* sizer = GetSizer();
    if (wxSizerItem* browser = sizer->GetItem(GetBrowser())) {
        // The browser gives up its share of spare height and keeps a minimum of 100 pixels, so the
        // grid, with proportion 1, takes what is left.
        browser->SetProportion(0);
        browser->SetMinSize(wxSize(-1, 100));
    }
    sizer->Add(m_grid, 1, wxEXPAND);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(m_button, 0);
    bar->Add(m_progress, 1, wxEXPAND);
    sizer->Add(bar, 0, wxEXPAND);
    Layout();

    m_button->Bind(wxEVT_BUTTON, &CDownloadWnd::OnStartStop, this);
    Bind(UM_DOWNLOAD_DONE, &CDownloadWnd::OnDownloadDone, this);
    Bind(UM_WORD_DONE, &CDownloadWnd::OnWordDone, this);
}

// Needs the grid and the progress bar, so CreateControls has to run first.
void CDownloadWnd::OnWindowReady()
{
    GetBrowser()->Navigate(wxString::FromUTF8(kBannerUrl));
    m_manager = std::make_unique<CDownloadManager>(this, m_progress, m_grid, CDownloadManager::Sites::FromSettings());
    m_manager->SetStoppedHandler([this] { SetRunning(false); });
    const std::string book = CCurrentSection().ReadString(CCurrentSection::CurrentBook);
    m_grid->Open(book, m_startWord);
    const std::string status = strings::Format(strings::Load(kBookTasks), book, m_grid->GetRecordCount());
    // The bar formats its text once more, so a '%' of the book's name goes in doubled.
    m_progress->SetText(wxString::FromUTF8(CBindStatusCallback::DoublePercent(status)), 0x300);
}

// The button's label is the record of whether a run is on, so the start and stop texts must differ
// in the string table.
bool CDownloadWnd::IsRunning() const { return m_button && m_button->GetLabel() == ui::Text(kStopText); }

void CDownloadWnd::SetRunning(bool running)
{
    if (m_button)
        m_button->SetLabel(ui::Text(running ? kStopText : kStartText));
}

// Ends the run when the grid has no further word to give or the manager refuses the one it gets.
bool CDownloadWnd::StartNextWord()
{
    if (!IsRunning() || !m_manager)
        return false;
    const std::string word = m_grid->GetWord();
    if (word.empty() || !m_manager->QueueWord(word)) {
        SetRunning(false);
        return false;
    }
    return true;
}

void CDownloadWnd::OnStartStop(wxCommandEvent&)
{
    if (IsRunning()) {
        // Set before the stop request, so that a UM_WORD_DONE still to come finds the run ended
        // and starts no further word.
        SetRunning(false);
        if (m_manager)
            m_manager->Stop();
        return;
    }
    // A download still running from the last run ends first; its end starts nothing more.
    if (m_manager && m_manager->IsBusy())
        return;
    SetRunning(true);
    StartNextWord();
}

void CDownloadWnd::OnDownloadDone(wxCommandEvent& event)
{
    if (m_closeWhenDone) {
        // Close leads back to OnClose, which would hide the window and wait again if a pending
        // probe still made IsBusy true.
        if (m_manager)
            m_manager->Abandon();
        Close(true);
        return;
    }
    if (m_manager)
        m_manager->OnTaskDone(event.GetInt() == 1);
}

void CDownloadWnd::OnWordDone(wxCommandEvent& event)
{
    // A word that failed is passed over unmarked, so the run goes on and the word is listed again
    // at the next opening.
    m_grid->MarkDownloadedAndMoveNext(event.GetInt() != 0);
    StartNextWord();
}

void CDownloadWnd::OnClose(wxCloseEvent& event)
{
    // The downloader goes with the window only after its download has ended.
    if (m_manager && m_manager->IsBusy()) {
        // Nothing on this path destroys the window, so it lives on hidden and can still receive
        // the UM_DOWNLOAD_DONE that closes it.
        m_closeWhenDone = true;
        SetRunning(false);
        m_manager->Stop();
        Hide();
        return;
    }
    CLookupWnd::OnClose(event);
}
