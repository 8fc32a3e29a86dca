/*
 * Plays a sound file by decoding it in small chunks and writing each to the audio device, which
 * blocks until there is room, so the device paces the loop. The abort flag is looked at between
 * chunks. Smart pointers close the file and the device on each way out.
 */
#include "platform/sound/AlsaSoundOutput.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
struct PcmCloser {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;
using PcmPtr = std::unique_ptr<snd_pcm_t, PcmCloser>;

// Bounds how long the final drain can keep an abort waiting.
constexpr unsigned kLatencyMicroseconds = 100000;
constexpr int kChunksPerSecond = 20;

SndFilePtr OpenSoundFile(const std::filesystem::path& file, SF_INFO& info)
{
    // libsndfile needs the structure cleared before it opens a file for reading.
    info = SF_INFO{};
    SndFilePtr sound(sf_open(file.c_str(), SFM_READ, &info));
    if (sound && (info.channels <= 0 || info.samplerate <= 0))
        sound.reset();
    return sound;
}

PcmPtr OpenDevice(const SF_INFO& info)
{
    snd_pcm_t* raw = nullptr;
    if (snd_pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return nullptr;
    PcmPtr pcm(raw);
    // The 16-bit interleaved format matches what sf_readf_short delivers; the 1 lets ALSA resample
    // when the device lacks the file's rate.
    if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(info.channels), static_cast<unsigned>(info.samplerate),
                           1, kLatencyMicroseconds) < 0)
        return nullptr;
    return pcm;
}

bool WriteChunk(snd_pcm_t* pcm, const short* samples, snd_pcm_uframes_t frames, int channels)
{
    while (frames > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples, frames);
        if (written < 0) {
            // After recovery from an underrun or a suspend, the same frames are tried again.
            if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0)
                return false;
            continue;
        }
        frames -= static_cast<snd_pcm_uframes_t>(written);
        // A frame holds one sample per channel: 300 stereo frames advance the pointer by 600.
        samples += written * channels;
    }
    return true;
}

} // namespace

bool AlsaSoundOutput::Play(const std::filesystem::path& file, const std::atomic<bool>& abort)
{
    SF_INFO info;
    SndFilePtr sound = OpenSoundFile(file, info);
    if (!sound)
        return false;
    PcmPtr pcm = OpenDevice(info);
    if (!pcm)
        return false;

    // At 44100 Hz a chunk is 2205 frames; the minimum of 1 keeps rates under 20 from giving an
    // empty buffer.
    const sf_count_t chunkFrames = std::max(1, info.samplerate / kChunksPerSecond);
    std::vector<short> buffer(static_cast<size_t>(chunkFrames * info.channels));
    for (;;) {
        if (abort) {
            // Discards what is still queued, where a drain would play it out.
            snd_pcm_drop(pcm.get());
            return false;
        }
        const sf_count_t frames = sf_readf_short(sound.get(), buffer.data(), chunkFrames);
        if (frames <= 0)
            break;
        if (!WriteChunk(pcm.get(), buffer.data(), static_cast<snd_pcm_uframes_t>(frames), info.channels))
            return false;
    }
    snd_pcm_drain(pcm.get());
    // A decoding error also ends the loop, so it is told apart from the end of the file here.
    return sf_error(sound.get()) == SF_ERR_NO_ERROR;
}

} // namespace platform
