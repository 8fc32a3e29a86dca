#pragma once
#include "foundation/ado/IPronouncer.h"
#include "study/CWavFolder.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {
class ISoundOutput;
}

/// The pronunciation player: finds a word's sound file and plays it a number of times, with a
/// pause after each play, on a worker thread of its own; PlayRequest never waits for a sound.
/// A request made while a sound plays replaces the rest of the current one: the sound in
/// progress finishes and counts against the new request's repetitions.
///
/// Thread use: PlayRequest, SetPlayFailedHandler and Shutdown are called from one thread (the
/// user interface). The play-failed handler runs on the worker and must not touch windows.
class CPronouncer : public IPronouncer {
public:
    enum class State { Idle, Playing, Pausing };
    using PlayFailedHandler = std::function<void(const std::filesystem::path& file)>;

    /// The program's one player, playing through ALSA; created on first use. The application
    /// calls Shutdown() on it when it exits.
    static CPronouncer& Instance();

    explicit CPronouncer(std::shared_ptr<platform::ISoundOutput> output);
    ~CPronouncer();
    CPronouncer(const CPronouncer&) = delete;
    CPronouncer& operator=(const CPronouncer&) = delete;

    /// Queues "<dataDir>/wav/<word>.wav", else "<dataDir>/wav/<wav>", to play `count` times with
    /// `intervalMs` after each play. 1 when a file was found and queued; -1 when there is none or
    /// the name would leave the wav folder (the request in force is then left as it is).
    int PlayRequest(const std::string& wav, unsigned count, int intervalMs, const std::string& word,
                    const std::filesystem::path& dataDir) override;

    /// Called on the worker thread for each play the sound output could not carry out.
    void SetPlayFailedHandler(PlayFailedHandler handler);

    State GetState() const;

    /// Cuts off the sound and the pause in progress and joins the worker. Later requests are
    /// answered but never played. Safe to call more than once.
    void Shutdown();

private:
    void PlayLoop();
    void ReportFailure(std::unique_lock<std::mutex>& lock, const std::filesystem::path& file);

    std::shared_ptr<platform::ISoundOutput> m_output;

    std::mutex m_folderMutex;
    CWavFolder m_folder;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::filesystem::path m_path;
    unsigned m_count = 0;
    int m_interval = 0;
    State m_state = State::Idle;
    bool m_stop = false;
    PlayFailedHandler m_onPlayFailed;
    std::atomic<bool> m_abort{false};

    std::thread m_worker;
};
