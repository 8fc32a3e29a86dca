/*
 * Ends the pronunciation error dialog in different ways and checks the setting it leaves behind.
 * The two closing tests seed the settings root with a value the dialog never writes, let the
 * dialog go, then read the setting back, so a changed number proves a write. The last test looks
 * only at the caption and labels, which follow the language in force while the dialog is built.
 */
#include "study/CPronounceErrorDlg.h"

#include "foundation/settings/CPronounceSection.h"
#include "platform/text/StringTable.h"

#include "DialogFixture.h"

namespace {

enum class Answer { Yes, No, CloseWindow };

// The question is on, with a value that neither answer writes.
const char* const kStored = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Pronounce]\n"
                            "\"InformPronError\"=dword:00000007\n";

DWORD InformPronError() { return CPronounceSection().ReadDWORD(CPronounceSection::InformPronError); }

} // namespace

TEST_F(DialogTest, PronounceErrorDlgWritesTheQuestionsStateHoweverItCloses)
{
    struct Case {
        bool dontInform;
        Answer answer;
        int result;
        DWORD written;
    } cases[] = {
        {true, Answer::No, wxID_CANCEL, 0},        {false, Answer::Yes, wxID_OK, 1},
        {true, Answer::Yes, wxID_OK, 0},           {false, Answer::No, wxID_CANCEL, 1},
        {false, Answer::CloseWindow, wxID_CANCEL, 1}, {true, Answer::CloseWindow, wxID_CANCEL, 0},
    };
    // The check box alone decides what is written, 0 when ticked and 1 when not, while the answer
    // decides only the modal result. Ticked with Yes, for instance, returns wxID_OK and still
    // writes 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "checked " << c.dontInform << ", answer " << int(c.answer));
        // Seeded again for each case, because the case before has left 0 or 1 and the test for 7
        // below would fail on it.
        WriteRoot(kStored);
        int result = 0;
        {
            CPronounceErrorDlg dialog(nullptr);
            result = RunModal(dialog, [&] {
                EXPECT_FALSE(Check(&dialog, CPronounceErrorDlg::IDC_DONT_INFORM)->GetValue());
                Check(&dialog, CPronounceErrorDlg::IDC_DONT_INFORM)->SetValue(c.dontInform);
                if (c.answer == Answer::CloseWindow)
                    dialog.Close();
                else
                    Press(&dialog, c.answer == Answer::Yes ? wxID_OK : wxID_CANCEL);
            });
            // The modal loop has ended but the dialog object still exists, so the stored 7 must be
            // intact here; the new value is expected only once the inner scope has destroyed the
            // dialog.
            EXPECT_EQ(InformPronError(), 7u) << "written before the dialog went";
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(InformPronError(), c.written);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(DialogTest, PronounceErrorDlgWritesWhenDestroyedUnanswered)
{
    WriteRoot(kStored);
    auto* dialog = new CPronounceErrorDlg(nullptr);
    dialog->Show();
    test::PumpFor(10);
    dialog->Destroy();
    // Destroy() on a top-level window puts the deletion off to the event loop, so the setting is
    // polled for up to 2000 ms. The box was never ticked, hence the 1.
    ASSERT_TRUE(test::PumpUntil([] { return InformPronError() != 7u; }, 2000));
    EXPECT_EQ(InformPronError(), 1u);
}

TEST_F(DialogTest, PronounceErrorDlgTextsInBothLanguages)
{
    struct Case {
        strings::Language language;
        const char* caption;
        const char* yes;
        const char* no;
        const char* check;
    } cases[] = {
        {strings::Language::English, "Word Pronounce Error", "&Yes", "&No", "Don't inform me of this in the future."},
        {strings::Language::Chinese, "单词发音错误", "是(&Y)", "否(&N)", "以后不再提示此问题。"},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        CPronounceErrorDlg dialog(nullptr);
        // Switched back before the comparisons, so the Chinese texts have to be fixed during
        // construction.
        strings::SetLanguage(strings::Language::English);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.caption));
        EXPECT_EQ(wxWindow::FindWindowById(wxID_OK, &dialog)->GetLabel(), wxString::FromUTF8(c.yes));
        EXPECT_EQ(wxWindow::FindWindowById(wxID_CANCEL, &dialog)->GetLabel(), wxString::FromUTF8(c.no));
        EXPECT_EQ(Check(&dialog, CPronounceErrorDlg::IDC_DONT_INFORM)->GetLabel(), wxString::FromUTF8(c.check));
    }
}
