#pragma once
#include "foundation/settings/CRegistrySection.h"

/// A window rectangle in screen coordinates.
struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const WindowRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

/// Placement of a top-level window and whether a tool window was open, under "Windows\<kind>".
/// "Position" packs left and top into 16 bits each; "Size" is (width << 16) + height. Kinds
/// outside the known windows have no key: reads give 0 and writes fail.
class CWindowSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Position, Size, Active };

    explicit CWindowSection(int kind);

    WindowRect ReadRect() const;
    bool WriteRect(const WindowRect& rect);

    /// The key name under "Windows" of a window kind; empty for an unknown kind.
    static const char* KeyName(int kind);
};
