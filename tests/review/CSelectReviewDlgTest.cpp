/*
 * Drives the review selection dialog through its modal loop, the way a user would. Stored settings
 * set the boxes, the database gives the due groups, rows move by button or double click, and OK
 * turns the selected rows into a criterion and saves the boxes. In reminder mode the dialog first
 * asks whether to review now, and ends by itself if nothing is due or the answer is no. Lists and
 * boxes are checked while the dialog is open, totals and criterion mostly after it has closed.
 */
#include "study/CSelectReviewDlg.h"

#include "support/ManualClock.h"
#include "foundation/settings/CSelectReviewWordsSection.h"
#include "platform/text/StringTable.h"
#include "study/CReviewReminderDlg.h"

#include "GuiHelpers.h"
#include "WordDatabase.h"
#include "options/DialogFixture.h"

#include <wx/listctrl.h>

namespace {

const char* const kKey = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Select Review Words]\n";

// Builds the settings text a test starts from. Each number is put after seven zeros to make the
// eight digits of a dword, so only single digits work. The Ebbinghaus section holds no values, and
// the due groups expected below match gaps of 1, 2 and 10 days for counts 1, 2 and 6.
std::string Stored(int includeToday, int exclude, int byTesting, const char* currentBook = "Mine")
{
    return std::string(kKey) + "\"Include Today\"=dword:0000000" + std::to_string(includeToday) +
           "\n\"Exclude Not Current Book\"=dword:0000000" + std::to_string(exclude) +
           "\n\"Review By Testing\"=dword:0000000" + std::to_string(byTesting) +
           "\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n\"Current Book\"=\"" + currentBook +
           "\"\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Ebbinghaus]\n";
}


// Gives each row as its three columns, followed by # and the item data, which holds the study
// count. If no list has this id the result is empty, so a check for an empty list cannot tell the
// two apart.
std::vector<std::string> Rows(wxWindow* dialog, int id)
{
    auto* list = wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxListCtrl);
    std::vector<std::string> rows;
    for (long i = 0; list && i < list->GetItemCount(); ++i)
        rows.push_back((list->GetItemText(i, 0) + " " + list->GetItemText(i, 1) + " " + list->GetItemText(i, 2) +
                        " #" + std::to_string(list->GetItemData(i)))
                           .ToStdString(wxConvUTF8));
    return rows;
}

// Sets the selection state directly instead of sending a click. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void SelectRow(wxWindow* dialog, int id, long row)
{
    auto* list = wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxListCtrl);
    ASSERT_NE(list, nullptr);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

class SelectReviewDlgTest : public DialogTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the words are marked: three due, one studied today and
        // one a day short of its gap.
        DialogTest::SetUp();
        m_db.Study("abandon", 1, "2024-05-19 20:00:00"); // due
        m_db.Study("abase", 1, "2024-05-20 08:00:00");   // today
        m_db.Study("abscond", 6, "2024-05-10 23:59:00"); // due
        m_db.Study("abhor", 6, "2024-05-11 00:00:00");   // not yet
        m_db.Study("naïve", 2, "2024-05-18 07:00:00");   // due, not in the book
        // Copied after the marks are made, so the book's rows carry the same counts and dates.
        m_db.Connection().Execute(R"(CREATE TABLE "Mine" AS SELECT * FROM "Kestrone" WHERE "Word" < 'b')");
        m_db.Connection().Execute(R"(INSERT INTO "Books" ("Name", "Table") VALUES ('Mine', 'Mine'))");
    }

    // Call this before showing the dialog, as the tests expect filled lists as soon as the modal
    // loop runs.
    void Prepare(CSelectReviewDlg& dialog, bool reminder = false)
    {
        dialog.SetConnection(m_db.Shared());
        dialog.SetReminder(reminder);
    }


    // Clicks a check box: its state changes, then its event is sent.
    static void Click(wxWindow* dialog, int id, bool value)
    {
        wxCheckBox* box = Check(dialog, id);
        ASSERT_NE(box, nullptr);
        // In wxWidgets SetValue sends no event, so the handler gets one made by hand. SetInt
        // supplies the state that IsChecked reads from it.
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(value);
        box->GetEventHandler()->ProcessEvent(event);
    }

    WordDatabase m_db;
    // The dialogs are never handed this clock. Creating it is enough to set the time they see, and
    // moving it on changes what is due.
    ManualClock m_clock{ado::DateTime::ParseIso("2024-05-20 10:00:00").value()};
};

} // namespace

TEST_F(SelectReviewDlgTest, OpensWithStoredChoicesAndTheDueGroups)
{
    // The three values alternate, so two settings swapped with their neighbour would show up in
    // the boxes.
    WriteRoot(Stored(1, 0, 1));
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog);
    RunModal(dialog, [&] {
        EXPECT_TRUE(Check(&dialog, CSelectReviewDlg::IDC_INCLUDE_TODAY)->GetValue());
        EXPECT_FALSE(Check(&dialog, CSelectReviewDlg::IDC_EXCLUDE_OTHER_BOOKS)->GetValue());
        EXPECT_TRUE(Check(&dialog, CSelectReviewDlg::IDC_REVIEW_BY_TESTING)->GetValue());
        // The today row shows a word in place of its count, but its item data still holds the
        // count, 1.
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE),
                  (std::vector<std::string>{"today 2024/05/20 1 #1", "6 2024/05/10 1 #6", "2 2024/05/18 1 #2",
                                            "1 2024/05/19 1 #1"}));
        EXPECT_TRUE(Rows(&dialog, CSelectReviewDlg::IDC_SELECTED).empty());
    });
    // Only due words are in the total. Today's word is counted separately, although its row is on
    // show.
    EXPECT_EQ(dialog.Total(), 3);
    EXPECT_EQ(dialog.TodayWords(), 1);
    std::string criterion;
    EXPECT_FALSE(dialog.GetCriterion(criterion)) << "no criterion without OK";
}

TEST_F(SelectReviewDlgTest, TodayIsTheClocksDay)
{
    WriteRoot(Stored(1, 0, 0));
    m_clock.AdvanceSeconds(14 * 3600); // just past midnight: yesterday's first studies are due
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog);
    RunModal(dialog, [&] {
        // On 21 May the group of 11 May reaches its ten days, and yesterday's first study reaches
        // its gap of one day, so it is listed under its count. Include Today is on, but nothing
        // was studied on the new day, so there is no today row.
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE),
                  (std::vector<std::string>{"6 2024/05/10 1 #6", "6 2024/05/11 1 #6", "2 2024/05/18 1 #2",
                                            "1 2024/05/19 1 #1", "1 2024/05/20 1 #1"}));
    });
    EXPECT_EQ(dialog.TodayWords(), 0);
}

TEST_F(SelectReviewDlgTest, OkGivesTheCriterionOfTheSelectedRowsAndSavesTheBoxes)
{
    WriteRoot(Stored(0, 0, 0));
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog);
    const int result = RunModal(dialog, [&] {
        // The lower row goes first, so the index of the other one does not shift. The selected
        // list still comes out in its usual order and not in the order of the picks.
        SelectRow(&dialog, CSelectReviewDlg::IDC_AVAILABLE, 2); // 1 2024/05/19
        Press(&dialog, CSelectReviewDlg::IDC_SELECT);
        SelectRow(&dialog, CSelectReviewDlg::IDC_AVAILABLE, 0); // 6 2024/05/10
        Press(&dialog, CSelectReviewDlg::IDC_SELECT);
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_SELECTED),
                  (std::vector<std::string>{"6 2024/05/10 1 #6", "1 2024/05/19 1 #1"}));
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE), (std::vector<std::string>{"2 2024/05/18 1 #2"}));
        // No event is sent here, so the dialog has to read this box itself when OK is pressed.
        Check(&dialog, CSelectReviewDlg::IDC_REVIEW_BY_TESTING)->SetValue(true);
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    std::string criterion;
    ASSERT_TRUE(dialog.GetCriterion(criterion));
    // Day numbers count from 1899-12-30: 2024-05-10 is 45422, and 2024-05-19, nine days later, is
    // 45431.
    EXPECT_EQ(criterion, "(Studies, jet_daynumber(LastStudied)) IN (VALUES (6, 45422), (1, 45431))");
    EXPECT_EQ(m_db.Words(criterion), (std::vector<std::string>{"abandon", "abscond"}));
    EXPECT_TRUE(dialog.ReviewByTesting());
    // Reads the settings through a new section object, which shows that they were stored. Only the
    // testing box was changed.
    CSelectReviewWordsSection section;
    EXPECT_EQ(section.ReadDWORD(CSelectReviewWordsSection::IncludeToday), 0u);
    EXPECT_EQ(section.ReadDWORD(CSelectReviewWordsSection::ExcludeNotCurrentBook), 0u);
    EXPECT_EQ(section.ReadDWORD(CSelectReviewWordsSection::ReviewByTesting), 1u);
}

TEST_F(SelectReviewDlgTest, CancelAndOkWithNothingSelectedSaveNothing)
{
    WriteRoot(Stored(0, 1, 0));
    const std::string before = RootText();
    // Both endings follow the same changes to the boxes. Cancel closes the dialog, while OK has no
    // rows to work with and is ignored without a message.
    for (int ending : {wxID_CANCEL, wxID_OK}) {
        CSelectReviewDlg dialog(nullptr);
        Prepare(dialog);
        bool stayedOpen = false;
        const int result = RunModal(dialog, [&] {
            Click(&dialog, CSelectReviewDlg::IDC_INCLUDE_TODAY, true);
            Check(&dialog, CSelectReviewDlg::IDC_REVIEW_BY_TESTING)->SetValue(true);
            Press(&dialog, ending);
            // Read right after the button press, while the steps still run, because RunModal
            // closes a dialog that they leave open.
            stayedOpen = dialog.IsModal();
        });
        // wxID_ABORT is the result for a dialog that was still open when the steps ended.
        EXPECT_EQ(result, ending == wxID_OK ? wxID_ABORT : wxID_CANCEL);
        EXPECT_EQ(stayedOpen, ending == wxID_OK) << "OK with an empty selection leaves the dialog open";
        std::string criterion;
        EXPECT_FALSE(dialog.GetCriterion(criterion));
        // The whole settings text is compared, so a changed value in any section would be noticed.
        EXPECT_EQ(RootText(), before);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SelectReviewDlgTest, TodayBoxAndExcludeBoxRefillTheLists)
{
    WriteRoot(Stored(0, 0, 0));
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog);
    RunModal(dialog, [&] {
        const auto available = [&] { return Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE); };
        EXPECT_EQ(available().size(), 3u);
        // On, off and on again must add the today row once: three due rows become four.
        Click(&dialog, CSelectReviewDlg::IDC_INCLUDE_TODAY, true);
        Click(&dialog, CSelectReviewDlg::IDC_INCLUDE_TODAY, false);
        Click(&dialog, CSelectReviewDlg::IDC_INCLUDE_TODAY, true);
        ASSERT_EQ(available().size(), 4u);
        EXPECT_EQ(available()[0], "today 2024/05/20 1 #1");

        Press(&dialog, CSelectReviewDlg::IDC_SELECT_ALL);
        EXPECT_TRUE(available().empty());
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_SELECTED).size(), 4u);
        // Only the book's words: naïve is not in it. Both lists are filled again.
        Click(&dialog, CSelectReviewDlg::IDC_EXCLUDE_OTHER_BOOKS, true);
        EXPECT_TRUE(Rows(&dialog, CSelectReviewDlg::IDC_SELECTED).empty());
        EXPECT_EQ(available(), (std::vector<std::string>{"today 2024/05/20 1 #1", "6 2024/05/10 1 #6",
                                                         "1 2024/05/19 1 #1"}));
        // Moving everything over and back brings all three rows of the book back to the available
        // list.
        Press(&dialog, CSelectReviewDlg::IDC_SELECT_ALL);
        Press(&dialog, CSelectReviewDlg::IDC_DESELECT_ALL);
        EXPECT_EQ(available().size(), 3u);
        // A double click moves the row it is on.
        SelectRow(&dialog, CSelectReviewDlg::IDC_AVAILABLE, 1);
        auto* list = wxDynamicCast(wxWindow::FindWindowById(CSelectReviewDlg::IDC_AVAILABLE, &dialog), wxListCtrl);
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, CSelectReviewDlg::IDC_AVAILABLE);
        // No row index is set on the event, so the selection made above decides which row moves:
        // row 1, below the today row.
        activated.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(activated);
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_SELECTED), (std::vector<std::string>{"6 2024/05/10 1 #6"}));
        Press(&dialog, wxID_OK);
    });
    std::string criterion;
    ASSERT_TRUE(dialog.GetCriterion(criterion));
    EXPECT_EQ(m_db.Words(criterion), (std::vector<std::string>{"abscond"}));
    // Both boxes were changed by Click, and the settings follow only because OK was accepted.
    EXPECT_EQ(CSelectReviewWordsSection().ReadDWORD(CSelectReviewWordsSection::IncludeToday), 1u);
    EXPECT_EQ(CSelectReviewWordsSection().ReadDWORD(CSelectReviewWordsSection::ExcludeNotCurrentBook), 1u);
}

TEST_F(SelectReviewDlgTest, ReminderWithNothingDueEndsAtOnceAsCancelled)
{
    WriteRoot(Stored(1, 0, 0));
    // A count of 0 puts each word outside the schedule, so there is neither a due group nor one
    // for today.
    m_db.Connection().Execute(R"(UPDATE "Kestrone" SET "Studies" = 0)");
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog, true);
    bool reminded = false;
    // The comparison is made before the assignment, so reminded holds whether a reminder is open,
    // and the poll is done once one has been seen.
    Poll watch([&] { return reminded = FindModal<CReviewReminderDlg>() != nullptr; });
    // Each nested CallAfter waits for a later turn of the event loop, which gives the dialog time
    // to end by itself. If it does not, it is ended with wxID_ABORT, so the test fails instead of
    // hanging.
    dialog.CallAfter([&] { dialog.CallAfter([&] { dialog.CallAfter([&] {
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    }); }); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(reminded);
    EXPECT_EQ(dialog.Total(), 0);
}

TEST_F(SelectReviewDlgTest, ReminderAsksAboutTheDueWordsAndOnlyYesKeepsTheSelectionOpen)
{
    // wxID_OK is the yes answer and wxID_CANCEL the no. Each round needs a new dialog, since the
    // question is asked as it opens.
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        WriteRoot(Stored(0, 0, 0));
        CSelectReviewDlg dialog(nullptr);
        Prepare(dialog, true);
        wxString message;
        Poll reminder([&] {
            auto* asked = FindModal<CReviewReminderDlg>();
            if (!asked)
                return false;
            // The text is copied before EndModal, while the reminder window is sure to exist.
            message = wxWindow::FindWindowById(CReviewReminderDlg::IDC_MESSAGE, asked)->GetLabel();
            asked->EndModal(answer);
            return true;
        });
        bool stayedOpen = false;
        // Ends the selection once the reminder is gone (its modal loop too).
        Poll after([&] {
            if (!reminder.Done() || Exists<CReviewReminderDlg>())
                return false;
            // After a no the dialog has already ended its own loop, so EndModal is called only if
            // it is still modal.
            stayedOpen = dialog.IsModal();
            if (stayedOpen)
                dialog.EndModal(wxID_ABORT);
            return true;
        });
        const int result = dialog.ShowModal();
        // The three are the due words. The one studied today is not among them.
        EXPECT_EQ(message, "You have 3 word(s) outstanding for review.\nDo you want to review now?");
        EXPECT_EQ(result, answer == wxID_OK ? wxID_ABORT : wxID_CANCEL);
        EXPECT_EQ(stayedOpen, answer == wxID_OK);
    }
}

TEST_F(SelectReviewDlgTest, AWordWhoseLastStudyIsNoDateIsLeftOutAndTheRestListed)
{
    WriteRoot(Stored(0, 0, 0));
    // abscond keeps its count of 6, so the date alone removes it, and the three due words become
    // two.
    m_db.Connection().Execute(R"(UPDATE "Kestrone" SET "LastStudied" = 'not a date' WHERE "Word" = 'abscond')");
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog);
    RunModal(dialog, [&] {
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE),
                  (std::vector<std::string>{"2 2024/05/18 1 #2", "1 2024/05/19 1 #1"}));
    });
    EXPECT_EQ(dialog.Total(), 2);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SelectReviewDlgTest, DatabaseFailureIsReportedAndSkipsTheReminder)
{
    WriteRoot(Stored(0, 0, 0));
    // Without the table the groups cannot be read when the dialog opens.
    m_db.Connection().Execute(R"(ALTER TABLE "Kestrone" RENAME TO "Gone")");
    CSelectReviewDlg dialog(nullptr);
    Prepare(dialog, true);
    const int result = RunModal(dialog, [&] {
        // Events are pumped for a while, so that a reminder opening late would still be caught.
        test::PumpFor(50);
        EXPECT_TRUE(Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE).empty());
        EXPECT_EQ(FindModal<CReviewReminderDlg>(), nullptr);
    });
    EXPECT_EQ(result, wxID_ABORT) << "the dialog stays open after the failure";
    ASSERT_EQ(m_boxes.Count(), 1u);
    // The message has to name the table that could not be read.
    EXPECT_NE(m_boxes.LastText().find("Kestrone"), std::string::npos) << m_boxes.LastText();
}

TEST_F(SelectReviewDlgTest, ChineseLayoutHidesTheExcludeBoxButKeepsItsChoice)
{
    WriteRoot(Stored(0, 1, 0));
    // The language matters only while the dialog is built, as its layout and title stay Chinese
    // after the switch back. English is restored before the modal loop starts, so the setting does
    // not reach later tests.
    strings::SetLanguage(strings::Language::Chinese);
    CSelectReviewDlg dialog(nullptr);
    strings::SetLanguage(strings::Language::English);
    Prepare(dialog);
    RunModal(dialog, [&] {
        EXPECT_FALSE(Check(&dialog, CSelectReviewDlg::IDC_EXCLUDE_OTHER_BOOKS)->IsShown());
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("选择复习单词"));
        // The hidden box keeps its stored value of 1, so abscond and abandon are listed, while
        // naïve, due but not in the book, is left out.
        EXPECT_EQ(Rows(&dialog, CSelectReviewDlg::IDC_AVAILABLE).size(), 2u) << "only the current book's words";
    });
}
