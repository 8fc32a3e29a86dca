/*
 * Converts a toolbar's state to hexadecimal text and back. Encode writes whatever it is given,
 * while Decode checks length, digits, header and commands in that order and gives up at the first
 * mismatch, so a caller never receives a partly filled state.
 */
#include "shell/ToolBarState.h"

#include "platform/text/HexDigits.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace toolbars {
namespace {

constexpr size_t kWordDigits = 8;
constexpr size_t kHeaderWords = 3;

// The lowest byte comes first, but within a byte the high digit leads: 0x1F4 becomes F4010000.
void AppendWord(std::string& text, std::uint32_t word)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int byte = 0; byte < 4; ++byte) {
        const unsigned value = (word >> (8 * byte)) & 0xFF;
        text += kDigits[value >> 4];
        text += kDigits[value & 0xF];
    }
}

// Does no bounds check; the index must name a whole word inside the text.
std::optional<std::uint32_t> WordAt(const std::string& text, size_t index)
{
    std::uint32_t word = 0;
    for (int byte = 0; byte < 4; ++byte) {
        const size_t at = index * kWordDigits + size_t(byte) * 2;
        const int high = hex::DigitValue(text[at]);
        const int low = hex::DigitValue(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        word |= std::uint32_t(high * 16 + low) << (8 * byte);
    }
    return word;
}

} // namespace

std::string Encode(const ToolBarState& state)
{
    std::string text;
    AppendWord(text, std::uint32_t(state.iconOption));
    AppendWord(text, std::uint32_t(state.textOption));
    AppendWord(text, std::uint32_t(state.buttons.size()));
    for (int command : state.buttons)
        AppendWord(text, std::uint32_t(command));
    return text;
}

std::optional<ToolBarState> Decode(const std::string& text, const std::vector<int>& known)
{
    // Must precede the WordAt calls, which index the text directly. The longest accepted text is
    // (3 + 64) * 8 = 536 characters.
    if (text.size() % kWordDigits != 0 || text.size() < kHeaderWords * kWordDigits ||
        text.size() > (kHeaderWords + kMaxStoredButtons) * kWordDigits)
        return std::nullopt;
    const size_t words = text.size() / kWordDigits;
    std::vector<std::uint32_t> values;
    for (size_t i = 0; i < words; ++i) {
        auto word = WordAt(text, i);
        if (!word)
            return std::nullopt;
        values.push_back(*word);
    }
    // The words are unsigned, so an option that was negative when encoded is too large here and is
    // refused as well.
    if (values[0] > kLargeIcon || values[1] > kNoTextLabel || values[2] != words - kHeaderWords)
        return std::nullopt;
    ToolBarState state;
    state.iconOption = int(values[0]);
    state.textOption = int(values[1]);
    std::set<int> seen;
    for (size_t i = kHeaderWords; i < words; ++i) {
        // Keeps the conversion to int below in range.
        if (values[i] > 0xFFFF)
            return std::nullopt;
        const int command = int(values[i]);
        // Separators skip both tests and may repeat. The insert runs only for a known command and
        // fails on its second appearance.
        if (command != 0 && (std::find(known.begin(), known.end(), command) == known.end() ||
                             !seen.insert(command).second))
            return std::nullopt;
        state.buttons.push_back(command);
    }
    return state;
}

} // namespace toolbars
