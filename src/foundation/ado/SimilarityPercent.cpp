#include "foundation/ado/SimilarityPercent.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Decodes UTF-8; a byte that starts no valid sequence counts as one character of its own, so
// malformed text still compares position by position.
std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length != 0 && i + length <= text.size();
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            points.push_back(0xDC00 + lead); // a lone byte, kept apart from real characters
            ++i;
            continue;
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

} // namespace

int SimilarityPercent(std::string_view a, std::string_view b)
{
    const std::vector<char32_t> first = CodePoints(a);
    const std::vector<char32_t> second = CodePoints(b);
    const size_t n = std::min(first.size(), second.size());
    if (n == 0)
        return 0;
    size_t equal = 0;
    for (size_t i = 0; i < n; ++i)
        if (first[i] == second[i])
            ++equal;
    return int(100 * equal / n);
}
