/*
 * Checks the dialog for choosing question sources, along with the settings section it loads from
 * and saves to. Most tests write a settings text, build the dialog, act on it inside its modal
 * loop and then read back the stored flags, the raw text or the exclusion clause. Sources are
 * known by index throughout: the same index leads to the name in the section and to the check
 * box's id and label. The settings root is shared state, so a test that needs stored flags writes
 * them before it builds the dialog.
 */
#include "drill/CQuestionFilterDlg.h"

#include "foundation/settings/CPaperTestFilterSection.h"
#include "platform/text/StringTable.h"

#include "DrillDialogTest.h"

#include <set>
#include <vector>

#include <wx/statbox.h>

namespace {

constexpr int kSources = CQuestionFilterDlg::kSources;
// Each doubled backslash is one separator, so this names a subkey inside a subkey. It must match
// the path the section reads, or StoredKey would prepare flags that the dialog never sees.
const char* const kKey = "Output Filter\\Paper-based Test Questions";

std::vector<DWORD> StoredFlags()
{
    // A new section object reads the root at the time of the call, after the dialog has finished
    // with it.
    const CPaperTestFilterSection section;
    std::vector<DWORD> flags;
    for (int i = 0; i < kSources; ++i)
        flags.push_back(section.ReadDWORD(i));
    return flags;
}

// Every source stored, with the flag pattern(i) gives.
template <typename Pattern>
std::string StoredKey(Pattern pattern)
{
    std::string text = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\" + std::string(kKey) + "]\n";
    const auto& names = CPaperTestFilterSection::SourceNames();
    char hex[16];
    for (int i = 0; i < kSources; ++i) {
        // Eight hex digits and the terminator fit in the 16 characters. A flag of 2 becomes
        // "00000002".
        std::snprintf(hex, sizeof hex, "%08x", unsigned(pattern(i)));
        text += "\"" + names[size_t(i)] + "\"=dword:" + hex + "\n";
    }
    return text;
}

// Reads the boxes by source index, so the result can be compared with a pattern directly. The
// search is limited to the dialog's own children, and every box must exist because the cast result
// is used at once.
std::vector<bool> ShownBoxes(wxWindow* dialog)
{
    std::vector<bool> shown;
    for (int i = 0; i < kSources; ++i)
        shown.push_back(wxDynamicCast(wxWindow::FindWindowById(CQuestionFilterDlg::CheckBoxId(i), dialog), wxCheckBox)
                            ->GetValue());
    return shown;
}

} // namespace

// The rows sit where the ids stop following the index. Index 5 has 1070 but index 6 has 1075, 26
// has 1095 but 27 has 1099, and 45 has 1127 while 46 goes back to 1117. An id computed as a base
// plus the index would therefore fail here.
TEST(CQuestionFilterDlg, EachSourceHasItsOwnBoxAndLabel)
{
    struct Case {
        int index;
        const char* name;
        int id;
        const char* label;
    } cases[] = {
        {0, "NO2-1", 1065, "No2-1"},  {5, "NO3-3", 1070, "No3-3"},  {6, "NO4-1", 1075, "No4-1"},
        {20, "NO8-3", 1089, "No8-3"}, {21, "NO9-1", 1090, "No9-1"}, {26, "NO9-6", 1095, "No9-6"},
        {27, "D9004", 1099, "D9004"}, {44, "D9610", 1116, "D9610"}, {45, "D9704", 1127, "D9704"},
        {46, "D9711", 1117, "D9711"}, {49, "D9904", 1120, "D9904"}, {50, "PP2", 1123, "PP2"},
    };
    const auto& names = CPaperTestFilterSection::SourceNames();
    ASSERT_EQ(names.size(), size_t(kSources));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(names[size_t(c.index)], c.name);
        EXPECT_EQ(CQuestionFilterDlg::CheckBoxId(c.index), c.id);
        EXPECT_EQ(CQuestionFilterDlg::CheckBoxLabel(c.index), c.label);
    }
    // A set drops duplicates, so its size equals the source count only when no two sources share
    // an id. It is also ordered, so its ends are the lowest and highest id.
    std::set<int> ids;
    for (int i = 0; i < kSources; ++i)
        ids.insert(CQuestionFilterDlg::CheckBoxId(i));
    EXPECT_EQ(ids.size(), size_t(kSources));
    EXPECT_EQ(*ids.begin(), 1065);
    EXPECT_EQ(*ids.rbegin(), 1127);
}

TEST_F(DrillDialogTest, QuestionFilterDlgHasOneLabelledBoxPerSourceInItsGroup)
{
    CQuestionFilterDlg dialog(nullptr);
    const wxString groups[] = {"Select Questions From No. Tests", "Select Questions From Domestic Tests", "PP2"};
    EXPECT_EQ(dialog.GetTitle(), "Output Filter");
    for (int i = 0; i < kSources; ++i) {
        SCOPED_TRACE(i);
        wxCheckBox* box = Check(&dialog, CQuestionFilterDlg::CheckBoxId(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLabel(), CQuestionFilterDlg::CheckBoxLabel(i));
        auto* group = wxDynamicCast(box->GetParent(), wxStaticBox);
        ASSERT_NE(group, nullptr);
        // Indexes 0 to 26 belong to the first group, 27 to 49 to the second, and those from 50 on
        // to the third.
        EXPECT_EQ(group->GetLabel(), groups[i < 27 ? 0 : i < 50 ? 1 : 2]);
    }
}

TEST_F(DrillDialogTest, QuestionFilterDlgShowsOnlyFlagsOfOneAsChosenAndStoresOneOrZero)
{
    // 1 included, 0 excluded, 2 neither: unchecked, stored back as 0.
    auto pattern = [](int i) -> DWORD { return i % 3 == 0 ? 1 : i % 3 == 1 ? 0 : 2; };
    WriteRoot(StoredKey(pattern));
    CQuestionFilterDlg dialog(nullptr);
    const int result = RunModal(dialog, [&] {
        // The boxes are read while the dialog is running, because loading the flags may happen
        // only when it is shown.
        const std::vector<bool> shown = ShownBoxes(&dialog);
        for (int i = 0; i < kSources; ++i)
            EXPECT_EQ(shown[size_t(i)], pattern(i) == 1) << i;
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    const std::vector<DWORD> stored = StoredFlags();
    for (int i = 0; i < kSources; ++i)
        EXPECT_EQ(stored[size_t(i)], pattern(i) == 1 ? 1u : 0u) << i;
    // An accepted OK must not raise a message box.
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(DrillDialogTest, QuestionFilterDlgWithNothingStoredShowsNoSourceAndOkExcludesAll)
{
    CQuestionFilterDlg dialog(nullptr);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(ShownBoxes(&dialog), std::vector<bool>(kSources, false));
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    const std::string root = RootText();
    // OK has to write an explicit zero for each source, not just leave the value out.
    for (const std::string& name : CPaperTestFilterSection::SourceNames())
        EXPECT_NE(root.find("\"" + name + "\"=dword:00000000"), std::string::npos) << name;
    const std::string clause = CPaperTestFilterSection().BuildExclusionClause();
    for (const std::string& name : CPaperTestFilterSection::SourceNames())
        EXPECT_NE(clause.find("Source<>'" + name + "'"), std::string::npos) << name;
}

// Starts with only index 0 ticked. The three clicks clear it and tick indexes 45 and 50, so the
// result shows both that old flags are cleared and that new ones land at the right index.
TEST_F(DrillDialogTest, QuestionFilterDlgStoresTheTickedBoxesInPlaceOfTheStoredOnes)
{
    WriteRoot(StoredKey([](int i) -> DWORD { return i == 0 ? 1 : 0; }));
    CQuestionFilterDlg dialog(nullptr);
    RunModal(dialog, [&] {
        Click(Check(&dialog, 1065)); // NO2-1 off
        Click(Check(&dialog, 1127)); // D9704 on
        Click(Check(&dialog, 1123)); // PP2 on
        Press(&dialog, wxID_OK);
    });
    std::vector<DWORD> expected(kSources, 0);
    expected[45] = 1;
    expected[50] = 1;
    EXPECT_EQ(StoredFlags(), expected);
    // The clause names the sources to leave out, so a ticked source must be absent from it and an
    // unticked one present. The quotes in the search text keep a name from matching as part of a
    // longer one.
    const std::string clause = CPaperTestFilterSection().BuildExclusionClause();
    EXPECT_EQ(clause.find("'D9704'"), std::string::npos);
    EXPECT_EQ(clause.find("'PP2'"), std::string::npos);
    EXPECT_NE(clause.find("'NO2-1'"), std::string::npos);
    EXPECT_NE(clause.find("'D9711'"), std::string::npos);
}

TEST_F(DrillDialogTest, QuestionFilterDlgCancelStoresNothing)
{
    struct Case {
        const char* what;
        bool stored;
        bool closeWindow;
    } cases[] = {{"stored, Cancel", true, false}, {"stored, window closed", true, true}, {"nothing stored", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Even indexes get 1 and odd ones get 2. An OK would turn each 2 into 0, so comparing the
        // text afterwards would reveal even a save that kept the same choices.
        WriteRoot(c.stored ? StoredKey([](int i) -> DWORD { return i % 2 ? 2 : 1; }) : "");
        const std::string before = RootText();
        CQuestionFilterDlg dialog(nullptr);
        const int result = RunModal(dialog, [&] {
            // Some boxes are toggled first, so that there are unsaved changes for the cancel to
            // drop.
            for (int i = 0; i < kSources; i += 5)
                Click(Check(&dialog, CQuestionFilterDlg::CheckBoxId(i)));
            if (c.closeWindow)
                dialog.Close();
            else
                Press(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, wxID_CANCEL);
        if (c.stored) {
            EXPECT_EQ(RootText(), before);
        } else {
            // Only the source names are looked for, so other text in the root does not matter in
            // this case.
            for (const std::string& name : CPaperTestFilterSection::SourceNames())
                EXPECT_EQ(RootText().find("\"" + name + "\""), std::string::npos) << name;
        }
    }
}

TEST_F(DrillDialogTest, QuestionFilterDlgTextsInBothLanguages)
{
    struct Case {
        strings::Language language;
        const char* caption;
        const char* groups[3];
    } cases[] = {
        {strings::Language::English, "Output Filter",
         {"Select Questions From No. Tests", "Select Questions From Domestic Tests", "PP2"}},
        {strings::Language::Chinese, "题库选择", {"No.题题库", "国内真题题库", "PP2题库"}},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        CQuestionFilterDlg dialog(nullptr);
        // The language goes back to English right after construction. The dialog must therefore
        // have taken its texts in the constructor, and later tests find English again.
        strings::SetLanguage(strings::Language::English);
        EXPECT_EQ(dialog.GetTitle().ToStdString(wxConvUTF8), c.caption);
        // One box from each group, in the order of the expected captions; the group is reached as
        // the box's parent.
        const int boxes[3] = {1065, 1099, 1123};
        for (int g = 0; g < 3; ++g) {
            auto* group = wxDynamicCast(Check(&dialog, boxes[g])->GetParent(), wxStaticBox);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->GetLabel().ToStdString(wxConvUTF8), c.groups[g]);
        }
        // Source labels are the same in both languages.
        EXPECT_EQ(Check(&dialog, 1070)->GetLabel(), "No3-3");
    }
}
