/*
 * Takes the main frame into its small strip and back and checks what must survive: menu, bars,
 * window places and the open reference windows. Two records decide about tool windows: membership
 * in the group says which are open now, and the stored "Active" value says which to reopen. The
 * fixture's hooks change both, so entering mini mode has to close the windows and still leave
 * their "Active" set. Moves and sizes are carried out by the window system a little later, so the
 * tests poll for them.
 */
#include "shell/CMainFrame.h"

#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "shell/FrameCommands.h"
#include "study/CWordView.h"
#include "support/Pump.h"
#include "wndgroup/FakeTopWindow.h"
#include "wordview/WordViewFixture.h"

#include <gtk/gtk.h>
#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/menu.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The numbers double as pane names in the dock manager, which is how BarShown finds a bar.
constexpr int kBarCommands[] = {cmd::ID_TOOLBAR_TASK, cmd::ID_TOOLBAR_NAVIGATION, cmd::ID_TOOLBAR_SEARCH,
                                cmd::ID_TOOLBAR_MISC};

/// A frame whose tool windows are rectangles: opening one joins the group and sets its "Active",
/// closing it leaves the group and clears "Active", as the real windows do.
class MiniModeTest : public test::WordViewTest {
protected:
    // Hooks are set before CreateFrame so that they are in place for whatever the frame opens
    // during startup. The kind is captured by value, giving each hook its own window; the command
    // number is ignored.
    void SetUp() override
    {
        WordViewTest::SetUp();
        SetBrowseWord("abate");
        m_frame = new CMainFrame;
        CFrameHooks& hooks = m_frame->GetHooks();
        for (const int kind : {WK_TAISHA, WK_REDBOOK, WK_MEMAID, WK_DREYE, WK_DOWNLOAD, WK_WORDTEST, WK_DRILLING})
            hooks.SetToolWindow(kind, {[this, kind](int) { Open(kind); }, {}, {}, {}});
        // Clears "Active" just as a close by the user would. The frame must therefore keep or
        // restore the value when it closes windows merely to enter mini mode.
        hooks.closeToolWindow = [this](int kind) {
            m_log.push_back("close " + std::to_string(kind));
            m_frame->GetGroup().RemoveById(kind);
            CWindowSection(kind).WriteDWORD(CWindowSection::Active, 0);
        };
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
        test::PumpFor(100);
    }
    void TearDown() override
    {
        if (m_frame) {
            // The map also keeps windows that were closed, so RemoveById may be called for kinds
            // no longer in the group. The fake windows themselves live until after the frame is
            // gone.
            for (const auto& entry : m_windows)
                m_frame->GetGroup().RemoveById(entry.first);
            m_frame->Destroy();
            test::PumpFor(30);
        }
        WordViewTest::TearDown();
    }

    void Open(int kind)
    {
        m_log.push_back("open " + std::to_string(kind));
        // Assigning a new window deletes the earlier one of this kind, so that one must have left
        // the group before the kind is opened again.
        auto& window = m_windows[kind];
        window = std::make_unique<test::FakeTopWindow>(std::to_string(kind), WindowRect{800, 0, 900, 100});
        m_frame->GetGroup().Add(kind, window.get(), false);
        CWindowSection(kind).WriteDWORD(CWindowSection::Active, 1);
    }

    bool BarShown(int command)
    {
        const wxAuiPaneInfo& pane = m_frame->GetDockManager().GetPane(wxString::Format("%d", command));
        // IsOk is tested first because GetPane gives an invalid pane for an unknown name. A bar
        // that does not exist thus counts as not shown.
        return pane.IsOk() && pane.IsShown();
    }
    std::vector<int> OpenKinds()
    {
        std::vector<int> kinds;
        // Starts at 1 because the main frame itself is in the group at index 0. This is also why
        // the count is 1 when the tool windows are closed.
        for (int i = 1; i < m_frame->GetGroup().GetCount(); ++i)
            kinds.push_back(m_frame->GetGroup().GetKindAt(i));
        return kinds;
    }
    bool Decorated() { return gtk_window_get_decorated(GTK_WINDOW(m_frame->GetHandle())); }

    CMainFrame* m_frame = nullptr;
    std::map<int, std::unique_ptr<test::FakeTopWindow>> m_windows;
    std::vector<std::string> m_log;
};

TEST_F(MiniModeTest, InAndOutTwiceRestoresMenuBarsPlacementAndTheReferenceWindows)
{
    // Memaid is opened before Redbook on purpose, so that the reopening order checked below cannot
    // simply be the order of opening.
    for (const int command : {cmd::ID_MEMAID, cmd::ID_REDBOOK, cmd::ID_TEST, cmd::ID_DOWNLOAD})
        test::RunCommand(*m_frame, command);
    // Hides the search bar, so that leaving mini mode has to bring back the former state and not
    // just show all bars.
    test::RunCommand(*m_frame, cmd::ID_TOOLBAR_SEARCH);
    ASSERT_FALSE(BarShown(cmd::ID_TOOLBAR_SEARCH));
    m_frame->Move(120, 80);
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetPosition() == wxPoint(120, 80); }, 2000));
    // Kept once the move has settled.
    ASSERT_TRUE(test::PumpUntil([&] { return CWindowSection(WK_MAIN).ReadRect().left == 120; }, 2000));
    const WindowRect stored = CWindowSection(WK_MAIN).ReadRect();
    // The settings hold edges while wxRect takes a width and a height, hence the subtractions.
    const wxRect normal(stored.left, stored.top, stored.right - stored.left, stored.bottom - stored.top);

    // The second round would expose state that was saved or restored just once, or overwritten by
    // the strip's own values.
    for (int round = 0; round < 2; ++round) {
        m_log.clear();
        test::RunCommand(*m_frame, cmd::ID_ENTER_MINI_MODE);
        EXPECT_TRUE(m_frame->IsMiniMode());
        EXPECT_EQ(m_frame->GetGroup().GetCount(), 1) << "every tool window closed";
        // The close hook wrote 0, so a 1 here means the frame put the value right afterwards. In
        // the second round the word test and download windows are not open, and their values must
        // still be 1.
        for (const int kind : {WK_MEMAID, WK_REDBOOK, WK_WORDTEST, WK_DOWNLOAD})
            EXPECT_EQ(CWindowSection(kind).ReadDWORD(CWindowSection::Active), 1u) << kind;
        EXPECT_EQ(m_frame->GetMenuBar(), nullptr);
        for (const int command : kBarCommands)
            EXPECT_FALSE(BarShown(command)) << command;
        EXPECT_FALSE(Decorated());
        EXPECT_TRUE(test::PumpUntil([&] { return m_frame->GetRect() == wxRect(0, 0, 200, 40); }, 2000))
            << "the strip without a placement of its own: " << m_frame->GetRect().x << "," << m_frame->GetRect().y
            << " " << m_frame->GetRect().width << "x" << m_frame->GetRect().height;
        EXPECT_FALSE(test::CommandEnabled(*m_frame, cmd::ID_ENTER_MINI_MODE)) << "the command only enters";

        m_log.clear();
        // Leaves mini mode by the toggle, as the menu command is disabled in the strip.
        m_frame->ToggleWindowMode();
        EXPECT_FALSE(m_frame->IsMiniMode());
        ASSERT_NE(m_frame->GetMenuBar(), nullptr);
        EXPECT_TRUE(Decorated());
        EXPECT_TRUE(BarShown(cmd::ID_TOOLBAR_TASK));
        EXPECT_TRUE(BarShown(cmd::ID_TOOLBAR_NAVIGATION));
        EXPECT_FALSE(BarShown(cmd::ID_TOOLBAR_SEARCH)) << "hidden before, hidden after";
        EXPECT_TRUE(BarShown(cmd::ID_TOOLBAR_MISC));
        // Reopened in the fixed order; the word test and download windows stay closed.
        EXPECT_EQ(m_log, (std::vector<std::string>{"open " + std::to_string(WK_REDBOOK),
                                                   "open " + std::to_string(WK_MEMAID)}));
        EXPECT_EQ(OpenKinds(), (std::vector<int>{WK_REDBOOK, WK_MEMAID}));
        EXPECT_TRUE(test::PumpUntil([&] { return m_frame->GetRect() == normal; }, 2000))
            << m_frame->GetRect().x << "," << m_frame->GetRect().y << " " << m_frame->GetRect().width << "x"
            << m_frame->GetRect().height << " stored " << stored;
    }
}

TEST_F(MiniModeTest, ADraggedStripIsStoredAsTheStripAndStaysOnTheDisplay)
{
    const WindowRect main = CWindowSection(WK_MAIN).ReadRect();
    m_frame->EnterMiniMode();
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetRect() == wxRect(0, 0, 200, 40); }, 2000));
    // The arguments are distances, not positions. From left 0 and top 0, moving by -3 and 4 is
    // held at left 0 and gives top 4, so the 200 by 40 strip ends at 200 and 44.
    m_frame->OnDragging(-3, 4);
    EXPECT_EQ(CWindowSection(WK_MAIN_TINY).ReadRect(), (WindowRect{0, 4, 200, 44})) << "the left edge holds";
    m_frame->OnDragging(50, 10);
    EXPECT_EQ(CWindowSection(WK_MAIN_TINY).ReadRect(), (WindowRect{50, 14, 250, 54}));
    // Added to the current position, 50 and 14, these distances exceed a 32-bit int, so they must
    // be limited without overflowing. The strip ends up in the lower right corner at full size.
    m_frame->OnDragging(2147483647, 2147483647);
    const wxRect display = wxDisplay(0u).GetGeometry();
    EXPECT_EQ(CWindowSection(WK_MAIN_TINY).ReadRect(),
              (WindowRect{display.width - 200, display.height - 40, display.width, display.height}));
    EXPECT_EQ(CWindowSection(WK_MAIN).ReadRect(), main) << "the normal window's place is its own";

    // Leaving and entering again shows that the dragged place is read back from the settings
    // instead of the default corner.
    m_frame->LeaveMiniMode();
    m_frame->EnterMiniMode();
    EXPECT_TRUE(test::PumpUntil(
        [&] { return m_frame->GetRect() == wxRect(display.width - 200, display.height - 40, 200, 40); }, 2000))
        << "the strip comes back where it was dragged";
}

TEST_F(MiniModeTest, ReferenceWindowsLeftOpenReopenInTheirOrderAndNoOthers)
{
    // Six kinds are marked as left open, more than may come back. Redbook is set to 0 so that it
    // has to stay closed.
    for (const int kind : {WK_DREYE, WK_MEMAID, WK_TAISHA, WK_WORDTEST, WK_DOWNLOAD, WK_DRILLING})
        CWindowSection(kind).WriteDWORD(CWindowSection::Active, 1);
    CWindowSection(WK_REDBOOK).WriteDWORD(CWindowSection::Active, 0);
    // Puts Memaid in the group without going through the frame, so reopening meets a window that
    // is already open.
    Open(WK_MEMAID);
    m_log.clear();
    m_frame->ReopenToolWindows();
    // Of the seven kinds, Redbook is not marked, Memaid is open already, and the word test,
    // download and drilling windows are not reopened although marked. That leaves Taisha before
    // Dreye, the reverse of the order in which they were marked.
    EXPECT_EQ(m_log, (std::vector<std::string>{"open " + std::to_string(WK_TAISHA),
                                               "open " + std::to_string(WK_DREYE)}))
        << "an open window is left alone";
}

} // namespace
