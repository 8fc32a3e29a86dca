/*
 * Generates a tone, writes it through libsndfile and returns the same samples for comparison with
 * decoded sound.
 */
#include "SineWav.h"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>

namespace test {

std::vector<short> WriteSineWav(const std::filesystem::path& file, int frames, int channels, int rate, int format)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format != 0 ? format : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    std::vector<short> samples(static_cast<size_t>(frames) * channels);
    // Each channel has its own pitch, 440 Hz for the first and 550 Hz for the second, so swapped
    // channels would differ. The peak of 12000 stays well within a short.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                static_cast<short>(12000 * std::sin(2 * M_PI * (440.0 + 110 * c) * i / rate));
    sf_writef_short(sound, samples.data(), frames);
    sf_close(sound);
    return samples;
}

} // namespace test
