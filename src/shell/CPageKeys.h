#pragma once
#include <functional>

class wxTopLevelWindow;

/// Lets a window's key translator see the keys typed while one of its web pages has the focus.
/// WebKit takes every key it is given, so the wx key events of the window never see them; the
/// translator is asked first, before the page gets the key. Keys typed
/// into the page's own popups (an open drop-down list) go to the popup and stay the page's.
class CPageKeys {
public:
    /// Returns whether the key was a command and has been run.
    using Translator = std::function<bool(int keyCode, int modifiers)>;

    /// For as long as the window lives.
    static void Install(wxTopLevelWindow* window, Translator translate);

    /// The wx key code of a GDK key value for the keys that can be commands; 0 for others.
    static int KeyCode(unsigned keyval);
    /// The wx modifiers of a GDK modifier state (Shift, Control, Alt); lock keys do not count.
    static int Modifiers(unsigned state);
};
