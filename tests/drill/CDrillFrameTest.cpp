// The drilling window reached from the main frame's commands (the resource scheme is served by
// the host that CDrillWndTest.cpp starts for this binary).
#include "drill/CDrillWnd.h"
#include "foundation/settings/CDrillingSettingSection.h"
#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "shell/CMainFrame.h"
#include "shell/FrameCommands.h"
#include "support/Pump.h"
#include "drill/ToolWindowFrameTest.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

namespace {

using Setting = CDrillingSettingSection;

class DrillFrameTest : public test::ToolWindowFrameTest {
protected:
    void SetUp() override
    {
        WordViewTest::SetUp();
        test::CopyTestData(m_data.Path(), {"PaperTests.mdb", "DrillAntonym.xslt", "DrillAnalogy.xslt",
                                           "DrillQuestion.xslt", "DrillingResult.xslt"});
        for (int i = 0; i < 51; ++i)
            CPaperTestFilterSection().SetSourceIncluded(i, 1);
        OpenFrame(&CDrillWnd::InstallFrameHook);
    }
    void TearDown() override
    {
        CloseFrame(WK_DRILLING);
        WordViewTest::TearDown();
    }
    bool Checked(int command)
    {
        wxUpdateUIEvent event(cmd::WxId(command));
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
        return event.GetSetChecked() && event.GetChecked();
    }
};

// The sample has two antonyms and no analogy: the preset analogy section (9 questions) cannot be
// prepared and the window stays idle.
TEST_F(DrillFrameTest, APresetSubjectStartsWithoutTheDialogAndNoQuestionsLeaveTheWindowIdle)
{
    Setting().WriteDWORD(Setting::Questions, 2);
    for (int command : {cmd::ID_DRILL_ANTONYM, cmd::ID_DRILL_ANALOGY, cmd::ID_DRILL_SENTENCE, cmd::ID_DRILL})
        EXPECT_TRUE(test::CommandEnabled(*m_frame, command)) << command;
    EXPECT_FALSE(Checked(cmd::ID_DRILL));

    test::RunCommand(*m_frame, cmd::ID_DRILL_ANALOGY);
    auto* window = static_cast<CDrillWnd*>(CLookupWnd::FindOpen(WK_DRILLING));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDrilling().GetSubject(), 1);
    ASSERT_TRUE(test::PumpUntil([&] { return m_boxes.Count() == 1; }, 8000)) << "the dialog ended by itself";
    EXPECT_EQ(m_boxes.LastText(), "Unable to prepare 9 test subjects.\nThe maximum number is 0.");
    EXPECT_EQ(window->GetDrilling().GetState(), CDrilling::State::Idle);
    EXPECT_EQ(Setting().ReadDWORD(Setting::Questions), 2u) << "a preset writes no settings";
    EXPECT_TRUE(Checked(cmd::ID_DRILL));

    test::RunCommand(*m_frame, cmd::ID_DRILL_ANTONYM);
    test::PumpFor(100);
    EXPECT_EQ(CLookupWnd::FindOpen(WK_DRILLING), window) << "one window; the open one is left as it is";
    EXPECT_EQ(window->GetDrilling().GetSubject(), 1);

    window->Close(true);
    ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_DRILLING) == nullptr; }));
    EXPECT_FALSE(Checked(cmd::ID_DRILL));
}

// A window with no place it can use (none stored, or one off the desktop) opens where its pages
// fit, not at the small default of the other tool windows.
TEST_F(DrillFrameTest, AWindowWithoutAUsablePlaceOpensWhereItsPagesFit)
{
    Setting().WriteDWORD(Setting::Questions, 2);
    struct Case {
        const char* what;
        bool stored;
        WindowRect rect;
    };
    const Case cases[] = {{"none stored", false, {}}, {"off the desktop", true, {9000, 9000, 9400, 9300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWindowSection placement(WK_DRILLING);
        placement.WriteRect(c.stored ? c.rect : WindowRect{0, 0, 0, 0});
        test::RunCommand(*m_frame, cmd::ID_DRILL_ANALOGY);
        auto* window = static_cast<CDrillWnd*>(CLookupWnd::FindOpen(WK_DRILLING));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::PumpUntil([&] { return m_boxes.Count() > 0; }, 8000));
        m_boxes.Clear();
        EXPECT_EQ(window->GetSize(), wxSize(720, 620));
        window->Close(true);
        ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_DRILLING) == nullptr; }));
    }
}

} // namespace
