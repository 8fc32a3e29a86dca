/*
 * Checks the dialog that picks the mode, options and word range of a word test. A test stores
 * settings, builds the dialog, gives it the word count and range through its setters, and then
 * drives the controls inside the modal loop. Mode and options travel through the settings section,
 * while the range goes in and out through the dialog object only. A refused OK must leave both the
 * settings text and the dialog's range as they were.
 */
#include "drill/CWordTestSetupDlg.h"

#include "foundation/settings/CWordTestSettingSection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#include "DrillDialogTest.h"

#include <array>

namespace {

using Dlg = CWordTestSetupDlg;
using Values = std::array<DWORD, 7>;
// The position here is the index in Values and in the settings section: 0 is the mode and 1 to 6
// are the options.
const char* const kNames[7] = {"Mode", "Increase Word Difficulty", "Add To NewWord Book", "Mark As Reviewed",
                               "None-Stop To Next Word", "Auto Confirm", "Pronounce"};
// The option boxes in the order of the stored values 1 to 6.
const int kOptionBoxes[6] = {Dlg::IDC_INCREASE_DIFFICULTY, Dlg::IDC_ADD_TO_NEWWORD, Dlg::IDC_MARK_REVIEWED,
                             Dlg::IDC_NONE_STOP, Dlg::IDC_AUTO_CONFIRM, Dlg::IDC_PRONOUNCE};
// The position of a radio is the mode number stored for it, so kModeRadios[1] is the radio for a
// stored 1.
const int kModeRadios[3] = {Dlg::IDC_ENGLISH_TO_CHINESE, Dlg::IDC_CHINESE_TO_ENGLISH,
                            Dlg::IDC_PRONUNCIATION_TO_CHINESE};
// Compared letter for letter with the message box text, so it has to stay exactly as the dialog
// shows it.
const char* const kInvalidRange = "Invalid tast range setting!";

// Builds a complete settings text in which all seven values are present, so no test that uses it
// depends on defaults.
std::string StoredSettings(const Values& values)
{
    std::string text = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Word Test Setting]\n";
    char hex[16];
    for (size_t i = 0; i < values.size(); ++i) {
        std::snprintf(hex, sizeof hex, "%08x", unsigned(values[i]));
        text += std::string("\"") + kNames[i] + "\"=dword:" + hex + "\n";
    }
    return text;
}

Values StoredValues()
{
    // A new section reads what is stored now, independent of any state kept by the dialog.
    const CWordTestSettingSection section;
    Values values{};
    for (int i = 0; i < 7; ++i)
        values[size_t(i)] = section.ReadDWORD(i);
    return values;
}

} // namespace

// Space around the number and one sign are accepted; space inside it, a fraction or trailing
// letters are not. The limits are those of a 32-bit int: 2147483647 passes and 2147483648 is
// refused. The lowest value is written as -2147483647 - 1 because 2147483648 on its own does not
// fit an int literal.
TEST(CWordTestSetupDlg, ParsesWholeNumbersAsTheRangeEditsAcceptThem)
{
    struct Case {
        const char* text;
        bool accepted;
        int value;
    } cases[] = {
        {"12", true, 12},          {"  7\t", true, 7},         {"0", true, 0},
        {"-3", true, -3},          {"+4", true, 4},            {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},                {"2147483648", false, 0},
        {"99999999999999999999", false, 0},                    {"", false, 0},
        {"  ", false, 0},          {"-", false, 0},            {"1.5", false, 0},
        {"12a", false, 0},         {"1 2", false, 0},          {"abc", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -99, so finding it afterwards proves that a refused text leaves the
        // output untouched.
        int value = -99;
        EXPECT_EQ(Dlg::ParseInteger(c.text, &value), c.accepted);
        EXPECT_EQ(value, c.accepted ? c.value : -99);
    }
}

// The first two rows alternate the options in opposite ways, so a box wired to its neighbour's
// value would show up. The last two have the options all on and all off.
TEST_F(DrillDialogTest, WordTestSetupDlgOpensWithTheStoredSettingsAndTheCallersRange)
{
    struct Case {
        Values stored;
        int checkedRadio;
    } cases[] = {
        {{0, 1, 0, 1, 0, 1, 0}, 0},
        {{1, 0, 1, 0, 1, 0, 1}, 1},
        {{2, 1, 1, 1, 1, 1, 1}, 2},
        {{0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkedRadio);
        WriteRoot(StoredSettings(c.stored));
        Dlg dialog(nullptr);
        // The dialog needs the word count and both ends of the range before it is shown.
        dialog.SetWordCount(40);
        dialog.SetFrom(3);
        dialog.SetTo(17);
        RunModal(dialog, [&] {
            EXPECT_EQ(Edit(&dialog, Dlg::IDC_FROM)->GetValue(), "3");
            EXPECT_EQ(Edit(&dialog, Dlg::IDC_TO)->GetValue(), "17");
            // Options start at index 1 of the stored values because index 0 holds the mode.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Check(&dialog, kOptionBoxes[i])->GetValue(), c.stored[size_t(i + 1)] != 0) << kNames[i + 1];
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Radio(&dialog, kModeRadios[i])->GetValue(), i == c.checkedRadio) << i;
            Press(&dialog, wxID_CANCEL);
        });
    }
}

// Every option is flipped by one click, so the stored 1, 0, 1, 0, 1, 0 must come back as 0, 1, 0,
// 1, 0, 1. The mode goes from 1 to 2. One wrong pairing of box and value breaks the comparison.
TEST_F(DrillDialogTest, WordTestSetupDlgBeginTestWritesTheModeAndEveryOption)
{
    WriteRoot(StoredSettings({1, 1, 0, 1, 0, 1, 0}));
    Dlg dialog(nullptr);
    dialog.SetWordCount(10);
    dialog.SetFrom(2);
    dialog.SetTo(5);
    const int result = RunModal(dialog, [&] {
        // SetValue on a wxRadioButton sends no event, so the dialog has to read the radios
        // themselves when OK is pressed.
        Radio(&dialog, Dlg::IDC_PRONUNCIATION_TO_CHINESE)->SetValue(true);
        for (int id : kOptionBoxes)
            Click(Check(&dialog, id));
        Edit(&dialog, Dlg::IDC_FROM)->SetValue("4");
        // The spaces must be accepted here just as ParseInteger accepts them; GetTo then gives 9.
        Edit(&dialog, Dlg::IDC_TO)->SetValue(" 9 ");
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(StoredValues(), (Values{2, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(dialog.GetFrom(), 4);
    EXPECT_EQ(dialog.GetTo(), 9);
    EXPECT_EQ(dialog.GetMode(), TestMode::PronunciationToChinese);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The word test window shows the dialog when it has no mode of its own; the dialog always ends
// with one of the three, even when the stored one is none of them.
TEST_F(DrillDialogTest, WordTestSetupDlgAlwaysChoosesOneOfTheThreeModes)
{
    // A stored 3 or DWORD(-1) matches no radio, and the dialog then falls back to
    // EnglishToChinese. A pick made by hand wins over both a valid stored mode and the fallback.
    struct Case {
        DWORD stored;
        int pick; // radio to pick, or -1 to keep what is shown
        TestMode mode;
    } cases[] = {
        {0, -1, TestMode::EnglishToChinese},
        {1, -1, TestMode::ChineseToEnglish},
        {2, -1, TestMode::PronunciationToChinese},
        {DWORD(-1), -1, TestMode::EnglishToChinese},
        {3, -1, TestMode::EnglishToChinese},
        {DWORD(-1), 1, TestMode::ChineseToEnglish},
        {2, 0, TestMode::EnglishToChinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", pick " << c.pick);
        WriteRoot(StoredSettings({c.stored, 0, 0, 0, 0, 0, 0}));
        Dlg dialog(nullptr);
        dialog.SetWordCount(5);
        dialog.SetFrom(1);
        dialog.SetTo(5);
        RunModal(dialog, [&] {
            if (c.pick >= 0)
                Radio(&dialog, kModeRadios[c.pick])->SetValue(true);
            // Each radio adds 0 or 1, so a sum of 1 means that exactly one is selected, even after
            // an unusable stored mode.
            int checked = 0;
            for (int id : kModeRadios)
                checked += Radio(&dialog, id)->GetValue();
            EXPECT_EQ(checked, 1);
            Press(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.GetMode(), c.mode);
        // OK also replaces an unusable stored mode: a 3 becomes 0 when nothing is picked.
        EXPECT_EQ(StoredValues()[0], DWORD(c.mode));
    }
}

// A range is valid when 1 <= from <= to <= count. With 10 words, 4..4 and 1..10 pass, while 0..5,
// 1..11 and 6..5 are refused. With no words nothing can pass, since even 1..0 has its ends the
// wrong way round.
TEST_F(DrillDialogTest, WordTestSetupDlgRefusesARangeOutsideTheListAndWritesNothing)
{
    struct Case {
        int count, from, to;
        bool valid;
    } cases[] = {
        {10, 0, 5, false},  {10, 1, 11, false}, {10, 6, 5, false}, {10, -2, 3, false},
        {0, 0, 0, false},   {0, 1, 0, false},   {10, 4, 4, true},  {10, 1, 10, true},
        {1, 1, 1, true},    {10, 10, 10, true},
    };
    // The steps below change both the mode and the last option, so a refused OK that wrote either
    // one would alter the stored text.
    const Values stored{2, 1, 1, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " of " << c.count);
        WriteRoot(StoredSettings(stored));
        const std::string before = RootText();
        // The recorder is shared by all rows; without clearing it, the count of one box per
        // refusal would add up.
        m_boxes.Clear();
        Dlg dialog(nullptr);
        dialog.SetWordCount(c.count);
        dialog.SetFrom(c.from);
        dialog.SetTo(c.to);
        bool stillOpen = false;
        const int result = RunModal(dialog, [&] {
            Radio(&dialog, Dlg::IDC_CHINESE_TO_ENGLISH)->SetValue(true);
            Click(Check(&dialog, Dlg::IDC_PRONOUNCE));
            Press(&dialog, wxID_OK);
            // Read immediately after the press, while the modal loop is still running, to see
            // whether OK ended the dialog.
            stillOpen = dialog.IsModal();
        });
        if (c.valid) {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_EQ(m_boxes.Count(), 0u);
            // Mode 2 became 1 and the last option went from 0 to 1; the other five values keep
            // what was stored.
            EXPECT_EQ(StoredValues(), (Values{1, 1, 1, 0, 0, 0, 1}));
        } else {
            EXPECT_TRUE(stillOpen);
            // RunModal gives wxID_ABORT here because the steps finished with the dialog still
            // open.
            EXPECT_EQ(result, wxID_ABORT);
            ASSERT_EQ(m_boxes.Count(), 1u);
            EXPECT_EQ(m_boxes.LastText(), kInvalidRange);
            EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::OK));
            EXPECT_EQ(RootText(), before);
        }
    }
}

// Text that is no whole number gets its own message, separate from the one for a range outside the
// list. It is refused in either edit, and an empty edit counts as such text too.
TEST_F(DrillDialogTest, WordTestSetupDlgRefusesAnEditThatHoldsNoWholeNumber)
{
    struct Case {
        int edit;
        const char* text;
    } cases[] = {{Dlg::IDC_FROM, "one"}, {Dlg::IDC_FROM, ""}, {Dlg::IDC_TO, "3.5"}, {Dlg::IDC_TO, "9x"}};
    WriteRoot(StoredSettings({1, 0, 0, 0, 0, 0, 0}));
    const std::string before = RootText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_boxes.Clear();
        Dlg dialog(nullptr);
        dialog.SetWordCount(10);
        dialog.SetFrom(1);
        dialog.SetTo(10);
        const int result = RunModal(dialog, [&] {
            Edit(&dialog, c.edit)->SetValue(c.text);
            Press(&dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsModal());
            // The focus must be on the edit that was refused, so that the user can correct it at
            // once.
            EXPECT_TRUE(HoldsFocus(Edit(&dialog, c.edit)));
        });
        EXPECT_EQ(result, wxID_ABORT);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.LastText(), "Please enter an integer.");
        EXPECT_EQ(RootText(), before);
        // The dialog's own range must also keep the caller's 1 and 10, since nothing was accepted.
        EXPECT_EQ(dialog.GetFrom(), 1);
        EXPECT_EQ(dialog.GetTo(), 10);
    }
}

// Mode and options are changed first, so either way of leaving has something to drop. Closing the
// window must count as Cancel and give the same result.
TEST_F(DrillDialogTest, WordTestSetupDlgCancelWritesNothing)
{
    WriteRoot(StoredSettings({2, 1, 0, 1, 0, 1, 0}));
    const std::string before = RootText();
    for (bool closeWindow : {false, true}) {
        Dlg dialog(nullptr);
        dialog.SetWordCount(10);
        dialog.SetFrom(1);
        dialog.SetTo(10);
        const int result = RunModal(dialog, [&] {
            Radio(&dialog, Dlg::IDC_ENGLISH_TO_CHINESE)->SetValue(true);
            for (int id : kOptionBoxes)
                Click(Check(&dialog, id));
            if (closeWindow)
                dialog.Close();
            else
                Press(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(RootText(), before);
    }
}

// Follows both boxes through one session with 25 words. Ticking a box fills in its end of the
// range and locks that edit, and leaves the other edit alone.
TEST_F(DrillDialogTest, WordTestSetupDlgRangeBoxesSetTheRangesEndsAndLockTheirEdits)
{
    Dlg dialog(nullptr);
    dialog.SetWordCount(25);
    dialog.SetFrom(7);
    dialog.SetTo(12);
    const int result = RunModal(dialog, [&] {
        wxTextCtrl* from = Edit(&dialog, Dlg::IDC_FROM);
        wxTextCtrl* to = Edit(&dialog, Dlg::IDC_TO);
        to->SetValue("20"); // typed, kept when the other box is used
        Click(Check(&dialog, Dlg::IDC_FROM_FIRST_WORD));
        EXPECT_EQ(from->GetValue(), "1");
        EXPECT_FALSE(from->IsEnabled());
        EXPECT_EQ(to->GetValue(), "20");
        // Unticking only unlocks the edit. The 1 stays, and the 7 that was there before the tick
        // is not brought back.
        Click(Check(&dialog, Dlg::IDC_FROM_FIRST_WORD));
        EXPECT_EQ(from->GetValue(), "1");
        EXPECT_TRUE(from->IsEnabled());

        Click(Check(&dialog, Dlg::IDC_TO_LAST_WORD));
        // The last word is the word count of 25, which replaces the typed 20.
        EXPECT_EQ(to->GetValue(), "25");
        EXPECT_FALSE(to->IsEnabled());
        EXPECT_EQ(from->GetValue(), "1");
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // Both ends come from the edits as they stood at OK, including the locked one.
    EXPECT_EQ(dialog.GetFrom(), 1);
    EXPECT_EQ(dialog.GetTo(), 25);
}

// The same dialog object is run twice, so clearing the boxes and unlocking the edits has to happen
// on each showing and not only in the constructor. Cancel ends the first run, so that path must
// not carry the ticks over either.
TEST_F(DrillDialogTest, WordTestSetupDlgRangeBoxesStartClearedEveryTime)
{
    Dlg dialog(nullptr);
    dialog.SetWordCount(8);
    dialog.SetFrom(2);
    dialog.SetTo(3);
    RunModal(dialog, [&] {
        Click(Check(&dialog, Dlg::IDC_FROM_FIRST_WORD));
        Click(Check(&dialog, Dlg::IDC_TO_LAST_WORD));
        Press(&dialog, wxID_CANCEL);
    });
    RunModal(dialog, [&] {
        for (int id : {Dlg::IDC_FROM_FIRST_WORD, Dlg::IDC_TO_LAST_WORD})
            EXPECT_FALSE(Check(&dialog, id)->GetValue()) << id;
        EXPECT_TRUE(Edit(&dialog, Dlg::IDC_FROM)->IsEnabled());
        EXPECT_TRUE(Edit(&dialog, Dlg::IDC_TO)->IsEnabled());
        Press(&dialog, wxID_CANCEL);
    });
}

TEST_F(DrillDialogTest, WordTestSetupDlgTextsInBothLanguages)
{
    struct Case {
        strings::Language language;
        const char* caption;
        const char* fromFirst;
        const char* toLast;
        const char* modes[3];
        const char* buttons[2];
    } cases[] = {
        {strings::Language::English, "Word Testing", "From first word", "To last word",
         {"English-->Chinese", "Chinese-->English", "Pronunciation-->Chinese"}, {"Begin Test", "Cancel"}},
        {strings::Language::Chinese, "单词测试", "从第一个单词", "到最后一个单词",
         {"看英文选中文", "看中文选英文", "听发音选中文"}, {"开始测试", "取消"}},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        Dlg dialog(nullptr);
        // Restored before any label is read: the texts must have been fixed when the dialog was
        // built, and the other tests rely on English.
        strings::SetLanguage(strings::Language::English);
        // Labels are turned into UTF-8 so that they can be compared with the plain string literals
        // in the table.
        EXPECT_EQ(dialog.GetTitle().ToStdString(wxConvUTF8), c.caption);
        EXPECT_EQ(Check(&dialog, Dlg::IDC_FROM_FIRST_WORD)->GetLabel().ToStdString(wxConvUTF8), c.fromFirst);
        EXPECT_EQ(Check(&dialog, Dlg::IDC_TO_LAST_WORD)->GetLabel().ToStdString(wxConvUTF8), c.toLast);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Radio(&dialog, kModeRadios[i])->GetLabel().ToStdString(wxConvUTF8), c.modes[i]);
        EXPECT_EQ(wxWindow::FindWindowById(wxID_OK, &dialog)->GetLabel().ToStdString(wxConvUTF8), c.buttons[0]);
        EXPECT_EQ(wxWindow::FindWindowById(wxID_CANCEL, &dialog)->GetLabel().ToStdString(wxConvUTF8), c.buttons[1]);
        // For the option boxes only the presence of a label is checked, not its wording.
        for (int id : kOptionBoxes)
            EXPECT_FALSE(Check(&dialog, id)->GetLabel().empty()) << id;
    }
}
