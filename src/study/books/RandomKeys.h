#pragma once
#include <cstdint>

namespace books {

/// The random sort keys of the random sequence: whole numbers from 0 to 32767, the same series
/// for the same seed (the program seeds it with the time in whole seconds).
class RandomKeys {
public:
    static constexpr int kMax = 32767;

    explicit RandomKeys(std::uint32_t seed) : m_state(seed) {}
    int Next();

private:
    std::uint32_t m_state;
};

} // namespace books
