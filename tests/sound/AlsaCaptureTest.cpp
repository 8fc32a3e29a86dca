/*
 * Plays sounds through ALSA into wav files and compares them, sample for sample, with what was
 * generated. Capture redirects the default device by writing a configuration and setting an
 * environment variable, so it has to exist before ALSA is first used. Each test then clears the
 * old captures, plays, and reads the new ones back. The last test covers the whole path, from a
 * word request through the player's worker thread to the device.
 */
#include "platform/sound/AlsaSoundOutput.h"
#include "study/CPronouncer.h"

#include "SineWav.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Samples are interleaved by channel. The default value, with no channels, rate or samples, stands
// for a file that could not be read.
struct Sound {
    int channels = 0;
    int rate = 0;
    std::vector<short> samples;
    bool operator==(const Sound& other) const
    {
        return channels == other.channels && rate == other.rate && samples == other.samples;
    }
};

// Lets a failed comparison print a short summary instead of thousands of samples.
std::ostream& operator<<(std::ostream& out, const Sound& sound)
{
    return out << sound.samples.size() << " samples, " << sound.channels << " channels at " << sound.rate << " Hz";
}

Sound ReadSound(const fs::path& file)
{
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    Sound sound;
    if (!handle)
        return sound;
    sound.channels = info.channels;
    sound.rate = info.samplerate;
    // A frame has one sample per channel: 2205 stereo frames need 4410 shorts.
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    // Shrinks the vector to the frames really read, in case the header promises more than the file
    // holds.
    sound.samples.resize(static_cast<size_t>(sf_readf_short(handle, sound.samples.data(), info.frames) * info.channels));
    sf_close(handle);
    return sound;
}

/// ALSA's "default" device here writes each sound played, as the device received it, to a wav
/// file of its own: "captured.wav", then "captured.wav.0001", "captured.wav.0002"...
class Capture {
public:
    /// Must come before the first ALSA call of the process, which reads the configuration once.
    static Capture& Instance()
    {
        // Built on the first call only; its folder then lasts until the process ends, so ALSA can
        // keep writing there.
        static Capture capture;
        return capture;
    }

    void Clear()
    {
        // All files must go together, because Files stops at the first missing number and would
        // overlook anything after a gap.
        for (const fs::path& file : Files())
            fs::remove(file);
    }

    std::vector<Sound> Sounds() const
    {
        std::vector<Sound> sounds;
        for (const fs::path& file : Files())
            sounds.push_back(ReadSound(file));
        return sounds;
    }

private:
    Capture()
    {
        // The null slave discards the sound, so no hardware is needed. With truncate off, ALSA
        // picks a new numbered name when the file exists, which keeps successive sounds apart.
        test::WriteFile(m_dir / "capture.conf",
                        "pcm.!default {\n"
                        "    type file\n"
                        "    slave { pcm { type null } }\n"
                        "    file \"" + (m_dir / "captured.wav").string() + "\"\n"
                        "    format \"wav\"\n"
                        "    truncate false\n"
                        "}\n");
        // The final 1 replaces a value already in the environment, such as one that selects
        // another test device.
        setenv("ALSA_CONFIG_PATH", (m_dir / "capture.conf").c_str(), 1);
    }

    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> files;
        for (int i = 0;; ++i) {
            // Stays empty for the first file; i = 1 gives ".0001".
            char suffix[16] = "";
            if (i > 0)
                std::snprintf(suffix, sizeof suffix, ".%04d", i);
            const fs::path file = m_dir / ("captured.wav" + std::string(suffix));
            if (!fs::exists(file))
                return files;
            files.push_back(file);
        }
    }

    test::TempDir m_dir;
};

} // namespace

TEST(AlsaSoundOutput, WritesEveryFrameOfTheFileToTheDevice)
{
    Capture& capture = Capture::Instance();
    test::TempDir dir;
    struct Shape {
        int frames;
        int channels;
        int rate;
    };
    // The shapes last 250 ms, 50 ms and a single frame; the last checks that a tail far too short
    // to fill a buffer still reaches the device.
    for (const Shape& s : {Shape{4000, 1, 16000}, Shape{2205, 2, 44100}, Shape{1, 1, 8000}}) {
        SCOPED_TRACE(std::to_string(s.frames) + " frames, " + std::to_string(s.channels) + " channels");
        capture.Clear();
        const std::vector<short> samples = test::WriteSineWav(dir / "tone.wav", s.frames, s.channels, s.rate);
        platform::AlsaSoundOutput output;
        const std::atomic<bool> abort{false};
        ASSERT_TRUE(output.Play(dir / "tone.wav", abort));
        // Requires exactly one captured sound with the file's own channels and rate, so resampling
        // or a second opening would fail too.
        EXPECT_EQ(capture.Sounds(), (std::vector<Sound>{{s.channels, s.rate, samples}}));
    }
}

TEST(AlsaSoundOutput, AbortStopsWritingToTheDevice)
{
    Capture& capture = Capture::Instance();
    capture.Clear();
    test::TempDir dir;
    test::WriteSineWav(dir / "tone.wav", 16000, 1, 16000);
    platform::AlsaSoundOutput output;
    // Set before Play starts, so the result does not depend on timing.
    const std::atomic<bool> abort{true};
    EXPECT_FALSE(output.Play(dir / "tone.wav", abort));
    // The device may or may not have been opened, so the number of files is left open; only their
    // being empty matters.
    for (const Sound& sound : capture.Sounds())
        EXPECT_EQ(sound.samples.size(), 0u);
}

TEST(CPronouncer, ProgramPlayerPlaysThroughAlsaTheRequestedNumberOfTimes)
{
    Capture& capture = Capture::Instance();
    capture.Clear();
    test::TempDir data;
    fs::create_directories(data / "wav");
    // The capital in the file name makes the request for "abate" depend on the lookup ignoring
    // case.
    const std::vector<short> samples = test::WriteSineWav(data / "wav" / "Abate.wav", 1600, 1, 16000);

    CPronouncer& player = CPronouncer::Instance();
    ASSERT_EQ(player.PlayRequest("", 3, 10, "abate", data.Path()), 1);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits for the third file before looking at the state, because an Idle seen earlier could
    // date from before playback began.
    while (capture.Sounds().size() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    // The third file exists as soon as it is opened, so the player must also become idle before
    // the samples are complete. Both loops share one deadline.
    while (player.GetState() != CPronouncer::State::Idle && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(player.GetState(), CPronouncer::State::Idle);
    // The instance is shared by the process and plays nothing after a shutdown, so no later test
    // can use it for playback.
    player.Shutdown();
    EXPECT_EQ(capture.Sounds(), std::vector<Sound>(3, Sound{1, 16000, samples}));
}
