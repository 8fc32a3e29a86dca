/*
 * Drives the real study dialogs, opened through CStudyDialogs, and checks what each call gives
 * back. Those calls block in a modal loop, so a test first queues its action with WhenShown; the
 * loop then runs it, the action fills controls and presses a button, and the blocked call returns.
 * One CStudyDialogs serves a whole test, which lets a later opening see values left by an earlier
 * one. The last test hands it to a session to cover the path from typed text to the page.
 */
#include "SessionFixture.h"

#include "support/ManualClock.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "study/CPronounceErrorDlg.h"
#include "study/CSelectReviewDlg.h"
#include "study/CStudyDialogs.h"
#include "study/CWordFilterDlg.h"
#include "study/books/CSelectBookDlg.h"
#include "support/DialogDriver.h"
#include "support/Pump.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>

namespace test {
namespace {

using FilterEnding = IStudyDialogs::FilterEnding;

// Runs `act` on the modal dialog of type T once its loop runs; whatever `act` does, the dialog
// then ends, so that a test never waits on it.
template <class T>
void WhenShown(std::function<void(T&)> act, int tries = 100)
{
    // Queued before the dialog exists, since the caller blocks as soon as it opens one. Both
    // values are captured by copy because WhenShown has long returned when this runs.
    wxTheApp->CallAfter([act, tries] {
        for (wxWindow* window : wxTopLevelWindows) {
            T* dialog = dynamic_cast<T*>(window);
            if (dialog && dialog->IsModal()) {
                act(*dialog);
                // A dialog that act has already ended is left alone, so the result of the button
                // it pressed stays.
                if (dialog->IsModal())
                    dialog->EndModal(wxID_ABORT);
                return;
            }
        }
        // Queues another look with one try fewer. The default of 100 gives 101 looks at the window
        // list before the failure is recorded.
        if (tries > 0)
            WhenShown<T>(act, tries - 1);
        else
            ADD_FAILURE() << "the dialog did not open";
    });
}

template <class T>
T& Control(wxWindow& dialog, int id)
{
    // The search is limited to this dialog's children. The pointer is null both for a missing id
    // and for a control of another class, and either case throws, as a reference cannot be null.
    T* control = wxDynamicCast(wxWindow::FindWindowById(id, &dialog), T);
    if (!control)
        throw std::runtime_error("no control " + std::to_string(id));
    return *control;
}

class StudyDialogs : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        m_connection = ado::Connection::Open(DatabasePath());
        // Built once the settings root exists: the filter dialog reads its values then.
        m_dialogsShown = std::make_unique<CStudyDialogs>([] { return static_cast<wxWindow*>(nullptr); });
    }
    void TearDown() override
    {
        // The session goes first: a test may have given it a raw pointer to m_dialogsShown, which
        // must outlive it.
        m_session.reset();
        m_dialogsShown.reset();
        m_connection.reset();
        SessionTest::TearDown();
        PumpFor(20);
    }

    ado::ConnectionPtr m_connection;
    std::unique_ptr<CStudyDialogs> m_dialogsShown;
};

// The list displays "Short (Five words)", but the call takes and returns the bare book name,
// "Short" or "All". Cancelling gives no value, which differs from choosing the same book again.
TEST_F(StudyDialogs, BookSelectionShowsTheCurrentBookAndGivesTheChosenOne)
{
    WhenShown<CSelectBookDlg>([](CSelectBookDlg& dialog) {
        auto& list = Control<wxListBox>(dialog, CSelectBookDlg::IDC_BOOK_LIST);
        EXPECT_EQ(list.GetStringSelection(), "Short (Five words)");
        list.SetSelection(list.FindString("All (All words)"));
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(m_dialogsShown->SelectBook(m_connection, "Short"), std::optional<std::string>("All"));

    WhenShown<CSelectBookDlg>([](CSelectBookDlg& dialog) { Press(&dialog, wxID_CANCEL); });
    EXPECT_EQ(m_dialogsShown->SelectBook(m_connection, "Short"), std::nullopt);
}

TEST_F(StudyDialogs, ReviewSelectionGivesTheCriterionAndTheTestingChoice)
{
    Exec("UPDATE Kestrone SET Studies = 1, LastStudied = '2024-03-14 09:00:00' WHERE Word IN ('abate', 'maize')");
    WhenShown<CSelectReviewDlg>([](CSelectReviewDlg& dialog) {
        Press(&dialog, CSelectReviewDlg::IDC_SELECT_ALL);
        Control<wxCheckBox>(dialog, CSelectReviewDlg::IDC_REVIEW_BY_TESTING).SetValue(true);
        Press(&dialog, wxID_OK);
    });
    const auto choice = m_dialogsShown->SelectReviewWords(m_connection, "Short", false);
    ASSERT_TRUE(choice.has_value());
    // 45365 counts days from 1899-12-30: 2024-01-01 is 45292, and 14 March is 73 days later. The
    // time of 09:00 would be a fraction of a day and does not appear in the pair.
    EXPECT_NE(choice->criterion.find("(1, 45365)"), std::string::npos) << choice->criterion; // once, on 2024-03-14
    EXPECT_TRUE(choice->byTesting);
}

TEST_F(StudyDialogs, TheReviewReminderWithNothingDueEndsAtOnce)
{
    // No action is queued for this call, so a dialog that did open would have nothing to close it
    // and the test would hang.
    EXPECT_EQ(m_dialogsShown->SelectReviewWords(m_connection, "Short", true), std::nullopt);
}

TEST_F(StudyDialogs, TheWordFilterKeepsItsValuesAndTellsHowItEnded)
{
    WhenShown<CWordFilterDlg>([](CWordFilterDlg& dialog) { Press(&dialog, CWordFilterDlg::IDC_REMOVE_FILTER); });
    EXPECT_EQ(m_dialogsShown->RunWordFilter(), FilterEnding::Remove);
    WhenShown<CWordFilterDlg>([](CWordFilterDlg& dialog) { Press(&dialog, wxID_CANCEL); });
    EXPECT_EQ(m_dialogsShown->RunWordFilter(), FilterEnding::Close);

    WhenShown<CWordFilterDlg>([](CWordFilterDlg& dialog) {
        Control<wxComboBox>(dialog, CWordFilterDlg::IDC_DIFFICULTY_OPERATION_1).SetValue(">=");
        Control<wxComboBox>(dialog, CWordFilterDlg::IDC_DIFFICULTY_DATA_1).SetValue("two");
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(m_dialogsShown->RunWordFilter(), FilterEnding::Apply);
    // Pressing OK accepts "two" and still ends with Apply; the text is turned into a number when
    // the filter is built, and that is where it fails.
    EXPECT_THROW(m_dialogsShown->BuildWordFilter(), ado::ComError);

    WhenShown<CWordFilterDlg>([](CWordFilterDlg& dialog) {
        // The rejected text is still there at the next opening, so the user can correct it instead
        // of typing the filter anew.
        EXPECT_EQ(Control<wxComboBox>(dialog, CWordFilterDlg::IDC_DIFFICULTY_DATA_1).GetValue(), "two");
        Control<wxComboBox>(dialog, CWordFilterDlg::IDC_DIFFICULTY_DATA_1).SetValue("3");
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(m_dialogsShown->RunWordFilter(), FilterEnding::Apply);
    const CWordFilter filter = m_dialogsShown->BuildWordFilter();
    ASSERT_EQ(filter.Clauses().size(), 1u);
    // The typed "3" arrives as the number 3. The difficulty fields are the ones filled in, hence a
    // single clause.
    EXPECT_EQ(filter.Clauses()[0].conditions[0].value, ado::Variant(3));
}

TEST_F(StudyDialogs, TheMissingSoundQuestionAnswersYesOrNo)
{
    WhenShown<CPronounceErrorDlg>([](CPronounceErrorDlg& dialog) { Press(&dialog, wxID_OK); });
    EXPECT_TRUE(m_dialogsShown->AskDownloadPronunciation());
    WhenShown<CPronounceErrorDlg>([](CPronounceErrorDlg& dialog) { Press(&dialog, wxID_CANCEL); });
    EXPECT_FALSE(m_dialogsShown->AskDownloadPronunciation());
}

TEST_F(StudyDialogs, AFilterTypedWrongInTheDialogShowsTheErrorAndNoNewWord)
{
    // From here Session().Filter() opens the real dialog through this raw pointer.
    Session().SetDialogs(m_dialogsShown.get());
    SetBrowseWord("maize");
    Enter(modeBrowse, "Short");
    const size_t shown = m_page.shown.size();
    WhenShown<CWordFilterDlg>([](CWordFilterDlg& dialog) {
        Control<wxComboBox>(dialog, CWordFilterDlg::IDC_STUDIES_OPERATION_1).SetValue("<");
        Control<wxComboBox>(dialog, CWordFilterDlg::IDC_STUDIES_DATA_1).SetValue("1; DROP TABLE Kestrone");
        Press(&dialog, wxID_OK);
    });
    Session().Filter();
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_page.shown.size(), shown);
    EXPECT_FALSE(Session().IsFiltered());
    // The typed text is no number, so the filter stops with one message box; all 16 rows are still
    // there.
    EXPECT_EQ(Query("SELECT count(*) FROM Kestrone"), "16");
}

} // namespace
} // namespace test
