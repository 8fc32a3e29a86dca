/*
 * Runs a download on a worker thread or on the caller's and reports its course through events
 * queued to this object. Start stores the request and Transfer carries it out: start text,
 * transfer with m_callback told of the progress, completion step, end text, end message. No lock
 * guards m_url, m_localFile and m_name, so Start writes them only after joining the previous
 * worker.
 */
#include "reference/download/CUrlDownloader.h"

#include "platform/http/HttpDownload.h"
#include "platform/commands/PrivateMessages.h"
#include "reference/download/DownloadTextIds.h"
#include "reference/download/IDownloadProgress.h"

#include <filesystem>
#include <utility>

CUrlDownloader::CUrlDownloader() = default;

CUrlDownloader::~CUrlDownloader()
{
    // The stop request comes before the join, which would otherwise last until the transfer ended
    // by itself.
    m_callback.RequestStop();
    JoinWorker();
}

bool CUrlDownloader::Start(const wxString& url, const wxString& localFile, bool inlineRun, bool force,
                           const wxString& name)
{
    if (m_busy && !inlineRun)
        return false;
    const std::string file = localFile.ToStdString(wxConvUTF8);
    std::error_code error;
    // A file system error counts as no file, so the download goes ahead.
    if (!force && std::filesystem::exists(file, error)) {
        m_completionStep = nullptr;
        um::Post(m_target.get(), UM_DOWNLOAD_DONE, 1);
        return true;
    }
    // A finished worker stays joinable, and assigning to a joinable std::thread ends the program.
    // For an inline run while busy this waits for the running download.
    JoinWorker();
    m_url = url.ToStdString(wxConvUTF8);
    m_localFile = file;
    m_name = name.ToStdString(wxConvUTF8);
    m_callback.ClearStop();
    m_busy = true;
    if (inlineRun)
        Transfer();
    else
        m_worker = std::thread(&CUrlDownloader::ThreadProc, this);
    return true;
}

void CUrlDownloader::Run()
{
    m_callback.ClearStop();
    Transfer();
}

unsigned CUrlDownloader::ThreadProc(CUrlDownloader* downloader)
{
    downloader->Transfer();
    return 1;
}

void CUrlDownloader::Transfer()
{
    using download_text::kStart;
    PostProgress(CBindStatusCallback::Text(kStart, m_name), kTextStyle, 0, true);
    m_callback.SetName(m_name);
    const auto result = http::DownloadToFile(m_url, m_localFile, [this](std::uint64_t now, std::uint64_t total) {
        return m_callback.OnProgress(now, total);
    });
    const bool ok = result == http::DownloadResult::Completed;
    // Taken out before the result is tested, so that a failed or stopped download drops the step
    // too.
    const std::function<void()> step = std::exchange(m_completionStep, nullptr);
    if (ok && step)
        step();
    if (ok)
        PostProgress(CBindStatusCallback::Text(download_text::kCompleted, m_name), kTextStyle, -1);
    else if (m_callback.StopRequested())
        PostProgress(CBindStatusCallback::Text(download_text::kStopped, m_name), kTextStyle, 0);
    else
        PostProgress(CBindStatusCallback::Text(download_text::kFailed, m_name), kTextStyle, 0);
    // Cleared before the end message is queued, so that its handler can call Start without being
    // refused as busy.
    m_busy = false;
    PostDone(ok);
}

void CUrlDownloader::PostProgress(const std::string& format, int style, int position, bool asTextFormat)
{
    CallAfter([this, text = wxString::FromUTF8(format), style, position, asTextFormat] {
        if (!m_progress)
            return;
        if (asTextFormat) {
            // Going through 1 makes the last SetPos a change of position even when the bar already
            // stood at 0.
            m_progress->SetPos(1);
            m_progress->SetTextFormat(text, style);
            m_progress->SetPos(0);
            return;
        }
        m_progress->SetText(text, style);
        if (position >= 0)
            m_progress->SetPos(position);
    });
}

void CUrlDownloader::PostDone(bool ok)
{
    // Through this object's queue, so that the end message follows the texts of the download.
    CallAfter([this, ok] { um::Post(m_target.get(), UM_DOWNLOAD_DONE, ok ? 1 : 0); });
}

void CUrlDownloader::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}
