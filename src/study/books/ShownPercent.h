#pragma once
#include <cstddef>

namespace books {

/// The whole percentage a progress bar shows, so that a long run repaints only when what the
/// user sees changes (at most 101 times) rather than at every line or word.
class ShownPercent {
public:
    /// True when the percentage of done in total differs from the one shown last (or none was
    /// shown yet); it is then the one shown.
    bool Changed(std::size_t done, std::size_t total);
    int Percent() const { return m_percent; }

private:
    int m_percent = -1;
};

} // namespace books
