#pragma once
#include "reference/download/CBindStatusCallback.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <wx/event.h>
#include <wx/weakref.h>

class IDownloadProgress;

/// Fetches one URL into one local file at a time, shows its progress in the download window's
/// progress control and posts UM_DOWNLOAD_DONE (1: done or skipped, 0: failed or stopped) to the
/// target. A worker download reaches the user-interface thread only through events queued to this
/// object; the destructor stops and joins it.
class CUrlDownloader : public wxEvtHandler {
public:
    static constexpr int kTextStyle = 0x300;
    static constexpr int kPercentStyle = 0x100;

    CUrlDownloader();
    ~CUrlDownloader() override;
    CUrlDownloader(const CUrlDownloader&) = delete;
    CUrlDownloader& operator=(const CUrlDownloader&) = delete;

    void SetTarget(wxEvtHandler* target) { m_target = target; }
    /// Null hides the texts; the download itself still runs to its end.
    void SetProgress(IDownloadProgress* progress) { m_progress = progress; }
    IDownloadProgress* Progress() const { return m_progress; }

    /// False (and nothing happens) while busy, unless inline. Not forced and the file present:
    /// UM_DOWNLOAD_DONE(1) without a transfer. An inline run returns when the download has ended.
    bool Start(const wxString& url, const wxString& localFile, bool inlineRun, bool force,
               const wxString& name);
    /// One download, on whichever thread calls it.
    void Run();
    /// Work for the next download's thread once its transfer has completed, before its end is
    /// posted: reading the fetched file there keeps it off the user-interface thread. Used by that
    /// one download only; a failed, stopped or skipped download drops it unrun.
    void SetCompletionStep(std::function<void()> step) { m_completionStep = std::move(step); }
    /// Asks the running download to stop; the next start is not affected.
    void Stop() { m_callback.RequestStop(); }
    bool IsBusy() const { return m_busy; }

    /// Worker-thread body: the download, then 1.
    static unsigned ThreadProc(CUrlDownloader* downloader);

    /// Queues a change of the progress control to the user-interface thread.
    void PostProgress(const std::string& format, int style, int position, bool asTextFormat = false);

private:
    void Transfer();
    void PostDone(bool ok);
    void JoinWorker();

    CBindStatusCallback m_callback{*this};
    wxWeakRef<wxEvtHandler> m_target;
    IDownloadProgress* m_progress = nullptr;
    std::atomic<bool> m_busy{false};
    std::string m_url;
    std::string m_localFile;
    std::string m_name;
    std::function<void()> m_completionStep;
    std::thread m_worker;
};
