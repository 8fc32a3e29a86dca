/*
 * Drives CWordFilterDlg from the stored settings through its controls to the filter it builds, and
 * back into the settings. A test writes the settings, constructs the dialog and works the controls
 * inside the callback given to RunModal, then looks at the result code, RootText and BuildFilter.
 * The dialog keeps its own values between openings, so the checks are about when those values, the
 * controls and the settings agree. Pressing OK carries the controls into both of the others;
 * Remove and Close carry them into neither.
 */
#include "study/CWordFilterDlg.h"

#include "platform/recordset/ComError.h"
#include "platform/text/StringTable.h"

#include "ScopedTimeZone.h"
#include "options/DialogFixture.h"

#include <wx/combobox.h>
#include <wx/datectrl.h>

namespace {

using Dlg = CWordFilterDlg;
using G = WordFilterGroup;

const char* const kKey = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Word Filter]\n";

// 2005-03-15 and 2006-07-01, 12:00 UTC.
constexpr DWORD kMarch15 = 0x4236ce40;
constexpr DWORD kJuly1 = 0x44a663c0;

// Puts each group in a different state: Word Range has two full conditions and an empty relation,
// Word Difficulty has "seven" waiting without an operation, Study Times has one condition, and
// Last Studied has two dates joined by AND. The filter built from it has four clauses, one per
// group. Several tests spell out texts that follow from these values, so a change here must be
// carried into them.
std::string StoredFilter()
{
    return std::string(kKey) +
           "\"Word Range Operation 1\"=\">\"\n"
           "\"Word Range Operation 2\"=\"<\"\n"
           "\"Word Range Data 1\"=\"o'clock\"\n"
           "\"Word Range Data 2\"=\"100%\"\n"
           "\"Word Range Relation\"=\"\"\n"
           "\"Word Difficulty Operation 1\"=\"<=\"\n"
           "\"Word Difficulty Operation 2\"=\"\"\n"
           "\"Word Difficulty Data 1\"=\"3\"\n"
           "\"Word Difficulty Data 2\"=\"seven\"\n"
           "\"Word Difficulty Relation\"=\"OR\"\n"
           "\"Study Times Operation 1\"=\"<>\"\n"
           "\"Study Times Operation 2\"=\"\"\n"
           "\"Study Times Data 1\"=\"0\"\n"
           "\"Study Times Data 2\"=\"\"\n"
           "\"Study Times Relation\"=\"\"\n"
           "\"Last Studied Operation 1\"=\">=\"\n"
           "\"Last Studied Operation 2\"=\"<\"\n"
           "\"Last Studied Data 1\"=dword:4236ce40\n"
           "\"Last Studied Data 2\"=dword:44a663c0\n"
           "\"Last Studied Relation\"=\"AND\"\n";
}

// Reads a combo box or a text field, so that a test need not know which of them an id names.
// wxDynamicCast gives null for a null pointer as well as for another class, so an unknown id falls
// through both tries.
wxString Value(wxWindow* dialog, int id)
{
    wxWindow* control = wxWindow::FindWindowById(id, dialog);
    if (auto* combo = wxDynamicCast(control, wxComboBox))
        return combo->GetValue();
    if (auto* edit = wxDynamicCast(control, wxTextCtrl))
        return edit->GetValue();
    // Makes a wrong id show up as a failed comparison, not as an access through a null pointer.
    return "(no control)";
}

// The text is taken as UTF-8 because "naïve" is passed in. A missing control records a failure
// without ending the test, so the remaining steps still run.
void SetValue(wxWindow* dialog, int id, const char* text)
{
    wxWindow* control = wxWindow::FindWindowById(id, dialog);
    if (auto* combo = wxDynamicCast(control, wxComboBox))
        combo->SetValue(wxString::FromUTF8(text));
    else if (auto* edit = wxDynamicCast(control, wxTextCtrl))
        edit->SetValue(wxString::FromUTF8(text));
    else
        ADD_FAILURE() << "no control " << id;
}

// Gives null if the id is absent or names another kind of control. Callers use the result
// directly, so the id must be that of a date picker.
wxDatePickerCtrl* Picker(wxWindow* dialog, int id)
{
    return wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxDatePickerCtrl);
}

class WordFilterDlgTest : public DialogTest {
protected:
    // Stored times are shown as local days, so the zone must be fixed before a dialog exists. As a
    // fixture member it is set before the test body starts and lasts until the body has ended.
    ScopedTimeZone m_zone{"UTC"};
};

} // namespace

TEST_F(WordFilterDlgTest, OpensWithTheStoredTextsExactlyAsSaved)
{
    WriteRoot(StoredFilter());
    Dlg dialog(nullptr);
    RunModal(dialog, [&] {
        // "seven" is in the table although it is no number and its condition has no operation:
        // stored text is shown without being judged.
        const struct {
            int id;
            const char* text;
        } shown[] = {
            {Dlg::IDC_RANGE_OPERATION_1, ">"},       {Dlg::IDC_RANGE_OPERATION_2, "<"},
            {Dlg::IDC_RANGE_DATA_1, "o'clock"},       {Dlg::IDC_RANGE_DATA_2, "100%"},
            {Dlg::IDC_RANGE_RELATION, ""},            {Dlg::IDC_DIFFICULTY_OPERATION_1, "<="},
            {Dlg::IDC_DIFFICULTY_DATA_1, "3"},        {Dlg::IDC_DIFFICULTY_DATA_2, "seven"},
            {Dlg::IDC_DIFFICULTY_RELATION, "OR"},     {Dlg::IDC_STUDIES_OPERATION_1, "<>"},
            {Dlg::IDC_STUDIES_DATA_1, "0"},           {Dlg::IDC_LAST_STUDIED_OPERATION_1, ">="},
            {Dlg::IDC_LAST_STUDIED_OPERATION_2, "<"}, {Dlg::IDC_LAST_STUDIED_RELATION, "AND"},
        };
        for (const auto& s : shown)
            EXPECT_EQ(Value(&dialog, s.id), wxString::FromUTF8(s.text)) << "control " << s.id;
        EXPECT_EQ(Picker(&dialog, Dlg::IDC_LAST_STUDIED_DATE_1)->GetValue().FormatISODate(), "2005-03-15");
        EXPECT_EQ(Picker(&dialog, Dlg::IDC_LAST_STUDIED_DATE_2)->GetValue().FormatISODate(), "2006-07-01");
        auto* operations = wxDynamicCast(wxWindow::FindWindowById(Dlg::IDC_STUDIES_OPERATION_2, &dialog), wxComboBox);
        // Leaves the callback if the list has another length, since the checks below index entries
        // 2 and 5.
        ASSERT_EQ(operations->GetCount(), 6u);
        EXPECT_EQ(operations->GetString(2), ">");
        EXPECT_EQ(operations->GetString(5), "<>");
    });
}

TEST_F(WordFilterDlgTest, ApplyReadsTheControlsAndSavesEveryValue)
{
    WriteRoot(StoredFilter());
    Dlg dialog(nullptr);
    const int result = RunModal(dialog, [&] {
        SetValue(&dialog, Dlg::IDC_RANGE_DATA_1, "naïve");
        SetValue(&dialog, Dlg::IDC_STUDIES_OPERATION_2, ">");
        SetValue(&dialog, Dlg::IDC_STUDIES_DATA_2, "5");
        // Only one Difficulty condition is made, so the group needs no relation and the empty text
        // is what gets saved.
        SetValue(&dialog, Dlg::IDC_DIFFICULTY_RELATION, "");
        Picker(&dialog, Dlg::IDC_LAST_STUDIED_DATE_1)->SetValue(wxDateTime(20, wxDateTime::May, 2024));
        // Must come after the edits: pressing OK is what makes the dialog read its controls.
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    const std::string text = RootText();
    for (const char* line : {"\"Word Range Data 1\"=\"naïve\"", "\"Word Range Operation 2\"=\"<\"",
                             "\"Study Times Operation 2\"=\">\"", "\"Study Times Data 2\"=\"5\"",
                             "\"Word Difficulty Relation\"=\"\"", "\"Word Difficulty Data 2\"=\"seven\"",
                             "\"Last Studied Data 1\"=dword:664a9280", // 2024-05-20 00:00 UTC
                             "\"Last Studied Data 2\"=dword:44a663c0"})  // untouched date kept to the second
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The groups are joined by AND in a fixed order. A group with one condition has one pair of
    // parentheses, and a group with two gets a further pair around both.
    EXPECT_EQ(dialog.BuildFilter(), "((Word > #naïve#) AND (Word < #100%#)) AND (Difficulty <= 3) AND "
                                    "((Studies <> 0) AND (Studies > 5)) AND "
                                    "((LastStudied >= #05/20/2024#) AND (LastStudied < #07/01/2006#))");
}

TEST_F(WordFilterDlgTest, RemoveAndCloseReadAndSaveNothing)
{
    WriteRoot(StoredFilter());
    const std::string before = RootText();
    Dlg dialog(nullptr);
    // Building also fills the empty Word Range relation with AND in the dialog's values. Taking
    // the text before the loop means that later texts are compared with one from the same state.
    const std::string filter = dialog.BuildFilter();
    // Both buttons act on the same dialog, so the second turn also shows that the first left
    // nothing behind. The casts give the two ids one type, which the braced list needs.
    for (int button : {int(Dlg::IDC_REMOVE_FILTER), int(wxID_CANCEL)}) {
        const int result = RunModal(dialog, [&] {
            SetValue(&dialog, Dlg::IDC_RANGE_DATA_1, "changed");
            // Had this been read, "seven" would take part and the text would gain a second
            // Difficulty condition, which the comparison with `filter` would catch.
            SetValue(&dialog, Dlg::IDC_DIFFICULTY_OPERATION_2, "=");
            Picker(&dialog, Dlg::IDC_LAST_STUDIED_DATE_2)->SetValue(wxDateTime(1, wxDateTime::Jan, 2020));
            Press(&dialog, button);
        });
        EXPECT_EQ(result, button == wxID_CANCEL ? int(wxID_CANCEL) : int(Dlg::kRemoveFilter));
        EXPECT_EQ(RootText(), before);
        EXPECT_EQ(dialog.Values()[G::WordRange].data[0], "o'clock") << "the members keep their values";
        EXPECT_EQ(dialog.BuildFilter(), filter);
    }
    // The next opening shows the kept values again.
    RunModal(dialog, [&] { EXPECT_EQ(Value(&dialog, Dlg::IDC_RANGE_DATA_1), "o'clock"); });
}

TEST_F(WordFilterDlgTest, DefaultRelationShowsAtTheNextOpeningAndIsSavedByApply)
{
    WriteRoot(StoredFilter());
    Dlg dialog(nullptr);
    // A search by rfind from position 0 can match only at the start, so the result 0 means that
    // the text begins with this clause. The call must precede the opening, as it is what puts AND
    // into the dialog's values.
    EXPECT_EQ(dialog.BuildFilter().rfind("((Word > #o'clock#) AND (Word < #100%#))", 0), 0u);
    EXPECT_NE(RootText().find("\"Word Range Relation\"=\"\""), std::string::npos) << "not saved by building";
    RunModal(dialog, [&] {
        EXPECT_EQ(Value(&dialog, Dlg::IDC_RANGE_RELATION), "AND");
        Press(&dialog, wxID_OK);
    });
    EXPECT_NE(RootText().find("\"Word Range Relation\"=\"AND\""), std::string::npos);
}

TEST_F(WordFilterDlgTest, OperationsSurviveARestart)
{
    WriteRoot();
    {
        Dlg dialog(nullptr);
        RunModal(dialog, [&] {
            SetValue(&dialog, Dlg::IDC_RANGE_OPERATION_1, "<");
            SetValue(&dialog, Dlg::IDC_RANGE_OPERATION_2, ">");
            SetValue(&dialog, Dlg::IDC_STUDIES_OPERATION_1, "<");
            SetValue(&dialog, Dlg::IDC_STUDIES_DATA_1, "2");
            Press(&dialog, wxID_OK);
        });
    }
    // The first dialog is already destroyed, so the second one can know the operations only from
    // what OK saved.
    CRegistrySection::ResetRoot();
    Dlg again(nullptr);
    RunModal(again, [&] {
        EXPECT_EQ(Value(&again, Dlg::IDC_RANGE_OPERATION_1), "<");
        EXPECT_EQ(Value(&again, Dlg::IDC_RANGE_OPERATION_2), ">");
        EXPECT_EQ(Value(&again, Dlg::IDC_STUDIES_OPERATION_1), "<");
        // Nothing stored yet for the dates: the pickers offer today.
        EXPECT_EQ(Picker(&again, Dlg::IDC_LAST_STUDIED_DATE_1)->GetValue().FormatISODate(),
                  wxDateTime::Today().FormatISODate());
    });
    // The two Word Range operations were stored without data and make no condition, which leaves
    // the Study Times one alone.
    EXPECT_EQ(again.BuildFilter(), "(Studies < 2)");
}

TEST_F(WordFilterDlgTest, ValuesThatDoNotParseGiveAnErrorInsteadOfAFilter)
{
    WriteRoot(StoredFilter());
    Dlg dialog(nullptr);
    // "seven" waits in a condition without an operation: it takes no part.
    const CWordFilter filter = dialog.BuildWordFilter();
    EXPECT_EQ(filter.Clauses().size(), 4u);
    RunModal(dialog, [&] {
        // The operation makes "seven" part of the filter, beside `Difficulty <= 3`, so from here
        // on it has to parse as a number.
        SetValue(&dialog, Dlg::IDC_DIFFICULTY_OPERATION_2, "=");
        Press(&dialog, wxID_OK);
    });
    EXPECT_THROW(dialog.BuildWordFilter(), ado::ComError);
    EXPECT_EQ(dialog.BuildFilter().find("(Difficulty = seven)") != std::string::npos, true)
        << "the text keeps what was typed";
}

TEST_F(WordFilterDlgTest, TextsInBothLanguages)
{
    WriteRoot();
    struct Case {
        strings::Language language;
        const char* caption;
        const char* apply;
        const char* remove;
        const char* close;
        bool explained;
    } cases[] = {
        {strings::Language::English, "Word Filtering", "Apply Filter", "Remove Filter", "Close", false},
        {strings::Language::Chinese, "单词过滤", "应用过滤", "取消过滤", "关闭", true},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        Dlg dialog(nullptr);
        // Language is switched back before the checks: the texts are settled while the dialog is
        // constructed, and a failing check cannot leave Chinese set for later tests.
        strings::SetLanguage(strings::Language::English);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.caption));
        EXPECT_EQ(wxWindow::FindWindowById(wxID_OK, &dialog)->GetLabel(), wxString::FromUTF8(c.apply));
        EXPECT_EQ(wxWindow::FindWindowById(Dlg::IDC_REMOVE_FILTER, &dialog)->GetLabel(), wxString::FromUTF8(c.remove));
        EXPECT_EQ(wxWindow::FindWindowById(wxID_CANCEL, &dialog)->GetLabel(), wxString::FromUTF8(c.close));
        bool explained = false;
        for (wxWindow* child : dialog.GetChildren())
            explained |= child->GetLabel() == wxString::FromUTF8("说明");
        EXPECT_EQ(explained, c.explained);
    }
}
