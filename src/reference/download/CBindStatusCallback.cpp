/*
 * Turns the counts of a running transfer into texts and bar positions posted to the downloader,
 * and ends the transfer once a stop has been requested.
 */
#include "reference/download/CBindStatusCallback.h"

#include "reference/download/CUrlDownloader.h"
#include "reference/download/DownloadTextIds.h"

namespace {
// The bar is repainted at most this often; the stop flag is checked on every call.
constexpr std::chrono::milliseconds kRepaintInterval(100);
} // namespace

// Gives "50%" as "50%%", which a later formatting pass turns back into "50%".
std::string CBindStatusCallback::DoublePercent(const std::string& text)
{
    std::string doubled;
    for (const char c : text) {
        doubled += c;
        if (c == '%')
            doubled += '%';
    }
    return doubled;
}

bool CBindStatusCallback::OnProgress(std::uint64_t progress, std::uint64_t progressMax)
{
    if (m_stop) {
        m_downloader.PostProgress(Text(download_text::kStopping, m_name), CUrlDownloader::kTextStyle, -1);
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // The final report skips the interval test so that the bar reaches its end; with an unknown
    // length (progressMax 0) no report counts as final.
    const bool last = progressMax != 0 && progress >= progressMax;
    if (!last && now - m_lastShown < kRepaintInterval)
        return true;
    m_lastShown = now;
    if (progressMax != 0) {
        m_statusText = Text(download_text::kProgress, m_name, long(progress), long(progressMax));
        // 512 of 2048 gives 25. Working in double keeps progress * 100 from overflowing, and the
        // branch keeps the divisor from being zero.
        Show(m_statusText, CUrlDownloader::kPercentStyle, int(double(progress) * 100.0 / double(progressMax)));
    } else {
        m_statusText = Text(download_text::kProgressNoLength, m_name, long(progressMax));
        Show(m_statusText, CUrlDownloader::kPercentStyle, 0);
    }
    return true;
}

void CBindStatusCallback::Show(const std::string& format, int style, int position)
{
    m_downloader.PostProgress(format, style, position);
}
