#pragma once
#include <filesystem>
#include <string>

/// The pronunciation player as the word record asks it to play. The program's player implements
/// it and is installed at start-up; without one, nothing is played.
class IPronouncer {
public:
    virtual ~IPronouncer() = default;

    /// Queues "<dataDir>/wav/<word>.wav", else "<dataDir>/wav/<wav>", to play `count` times with
    /// `intervalMs` after each play. 1 when a file was queued, -1 when there is none.
    virtual int PlayRequest(const std::string& wav, unsigned count, int intervalMs, const std::string& word,
                            const std::filesystem::path& dataDir) = 0;

    /// The installed player, or nullptr.
    static IPronouncer* Installed();
    /// Installs the player (nullptr removes it) and returns the one it replaces. The caller keeps
    /// it alive while it is installed.
    static IPronouncer* Install(IPronouncer* pronouncer);
};
