/*
 * Times how long CPronouncer::PlayRequest takes to look up a word among 20,000 files in a wav
 * folder, for a name in its exact case, one in another case and one that is absent. Each run of
 * the benchmark function builds its own folder and player before the timed loop, so neither is
 * part of the measured time.
 */
#include "platform/sound/ISoundOutput.h"
#include "study/CPronouncer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class SilentOutput : public platform::ISoundOutput {
public:
    bool Play(const fs::path&, const std::atomic<bool>&) override { return true; }
};

/// A data directory whose wav folder holds `files` sounds named "Word<n>.wav".
class DataDirectory {
public:
    explicit DataDirectory(int files)
        : m_path(fs::temp_directory_path() / ("lw-pronouncer-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(m_path / "wav");
        for (int i = 0; i < files; ++i)
            std::ofstream(m_path / "wav" / ("Word" + std::to_string(i) + ".wav")) << "RIFF";
    }
    ~DataDirectory() { fs::remove_all(m_path); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

constexpr int kFiles = 20000;

// Looking up a word (count 0: nothing is played) in a folder of 20,000 sounds.
void BM_FindSound(benchmark::State& state, const char* prefix)
{
    // Declared before the player, so the folder is removed only after the player is destroyed.
    DataDirectory data(kFiles);
    CPronouncer player(std::make_shared<SilentOutput>());
    int i = 0;
    for (auto _ : state) {
        // The remainder keeps the number within the files made: after word 19999 comes 0 again.
        const std::string word = prefix + std::to_string(i++ % kFiles);
        benchmark::DoNotOptimize(player.PlayRequest("", 0, 0, word, data.Path()));
    }
    player.Shutdown();
}

} // namespace

BENCHMARK_CAPTURE(BM_FindSound, ExactName, "Word");
BENCHMARK_CAPTURE(BM_FindSound, OtherCase, "word");
BENCHMARK_CAPTURE(BM_FindSound, Missing, "none");
