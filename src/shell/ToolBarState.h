#pragma once
#include <optional>
#include <string>
#include <vector>

/// What a toolbar keeps between sessions: its icon and text options and its buttons in order.
/// Stored as the hexadecimal text of little-endian 32-bit words: icon option, text option,
/// number of buttons, then each button's command id (0 for a separator).
namespace toolbars {

enum TextOption : int { kShowText = 0, kTextToTheRight = 1, kNoTextLabel = 2 };
enum IconOption : int { kSmallIcon = 0, kLargeIcon = 1 };

/// More buttons than a bar could ever carry mark a damaged value.
constexpr size_t kMaxStoredButtons = 64;

struct ToolBarState {
    int iconOption = kSmallIcon;
    int textOption = kNoTextLabel;
    std::vector<int> buttons; ///< command ids, 0 for a separator

    bool operator==(const ToolBarState& other) const
    {
        return iconOption == other.iconOption && textOption == other.textOption && buttons == other.buttons;
    }
};

std::string Encode(const ToolBarState& state);

/// The stored state, or nothing when the text is damaged: not whole words of hex digits, a count
/// that does not match or exceeds kMaxStoredButtons, an option out of range, a command that is
/// not in known, or a command that appears twice.
std::optional<ToolBarState> Decode(const std::string& text, const std::vector<int>& known);

} // namespace toolbars
