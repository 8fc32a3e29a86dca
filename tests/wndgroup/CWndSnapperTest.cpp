/*
 * Checks how a window's rectangle is adjusted while it is being sized or dragged. The first tests
 * call the static StepRect and Snap with plain rectangles. The fixture tests go through OnSizing
 * and OnMoving, which also store the result in the window's settings section, so a settings root
 * is written first and the section is read back. FakeTopWindow supplies the position and the
 * cursor, and the snapper is given its window and kind, and for moving also its group and grab
 * point, before the call.
 */
#include "shell/CWndSnapper.h"

#include "FakeTopWindow.h"
#include "foundation/settings/WindowKind.h"
#include "shell/CWndGroup.h"
#include "support/SettingsRootTest.h"

#include <gtest/gtest.h>

namespace {

using test::FakeTopWindow;

WindowRect Moved(WindowRect r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

class CWndSnapperTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        WriteRoot();
    }
};

} // namespace

TEST(CWndSnapper, EdgesMoveOnlyInWholeSteps)
{
    // Each edge is stepped by its own distance from the current rectangle, and the part short of a
    // full step is dropped towards zero. With a step of 20, a right edge dragged from 300 to 337
    // has moved 37 and lands on 320, while a left edge dragged from 100 to 61 has moved -39 and
    // lands on 80, not 60.
    const WindowRect current{100, 100, 300, 200};
    struct Case {
        WindowRect proposed;
        WindowRect expected;
    } cases[] = {
        {{100, 100, 337, 200}, {100, 100, 320, 200}},
        {{100, 100, 315, 200}, {100, 100, 300, 200}},
        {{61, 100, 300, 200}, {80, 100, 300, 200}},
        {{100, 100, 319, 200}, {100, 100, 300, 200}},
        {{100, 100, 320, 200}, {100, 100, 320, 200}},
        {{100, 100, 341, 200}, {100, 100, 340, 200}},
        {{100, 81, 300, 200}, {100, 100, 300, 200}},
        {{100, 80, 300, 200}, {100, 80, 300, 200}},
        {{100, 100, 300, 159}, {100, 100, 300, 160}},
        {{121, 79, 279, 221}, {120, 80, 280, 220}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWndSnapper::StepRect(current, c.proposed, 20), c.expected) << c.proposed;
}

TEST(CWndSnapper, SnapsFlushAndAlignedWithinTheDistance)
{
    // A gap of exactly 20 still snaps and 21 does not. For the other window at 310, 105 the gap is
    // 310 - 300 = 10 and the tops differ by 5, so the whole rectangle shifts by 10 and 5 and keeps
    // its size. Windows are taken in order, and a direction already settled, even by a shift of 0,
    // is left alone by later ones; hence swapping two windows changes the result.
    const WindowRect r{100, 100, 300, 200};
    struct Case {
        std::vector<WindowRect> others;
        WindowRect expected;
        const char* what;
    } cases[] = {
        {{{310, 105, 510, 305}}, {110, 105, 310, 205}, "flush left of the other, tops aligned"},
        {{{325, 100, 525, 200}}, r, "25 pixels away"},
        {{{319, 150, 519, 400}}, {119 - 200 + 200, 100, 319, 200}, "19 pixels: flush, no alignment"},
        {{{320, 150, 520, 400}}, {120, 100, 320, 200}, "20 pixels: flush"},
        {{{321, 150, 521, 400}}, r, "21 pixels: free"},
        {{{310, 121, 510, 400}}, {110, 100, 310, 200}, "tops 21 apart stay"},
        {{{310, 120, 510, 400}}, {110, 120, 310, 220}, "tops 20 apart align"},
        {{{-120, 90, 90, 300}}, {90, 90, 290, 190}, "flush right of the other"},
        {{{305, 95, 505, 205}}, {105, 105, 305, 205}, "bottoms win over tops"},
        {{{110, 210, 310, 310}}, {110, 110, 310, 210}, "stacked on top, lefts aligned"},
        {{{130, -10, 310, 90}}, {110, 90, 310, 190}, "stacked below, rights aligned"},
        {{{50, 215, 350, 315}}, {100, 115, 300, 215}, "stacked, nothing to align"},
        {{{100, 221, 300, 300}}, r, "21 pixels above"},
        {{{500, 210, 700, 300}}, r, "stacked gap but apart sideways"},
        {{{310, 105, 510, 305}, {100, 210, 300, 310}}, {110, 105, 310, 205}, "first window sets both"},
        {{{100, 210, 300, 310}, {310, 105, 510, 305}}, {100, 110, 300, 210}, "the other first sets both"},
        {{{310, 150, 510, 400}, {50, 215, 350, 315}}, {110, 115, 310, 215}, "one sets X, the next Y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWndSnapper::Snap(r, c.others, 20), c.expected) << c.what;
}

TEST(CWndSnapper, StackedOverridesSideBySideForTheSameWindow)
{
    // At the other's corner: side by side puts it flush left, stacked aligns the lefts instead.
    const WindowRect narrow{100, 100, 110, 150};
    // Flush left needs a shift of 115 - 110 = 5, aligned lefts need 115 - 100 = 15, and the result
    // starts at 115.
    EXPECT_EQ(CWndSnapper::Snap(narrow, {{115, 155, 315, 255}}, 20), (WindowRect{115, 105, 125, 155}));
}

TEST(CWndSnapper, SnapsToNegativeCoordinates)
{
    const WindowRect r{-150, 10, -50, 60};
    EXPECT_EQ(CWndSnapper::Snap(r, {{-41, -201, 159, -1}}, 20), (WindowRect{-141, -1, -41, 49}));
}

TEST_F(CWndSnapperTest, MovingSnapsAgainstTheGroupAndSavesThePlacement)
{
    FakeTopWindow frame("frame", {310, 105, 510, 305});
    FakeTopWindow tool("tool", {0, 0, 200, 100});
    CWndGroup group;
    group.Add(WK_MAIN, &frame, false);
    group.Add(WK_MWDICT, &tool, false);
    CWndSnapper snapper;
    snapper.SetGroup(&group);
    snapper.SetWindow(&tool);
    snapper.SetKind(WK_MWDICT);

    struct Case {
        WindowPoint dragPoint;
        WindowPoint cursor;
        WindowRect proposed;
        WindowRect expected;
    } cases[] = {
        // The cursor has not moved from the grab point: the proposed rectangle holds.
        {{40, -10}, {40, -10}, {100, 100, 300, 200}, {110, 105, 310, 205}},
        // Otherwise the window follows the cursor from where it is.
        {{40, -10}, {140, 90}, {0, 0, 200, 100}, {110, 105, 310, 205}},
        {{40, -10}, {65, 15}, {900, 900, 1100, 1000}, {25, 25, 225, 125}},
    };
    for (const Case& c : cases) {
        // The position is put back for each case because OnMoving adds the cursor's travel to the
        // window's current rectangle. From 0, 0, a grab point of 40, -10 and a cursor at 65, 15
        // give 25, 25; the right edge at 225 is then 85 short of the frame, so nothing snaps.
        tool.m_rect = {0, 0, 200, 100};
        tool.m_cursor = c.cursor;
        snapper.SetDragPoint(c.dragPoint.x, c.dragPoint.y);
        WindowRect rect = c.proposed;
        snapper.OnMoving(rect, CWndSnapper::kSnapDistance);
        EXPECT_EQ(rect, c.expected) << c.proposed;
        EXPECT_EQ(CWindowSection(WK_MWDICT).ReadRect(), c.expected);
    }
    EXPECT_EQ(CWindowSection(WK_MAIN).ReadRect(), (WindowRect{})); // the other window is not saved
}

TEST_F(CWndSnapperTest, SizingStepsFromTheCurrentRectangleAndSavesIt)
{
    FakeTopWindow tool("tool", {100, 100, 300, 200});
    CWndSnapper snapper;
    snapper.SetWindow(&tool);
    snapper.SetKind(WK_TAISHA);
    // Left has moved by -39 and lands on 80, right by 37 and lands on 320, bottom by only 15, so
    // it stays at 200.
    WindowRect rect{61, 100, 337, 215};
    snapper.OnSizing(rect, CWndSnapper::kSizeStep);
    EXPECT_EQ(rect, (WindowRect{80, 100, 320, 200}));
    EXPECT_EQ(CWindowSection(WK_TAISHA).ReadRect(), rect);
}

TEST_F(CWndSnapperTest, PlacementSavedByTheSnapperMovesWithTheGroup)
{
    FakeTopWindow frame("frame", {0, 0, 200, 100});
    FakeTopWindow tool("tool", {200, 0, 300, 100});
    CWndGroup group;
    group.Add(WK_MAIN, &frame, false);
    group.Add(WK_REDBOOK, &tool, false);
    // The group is worked out while the two windows touch at x = 200 and is not recomputed after
    // the drag below.
    group.RecomputeGroup();
    CWndSnapper snapper;
    snapper.SetGroup(&group);
    snapper.SetWindow(&tool);
    snapper.SetKind(WK_REDBOOK);
    snapper.SetDragPoint(0, 0);
    WindowRect rect{200, 50, 300, 150};
    snapper.OnMoving(rect, CWndSnapper::kSnapDistance);
    tool.m_rect = rect;
    EXPECT_EQ(rect, (WindowRect{200, 50, 300, 150}));
    group.MoveGroup(5, 5);
    // The group moves the window from where the drag left it: the top goes from 50 to 55, where a
    // position remembered from before the drag would give 5.
    EXPECT_EQ(tool.m_rect, Moved(rect, 5, 5));
    EXPECT_EQ(CWindowSection(WK_REDBOOK).ReadRect(), Moved(rect, 5, 5));
}
