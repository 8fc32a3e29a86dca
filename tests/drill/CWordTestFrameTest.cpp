// The word test reached from the main frame's commands (the resource scheme is served by the
// host that CWordTestWndTest.cpp starts for this binary).
#include "drill/CWordTestWnd.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/CWordTestSettingSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "shell/CMainFrame.h"
#include "study/CWordView.h"
#include "shell/FrameCommands.h"
#include "support/Pump.h"
#include "drill/ToolWindowFrameTest.h"

#include <gtest/gtest.h>

namespace {

using S = CWordTestSettingSection;

// Runs the word test inside a real main frame. Each test starts with the tool window's hook
// installed and a browse word set, and sends the frame's own commands to open the window.
class WordTestFrameTest : public test::ToolWindowFrameTest {
protected:
    void SetUp() override
    {
        WordViewTest::SetUp();
        SetBrowseWord("abate");
        // The tests below expect mode 1 after a command, so starting from 2 proves that the
        // command wrote it.
        S().WriteDWORD(S::Mode, 2);
        OpenFrame(&CWordTestWnd::InstallFrameHook);
    }
    void TearDown() override
    {
        // The test window and frame are closed before the base fixture takes its own state down.
        CloseFrame(WK_WORDTEST);
        WordViewTest::TearDown();
    }
    bool Enabled(int command) { return test::CommandEnabled(*m_frame, command); }
    void Command(int command) { test::RunCommand(*m_frame, command); }
};

TEST_F(WordTestFrameTest, TestCommandsOpenOneTestWindowThatHoldsTheSessionLockedUntilItCloses)
{
    for (int command : {cmd::ID_TEST_CN_TO_EN, cmd::ID_TEST_EN_TO_CN, cmd::ID_TEST_PRON_TO_CN, cmd::ID_TEST})
        EXPECT_TRUE(Enabled(command)) << command;
    Command(cmd::ID_TEST_EN_TO_CN);
    CLookupWnd* window = CLookupWnd::FindOpen(WK_WORDTEST);
    ASSERT_NE(window, nullptr);
    CStudySession& session = m_frame->GetView()->GetSession();
    // The lock is not expected at once; it comes while events are being handled, so the test pumps
    // until it is there.
    ASSERT_TRUE(test::PumpUntil([&] { return session.IsLocked(); }));
    EXPECT_EQ(S().ReadDWORD(S::Mode), 1u);
    // A second test command while the window is open must neither open another window nor replace
    // the stored mode. The short pump gives a late effect time to show.
    Command(cmd::ID_TEST_CN_TO_EN);
    test::PumpFor(50);
    EXPECT_EQ(CLookupWnd::FindOpen(WK_WORDTEST), window);
    EXPECT_EQ(S().ReadDWORD(S::Mode), 1u);
    window->Close(true);
    ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_WORDTEST) == nullptr; }));
    EXPECT_FALSE(session.IsLocked());
}

// A window with no place it can use (none stored, or one off the desktop) opens where its page
// fits, not at the small default of the other tool windows.
TEST_F(WordTestFrameTest, AWindowWithoutAUsablePlaceOpensWhereItsPageFits)
{
    struct Case {
        const char* what;
        WindowRect rect;
    };
    // An all-zero rectangle stands for no stored place; the other one lies far outside the
    // desktop.
    const Case cases[] = {{"none stored", {0, 0, 0, 0}}, {"off the desktop", {9000, 9000, 9400, 9300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWindowSection(WK_WORDTEST).WriteRect(c.rect);
        Command(cmd::ID_TEST_CN_TO_EN);
        CLookupWnd* window = CLookupWnd::FindOpen(WK_WORDTEST);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetSize(), wxSize(560, 480));
        window->Close(true);
        // The old window must be gone first, or FindOpen could return it in the next round.
        ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_WORDTEST) == nullptr; }));
    }
}

TEST_F(WordTestFrameTest, ProgramEndsWithATestOpen)
{
    Command(cmd::ID_TEST_CN_TO_EN);
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetView()->GetSession().IsLocked(); }));
    m_frame->Destroy();
    // TearDown still calls CloseFrame, so the pointer to the destroyed frame must not remain.
    m_frame = nullptr;
    ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_WORDTEST) == nullptr; }));
}

} // namespace
