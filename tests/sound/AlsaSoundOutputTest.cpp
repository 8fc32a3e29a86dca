/*
 * Checks the result that AlsaSoundOutput::Play reports, using a silent device, so what is heard is
 * not examined. Small wav files are generated in a temporary folder and played in several
 * encodings. Unreadable input and a raised abort flag must both give false.
 */
#include "platform/sound/AlsaSoundOutput.h"

#include "SineWav.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests' silent ALSA device, also when the binary runs outside ctest.
void UseSilentDevice()
{
    // Each test calls this before its first Play, so any of them can run alone. The macro must be
    // a string literal, as it is joined to the file name at compile time.
    setenv("ALSA_CONFIG_PATH", LW_TEST_FIXTURES "/alsa-null.conf", 1);
}

} // namespace

TEST(AlsaSoundOutput, PlaysWavFilesOfCommonEncodings)
{
    struct Encoding {
        const char* name;
        int format;
        int channels;
        int rate;
    };
    const std::vector<Encoding> encodings = {
        {"16-bit mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050},
        {"16-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
        {"8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000},
        {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000},
        {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 11025},
        {"MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 1, 11025},
        {"float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 16000},
    };
    UseSilentDevice();
    test::TempDir dir;
    platform::AlsaSoundOutput output;
    const std::atomic<bool> abort{false};
    for (const Encoding& e : encodings) {
        SCOPED_TRACE(e.name);
        const fs::path file = dir / (std::string(e.name) + ".wav");
        // A twentieth of a second each, to keep the test quick: 22050 Hz gives 1102 frames and
        // 8000 Hz gives 400.
        test::WriteSineWav(file, e.rate / 20, e.channels, e.rate, e.format);
        EXPECT_TRUE(output.Play(file, abort));
    }
}

TEST(AlsaSoundOutput, FailsOnFilesItCannotPlay)
{
    UseSilentDevice();
    test::TempDir dir;
    test::WriteFile(dir / "text.wav", "this is not a sound file");
    test::WriteFile(dir / "empty.wav", "");
    test::WriteSineWav(dir / "good.wav", 800, 1, 8000);
    const std::string whole = test::ReadFile(dir / "good.wav");
    // The RIFF header takes 12 bytes and the format chunk's own header 8, so the cut falls just
    // before the format fields.
    test::WriteFile(dir / "header-only.wav", whole.substr(0, 20));

    platform::AlsaSoundOutput output;
    const std::atomic<bool> abort{false};
    for (const char* name : {"missing.wav", "text.wav", "empty.wav", "header-only.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(output.Play(dir / name, abort));
    }
    // A folder exists and has a valid path, so a mere existence check would not reject it.
    EXPECT_FALSE(output.Play(dir.Path(), abort)) << "a folder";
}

TEST(AlsaSoundOutput, AbortedPlayReportsFailure)
{
    UseSilentDevice();
    test::TempDir dir;
    test::WriteSineWav(dir / "tone.wav", 8000, 1, 8000);
    platform::AlsaSoundOutput output;
    // The file itself is playable, so false can only come from the flag.
    const std::atomic<bool> abort{true};
    EXPECT_FALSE(output.Play(dir / "tone.wav", abort));
}
