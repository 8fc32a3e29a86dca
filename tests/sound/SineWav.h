#pragma once
#include <filesystem>
#include <vector>

namespace test {

/// Writes a sine burst as a sound file; `format` is a libsndfile format (wav with 16-bit PCM by
/// default). Returns the 16-bit samples it should decode to, interleaved.
std::vector<short> WriteSineWav(const std::filesystem::path& file, int frames, int channels, int rate,
                                int format = 0);

} // namespace test
