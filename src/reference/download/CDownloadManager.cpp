/*
 * Gets one word's missing dictionary pages and its sound by running a queue of downloads one at a
 * time. QueueWord probes the site first if it has not been detected yet; then BuildAndStart fills
 * m_tasks and StartFront hands the front task to the downloader. The window must pass
 * UM_DOWNLOAD_DONE on to OnTaskDone, which removes the front task, adds follow-ups and starts the
 * next one, or posts UM_WORD_DONE when the queue is empty. The front task stays queued while it
 * runs, which is how OnTaskDone knows what has finished.
 */
#include "reference/download/CDownloadManager.h"

#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CDownloadSection.h"
#include "platform/commands/PrivateMessages.h"
#include "platform/text/StringTable.h"
#include "reference/download/CDownloadGrid.h"
#include "reference/download/DownloadUrls.h"
#include "shell/controls/CDownloadProgressCtrl.h"

#include <wx/weakref.h>

#include <filesystem>

namespace {

enum : int { kDetecting = 953, kDetected = 954, kNoSite = 955 };

// Requested from the M-W site before the first word; whether the download succeeds decides
// m_siteDetected.
const char kProbeSound[] = "abacus02.wav";

// The progress bar as the downloader sees it; gone with its window, it is left alone.
class ProgressOfBar : public IDownloadProgress {
public:
    explicit ProgressOfBar(CDownloadProgressCtrl* bar) : m_bar(bar) {}
    void SetTextFormat(const wxString& format, int style) override
    {
        if (m_bar)
            m_bar->SetTextFormat(format, std::uint32_t(style));
    }
    void SetText(const wxString& format, int style) override
    {
        if (m_bar)
            m_bar->SetText(format, std::uint32_t(style));
    }
    void SetPos(int position) override
    {
        if (m_bar)
            m_bar->SetPos(position);
    }

private:
    // Turns null by itself when the bar is destroyed, which the tests in the methods above rely
    // on.
    wxWeakRef<CDownloadProgressCtrl> m_bar;
};

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

CDownloadManager::Sites CDownloadManager::Sites::FromSettings()
{
    CDownloadSection section;
    return {section.ReadString(CDownloadSection::MWSite), section.ReadString(CDownloadSection::DrEyeSite),
            section.ReadAccount(), CApplicationSection().ReadString(CApplicationSection::ApplicationPath)};
}

// The importers read m_sites, not the moved-from parameter, so m_sites must stay declared before
// them.
CDownloadManager::CDownloadManager(wxEvtHandler* window, CDownloadProgressCtrl* progress, CDownloadGrid* grid,
                                   Sites sites)
    : m_window(window), m_grid(grid), m_sites(std::move(sites)),
      m_progress(progress ? std::make_unique<ProgressOfBar>(progress) : nullptr),
      m_mwDict(m_sites.mw, m_sites.dataDirectory), m_mwThes(m_sites.mw, m_sites.dataDirectory)
{
    m_downloader.SetTarget(window);
    m_downloader.SetProgress(m_progress.get());
    m_mwDict.Init();
    m_mwThes.Init();
    m_drEye.Init();
}

CDownloadManager::~CDownloadManager() { m_downloader.SetProgress(nullptr); }

void CDownloadManager::ShowStatus(int textId)
{
    if (m_progress)
        m_progress->SetText(wxString::FromUTF8(strings::Load(textId)), CUrlDownloader::kTextStyle);
}

// A kind that matches none of the tests ends as "DrEye(A)", so a new kind needs its own branch
// before the last return. For "DrEye(I)", account "acc" and word "apple" the path is
// /dict/dict.phtml?account=acc&ver=gb&w=apple&d=010301.
CDownloadTask CDownloadManager::MakeTask(const std::string& kind, const std::string& word,
                                         const std::string& item) const
{
    using download::JoinUrl;
    using download::PercentEncode;
    const std::string scratch = download::ScratchPage(m_sites.dataDirectory);
    const std::string w = PercentEncode(word);
    const std::string drEye = "/dict/dict.phtml?account=" + PercentEncode(m_sites.account) + "&ver=gb&w=" + w;
    if (kind == "MWWav")
        return download::SoundTask(m_sites.mw, m_sites.dataDirectory, word, item);
    if (kind == "MWDict")
        return {kind, word, item, "M-W dictionary explanation", JoinUrl(m_sites.mw, "/cgi-bin/dictionary?" + w),
                scratch};
    if (kind == "MWThes")
        return {kind, word, item, "M-W Thesaurus explanation",
                JoinUrl(m_sites.mw, "/cgi-bin/thesaurus?book=Thesaurus&va=" + w), scratch};
    if (kind == "DrEye")
        return {kind, word, item, "DrEye English-Chinese Dictionary", JoinUrl(m_sites.drEye, drEye), scratch};
    if (kind == "DrEye(I)")
        return {kind, word, item, "DrEye English-Chinese Dictionary (I)", JoinUrl(m_sites.drEye, drEye + "&d=010301"),
                scratch};
    return {"DrEye(A)", word, item, "DrEye English-Chinese Dictionary (A)", JoinUrl(m_sites.drEye, drEye + "&d=010304"),
            scratch};
}

bool CDownloadManager::QueueWord(const std::string& word)
{
    if (m_sites.mw.empty() || m_probing || m_downloader.IsBusy()) {
        if (m_sites.mw.empty())
            ShowStatus(kNoSite);
        return false;
    }
    if (m_siteDetected)
        return BuildAndStart(word);
    ShowStatus(kDetecting);
    std::error_code error;
    std::filesystem::create_directories(m_sites.dataDirectory + "/wav", error);
    const CDownloadTask probe = MakeTask("MWWav", word, kProbeSound);
    // The word waits here while the probe runs; OnTaskDone goes on with it once the site has
    // answered.
    m_pendingWord = word;
    m_probing = m_downloader.Start(wxString::FromUTF8(probe.Url), wxString::FromUTF8(probe.LocalFile), false, true,
                                   wxString::FromUTF8(probe.Description));
    return m_probing;
}

// Asks each importer whether it already has the word and queues only the pages that are lacking. A
// word with a dictionary entry needs no dictionary page, but its sound is queued whenever the
// entry's sound name passes the check.
bool CDownloadManager::BuildAndStart(const std::string& word)
{
    m_tasks.clear();
    if (m_mwDict.HasWord(word)) {
        UpdateGridRow();
        const std::string sound = Trimmed(m_mwDict.GetWav());
        if (download::IsSafeSoundName(sound))
            m_tasks.push_back(MakeTask("MWWav", word, sound));
    } else {
        m_tasks.push_back(MakeTask("MWDict", word));
    }
    if (!m_mwThes.HasWord(word))
        m_tasks.push_back(MakeTask("MWThes", word));
    if (!m_sites.drEye.empty() && !m_drEye.HasWord(word))
        m_tasks.push_back(MakeTask("DrEye", word));
    if (m_tasks.empty()) {
        // Posted, not called, so a run over words already held goes through the event loop instead
        // of nesting one call per word.
        um::Post(m_window, UM_WORD_DONE, 1);
        return true;
    }
    if (!StartFront(true)) {
        m_tasks.clear();
        return false;
    }
    return true;
}

// Takes the front element unconditionally, so m_tasks must not be empty.
bool CDownloadManager::StartFront(bool force)
{
    if (m_downloader.IsBusy())
        return false;
    const CDownloadTask& task = m_tasks.front();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(task.LocalFile).parent_path(), error);
    // Cleared for each task, so that a sound, which has no import, cannot inherit the result of
    // the page before it.
    m_imported = false;
    // The step runs on the worker and holds its own copy of the task, since the user-interface
    // thread changes m_tasks.
    if (task.Kind != "MWWav")
        m_downloader.SetCompletionStep([this, task] { m_imported = Import(task); });
    return m_downloader.Start(wxString::FromUTF8(task.Url), wxString::FromUTF8(task.LocalFile), false, force,
                              wxString::FromUTF8(task.Description));
}

void CDownloadManager::UpdateGridRow()
{
    if (!m_grid)
        return;
    m_grid->SetWav(m_mwDict.GetWav());
    m_grid->SetFunction(m_mwDict.GetFunction());
}

void CDownloadManager::OnTaskDone(bool ok)
{
    // A probe is not in m_tasks, so it has to be told apart before the queue is touched.
    if (m_probing) {
        m_probing = false;
        m_siteDetected = ok;
        ShowStatus(ok ? kDetected : kNoSite);
        // QueueWord already returned true when the probe started, so a failure from here on
        // reaches the window only through the handler.
        if (!ok || !BuildAndStart(m_pendingWord)) {
            if (m_stopped)
                m_stopped();
        }
        return;
    }
    if (m_tasks.empty())
        return;
    // Copied, because pop_front destroys the element while QueueFollowUps still needs it.
    const CDownloadTask task = m_tasks.front();
    m_tasks.pop_front();
    // A failed or stopped download leaves the file as an earlier task wrote it: nothing was imported.
    if (ok && m_imported)
        QueueFollowUps(task);
    // Errors an import met on the worker are held until now, when they can be shown on the
    // user-interface thread.
    m_mwDict.ShowHeldErrors();
    m_mwThes.ShowHeldErrors();
    m_drEye.ShowHeldErrors();
    if (!m_tasks.empty()) {
        StartFront(m_tasks.front().Kind != "MWWav");
        return;
    }
    um::Post(m_window, UM_WORD_DONE, ok ? 1 : 0);
}

bool CDownloadManager::Import(const CDownloadTask& task)
{
    const std::string& kind = task.Kind;
    if (kind == "MWDict" || kind == "MWDict(D)")
        return m_mwDict.Import(task);
    if (kind == "MWThes" || kind == "MWThes(D)")
        return m_mwThes.Import(task);
    if (kind == "DrEye" || kind == "DrEye(I)" || kind == "DrEye(A)")
        return m_drEye.Import(task);
    return false;
}

void CDownloadManager::QueueFollowUps(const CDownloadTask& task)
{
    const std::string& kind = task.Kind;
    CDownloadTask next;
    if (kind == "MWDict" || kind == "MWDict(D)") {
        if (kind == "MWDict")
            UpdateGridRow();
        // Pushing to the front from the last index down keeps the importer's order and puts its
        // tasks ahead of the rest: adding tasks 0 and 1 to [MWThes, DrEye] gives [0, 1, MWThes,
        // DrEye].
        for (int i = m_mwDict.GetTaskCount() - 1; i >= 0; --i)
            if (m_mwDict.GetDownloadTask(i, next))
                m_tasks.push_front(next);
    } else if (kind == "MWThes" || kind == "MWThes(D)") {
        for (int i = m_mwThes.GetTaskCount() - 1; i >= 0; --i)
            if (m_mwThes.GetDownloadTask(i, next))
                m_tasks.push_front(next);
    } else if (kind == "DrEye") {
        // These two kinds match no branch here, so they add nothing further and the chain ends
        // with them.
        m_tasks.push_back(MakeTask("DrEye(I)", task.Word));
        m_tasks.push_back(MakeTask("DrEye(A)", task.Word));
    }
}

void CDownloadManager::Stop()
{
    if (IsBusy())
        m_downloader.Stop();
}
