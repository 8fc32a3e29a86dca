#pragma once
#include "foundation/settings/CWindowSection.h"

/// A point in a window's client coordinates.
struct WindowPoint {
    int x = 0;
    int y = 0;
};

/// A top-level window as the window group sees it: its outer rectangle in screen coordinates,
/// a way to move it without resizing or activating it, and where the cursor is.
class ITopWindow {
public:
    virtual ~ITopWindow() = default;
    virtual WindowRect GetRect() const = 0;
    virtual void SetPos(int left, int top) = 0;
    virtual WindowPoint GetCursorClientPos() const = 0;
};
