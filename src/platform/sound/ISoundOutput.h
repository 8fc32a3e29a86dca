#pragma once
#include <atomic>
#include <filesystem>

namespace platform {

/// Plays a sound file to its end on the calling thread.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;

    /// Returns once the sound has played, or soon after `abort` turns true (the sound is cut off).
    /// False when the file could not be played or was cut off.
    virtual bool Play(const std::filesystem::path& file, const std::atomic<bool>& abort) = 0;
};

} // namespace platform
