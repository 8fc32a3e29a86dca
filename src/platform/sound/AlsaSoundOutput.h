#pragma once
#include "platform/sound/ISoundOutput.h"

namespace platform {

/// Decodes a sound file with libsndfile (wav in PCM, ADPCM, mu-law, float...) and plays it on the
/// ALSA "default" device, in chunks of about 50 ms so that an abort cuts it off quickly. Holds no
/// state between plays: the device is opened for each sound and closed after it.
class AlsaSoundOutput : public ISoundOutput {
public:
    bool Play(const std::filesystem::path& file, const std::atomic<bool>& abort) override;
};

} // namespace platform
