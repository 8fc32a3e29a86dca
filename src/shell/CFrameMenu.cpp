/*
 * Turns one flat table into both the menu bar and the keyboard shortcuts, so an item and its key
 * cannot drift apart. Nesting is written as Popup and EndPopup markers, which CreateMenuBar and
 * the recursive Fill read back into menus while ShowKey adds the key's label. TranslateAccel
 * searches the same table when a key is pressed, and IsTextEntryKey builds on it to tell which of
 * those keys a focused text entry keeps. The table is constant, so nothing here holds state
 * between calls.
 */
#include "shell/CFrameMenu.h"

#include "platform/commands/CommandIds.h"
#include "platform/text/StringTable.h"

#include <gtk/gtk.h>
#include <wx/defs.h>
#include <wx/menu.h>

#include <iterator>

namespace {

using Kind = CFrameMenu::Kind;
using Entry = CFrameMenu::Entry;

// The initialisers in these helpers are positional: kind, command, text, key, modifiers,
// accelerator. A field added to Entry anywhere but at the end shifts them all.
constexpr Entry Item(int command, int text) { return {Kind::Item, command, text, 0, wxMOD_NONE, false}; }
constexpr Entry Check(int command, int text) { return {Kind::Check, command, text, 0, wxMOD_NONE, false}; }
// Works on a copy of the entry and marks it as an accelerator, the flag TranslateAccel requires.
// Without modifiers the key counts only when pressed alone.
constexpr Entry Key(Entry entry, int key, int modifiers = wxMOD_NONE)
{
    entry.key = key;
    entry.modifiers = modifiers;
    entry.accelerator = true;
    return entry;
}
/// A key shown beside an item that another control handles (Enter in the search box).
constexpr Entry ShownKey(Entry entry, int key)
{
    // The accelerator flag stays false, so Fill shows the key but TranslateAccel passes over it.
    entry.key = key;
    return entry;
}
// Each Popup needs its own kEnd. Without one, Fill would run to the end of the table and the
// caller's next increment would step past it.
constexpr Entry Popup(int text) { return {Kind::Popup, 0, text, 0, wxMOD_NONE, false}; }
constexpr Entry kEnd{Kind::EndPopup, 0, 0, 0, wxMOD_NONE, false};
constexpr Entry kSeparator{Kind::Separator, 0, 0, 0, wxMOD_NONE, false};

using namespace cmd;

// The texts are entries 1200-1269 of the string table; top-level popups are the menu bar's captions.
constexpr Entry kMenu[] = {
    Popup(1200),
    Check(ID_LEARN_NEW_WORDS, 1201), Check(ID_REVIEW_WORDS, 1202), Check(ID_BROWSE_WORDS, 1203), kSeparator,
    Item(ID_SELECT_BOOK, 1204), Item(ID_BOOK_MANAGEMENT, 1223), kSeparator,
    Item(ID_ENTER_MINI_MODE, 1224), kSeparator,
    Item(ID_APP_EXIT, 1225),
    kEnd,
    Popup(1226),
    Item(ID_TEST_CN_TO_EN, 1227), Item(ID_TEST_EN_TO_CN, 1228), Item(ID_TEST_PRON_TO_CN, 1229), kSeparator,
    Item(ID_DRILL_ANTONYM, 1230), Item(ID_DRILL_ANALOGY, 1231), Item(ID_DRILL_SENTENCE, 1232), kSeparator,
    Item(ID_SAMPLE_QUESTION_FILTER, 1233),
    kEnd,
    Popup(1205),
    Key(Item(ID_PREVIOUS_WORD, 1206), WXK_LEFT), Key(Item(ID_NEXT_WORD, 1207), WXK_RIGHT),
    Key(Check(ID_AUTO_NAVIGATION, 1208), WXK_F3), Key(Item(ID_PRONOUNCE, 1209), WXK_F5), kSeparator,
    Key(Item(ID_DELETE_WORD, 1210), WXK_DELETE), kSeparator,
    Item(ID_OPTIONS, 1211), kSeparator,
    ShownKey(Item(ID_SEARCH_WORD, 1234), WXK_RETURN),
    Key(Item(ID_HISTORY_BACKWARD, 1212), WXK_LEFT, wxMOD_CONTROL),
    Key(Item(ID_HISTORY_FORWARD, 1213), WXK_RIGHT, wxMOD_CONTROL), kSeparator,
    Key(Item(ID_INCREASE_DIFFICULTY, 1214), WXK_UP), Key(Item(ID_DECREASE_DIFFICULTY, 1215), WXK_DOWN),
    Key(Check(ID_FILTER, 1216), WXK_F4), kSeparator,
    Key(Item(ID_NEW_WORD, 1217), WXK_F8), kSeparator,
    Key(Check(ID_RANDOM_SEQUENCE, 1218), WXK_F9), Item(ID_REBUILD_SEQUENCE, 1219), kSeparator,
    Popup(1235),
        Check(ID_TOOLBAR_TASK, 1236), Check(ID_TOOLBAR_NAVIGATION, 1237), Check(ID_TOOLBAR_SEARCH, 1238),
        Check(ID_TOOLBAR_MISC, 1239), kSeparator,
        Item(ID_TOOLBAR_CUSTOMIZE, 1240),
    kEnd,
    kSeparator,
    Popup(1241),
        Item(ID_DISPLAY_KESTRONE, 1221), Item(ID_DISPLAY_MWDICT, 1242), Item(ID_DISPLAY_MWTHES, 1243),
        Item(ID_DISPLAY_MEMAID, 1244), Item(ID_DISPLAY_REDBOOK, 1245), Item(ID_DISPLAY_FREQUENCE, 1246),
        Item(ID_DISPLAY_RAINBOW, 1247), Item(ID_DISPLAY_TAISHA, 1248), Item(ID_DISPLAY_BARRON, 1249),
        Item(ID_DISPLAY_SAMPLE_QUESTION, 1250),
    kEnd,
    Item(ID_DISPLAY_MODE, 1222),
    kEnd,
    Popup(1251),
    Item(ID_REDBOOK, 1252), Item(ID_FREQUENCE, 1253), Item(ID_RAINBOW, 1254), Item(ID_TAISHA, 1255),
    Item(ID_BARRON, 1256), kSeparator,
    Item(ID_SAMPLE_QUESTION, 1257), Item(ID_SAMPLE_QUESTION_FILTER, 1258),
    kEnd,
    Popup(1259),
    Item(ID_DREYE, 1260), kSeparator,
    Item(ID_MWDICT, 1261), Item(ID_MWTHES, 1262), kSeparator,
    Item(ID_MEMAID, 1263), Item(ID_MEMAID_FILTER, 1264), kSeparator,
    Item(ID_DOWNLOAD, 1265),
    kEnd,
    Popup(1266),
    Item(ID_HELP_CONTENT, 1267), Item(ID_VISIT_WEBSITE, 1268), kSeparator,
    Item(ID_APP_ABOUT, 1269),
    kEnd,
};

wxString Text(int id) { return wxString::FromUTF8(strings::Load(id)); }

// Gives the GDK key symbol for a wx key code. Function keys are counted from F1, as both sets are
// consecutive: WXK_F5 is four after WXK_F1 and gives GDK_KEY_F1 + 4. A key not handled here gives
// 0, so a new kind of shortcut in the table needs a case too.
guint GdkKey(int key)
{
    switch (key) {
    case WXK_LEFT: return GDK_KEY_Left;
    case WXK_RIGHT: return GDK_KEY_Right;
    case WXK_UP: return GDK_KEY_Up;
    case WXK_DOWN: return GDK_KEY_Down;
    case WXK_DELETE: return GDK_KEY_Delete;
    case WXK_RETURN: return GDK_KEY_Return;
    default: return key >= WXK_F1 && key <= WXK_F12 ? GDK_KEY_F1 + guint(key - WXK_F1) : 0;
    }
}

// GTK shows the key at the right of the item, in its own words for the desktop's language, without
// binding it: the frame's translator decides what a key does.
void ShowKey(wxMenuItem* item, const Entry& entry)
{
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* label = widget ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    // The key can only be shown on an accelerator label; an item with any other child is left
    // without it.
    if (!label || !GTK_IS_ACCEL_LABEL(label))
        return;
    // Control is the one modifier carried over to the label. An entry with Shift or Alt would
    // still be matched by TranslateAccel but shown without that modifier.
    const auto mods = (entry.modifiers & wxMOD_CONTROL) ? GDK_CONTROL_MASK : GdkModifierType(0);
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), GdkKey(entry.key), mods);
}

// Fills a menu from the entry after its popup up to the popup's end; returns that end.
const Entry* Fill(wxMenu* menu, const Entry* entry, const Entry* end)
{
    for (; entry != end && entry->kind != Kind::EndPopup; ++entry) {
        if (entry->kind == Kind::Separator) {
            menu->AppendSeparator();
        } else if (entry->kind == Kind::Popup) {
            auto* sub = new wxMenu;
            const Entry* popup = entry;
            // The call returns the submenu's own EndPopup, and the loop's increment then steps
            // over it to the next sibling. The popup's entry was kept beforehand because its text
            // is needed after the submenu is filled.
            entry = Fill(sub, entry + 1, end);
            menu->AppendSubMenu(sub, Text(popup->text));
        } else {
            wxMenuItem* item = menu->Append(cmd::WxId(entry->command), Text(entry->text), wxEmptyString,
                                            entry->kind == Kind::Check ? wxITEM_CHECK : wxITEM_NORMAL);
            // Tests the key and not the accelerator flag, so keys that are only shown get their
            // label as well.
            if (entry->key != 0)
                ShowKey(item, *entry);
        }
    }
    return entry;
}

/// The main key of a keypad key that stands for the same thing.
int MainKey(int keyCode)
{
    switch (keyCode) {
    case WXK_NUMPAD_LEFT: return WXK_LEFT;
    case WXK_NUMPAD_RIGHT: return WXK_RIGHT;
    case WXK_NUMPAD_UP: return WXK_UP;
    case WXK_NUMPAD_DOWN: return WXK_DOWN;
    case WXK_NUMPAD_DELETE: return WXK_DELETE;
    default: return keyCode;
    }
}

} // namespace

const Entry* CFrameMenu::Begin() { return std::begin(kMenu); }
const Entry* CFrameMenu::End() { return std::end(kMenu); }

// Each turn of the loop takes one top-level popup: Fill leaves the entry on its EndPopup and the
// increment moves to the next caption. An entry at top level is therefore taken for a popup,
// whatever its kind.
wxMenuBar* CFrameMenu::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    for (const Entry* entry = Begin(); entry != End(); ++entry) {
        auto* menu = new wxMenu;
        const Entry* popup = entry;
        entry = Fill(menu, entry + 1, End());
        bar->Append(menu, Text(popup->text));
    }
    return bar;
}

// The first entry that matches wins, so a key and modifier pair should occur once among the
// accelerators. Keypad Left with Control becomes WXK_LEFT, passes over ID_PREVIOUS_WORD, whose
// modifiers are none, and gives ID_HISTORY_BACKWARD.
int CFrameMenu::TranslateAccel(int keyCode, int modifiers)
{
    const int key = MainKey(keyCode);
    for (const Entry& entry : kMenu)
        if (entry.accelerator && entry.key == key && entry.modifiers == modifiers)
            return entry.command;
    return 0;
}

bool CFrameMenu::IsTextEntryKey(int keyCode, int modifiers)
{
    const int key = MainKey(keyCode);
    // Only keys that are accelerators can be true here: Delete and Ctrl+Left are, F5 is a function
    // key, and Enter gives false because its entry is for show.
    return TranslateAccel(key, modifiers) != 0 && !(key >= WXK_F1 && key <= WXK_F24);
}
