#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/text/StringTable.h"

class CUrlDownloader;

/// Watches one transfer: shows its progress and carries the stop request. Lives as long as its
/// downloader. OnProgress runs on the downloading thread and reaches the progress control only
/// through events posted to the downloader.
class CBindStatusCallback {
public:
    explicit CBindStatusCallback(CUrlDownloader& downloader) : m_downloader(downloader) {}

    /// False abandons the transfer.
    bool OnProgress(std::uint64_t progress, std::uint64_t progressMax);

    void RequestStop() { m_stop = true; }
    void ClearStop() { m_stop = false; }
    bool StopRequested() const { return m_stop; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& StatusText() const { return m_statusText; }

    /// A download text from the string table with the name (its percent signs doubled, since the
    /// progress control formats the text once more) and the numbers filled in.
    template <typename... Args>
    static std::string Text(int id, const std::string& name, const Args&... args)
    {
        return strings::Format(strings::Load(id), DoublePercent(name), args...);
    }
    static std::string DoublePercent(const std::string& text);

private:
    void Show(const std::string& format, int style, int position);

    CUrlDownloader& m_downloader;
    std::atomic<bool> m_stop{false};
    std::string m_statusText;
    std::string m_name;
    std::chrono::steady_clock::time_point m_lastShown{};
};
