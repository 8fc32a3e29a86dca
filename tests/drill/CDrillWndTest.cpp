// The drilling window in the program's own pages and dialogs: a short section asked for in the
// New Drilling Section dialog, answered through the page with real pointer clicks, stored, shown
// in the result dialog, reviewed and listed; and the New Drilling Section dialog on its own.
#include "drill/CDrillWnd.h"
#include "drill/CCorrectExplanationDlg.h"
#include "drill/CDrillingListDlg.h"
#include "drill/CDrillingResultDlg.h"
#include "drill/CNewDrillingDlg.h"
#include "drill/CQuestionBrowser.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "foundation/settings/CDrillingSettingSection.h"
#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "platform/recordset/Recordset.h"
#include "support/DialogDriver.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"
#include "support/WindowManager.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <cstdio>
#include <functional>

namespace {

// Clicks through drilling sections in a live window and compares what the page shows with what the
// database holds. The resource scheme is started and stopped with the GUI through hooks registered
// here, before main runs. Dialogs run their own modal loops, so a test first sets up ModalActions,
// whose timer answers them, and then opens the window and waits by pumping events until the page
// or database has the expected value. The fixtures write the settings that the dialogs start from,
// so pressing OK alone gives a known section.
const bool kResourceHost = [] {
    test::OnGuiStart([] { ResourceSchemeHost::Start(); });
    test::OnGuiStop([] { ResourceSchemeHost::Stop(); });
    return true;
}();

using Setting = CDrillingSettingSection;

// Gives "?" when there is no browser or the script fails. The callers compare with an expected
// text, so a page that is not ready yet counts as a mismatch and the next poll tries again.
std::string PageValue(CHtmlBrowserCtrl* browser, const std::string& script)
{
    std::string value;
    if (!browser || !browser->ExecScript(script, "JAVASCRIPT", &value))
        return "?";
    return value;
}

// A missing element gives an empty text, the same as an empty element. The id is pasted between
// single quotes in the script, so it must not contain one.
std::string Text(CHtmlBrowserCtrl* browser, const std::string& id)
{
    return PageValue(browser, "(function(e){return e?e.textContent:'';})(document.getElementById('" + id + "'))");
}

// A real click in the middle of the page's element.
bool ClickElement(CHtmlBrowserCtrl* browser, const std::string& id)
{
    // The page reports the centre in view coordinates, rounded to whole pixels: left 100 and width
    // 41 give 120.5, so x is 121.
    const std::string at = PageValue(browser, "(function(){var e=document.getElementById('" + id
                                                  + "');if(!e)return '';var r=e.getBoundingClientRect();"
                                                    "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()");
    int x = 0, y = 0;
    // Both numbers must be read. The empty text of a missing element and the "?" of a failed
    // script give none, so nothing is clicked.
    if (std::sscanf(at.c_str(), "%d,%d", &x, &y) != 2)
        return false;
    return test::WindowManager::ClickAt(browser->GetWebView(), wxPoint(x, y));
}

bool ClickWindow(wxWindow* window)
{
    return test::WindowManager::ClickMiddle(window);
}

// Finds a dialog of the given class that is modal and on the screen; one that is built but not yet
// shown, or already hidden, is passed over. With wxDialog as the class it finds a modal dialog of
// any kind.
template <typename Dialog>
Dialog* OpenModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal() && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

// Acts on the modal dialogs the window opens, from inside their loops, until the test ends. A
// dialog the actions leave open for 10 s is cancelled, failing the test instead of hanging it.
class ModalActions {
public:
    explicit ModalActions(std::function<void()> tick) : m_tick(std::move(tick))
    {
        // A modal loop still delivers timer events, which is how the actions get their turn while
        // the code that opened the dialog is waiting for it to end.
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        m_timer.Start(200);
    }
    ~ModalActions() { m_timer.Stop(); }

private:
    // Runs the test's actions first and looks for an open dialog afterwards, so one that the
    // actions have just closed is not counted.
    void OnTick()
    {
        m_tick();
        wxDialog* open = OpenModal<wxDialog>();
        // A different dialog, or none, starts the count again. The tick that first sees a dialog
        // sets 0 and the 51st tick after it passes 50, so at 200 ms a tick the dialog is cancelled
        // after about 10.2 s.
        if (open != m_open) {
            m_open = open;
            m_ticksOpen = 0;
        } else if (open && ++m_ticksOpen > 50) {
            ADD_FAILURE() << "a dialog was left open: " << open->GetTitle();
            open->EndModal(wxID_CANCEL);
        }
    }

    // Runs on each tick, so an action meant to happen once must keep its own flag or counter.
    std::function<void()> m_tick;
    wxTimer m_timer;
    wxDialog* m_open = nullptr;
    int m_ticksOpen = 0;
};

// Gives each test its own data copy and settings for a two-question antonym section, and closes
// whatever window the test leaves behind. A test sets m_window from CDrillWnd::Open before it uses
// the helpers that read the page.
class DrillWindowTest : public test::DataCopyTest {
protected:
    void SetUp() override
    {
        DataCopyTest::SetUp();
        test::CopyTestData(m_data.Path(), {"PaperTests.mdb", "DrillAntonym.xslt", "DrillQuestion.xslt",
                                           "DrillingResult.xslt", "PaperTests.xslt"});
        // Includes sources 0 to 50, so that the paper test filter does not reduce the questions to
        // draw from.
        for (int i = 0; i < 51; ++i)
            CPaperTestFilterSection().SetSourceIncluded(i, 1);
        // The New Drilling Section dialog starts from these values: section 0 is antonyms, with 2
        // questions in 5 minutes. The tests press OK without typing anything.
        Setting().WriteDWORD(Setting::Section, 0);
        Setting().WriteDWORD(Setting::Questions, 2);
        Setting().WriteDWORD(Setting::Time, 5);
        CWindowSection(WK_DRILLING).WriteRect({80, 60, 800, 660});
    }
    void TearDown() override
    {
        // An ASSERT that fails leaves the test with the window still open. Destroying a top-level
        // window is finished later by the event loop, so events are pumped before the base class
        // tears down.
        if (CLookupWnd* open = CLookupWnd::FindOpen(WK_DRILLING))
            open->Destroy();
        test::PumpFor(50);
        DataCopyTest::TearDown();
    }

    // Reads the first column of the first row as a number, so the query must return a row;
    // COUNT(*) does so even when nothing matches.
    long Scalar(const std::string& sql)
    {
        auto set = ado::Recordset::Create();
        set->Open(sql, ado::Connection::Open(m_data / "PaperTests.mdb"), ado::LockType::ReadOnly);
        return static_cast<long>(set->GetValue(0).ToInt());
    }

    // Needs m_window to be set and still open.
    CHtmlBrowserCtrl* Browser() const { return m_window->GetBrowser(); }
    bool WaitForText(const std::string& id, const std::string& text)
    {
        return test::PumpUntil([&] { return Text(Browser(), id) == text; }, 8000);
    }
    // Goes through the page's own steps for one question: choice, Next, then confirm. Each click
    // waits until the page has taken the one before, because the confirm button is enabled only
    // after Next. A failed ASSERT leaves just this helper, so the caller's next wait has to notice
    // it.
    void Answer(const char* letter)
    {
        ASSERT_TRUE(ClickElement(Browser(), std::string("Choice") + letter));
        ASSERT_TRUE(test::PumpUntil([&] { return PageValue(Browser(), "g_sChoice") == letter; }, 3000));
        ASSERT_TRUE(ClickElement(Browser(), "NextButton"));
        ASSERT_TRUE(test::PumpUntil(
            [&] { return PageValue(Browser(), "IsEnabled('AnswerConfirmButton')") == "true"; }, 3000));
        ASSERT_TRUE(ClickElement(Browser(), "AnswerConfirmButton"));
    }

    test::WindowManager m_wm;
    CDrillWnd* m_window = nullptr;
    // The New Drilling Section dialog clicked last, so that the ticks which still see it do not
    // click it again.
    wxDialog* m_lastDialog = nullptr;
};

TEST_F(DrillWindowTest, ASectionAnsweredThroughThePageIsStoredListedAndReviewed)
{
    ASSERT_TRUE(m_wm.IsRunning());
    // The timer may tick again before the dialog has closed; the flag keeps it to one click.
    bool begun = false;
    long resultDialogs = 0;
    ModalActions actions([&] {
        if (auto* dialog = OpenModal<CNewDrillingDlg>(); dialog && !begun) {
            begun = true;
            ClickWindow(wxWindow::FindWindowById(wxID_OK, dialog));
        }
        // The result dialog: question 2 chosen by its link once the table is there.
        if (auto* result = OpenModal<CDrillingResultDlg>()) {
            CHtmlBrowserCtrl* page = result->GetBrowser();
            // The counter is raised only when the page has loaded and its table is there, because
            // && stops at the first false condition. A count above 0 therefore means that the link
            // was clicked.
            if (!page->IsLoading() && Text(page, "QuestionCount") == "2" && resultDialogs++ == 0)
                ClickElement(page, "Question2");
        }
    });

    m_window = CDrillWnd::Open(cmd::ID_DRILL, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    EXPECT_EQ(m_window->GetDrilling().GetSubject(), -1) << "the toolbar's command asks";
    ASSERT_TRUE(WaitForText("RecordNumber", "1"));
    EXPECT_TRUE(begun);
    EXPECT_EQ(Text(Browser(), "RecordCount"), "2");
    // The rest of the time runs down while the test runs, so just the first three characters are
    // compared.
    EXPECT_EQ(Text(Browser(), "RemainTime").substr(0, 3), "00:");
    CCustomControlSite& site = Browser()->GetSite();
    EXPECT_TRUE(site.IsMethodAllowed(12356));
    EXPECT_FALSE(site.IsMethodAllowed(12366)) << "the word test's methods are not the drill page's";
    EXPECT_FALSE(site.IsMethodAllowed(12345));

    Answer("C");
    ASSERT_TRUE(WaitForText("RecordNumber", "2"));
    Answer("A");
    ASSERT_TRUE(test::PumpUntil([&] { return PageValue(Browser(), "El('Overlay').style.display") == "block"; }, 3000));
    EXPECT_EQ(Text(Browser(), "OverlayTitle"), "End Of Drilling");
    ASSERT_TRUE(ClickElement(Browser(), "OverlayYes"));

    // The stages are awaited in order: the section is stored and goes into review, the result
    // dialog closes on its link, and then the page shows the chosen question.
    ASSERT_TRUE(test::PumpUntil([&] { return m_window->GetDrilling().GetState() == CDrilling::State::Review; }, 8000));
    ASSERT_TRUE(test::PumpUntil([&] { return resultDialogs > 0 && !OpenModal<CDrillingResultDlg>(); }, 8000));
    ASSERT_TRUE(WaitForText("RecordNumber", "2")) << "the question the result link chose";
    // The drill page also ended on question 2, so the record number alone would not prove that the
    // review page has been loaded.
    EXPECT_EQ(Text(Browser(), "Heading").find("(Review)") != std::string::npos, true);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling"), 1);
    EXPECT_EQ(Scalar("SELECT Questions FROM Drilling"), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE DrillNumber = 1"), 2);
    // Question 1 "ABANDON" answered C (right), question 2 "LACONIC" answered A (wrong).
    EXPECT_EQ(Scalar("SELECT Errors FROM Drilling"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE DrillNumber = 1 AND UserAnswer = AnswerIndex"), 1);

    // Back to the first question: the user's answer is marked on the review page.
    ASSERT_TRUE(ClickElement(Browser(), "PreviousButton"));
    ASSERT_TRUE(WaitForText("RecordNumber", "1"));
    EXPECT_EQ(PageValue(Browser(), "El('ChoiceC').src.indexOf('Selected') > 0"), "true");

    // Column 1 is the time of the section and changes with each run, so it is not compared here.
    CDrillingListDlg list(nullptr, m_data / "PaperTests.mdb");
    auto* items = wxDynamicCast(wxWindow::FindWindowById(CDrillingListDlg::IDC_LIST, &list), wxListCtrl);
    ASSERT_EQ(items->GetItemCount(), 1);
    EXPECT_EQ(items->GetItemText(0, 0), "1");
    EXPECT_EQ(items->GetItemText(0, 2), "Antonyms");
    EXPECT_EQ(items->GetItemText(0, 3), "2");
    EXPECT_EQ(items->GetItemText(0, 5), "1");

    m_window->Close();
    EXPECT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_DRILLING) == nullptr; }, 3000));
}

// Moves the page's end time to now instead of waiting five minutes, then declines to report the
// section, which must leave no Drilling row and no used question.
TEST_F(DrillWindowTest, TimeRunningOutUnderADialogPageClosesItAndRecordsTheQuestionUnanswered)
{
    ASSERT_TRUE(m_wm.IsRunning());
    int asked = 0;
    ModalActions actions([&] {
        // Begin the first time; the second time (after the section was not reported) close.
        if (auto* dialog = OpenModal<CNewDrillingDlg>(); dialog && dialog != m_lastDialog) {
            m_lastDialog = dialog;
            ClickWindow(wxWindow::FindWindowById(asked++ == 0 ? wxID_OK : wxID_CANCEL, dialog));
        }
    });
    m_window = CDrillWnd::Open(cmd::ID_DRILL, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    ASSERT_TRUE(WaitForText("RecordNumber", "1"));

    // Next with no choice: the Must Answer page is up when the time runs out.
    ASSERT_TRUE(ClickElement(Browser(), "NextButton"));
    ASSERT_TRUE(test::PumpUntil([&] { return Text(Browser(), "OverlayTitle") == "Must Answer"; }, 3000));
    // The page's own timer notices the new end time and replaces the Must Answer page with End Of
    // Drilling.
    PageValue(Browser(), "g_nEnd = Date.now(); 1");
    ASSERT_TRUE(test::PumpUntil([&] { return Text(Browser(), "OverlayTitle") == "End Of Drilling"; }, 4000));
    EXPECT_EQ(PageValue(Browser(), "El('Overlay').style.display"), "block");
    // The answer is in the table before the section is ended, and it may arrive after the page has
    // changed, hence the polling.
    ASSERT_TRUE(test::PumpUntil([&] { return Scalar("SELECT COUNT(*) FROM PaperTests WHERE UserAnswer = ''") == 1; }, 3000))
        << "the question shown got the empty answer";

    // Not reporting discards the section and asks for a new one. Cancelling that second dialog
    // closes the window.
    ASSERT_TRUE(ClickElement(Browser(), "OverlayNo"));
    EXPECT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_DRILLING) == nullptr; }, 8000));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE DrillNumber <> 0"), 0);
    // The window is gone, so the pointer must not be used through Browser() any more.
    m_window = nullptr;
}

// Section 7 is inserted before section 2, so the expected order cannot come from the order of
// insertion. Type 9 is no known subject: its row shows an error text but keeps the number 9 as
// item data and can still be chosen.
TEST_F(DrillWindowTest, TheDrillingListShowsEveryStoredSectionInNumberOrder)
{
    auto db = ado::Connection::Open(m_data / "PaperTests.mdb");
    db->Execute("INSERT INTO Drilling (DrillNumber, DrillTime, Type, Questions, TimeSpend, Errors) VALUES "
                "(7, '2026-03-04 05:06:07', 9, 3, 14, 2), (2, '2025-12-31 23:59:00', 2, 7, 14, 0)");
    CDrillingListDlg list(nullptr, m_data / "PaperTests.mdb");
    auto* items = wxDynamicCast(wxWindow::FindWindowById(CDrillingListDlg::IDC_LIST, &list), wxListCtrl);
    ASSERT_EQ(items->GetItemCount(), 2);
    EXPECT_EQ(items->GetItemText(0, 0), "2");
    EXPECT_EQ(items->GetItemText(0, 1), "2025/12/31 23:59:00");
    EXPECT_EQ(items->GetItemText(0, 2), "Sentence Completion");
    EXPECT_EQ(items->GetItemText(1, 1), "2026/03/04 05:06:07");
    EXPECT_EQ(items->GetItemText(1, 2), "ERROR:unknown subject");
    EXPECT_EQ(items->GetItemData(1), 9);

    // Select with no row chosen keeps the list open; with the second row it gives that section.
    int result = test::RunModal(list, [&] { test::Press(&list, wxID_OK); });
    // wxID_ABORT stands for a dialog that was still open when the action had finished.
    EXPECT_EQ(result, wxID_ABORT);
    result = test::RunModal(list, [&] {
        items->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        test::Press(&list, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(list.GetChosenDrillNumber(), 7);
    EXPECT_EQ(list.GetChosenType(), 9);
}

// The style sheet file is read before and after, since the dialog must show the Chinese texts
// without rewriting the file that it shares with others.
TEST_F(DrillWindowTest, TheCorrectExplanationShowsTheChineseTextsWhateverTheStyleSheetFileSays)
{
    const std::string sheet = test::ReadFile(m_data / "PaperTests.xslt");
    auto questions = ado::Recordset::Create();
    questions->Open("SELECT * FROM PaperTests WHERE ID = 1", ado::Connection::Open(m_data / "PaperTests.mdb"));
    CCorrectExplanationDlg dialog(nullptr, questions);
    CHtmlBrowserCtrl* page = dialog.GetBrowser();
    dialog.Show();
    // Kept outside the wait so that a failure can print the last text the page had.
    std::string text;
    ASSERT_TRUE(test::PumpUntil([&] {
        text = PageValue(page, "document.body ? document.body.textContent : ''");
        return text.find("NO2-1") != std::string::npos;
    }, 8000)) << "the source is shown: " << text;
    EXPECT_NE(text.find("vt. 放弃, 抛弃"), std::string::npos) << "the Chinese question is shown: " << text;
    EXPECT_EQ(text.find("ABANDON"), std::string::npos) << "the English question is hidden: " << text;
    EXPECT_EQ(test::ReadFile(m_data / "PaperTests.xslt"), sheet) << "the file is not written";
    dialog.Hide();
}

class NewDrillingDialogTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        WriteRoot();
    }
    static wxComboBox* Combo(wxWindow* dialog, int id) { return wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxComboBox); }

    test::MessageBoxRecorder m_boxes;
};

// Each case starts with 0 stored questions, so a refused input must leave 0 and the accepted
// "12ab" must store its leading number, 12. Both fields have to be above zero: "5" questions with
// "0" minutes is refused too.
TEST_F(NewDrillingDialogTest, BeginDrillingTakesCountsAboveZeroAndStoresThem)
{
    const struct {
        const char* questions;
        const char* minutes;
        bool accepted;
    } cases[] = {{"0", "", false}, {"abc", "5", false}, {"-3", "5", false}, {"5", "0", false}, {"12ab", "7", true}};
    for (const auto& c : cases) {
        Setting().WriteDWORD(Setting::Questions, 0);
        CNewDrillingDlg dialog(nullptr, -1, nullptr);
        m_boxes.Clear();
        const int result = test::RunModal(dialog, [&] {
            Combo(&dialog, CNewDrillingDlg::IDC_QUESTIONS)->SetValue(c.questions);
            Combo(&dialog, CNewDrillingDlg::IDC_MINUTES)->SetValue(c.minutes);
            test::Press(&dialog, wxID_OK);
        });
        EXPECT_EQ(result == wxID_OK, c.accepted) << c.questions << "/" << c.minutes;
        EXPECT_EQ(m_boxes.Count(), c.accepted ? 0u : 1u) << c.questions;
        if (!c.accepted)
            EXPECT_EQ(m_boxes.LastText(), "Invalid input!");
        EXPECT_EQ(Setting().ReadDWORD(Setting::Questions), c.accepted ? 12u : 0u) << c.questions;
    }
}

// Subject 1 brings its own counts, 9 questions in 6 minutes. The stored 3 must be neither used nor
// overwritten.
TEST_F(NewDrillingDialogTest, APresetSubjectEndsByItselfWithItsCountsAndNoSettings)
{
    Setting().WriteDWORD(Setting::Questions, 3);
    CNewDrillingDlg dialog(nullptr, 1, nullptr);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK); // no browser: the first tick ends it
    EXPECT_EQ(dialog.GetSubject(), 1);
    EXPECT_EQ(dialog.GetQuestions(), "9");
    EXPECT_EQ(dialog.GetMinutes(), "6");
    // -1 means that no past section was chosen.
    EXPECT_EQ(dialog.GetDrillNumber(), -1);
    EXPECT_EQ(Setting().ReadDWORD(Setting::Questions), 3u);
    EXPECT_FALSE(dialog.NavigateDrillPage()) << "no browser";
}

} // namespace
