/*
 * Compares the menus that CFrameMenu builds with a layout written out by hand, then checks that
 * its entries have texts and which keys a text entry keeps for itself. The menu tree is turned
 * into one line of text per menu, so order, separators, submenus and checkable items are compared
 * together. The current language is state shared by the whole process, so the test that changes it
 * also has to put it back.
 */
#include "shell/CFrameMenu.h"

#include "platform/commands/CommandIds.h"
#include "platform/text/StringTable.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cmd;

// One line per menu, "-" for a separator, "[" and "]" around a submenu.
std::string Layout(wxMenu* menu)
{
    // A submenu is laid out by the same function starting from an empty text, so it has no blank
    // after its bracket. SpecId turns the wxWidgets id of an item into the command number used in
    // the tables, and "c" marks a checkable item: 32776c.
    std::string text;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (!text.empty())
            text += ' ';
        if (item->IsSeparator())
            text += '-';
        else if (item->IsSubMenu())
            text += "[" + Layout(item->GetSubMenu()) + "]";
        else
            text += std::to_string(SpecId(item->GetId())) + (item->IsCheckable() ? "c" : "");
    }
    return text;
}

// Works through its destructor, so English comes back even when an assertion leaves the test
// early.
struct Restore {
    ~Restore() { strings::SetLanguage(strings::Language::English); }
};

TEST(FrameMenuTest, TheMenuTreeHoldsEveryCommandInItsPlaceInBothLanguages)
{
    // Captions differ by language, but there is a single layout column: switching the language
    // must not move, add or drop an item.
    const struct {
        const char* english;
        const char* chinese;
        const char* layout;
    } menus[] = {
        {"&Study", "学习(&S)", "32776c 32777c 32775c - 32779 32780 - 32814 - 57665"},
        {"&Test", "测试(&T)", "32818 32819 32820 - 32808 32807 32809 - 32844"},
        {"&Action", "操作(&A)",
         "32782 32783 32784c 32815 - 40001 - 32816 - 32785 32786 32787 - 32806 32800 32802c - 32805 - 32836c "
         "32837 - [32832c 32833c 32834c 32838c - 32835] - [32845 32847 32848 32855 32849 32850 32851 32852 32853 "
         "32854] 32846"},
        {"Word&Lib", "词库(&L)", "32793 32794 32842 32796 32797 - 32843 32844"},
        {"&Dictionary", "词典(&D)", "40002 - 32773 32774 - 32789 32788 - 32792"},
        {"&Help", "帮助(&H)", "32813 32772 - 57664"},
    };
    Restore restore;
    for (auto language : {strings::Language::English, strings::Language::Chinese}) {
        strings::SetLanguage(language);
        // Must come after SetLanguage, since the captions are expected in the language set at that
        // moment. No frame takes over this menu bar, so the test owns and deletes it.
        std::unique_ptr<wxMenuBar> bar(CFrameMenu::CreateMenuBar());
        // Stops the test on a mismatch, because the loop below uses the same index for the table
        // and the bar.
        ASSERT_EQ(bar->GetMenuCount(), std::size(menus));
        for (size_t i = 0; i < std::size(menus); ++i) {
            const char* caption = language == strings::Language::English ? menus[i].english : menus[i].chinese;
            EXPECT_EQ(bar->GetMenuLabel(i).ToStdString(wxConvUTF8), caption);
            EXPECT_EQ(Layout(bar->GetMenu(i)), menus[i].layout) << caption;
        }
    }
}

TEST(FrameMenuTest, EveryItemHasItsTextInBothLanguages)
{
    for (const CFrameMenu::Entry* entry = CFrameMenu::Begin(); entry != CFrameMenu::End(); ++entry) {
        // Text number 0 means that the entry has no string to look up.
        if (entry->text == 0)
            continue;
        EXPECT_FALSE(strings::Load(entry->text, strings::Language::English).empty()) << entry->text;
        EXPECT_FALSE(strings::Load(entry->text, strings::Language::Chinese).empty()) << entry->text;
    }
    // Compared letter for letter, so the spelling here has to match the string table exactly. In
    // menu texts a single & marks the access key and && shows one ampersand.
    EXPECT_EQ(strings::Load(1227, strings::Language::English), "&1. Chinese->Englilsh Test");
    EXPECT_EQ(strings::Load(1265, strings::Language::English), "Download Dictionary && &Voice Files");
}

TEST(FrameMenuTest, ATextEntryKeepsItsCaretAndEditingKeysButNotTheFunctionKeys)
{
    // The last column is true for keys the text entry keeps. Control does not change that for Left
    // and Right, and the keypad's Left counts like the ordinary one. 'A' gives false because the
    // rule covers caret and editing keys, not typing.
    const struct {
        int key;
        int modifiers;
        bool entry;
    } keys[] = {{WXK_LEFT, wxMOD_NONE, true},       {WXK_RIGHT, wxMOD_NONE, true},   {WXK_LEFT, wxMOD_CONTROL, true},
                {WXK_RIGHT, wxMOD_CONTROL, true},   {WXK_UP, wxMOD_NONE, true},      {WXK_DOWN, wxMOD_NONE, true},
                {WXK_DELETE, wxMOD_NONE, true},     {WXK_NUMPAD_LEFT, wxMOD_NONE, true}, {WXK_F3, wxMOD_NONE, false},
                {WXK_F4, wxMOD_NONE, false},        {WXK_F5, wxMOD_NONE, false},     {WXK_F8, wxMOD_NONE, false},
                {WXK_F9, wxMOD_NONE, false},        {'A', wxMOD_NONE, false}};
    for (const auto& k : keys)
        EXPECT_EQ(CFrameMenu::IsTextEntryKey(k.key, k.modifiers), k.entry) << k.key << " " << k.modifiers;
}

} // namespace
