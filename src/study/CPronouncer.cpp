/*
 * Plays sound files on one worker thread that sleeps until PlayRequest() leaves a path, count and
 * pause under m_mutex. The worker copies the path, plays it unlocked, then takes one off the count
 * and pauses. Shutdown() ends both waiting and playing.
 */
#include "study/CPronouncer.h"

#include "platform/sound/AlsaSoundOutput.h"

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;

CPronouncer& CPronouncer::Instance()
{
    static CPronouncer player(std::make_shared<platform::AlsaSoundOutput>());
    return player;
}

// The thread starts inside the initializer list, so m_worker must stay the last member declared:
// PlayLoop() uses the others at once.
CPronouncer::CPronouncer(std::shared_ptr<platform::ISoundOutput> output)
    : m_output(std::move(output))
    , m_worker([this] { PlayLoop(); })
{
}

CPronouncer::~CPronouncer()
{
    Shutdown();
}

int CPronouncer::PlayRequest(const std::string& wav, unsigned count, int intervalMs, const std::string& word,
                             const fs::path& dataDir)
{
    std::optional<fs::path> file;
    {
        std::lock_guard<std::mutex> lock(m_folderMutex);
        // The word's own file wins over the wav name. The search has a separate lock, so it never
        // holds up the worker.
        if (!word.empty())
            file = m_folder.Find(dataDir, word + ".wav");
        if (!file)
            file = m_folder.Find(dataDir, wav);
    }
    if (!file)
        return -1;

    bool wasIdle = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_path = *file;
        m_interval = std::max(0, intervalMs);
        // The count reaches 0 only after the last play, so a nonzero count means the worker will
        // look again unprompted. Asking for 3 during a play leaves 2 more after it.
        wasIdle = m_count == 0;
        m_count = count;
    }
    if (wasIdle)
        m_wake.notify_all();
    return 1;
}

void CPronouncer::SetPlayFailedHandler(PlayFailedHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onPlayFailed = std::move(handler);
}

CPronouncer::State CPronouncer::GetState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void CPronouncer::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so that a worker about to wait cannot miss it; m_abort is atomic
        // because Play() reads it unlocked.
        m_stop = true;
        m_abort = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

// The lock is held except while a sound plays and while the failure handler runs, so the
// request is read and the count decremented atomically with respect to PlayRequest.
void CPronouncer::PlayLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_state = State::Idle;
        m_wake.wait(lock, [this] { return m_stop || m_count > 0; });
        if (m_stop)
            return;
        m_state = State::Playing;
        // Copied because PlayRequest() may replace m_path during the sound.
        const fs::path file = m_path;
        lock.unlock();
        const bool played = m_output->Play(file, m_abort);
        lock.lock();
        if (!played)
            ReportFailure(lock, file);
        if (m_stop)
            return;
        // A request of 0 repetitions that came in during the sound leaves 0, not a wrapped count.
        if (m_count > 0)
            --m_count;
        m_state = State::Pausing;
        m_wake.wait_for(lock, std::chrono::milliseconds(m_interval), [this] { return m_stop; });
    }
}

void CPronouncer::ReportFailure(std::unique_lock<std::mutex>& lock, const fs::path& file)
{
    if (m_stop || !m_onPlayFailed)
        return;
    // The handler runs from a copy and unlocked, so it can be replaced meanwhile and may itself
    // call methods that take m_mutex.
    const PlayFailedHandler handler = m_onPlayFailed;
    lock.unlock();
    handler(file);
    lock.lock();
}
