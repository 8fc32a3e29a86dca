#pragma once
#include "reference/download/CDownloadTask.h"
#include "reference/download/CDrEyeSource.h"
#include "reference/download/CMWDictSource.h"
#include "reference/download/CMWThesSource.h"
#include "reference/download/CUrlDownloader.h"
#include "reference/download/IDownloadProgress.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class CDownloadGrid;
class CDownloadProgressCtrl;

/// The download queue of one word at a time: builds the downloads a word still needs, runs them
/// one after the other on the downloader's worker, which also hands each fetched page to its
/// importer, queues the importer's follow-ups, then posts UM_WORD_DONE to the window. Before the
/// first word the M-W site is probed with its sample sound, also on the worker. Every call comes
/// on the user-interface thread; the worker touches an importer only between the start of a page
/// download and its UM_DOWNLOAD_DONE.
class CDownloadManager {
public:
    /// Where the downloads come from and where they go.
    struct Sites {
        std::string mw;
        std::string drEye;
        std::string account;
        std::string dataDirectory;
        /// The sites and account of the settings, the data directory of "Application Path".
        static Sites FromSettings();
    };

    /// The window receives UM_DOWNLOAD_DONE and UM_WORD_DONE; progress and grid may be null.
    CDownloadManager(wxEvtHandler* window, CDownloadProgressCtrl* progress, CDownloadGrid* grid, Sites sites);
    ~CDownloadManager();

    /// Builds and starts the word's downloads (after the site probe, once per manager until it
    /// succeeds). False when the run cannot go on: no sites set, or the first download refused; a
    /// probe that fails later calls the stopped handler.
    bool QueueWord(const std::string& word);
    /// For every UM_DOWNLOAD_DONE.
    void OnTaskDone(bool ok);
    /// Asks the running download to stop; its UM_DOWNLOAD_DONE still comes.
    void Stop();
    /// Forgets the queue and any probe: the window is going and its download has ended.
    void Abandon()
    {
        m_tasks.clear();
        m_probing = false;
    }
    bool IsBusy() const { return m_downloader.IsBusy() || m_probing; }
    /// Called when a probe found no site, so that the window can end the run.
    void SetStoppedHandler(std::function<void()> stopped) { m_stopped = std::move(stopped); }

    const std::deque<CDownloadTask>& Tasks() const { return m_tasks; }
    bool SiteDetected() const { return m_siteDetected; }
    CUrlDownloader& Downloader() { return m_downloader; }

    /// The task of a kind for a word (the entry name for the derived kinds), values encoded.
    CDownloadTask MakeTask(const std::string& kind, const std::string& word, const std::string& item = {}) const;

private:
    void ShowStatus(int textId);
    bool BuildAndStart(const std::string& word);
    bool StartFront(bool force);
    /// On the worker, after the page has been fetched.
    bool Import(const CDownloadTask& task);
    void QueueFollowUps(const CDownloadTask& task);
    void UpdateGridRow();

    wxEvtHandler* m_window;
    CDownloadGrid* m_grid;
    Sites m_sites;
    std::unique_ptr<IDownloadProgress> m_progress;
    CMWDictSource m_mwDict;
    CMWThesSource m_mwThes;
    CDrEyeSource m_drEye;
    /// After the importers, so that it goes first: its destructor waits for a worker import.
    CUrlDownloader m_downloader;
    std::deque<CDownloadTask> m_tasks;
    /// Written by the worker's import, read after that download's UM_DOWNLOAD_DONE.
    std::atomic<bool> m_imported{false};
    bool m_siteDetected = false;
    bool m_probing = false;
    std::string m_pendingWord;
    std::function<void()> m_stopped;
};
