/*
 * Tests the number validator by itself and then inside a small dialog. The static Parse and
 * RefusalText are checked first, as they need no window. The dialog tests then follow one value
 * from the caller's variable into the edit and back: a refused entry keeps the dialog open and the
 * variable unchanged, a valid one closes it and stores the number, and Cancel stores nothing.
 */
#include "platform/dialogs/StandardDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "platform/dialogs/UIntRangeValidator.h"

#include "DialogFixture.h"

#include <limits>

namespace {

constexpr int kEditId = 1200;

// The smallest user of the base: one number edit, the program's own Yes/No labels.
class NumberDialog : public StandardDialog {
public:
    // The accepted number is written through this pointer, so the variable must outlive the
    // dialog; the tests declare it first for that reason.
    NumberDialog(std::uint32_t* value, std::uint32_t min, std::uint32_t max) : StandardDialog(nullptr, "Number")
    {
        ContentSizer()->Add(new wxTextCtrl(this, kEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                           UIntRangeValidator(value, min, max)),
                            ui::Item().Expand());
        CreateButtons({{wxID_OK, 644}, {wxID_CANCEL, 645}});
    }
};

using Check = UIntRangeValidator::Check;

} // namespace

TEST(UIntRangeValidator, ParsesOnlyUnsignedWholeNumbersWithinTheRange)
{
    constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    // Blanks around the digits are skipped and leading zeros are allowed, so "099" is 99, but a
    // sign, a point, an exponent or an inner blank makes the text no number. A run of digits too
    // long for 32 bits still counts as a number and is reported as out of range: 4294967296 is one
    // more than the largest value that fits.
    struct Case {
        const char* text;
        std::uint32_t min, max;
        Check check;
        std::uint32_t value;
    } cases[] = {
        {"12", 0, 99, Check::Accepted, 12},        {" 7\t", 0, 99, Check::Accepted, 7},
        {"0", 0, 99, Check::Accepted, 0},          {"099", 0, 99, Check::Accepted, 99},
        {"100", 0, 99, Check::OutOfRange, 0},      {"0", 1, 60, Check::OutOfRange, 0},
        {"4294967295", 0, kMax32, Check::Accepted, kMax32},
        {"4294967296", 0, kMax32, Check::OutOfRange, 0},
        {"99999999999999999999999", 0, 99, Check::OutOfRange, 0},
        {"", 0, 99, Check::NotANumber, 0},         {"  ", 0, 99, Check::NotANumber, 0},
        {"-1", 0, 99, Check::NotANumber, 0},       {"+5", 0, 99, Check::NotANumber, 0},
        {"abc", 0, 99, Check::NotANumber, 0},      {"1 2", 0, 99, Check::NotANumber, 0},
        {"3.0", 0, 99, Check::NotANumber, 0},      {"1e3", 0, 9999, Check::NotANumber, 0},
        {"\xd9\xa3", 0, 99, Check::NotANumber, 0}, // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        // A marker that no accepted case yields, which shows that a refusal leaves the output
        // untouched.
        std::uint32_t value = 4242;
        EXPECT_EQ(UIntRangeValidator::Parse(c.text, c.min, c.max, &value), c.check) << '"' << c.text << '"';
        EXPECT_EQ(value, c.check == Check::Accepted ? c.value : 4242u) << '"' << c.text << '"';
    }
}

TEST(UIntRangeValidator, RefusalsNameTheBoundsInBothLanguages)
{
    EXPECT_EQ(UIntRangeValidator::RefusalText(Check::OutOfRange, 1, 60), "Please enter an integer between 1 and 60.");
    EXPECT_EQ(UIntRangeValidator::RefusalText(Check::NotANumber, 1, 60), "Please enter a positive integer.");
    EXPECT_EQ(UIntRangeValidator::RefusalText(Check::Accepted, 1, 60), "");
    // The language is shared state, so both texts are fetched first and English is restored before
    // they are compared.
    strings::SetLanguage(strings::Language::Chinese);
    const std::string chinese = UIntRangeValidator::RefusalText(Check::OutOfRange, 0, 9999);
    const std::string positive = UIntRangeValidator::RefusalText(Check::NotANumber, 0, 9999);
    strings::SetLanguage(strings::Language::English);
    EXPECT_EQ(chinese, "请输入介于0和9999之间的整数。");
    EXPECT_EQ(positive, "请输入一个正整数。");
}

TEST_F(DialogTest, StandardDialogShowsTheValueAndAcceptsOnlyAValidOne)
{
    std::uint32_t value = 5;
    NumberDialog dialog(&value, 1, 9);
    dialog.Show();
    test::PumpFor(20);
    wxTextCtrl* edit = Edit(&dialog, kEditId);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue(), "5");
    EXPECT_EQ(wxWindow::FindWindowById(wxID_OK, &dialog)->GetLabel(), "&Yes");
    EXPECT_EQ(wxWindow::FindWindowById(wxID_CANCEL, &dialog)->GetLabel(), "&No");

    // 12 lies above the maximum of 9, so the press must leave the dialog open, show one warning,
    // and bring focus back to the edit with its whole text selected, ready to be typed over.
    edit->ChangeValue("12");
    Press(&dialog, wxID_OK);
    EXPECT_TRUE(dialog.IsShown());
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 1 and 9.");
    EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::OK | msgbox::IconWarning));
    EXPECT_TRUE(HoldsFocus(edit));
    EXPECT_EQ(edit->GetStringSelection(), "12");
    EXPECT_EQ(value, 5u);

    edit->ChangeValue("x");
    Press(&dialog, wxID_OK);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(m_boxes.LastText(), "Please enter a positive integer.");
    EXPECT_EQ(value, 5u);

    edit->ChangeValue("8");
    Press(&dialog, wxID_OK);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(value, 8u);
    // Two refusals gave two boxes; accepting 8 must add none.
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(DialogTest, StandardDialogCancelLeavesTheValue)
{
    std::uint32_t value = 5;
    NumberDialog dialog(&value, 1, 9);
    const int result = RunModal(dialog, [&] {
        // This text would be refused on wxID_OK. That no box appears shows that cancelling does
        // not validate.
        Edit(&dialog, kEditId)->ChangeValue("abc");
        Press(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(m_boxes.Count(), 0u);
}
