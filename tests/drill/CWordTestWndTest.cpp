// The word test window on a real study session: five words answered through the page with real
// pointer clicks.
#include "drill/CWordTestWnd.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/CWordTestSettingSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "session/SessionFixture.h"
#include "support/Pump.h"
#include "support/WindowManager.h"
#include "support/WordBooks.h"

#include <gtest/gtest.h>

#include <wx/webview.h>

namespace {

// The lambda runs while the program's globals are initialised, so both hooks are in place before a
// test body starts. The constant exists for that side effect and its value carries nothing.
const bool kResourceHost = [] {
    test::OnGuiStart([] { ResourceSchemeHost::Start(); });
    test::OnGuiStop([] { ResourceSchemeHost::Stop(); });
    return true;
}();

using S = CWordTestSettingSection;

// The order matters: question n expects kFive[n - 1], so the third question, the one answered
// wrongly, is adage and the last is Abacus.
const std::vector<std::string> kFive = {"abbey", "acorn", "adage", "abyss", "Abacus"};

class WordTestWindowTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Six rows go into the table but five words into the book, so a record count of 5 shows
        // that the book sets the range, not the table. The abyss text holds a tag, quotes and an
        // entity, which would read differently if the page parsed it.
        const char* rows[][2] = {{"abbey", "n. 修道院"}, {"acorn", "n. 橡子"}, {"adage", "n. 格言"},
                                 {"abyss", "n. 深渊 <b>\"&amp;\"</b>"},   {"Abacus", "n. 算盘"}, {"aroma", "n. 芳香"}};
        auto db = ado::Connection::Open(DatabasePath());
        for (const auto& row : rows)
            db->Execute("INSERT INTO Kestrone (Word, Explanation, Function) VALUES (?, ?, '<I>noun</I>')",
                        {ado::Variant(row[0]), ado::Variant(row[1])});
        test::AddWordBook(*db, "Five", "five nouns", kFive);
        db.reset();
        // Clears the settings by index, which relies on the enumerators from Mode to Pronounce
        // being consecutive. The two 1s are written after the loop so that it cannot clear them.
        for (int index = S::Mode; index <= S::Pronounce; ++index)
            S().WriteDWORD(index, 0);
        S().WriteDWORD(S::IncreaseWordDifficulty, 1);
        S().WriteDWORD(S::AddToNewWordBook, 1);
        Enter(modeBrowse, "Five");
    }

    void TearDown() override
    {
        // A failed assertion can end the test with the window still open, so it is looked up
        // afresh instead of through m_window. Pumping then lets pending events run before the
        // session is torn down.
        if (CLookupWnd* open = CLookupWnd::FindOpen(WK_WORDTEST))
            open->Destroy();
        test::PumpFor(50);
        SessionTest::TearDown();
    }

    // A missing window or a failed script gives "?", which matches no expected text and holds no
    // coordinates, so callers fail on a comparison and not on a null pointer.
    std::string PageValue(const std::string& script)
    {
        std::string value;
        if (!m_window || !m_window->GetBrowser()->ExecScript(script, "JAVASCRIPT", &value))
            return "?";
        return value;
    }
    std::string Text(const char* id) { return PageValue(std::string("document.getElementById('") + id + "').textContent"); }
    bool Enabled(const char* id)
    {
        return PageValue(std::string("document.getElementById('") + id + "').getAttribute('data-disabled')") == "0";
    }

    // A real click in the middle of the element.
    void ClickElement(const std::string& id)
    {
        // The script returns "x,y" in whole pixels: a box at left 100 and top 20, 50 wide and 30
        // high, gives "125,35". A failing ASSERT below leaves only this helper, not the calling
        // test.
        const std::string at = PageValue("(function(){var r=document.getElementById('" + id
                                         + "').getBoundingClientRect();return Math.round(r.left+r.width/2)+','"
                                           "+Math.round(r.top+r.height/2);})()");
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(at.c_str(), "%d,%d", &x, &y), 2) << id << ": " << at;
        ASSERT_TRUE(test::WindowManager::ClickAt(m_window->GetBrowser()->GetWebView(), wxPoint(x, y))) << id;
    }

    test::WindowManager m_wm;
    CWordTestWnd* m_window = nullptr;
};

TEST_F(WordTestWindowTest, FiveWordsAnsweredThroughThePage)
{
    ASSERT_TRUE(m_wm.IsRunning());
    // Room for the whole page, so that every element can be clicked.
    CWindowSection(WK_WORDTEST).WriteRect({100, 100, 660, 580});
    m_window = CWordTestWnd::Open(cmd::ID_TEST_CN_TO_EN, nullptr, Session(), nullptr);
    ASSERT_NE(m_window, nullptr);
    // A second Open, even with another command, hands back the window that is already there.
    EXPECT_EQ(CWordTestWnd::Open(cmd::ID_TEST, nullptr, Session(), nullptr), m_window);

    for (int question = 1; question <= 5; ++question) {
        const std::string word = kFive[size_t(question - 1)];
        ASSERT_TRUE(test::PumpUntil([&] { return Text("RecordNumber") == std::to_string(question); }, 8000))
            << question;
        EXPECT_TRUE(Session().IsLocked());
        if (question == 1) {
            // Only the word test's own methods reach the program from its page.
            CCustomControlSite& site = m_window->GetBrowser()->GetSite();
            EXPECT_TRUE(site.IsMethodAllowed(12366));
            EXPECT_FALSE(site.IsMethodAllowed(12345));
            EXPECT_FALSE(site.IsMethodAllowed(12356));
        }
        EXPECT_EQ(Text("Word"), word);
        EXPECT_EQ(Text("RecordCount"), "5");
        // Until an answer is confirmed the main window shows nothing new.
        const size_t shownBefore = m_page.shown.size();
        if (question > 1) {
            EXPECT_EQ(m_page.shown.back().word, kFive[size_t(question - 2)]);
        }
        const CTestQuestion& choices = m_window->GetTest().GetQuestion();
        // Stored markup is shown as it stands, never parsed.
        EXPECT_EQ(PageValue("document.querySelectorAll('td.Choice b').length"), "0");
        // AnswerSlot counts from 0, while the texts have ids from Choice1 and the marks from
        // ChoiceA: slot 2 is Choice3 here and ChoiceC below.
        EXPECT_EQ(Text(("Choice" + std::to_string(choices.AnswerSlot() + 1)).c_str()),
                  choices.Explanation(choices.AnswerSlot()));
        // The third question is answered wrongly.
        const int slot = question == 3 ? (choices.AnswerSlot() + 1) % 5 : choices.AnswerSlot();
        // On question 3 the slot after the right one is clicked; the modulo turns 5 into 0, so it
        // stays among the five choices.
        ClickElement("Choice" + std::to_string(slot + 1));
        ASSERT_TRUE(test::PumpUntil([&] { return Enabled("AnswerConfirmButton"); })) << question;
        ClickElement("AnswerConfirmButton");
        ASSERT_TRUE(test::PumpUntil([&] { return m_window->GetTest().GetTaken() == question; })) << question;
        ASSERT_TRUE(test::PumpUntil([&] { return m_page.shown.size() > shownBefore; })) << question;
        EXPECT_EQ(m_page.shown.back().word, word);
        const std::string answerMark = PageValue("document.getElementById('Choice"
                                                 + std::string(1, char('A' + choices.AnswerSlot())) + "').src");
        // The answer mark is expected on the right choice only when another one was picked, so the
        // search result must equal question == 3.
        EXPECT_EQ(answerMark.find("PP2_ChoiceMark_Answer.gif") != std::string::npos, question == 3) << answerMark;
        ASSERT_TRUE(test::PumpUntil([&] { return Enabled("NextButton"); })) << question;
        ClickElement("NextButton");
    }
    ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_WORDTEST) == nullptr; }, 8000));
    // The window has closed itself after the last NextButton, so the pointer must not be used
    // again.
    m_window = nullptr;
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Word testing session completed. Below is your performance:\n\n\n"
                                  "\tQuestions Taken: 5\n\tCorrect Answers: 4\n\tPercentage     : 80\n");
    EXPECT_FALSE(Session().IsLocked());
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "Abacus");
    // SetUp switched both settings on, so adage, answered wrongly, is raised to 1 and marked as a
    // new word, while acorn, answered correctly, stays at 0.
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'adage'"), "1");
    EXPECT_EQ(Query("SELECT NewWord FROM Kestrone WHERE Word = 'adage'"), "1");
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'acorn'"), "0");
    EXPECT_EQ(S().ReadDWORD(S::Mode), 0u);
}

} // namespace
