/*
 * Tests CPronouncer's requests, worker thread and file lookup without a sound device. A request
 * answers at once with 1, or -1 if no file is found, and the worker then calls Play on a gated
 * output, which records the file and blocks until the test hands out a permit. That gate lets a
 * test place its next request or shutdown at a known moment. Tests usually wait for a start, act,
 * release the gate, wait for Idle and then compare the files started.
 */
#include "study/CPronouncer.h"

#include "platform/sound/ISoundOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Upper limit for anything that should happen soon; a correct run does not use it up.
constexpr auto kPatience = 5s;

/// A sound output whose plays last until the test releases them (or the player aborts them).
class GatedSoundOutput : public platform::ISoundOutput {
public:
    bool Play(const fs::path& file, const std::atomic<bool>& abort) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Recorded before the wait, so WaitForStarted returns while the play is still in progress.
        m_started.push_back(file);
        m_threads.insert(std::this_thread::get_id());
        m_changed.notify_all();
        // A player that never releases a play fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + 2 * kPatience;
        // Wakes every 2 ms because the abort flag belongs to the player, and setting it does not
        // signal m_changed.
        while (m_permits == 0 && !abort && std::chrono::steady_clock::now() < deadline)
            m_changed.wait_for(lock, 2ms);
        // Tested before the permits, so an aborted play uses none up.
        if (abort) {
            ++m_aborted;
            return false;
        }
        // After the deadline there may be no permit left, and the count must not go below zero.
        if (m_permits > 0)
            --m_permits;
        return m_succeeds;
    }

    // Permits add up and may be given in advance: Release(100) before a request lets the next
    // hundred plays pass without blocking.
    void Release(int plays)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_permits += plays;
        m_changed.notify_all();
    }

    // Counts plays started since the output was created, finished or not. Returns false if there
    // are too few after kPatience.
    bool WaitForStarted(size_t plays)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_started.size() >= plays; });
    }

    std::vector<std::string> Started() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> names;
        for (const fs::path& file : m_started)
            names.push_back(file.filename().string());
        return names;
    }

    std::vector<fs::path> StartedPaths() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_started;
    }

    int Aborted() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_aborted;
    }

    // The value is read when a play ends, so it also applies to one already waiting at the gate.
    void SetSucceeds(bool succeeds)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_succeeds = succeeds;
    }

private:
    // Guards all the members below, which the worker and the test thread both use.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<fs::path> m_started;
    std::set<std::thread::id> m_threads;
    int m_permits = 0;
    int m_aborted = 0;
    bool m_succeeds = true;
};

// Waits until the player is in the state or, with leave set, until it is in any other. It polls
// every millisecond, so a very brief state can pass unseen.
bool WaitForState(const CPronouncer& player, CPronouncer::State state, bool leave = false)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while ((player.GetState() == state) == leave) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct PlayerFixture {
    PlayerFixture() : output(std::make_shared<GatedSoundOutput>()), player(output) {}

    void AddSound(const std::string& name, const std::string& folder = "wav")
    {
        // The parent is taken from the full path, so a name such as "sub/x.wav" gets its subfolder
        // too.
        fs::create_directories((data / folder / name).parent_path());
        // The content is a dummy: the gated output never opens the file, which only has to exist.
        test::WriteFile(data / folder / name, "RIFF");
    }

    int Request(const std::string& word, unsigned count, int intervalMs = 0, const std::string& wav = {})
    {
        // Mind the order: PlayRequest takes the wav name first and the word fourth.
        return player.PlayRequest(wav, count, intervalMs, word, data.Path());
    }

    test::TempDir data;
    // Must stay above player, which is constructed from it. On destruction the player goes first,
    // while the output and the folder still exist.
    std::shared_ptr<GatedSoundOutput> output;
    CPronouncer player;
};

struct ReplaceCase {
    unsigned firstCount;
    unsigned secondCount;
    std::vector<std::string> plays;
};

} // namespace

TEST(CPronouncer, RequestDuringPlaybackReplacesTheRestOfTheCurrentOne)
{
    // The new count replaces what is left of the old one, and the sound in progress uses up one of
    // it. With 1 then 3, a.wav finishes and b.wav plays 3 - 1 = 2 times; with 3 then 1, or with a
    // new count of 0, nothing follows a.wav.
    const std::vector<ReplaceCase> cases = {
        {3, 1, {"a.wav"}},
        {1, 3, {"a.wav", "b.wav", "b.wav"}},
        {5, 2, {"a.wav", "b.wav"}},
        {5, 0, {"a.wav"}},
        {1, 0, {"a.wav"}},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstCount) + " then " + std::to_string(c.secondCount));
        PlayerFixture f;
        f.AddSound("a.wav");
        f.AddSound("b.wav");
        ASSERT_EQ(f.Request("a", c.firstCount), 1);
        // Makes sure the second request arrives during the first sound and not before it.
        ASSERT_TRUE(f.output->WaitForStarted(1));
        ASSERT_EQ(f.Request("b", c.secondCount), 1);
        f.output->Release(100);
        ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Idle));
        EXPECT_EQ(f.output->Started(), c.plays);
    }
}

TEST(CPronouncer, PlaysTheCountWhenIdleAndNothingForZero)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    f.AddSound("b.wav");
    f.output->Release(100);
    // A count of zero is still answered with 1, since the file exists.
    ASSERT_EQ(f.Request("a", 0), 1);
    ASSERT_EQ(f.Request("b", 3), 1);
    // Waiting for Idle alone could succeed before the worker has started on the request.
    ASSERT_TRUE(f.output->WaitForStarted(3));
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Idle));
    EXPECT_EQ(f.output->Started(), (std::vector<std::string>{"b.wav", "b.wav", "b.wav"}));
}

// Each request comes in once the sound before it has been counted, while the worker goes idle.
TEST(CPronouncer, NoRequestIsLostWhenTheWorkerRunsOutOfRepetitions)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    constexpr int kRounds = 300;
    // Repeats the handover many times, since a request lost between the worker's last check and
    // its going idle would show up only now and then.
    for (int i = 0; i < kRounds; ++i) {
        ASSERT_EQ(f.Request("a", 1), 1);
        // The number of starts is cumulative, so round i expects i + 1 of them.
        ASSERT_TRUE(f.output->WaitForStarted(i + 1)) << "request " << i << " was lost";
        f.output->Release(1);
        // Returns as soon as the sound is over, so the next request meets the worker on its way to
        // idle.
        ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Playing, true));
    }
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Idle));
    EXPECT_EQ(f.output->Started().size(), size_t(kRounds));
}

TEST(CPronouncer, RequestDuringTheLastPauseIsPlayedAfterIt)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    f.AddSound("b.wav");
    f.output->Release(100);
    // A pause follows even the only repetition, and 1500 ms is long enough for the polling to
    // catch it.
    ASSERT_EQ(f.Request("a", 1, 1500), 1);
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Pausing));
    ASSERT_EQ(f.Request("b", 1), 1);
    ASSERT_TRUE(f.output->WaitForStarted(2));
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Idle));
    // Unlike a request made during a sound, this one keeps its full count, because a.wav has
    // already been counted.
    EXPECT_EQ(f.output->Started(), (std::vector<std::string>{"a.wav", "b.wav"}));
}

TEST(CPronouncer, ShutdownCutsOffAPauseAndJoins)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    // A single permit: the first sound ends and the player goes into its pause.
    f.output->Release(1);
    // The pause of 60 seconds far exceeds kPatience, so a quick return shows that Shutdown did not
    // wait it out.
    ASSERT_EQ(f.Request("a", 3, 60000), 1);
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Pausing));
    const auto start = std::chrono::steady_clock::now();
    f.player.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience);
    EXPECT_EQ(f.output->Started().size(), 1u);

    // With permits at hand, a play started by mistake would not block; it would be seen in
    // Started.
    f.output->Release(100);
    EXPECT_EQ(f.Request("a", 2), 1) << "a request after exit is answered";
    f.player.Shutdown();
    EXPECT_EQ(f.output->Started().size(), 1u) << "but never played";
}

TEST(CPronouncer, ShutdownCutsOffTheSoundInProgress)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    // No permit is given, so only the abort flag can end this sound within the time allowed below.
    ASSERT_EQ(f.Request("a", 9, 9999), 1);
    ASSERT_TRUE(f.output->WaitForStarted(1));
    const auto start = std::chrono::steady_clock::now();
    f.player.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience);
    EXPECT_EQ(f.output->Aborted(), 1);
    EXPECT_EQ(f.output->Started().size(), 1u);
}

TEST(CPronouncer, ShutdownOfAnIdlePlayerJoins)
{
    PlayerFixture f;
    // No request has been made, so there is neither a sound nor a pause to cut off; a worker that
    // failed to wake would hang the test here.
    f.player.Shutdown();
    EXPECT_EQ(f.player.GetState(), CPronouncer::State::Idle);
}

TEST(CPronouncer, MissingFileIsReportedAndLeavesTheRequestInForce)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    ASSERT_EQ(f.Request("a", 2), 1);
    ASSERT_TRUE(f.output->WaitForStarted(1));
    // The refused request must leave the remaining count alone: a.wav still plays twice, not once
    // and not five times.
    EXPECT_EQ(f.Request("missing", 5, 0, "missing.wav"), -1);
    f.output->Release(100);
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Idle));
    EXPECT_EQ(f.output->Started(), (std::vector<std::string>{"a.wav", "a.wav"}));
}

TEST(CPronouncer, FailedPlaysAreReportedOnTheWorkerAndStillCount)
{
    PlayerFixture f;
    f.AddSound("a.wav");
    std::mutex mutex;
    std::vector<fs::path> failed;
    std::set<std::thread::id> threads;
    // Runs on the worker thread, hence the lock. The captured locals are destroyed before f, so
    // the player has to be idle by the end of the test.
    f.player.SetPlayFailedHandler([&](const fs::path& file) {
        std::lock_guard<std::mutex> lock(mutex);
        failed.push_back(file);
        threads.insert(std::this_thread::get_id());
    });
    f.output->SetSucceeds(false);
    f.output->Release(100);
    ASSERT_EQ(f.Request("a", 2), 1);
    ASSERT_TRUE(f.output->WaitForStarted(2));
    ASSERT_TRUE(WaitForState(f.player, CPronouncer::State::Idle));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(failed, (std::vector<fs::path>{f.data / "wav" / "a.wav", f.data / "wav" / "a.wav"}));
    // The test's own thread must not be among the callers.
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    // Each failure used up one repetition; a retry would make this more than two.
    EXPECT_EQ(f.output->Started().size(), 2u);
}

namespace {

// One lookup: the files to create, the request, and the file that must be played.
struct FindCase {
    const char* name;
    std::vector<std::string> files; // relative to the data directory
    std::string word;
    std::string wav;
    std::string expected; // relative to the data directory; empty: no file (-1)
};

// The word is tried first as wav/<word>.wav, then the wav column with its own extension. An exact
// name wins over a case variant, and only ASCII letters are folded, so "naïve" finds "Naïve.wav"
// but not "NAÏVE.wav". Names that hold a separator, are a dot name or are absolute are refused
// even if such a file exists. The explicit length 3 keeps the NUL inside the string; cut at the
// NUL, it would match the existing "a". A refused word does not stop the wav column from being
// tried.
const std::vector<FindCase> kFindCases = {
    {"word file", {"wav/abate.wav"}, "abate", "", "wav/abate.wav"},
    {"word file beats the wav column", {"wav/abate.wav", "wav/ab0001.wav"}, "abate", "ab0001.wav", "wav/abate.wav"},
    {"wav column when no word file", {"wav/ab0001.wav"}, "abate", "ab0001.wav", "wav/ab0001.wav"},
    {"wav column with an empty word", {"wav/ab0001.wav"}, "", "ab0001.wav", "wav/ab0001.wav"},
    {"word without regard to case", {"wav/Abate.wav"}, "abate", "", "wav/Abate.wav"},
    {"wav column without regard to case", {"wav/AB0001.WAV"}, "abate", "ab0001.wav", "wav/AB0001.WAV"},
    {"exact name before a case variant", {"wav/Abate.wav", "wav/abate.wav"}, "abate", "", "wav/abate.wav"},
    {"exact name before a case variant, other way", {"wav/Abate.wav", "wav/abate.wav"}, "Abate", "", "wav/Abate.wav"},
    {"case variant of the folder", {"Wav/abate.wav"}, "abate", "", "Wav/abate.wav"},
    {"apostrophe", {"wav/o'clock.wav"}, "o'clock", "", "wav/o'clock.wav"},
    {"accented word", {"wav/naïve.wav"}, "naïve", "", "wav/naïve.wav"},
    {"accented word, ASCII case differs", {"wav/Naïve.wav"}, "naïve", "", "wav/Naïve.wav"},
    {"only ASCII letters fold", {"wav/NAÏVE.wav"}, "naïve", "", ""},
    {"quotes and percent", {"wav/say \"hi\" 100%.wav"}, "say \"hi\" 100%", "", "wav/say \"hi\" 100%.wav"},
    {"no file at all", {"wav/other.wav"}, "abate", "ab0001.wav", ""},
    {"empty word and wav name the folder", {"wav/abate.wav"}, "", "", ""},
    {"wav names a folder", {"wav/sub/x.wav"}, "abate", "sub", ""},
    {"dot and dot-dot", {"wav/abate.wav"}, ".", "..", ""},
    {"parent folder from the wav column", {"secret", "wav/abate.wav"}, "", "../secret", ""},
    {"parent folder from the word", {"secret.wav"}, "../secret", "", ""},
    {"absolute path", {}, "", "/etc/passwd", ""},
    {"subfolder", {"wav/a/b"}, "", "a/b", ""},
    {"backslash", {"wav/a\\b"}, "", "a\\b", ""},
    {"embedded NUL cut to an existing name", {"wav/a"}, "", std::string("a\0b", 3), ""},
    {"unsafe word falls back to a safe wav", {"wav/ab0001.wav", "secret.wav"}, "../secret", "ab0001.wav", "wav/ab0001.wav"},
};

} // namespace

TEST(CPronouncer, FindsTheSoundFileInsideTheWavFolderOnly)
{
    for (const FindCase& c : kFindCases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f;
        // The paths in the table already include their folder, so they are added relative to the
        // data directory itself.
        for (const std::string& file : c.files)
            f.AddSound(file, ".");
        f.output->Release(1);
        const int result = f.Request(c.word, 1, 0, c.wav);
        if (c.expected.empty()) {
            EXPECT_EQ(result, -1);
            // With no file found nothing will be played, so there is no start to wait for.
            continue;
        }
        ASSERT_EQ(result, 1);
        ASSERT_TRUE(f.output->WaitForStarted(1));
        // Compares full paths, as the file name alone would not show whether the folder "Wav" was
        // found under its real spelling.
        EXPECT_EQ(f.output->StartedPaths().front(), f.data / c.expected);
    }
}

TEST(CPronouncer, CaseVariantsFollowChangesOfTheFolder)
{
    PlayerFixture f;
    f.output->Release(100);
    f.AddSound("other.wav");
    // Dates the folder an hour back, so that adding a file changes its modification time clearly
    // even where file times are coarse.
    fs::last_write_time(f.data / "wav", fs::file_time_type::clock::now() - 1h);
    // This lookup reads the folder before late.wav exists; a listing kept from it must not hide
    // the file added next.
    EXPECT_EQ(f.Request("LATE", 1), -1);

    f.AddSound("late.wav");
    ASSERT_EQ(f.Request("LATE", 1), 1);
    ASSERT_TRUE(f.output->WaitForStarted(1));
    EXPECT_EQ(f.output->Started(), (std::vector<std::string>{"late.wav"}));

    fs::remove(f.data / "wav" / "late.wav");
    // The reverse case: a name found a moment ago must not be answered from memory once the file
    // is gone.
    EXPECT_EQ(f.Request("LATE", 1), -1);
}
