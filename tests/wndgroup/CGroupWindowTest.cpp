/*
 * Drives CGroupWindow on two real wxWidgets frames and checks how it answers moves and resizes
 * made directly through GTK: attached windows follow, near ones snap, sizes fall to whole steps
 * and the result is saved. Each test first calls Place to reach known rectangles and a quiet
 * state, then disturbs one window and pumps the event loop until the expected rectangle shows up.
 * Saved placements are read back through CWindowSection.
 */
#include "shell/CGroupWindow.h"

#include "FakeTopWindow.h"
#include "foundation/settings/WindowKind.h"
#include "shell/CWndGroup.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <memory>

namespace {

// wxRect holds a position and a size, WindowRect holds four edges: x 100 with width 200 becomes
// left 100, right 300.
WindowRect RectOf(const wxFrame* frame)
{
    const wxRect r = frame->GetRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// Two real frames, the main one and a tool window, each placed after showing (without a
// window manager that is where they stay).
class CGroupWindowTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        WriteRoot();
        m_frame = new wxFrame(nullptr, wxID_ANY, "main");
        m_tool = new wxFrame(nullptr, wxID_ANY, "tool");
        m_frameLink = std::make_unique<CGroupWindow>(m_frame, m_group, WK_MAIN, true);
        m_toolLink = std::make_unique<CGroupWindow>(m_tool, m_group, WK_MWDICT, false);
        m_frame->Show();
        m_tool->Show();
    }
    void TearDown() override
    {
        // The links go before the frames they were built on. Destroy only schedules a frame's
        // deletion, so the loop is pumped to let that happen before the base class tears down.
        m_toolLink.reset();
        m_frameLink.reset();
        m_frame->Destroy();
        m_tool->Destroy();
        test::PumpFor(50);
        SettingsRootTest::TearDown();
    }

    void Place(const WindowRect& frame, const WindowRect& tool)
    {
        m_frame->SetSize(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
        m_tool->SetSize(tool.left, tool.top, tool.right - tool.left, tool.bottom - tool.top);
        ASSERT_TRUE(test::PumpUntil([&] { return RectOf(m_frame) == frame && RectOf(m_tool) == tool; }));
        // Both links resync only once both frames have arrived. The wait then outlasts kQuietMs,
        // and the rectangles are compared again to show that placing them set off no snap or group
        // move.
        m_frameLink->Resync();
        m_toolLink->Resync();
        test::PumpFor(CGroupWindow::kQuietMs + 100);
        ASSERT_EQ(RectOf(m_frame), frame);
        ASSERT_EQ(RectOf(m_tool), tool);
    }

    // Moves a window the way the window manager does, behind the program's back.
    static void DragTo(wxFrame* frame, int left, int top)
    {
        gtk_window_move(GTK_WINDOW(frame->GetHandle()), left, top);
    }

    CWndGroup m_group;
    wxFrame* m_frame = nullptr;
    wxFrame* m_tool = nullptr;
    std::unique_ptr<CGroupWindow> m_frameLink;
    std::unique_ptr<CGroupWindow> m_toolLink;
};

} // namespace

TEST_F(CGroupWindowTest, DraggingTheFrameTakesTheAttachedWindowAlong)
{
    Place({100, 100, 300, 200}, {300, 120, 500, 220});
    // The tool's left edge lies on the frame's right edge at 300, so the two are attached. The
    // frame moves by 50 and 30, and the tool must go from 300, 120 to 350, 150.
    DragTo(m_frame, 150, 130);
    const WindowRect tool{350, 150, 550, 250};
    ASSERT_TRUE(test::PumpUntil([&] { return RectOf(m_tool) == tool; })) << RectOf(m_tool);
    // Waits beyond kSettleMs so that a late correction would show up in the checks below.
    test::PumpFor(CGroupWindow::kSettleMs + 100);
    EXPECT_EQ(RectOf(m_frame), (WindowRect{150, 130, 350, 230}));
    EXPECT_EQ(RectOf(m_tool), tool);
    EXPECT_EQ(CWindowSection(WK_MAIN).ReadRect(), (WindowRect{150, 130, 350, 230}));
    EXPECT_EQ(CWindowSection(WK_MWDICT).ReadRect(), tool);
}

TEST_F(CGroupWindowTest, AWindowApartStaysWhenTheFrameMoves)
{
    // A gap of 30 pixels keeps the tool window out of the group, and the frame's new place is 180
    // pixels below it.
    Place({100, 100, 300, 200}, {330, 120, 530, 220});
    DragTo(m_frame, 150, 400);
    ASSERT_TRUE(test::PumpUntil([&] { return RectOf(m_frame).top == 400; }));
    const WindowRect moved{150, 400, 350, 500};
    EXPECT_TRUE(test::PumpUntil([&] { return CWindowSection(WK_MAIN).ReadRect() == moved; }));
    EXPECT_EQ(RectOf(m_frame), moved);
    EXPECT_EQ(RectOf(m_tool), (WindowRect{330, 120, 530, 220}));
}

TEST_F(CGroupWindowTest, AToolWindowDroppedNearTheFrameSnapsToIt)
{
    Place({100, 100, 300, 200}, {600, 600, 800, 700});
    // The drop is 12 pixels right of the frame's edge and 8 below its top. Both axes snap, so 312,
    // 108 becomes 300, 100 with the size unchanged.
    DragTo(m_tool, 312, 108);
    const WindowRect snapped{300, 100, 500, 200};
    EXPECT_TRUE(test::PumpUntil([&] { return RectOf(m_tool) == snapped; })) << RectOf(m_tool);
    EXPECT_EQ(CWindowSection(WK_MWDICT).ReadRect(), snapped);
    EXPECT_EQ(RectOf(m_frame), (WindowRect{100, 100, 300, 200}));
}

TEST_F(CGroupWindowTest, AResizedWindowKeepsWholeSteps)
{
    Place({100, 100, 300, 200}, {600, 600, 800, 700});
    // Sizes go down rather than to the nearest step: 237 becomes 220 and 115 becomes 100, in line
    // with steps of 20.
    gtk_window_resize(GTK_WINDOW(m_tool->GetHandle()), 237, 115);
    const WindowRect stepped{600, 600, 820, 700};
    EXPECT_TRUE(test::PumpUntil([&] { return RectOf(m_tool) == stepped; })) << RectOf(m_tool);
    EXPECT_EQ(CWindowSection(WK_MWDICT).ReadRect(), stepped);
}
