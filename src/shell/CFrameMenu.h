#pragma once
#include <cstddef>

class wxMenuBar;

/// Menu 128 and accelerator table 128, both from one table: every item with its command, its
/// text (an entry of the string table) and the key shown beside it. Keys marked as accelerators
/// are turned into commands by the frame's key translator; GTK itself never binds them, so a key
/// reaches a focused text entry unless the translator decides otherwise.
class CFrameMenu {
public:
    enum class Kind : unsigned char { Item, Check, Separator, Popup, EndPopup };

    struct Entry {
        Kind kind;
        int command; ///< documented number; 0 for separators and popups
        int text;    ///< string id; 0 for separators
        int key;     ///< wx key code shown beside the item; 0 for none
        int modifiers;
        bool accelerator; ///< whether the key is in accelerator table 128
    };

    static const Entry* Begin();
    static const Entry* End();

    /// The whole menu tree in the current language, shortcuts shown beside their items.
    static wxMenuBar* CreateMenuBar();

    /// The command of accelerator table 128 for a key (documented number), 0 for none. Modifiers
    /// must match exactly; the keypad's arrows and Delete count as the main ones.
    static int TranslateAccel(int keyCode, int modifiers);

    /// Whether a text entry that has the focus keeps this key for itself: the caret and editing
    /// keys are the entry's, the function keys stay commands.
    static bool IsTextEntryKey(int keyCode, int modifiers);
};
