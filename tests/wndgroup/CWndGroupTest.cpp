/*
 * Checks how CWndGroup decides which windows hang together, moves them and looks them up, using
 * fake windows that carry a rectangle and log their moves. The geometry tests pass plain
 * rectangles to Adjacent and AttachedSet. The fixture tests register fakes through Open, call
 * RecomputeGroup to mark the windows connected to the frame and save every placement, and then
 * call MoveGroup, which acts on those marks and not on the current positions. All fakes write to
 * one shared log, so the order of moves across windows can be compared.
 */
#include "shell/CWndGroup.h"

#include "FakeTopWindow.h"
#include "foundation/settings/WindowKind.h"
#include "support/SettingsRootTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::FakeTopWindow;

class CWndGroupTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        WriteRoot();
    }

    // The fixture owns the fake and the group gets a bare pointer. Because m_windows stores
    // pointers, the returned reference stays valid when later calls make the vector grow.
    FakeTopWindow& Open(int kind, WindowRect rect, const char* name = "")
    {
        m_windows.push_back(std::make_unique<FakeTopWindow>(name, rect, &m_moves));
        EXPECT_TRUE(m_group.Add(kind, m_windows.back().get(), false));
        return *m_windows.back();
    }

    std::vector<std::unique_ptr<FakeTopWindow>> m_windows;
    std::vector<std::string> m_moves;
    // Declared after m_windows, so it is destroyed first and does not outlive the windows it
    // points to.
    CWndGroup m_group;
};

} // namespace

TEST(CWndGroup, AdjacentOnlyWhenTouchingExactly)
{
    // Right and bottom are the first coordinates outside, so a neighbour starting at 100 touches,
    // one at 99 overlaps and one at 101 leaves a gap. Meeting at a single corner is enough.
    const WindowRect a{0, 0, 100, 100};
    struct Case {
        WindowRect b;
        bool adjacent;
        const char* what;
    } cases[] = {
        {{100, 0, 200, 100}, true, "right side"},
        {{-50, 20, 0, 80}, true, "left side, shorter"},
        {{10, 100, 60, 150}, true, "below"},
        {{-30, -40, 130, 0}, true, "above, wider"},
        {{100, 100, 150, 150}, true, "corner only"},
        {{100, -50, 150, 0}, true, "upper right corner"},
        {{100, 90, 200, 300}, true, "side, ten pixels of contact"},
        {{101, 0, 200, 100}, false, "one pixel gap at the side"},
        {{99, 0, 200, 100}, false, "one pixel overlap at the side"},
        {{0, 101, 100, 200}, false, "one pixel gap below"},
        {{0, 99, 100, 200}, false, "one pixel overlap below"},
        {{100, 101, 200, 200}, false, "diagonal, one pixel apart"},
        {{0, 0, 100, 100}, false, "same rectangle"},
        {{20, 20, 80, 80}, false, "inside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWndGroup::Adjacent(a, c.b), c.adjacent) << c.what;
        // The relation must not depend on which rectangle comes first.
        EXPECT_EQ(CWndGroup::Adjacent(c.b, a), c.adjacent) << c.what << " (reversed)";
    }
}

TEST(CWndGroup, AttachedSetFollowsChainsFromTheFrame)
{
    // Index 0 is where the search starts. The chain runs 0, 2, 3, 4; entries 1 and 5 touch each
    // other but nothing in that chain, so they stay out.
    const std::vector<WindowRect> rects = {
        {0, 0, 200, 100},     // frame
        {500, 0, 600, 100},   // alone
        {200, 0, 300, 100},   // touches the frame
        {300, 50, 400, 150},  // touches only the one before
        {400, 150, 450, 200}, // corner of the one before
        {600, 0, 700, 100},   // touches only the lone one
    };
    EXPECT_EQ(CWndGroup::AttachedSet(rects), (std::vector<bool>{true, false, true, true, true, false}));
    // The frame counts as attached even when alone, and an empty list gives an empty result
    // although there is no first entry to start from.
    EXPECT_EQ(CWndGroup::AttachedSet({{0, 0, 10, 10}}), std::vector<bool>{true});
    EXPECT_TRUE(CWndGroup::AttachedSet({}).empty());
}

TEST_F(CWndGroupTest, RecomputeMarksChainsAndSavesEveryPlacement)
{
    // BARRON meets the frame only at corner 200, 100 and RAINBOW meets BARRON only at 300, 200, so
    // the chain passes through two corners. DREYE starts 10 pixels right of BARRON's edge and is
    // left out.
    Open(WK_MAIN, {0, 0, 200, 100});
    Open(WK_MWDICT, {230, -150, 330, -50});
    Open(WK_BARRON, {200, 100, 300, 200});
    Open(WK_DREYE, {310, 0, 400, 100});
    Open(WK_RAINBOW, {300, 200, 400, 300});
    m_group.RecomputeGroup();
    const bool expected[] = {true, false, true, false, true};
    for (int i = 0; i < m_group.GetCount(); ++i)
        EXPECT_EQ(m_group.IsAttachedAt(i), expected[i]) << i;
    EXPECT_TRUE(m_group.HasAttachedGroup());
    const int kinds[] = {WK_MAIN, WK_MWDICT, WK_BARRON, WK_DREYE, WK_RAINBOW};
    // The two windows outside the chain must be saved as well.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CWindowSection(kinds[i]).ReadRect(), m_windows[static_cast<size_t>(i)]->m_rect) << kinds[i];
}

TEST_F(CWndGroupTest, AFrameAloneHasNoAttachedGroup)
{
    Open(WK_MAIN, {0, 0, 200, 100});
    Open(WK_MWDICT, {201, 0, 300, 100});
    m_group.RecomputeGroup();
    // The frame carries the mark itself, so HasAttachedGroup must look for a marked window besides
    // it.
    EXPECT_TRUE(m_group.IsAttachedAt(0));
    EXPECT_FALSE(m_group.IsAttachedAt(1));
    EXPECT_FALSE(m_group.HasAttachedGroup());
}

TEST_F(CWndGroupTest, AWindowOpenedLaterWaitsForTheNextRecompute)
{
    Open(WK_MAIN, {0, 0, 200, 100});
    m_group.RecomputeGroup();
    Open(WK_MWDICT, {200, 0, 300, 100});
    // The windows already touch, but Add does not update the marks.
    EXPECT_FALSE(m_group.HasAttachedGroup());
    m_group.RecomputeGroup();
    EXPECT_TRUE(m_group.HasAttachedGroup());
}

TEST_F(CWndGroupTest, MoveGroupMovesTheWindowsInFrontFirst)
{
    // The frame splits the order: some windows move before it and the rest after, each part in the
    // order they were opened. Moving right, only "right" goes ahead, and "left" still precedes
    // "below". Moving down, all three go ahead of the frame, even those at its sides; moving up,
    // none does.
    struct Case {
        int dx, dy;
        std::vector<std::string> order;
    } cases[] = {
        {10, 0, {"right", "frame", "left", "below"}},
        {-10, 0, {"left", "frame", "right", "below"}},
        {0, 15, {"right", "left", "below", "frame"}},
        {0, -15, {"frame", "right", "left", "below"}},
    };
    for (const Case& c : cases) {
        m_windows.clear();
        // Drops the entries that point to the windows just destroyed, before the same kinds are
        // registered again.
        m_group = CWndGroup();
        FakeTopWindow& frame = Open(WK_MAIN, {200, 0, 400, 100}, "frame");
        FakeTopWindow& right = Open(WK_MWDICT, {400, 0, 500, 100}, "right");
        FakeTopWindow& left = Open(WK_BARRON, {0, 0, 200, 100}, "left");
        FakeTopWindow& below = Open(WK_DREYE, {200, 100, 400, 300}, "below");
        FakeTopWindow& away = Open(WK_RAINBOW, {700, 0, 800, 100}, "away");
        m_group.RecomputeGroup();
        // Empties the log so that it holds only what MoveGroup does.
        m_moves.clear();
        m_group.MoveGroup(c.dx, c.dy);
        EXPECT_EQ(m_moves, c.order) << c.dx << "," << c.dy;
        EXPECT_EQ(frame.m_rect, (WindowRect{200 + c.dx, c.dy, 400 + c.dx, 100 + c.dy}));
        // MoveGroup saves the new placements itself; no RecomputeGroup follows it here.
        EXPECT_EQ(CWindowSection(WK_MAIN).ReadRect(), frame.m_rect);
        EXPECT_EQ(CWindowSection(WK_DREYE).ReadRect(), below.m_rect);
        EXPECT_EQ(right.m_rect, (WindowRect{400 + c.dx, c.dy, 500 + c.dx, 100 + c.dy}));
        // "away" is not attached, so it keeps its place and is missing from every expected order.
        EXPECT_EQ(away.m_rect, (WindowRect{700, 0, 800, 100}));
        EXPECT_EQ(left.m_rect, (WindowRect{c.dx, c.dy, 200 + c.dx, 100 + c.dy}));
    }
}

TEST_F(CWndGroupTest, MoveGroupOfTheDocumentedPairMovesTheToolWindowFirst)
{
    Open(WK_MAIN, {0, 0, 200, 100}, "frame");
    Open(WK_MWTHES, {200, 0, 400, 100}, "tool");
    m_group.RecomputeGroup();
    m_group.MoveGroup(10, 0);
    EXPECT_EQ(m_moves, (std::vector<std::string>{"tool", "frame"}));
    EXPECT_EQ(m_windows[1]->m_rect, (WindowRect{210, 0, 410, 100}));
}

TEST_F(CWndGroupTest, MoveGroupWithoutRecomputeMovesNothing)
{
    Open(WK_MAIN, {0, 0, 200, 100}, "frame");
    Open(WK_MWTHES, {200, 0, 400, 100}, "tool");
    // Without a RecomputeGroup not even the frame is marked, so it stays put too.
    m_group.MoveGroup(10, 0);
    EXPECT_TRUE(m_moves.empty());
}

TEST_F(CWndGroupTest, EntriesAreKeyedByKind)
{
    // All four share one rectangle, so position cannot help to tell them apart. Indices follow the
    // order of opening.
    FakeTopWindow& frame = Open(WK_MAIN, {0, 0, 10, 10});
    Open(WK_DOWNLOAD, {0, 0, 10, 10});
    FakeTopWindow& memaid = Open(WK_MEMAID, {0, 0, 10, 10});
    FakeTopWindow& rainbow = Open(WK_RAINBOW, {0, 0, 10, 10});

    EXPECT_EQ(m_group.IndexOfId(WK_MEMAID), 2);
    EXPECT_EQ(m_group.GetWindowById(WK_MAIN), &frame);
    EXPECT_EQ(m_group.GetWindowAt(3), &rainbow);

    EXPECT_TRUE(m_group.RemoveById(WK_DOWNLOAD));
    EXPECT_EQ(m_group.GetCount(), 3);
    EXPECT_EQ(m_group.IndexOfId(WK_DOWNLOAD), -1);
    EXPECT_EQ(m_group.GetWindowById(WK_DOWNLOAD), nullptr);
    // Removing an entry closes the gap: MEMAID moves from index 2 to 1, so an index kept from
    // before a removal may name another window.
    EXPECT_EQ(m_group.IndexOfId(WK_MEMAID), 1);
    EXPECT_EQ(m_group.GetWindowAt(1), &memaid);
    EXPECT_EQ(m_group.GetWindowAt(2), &rainbow);

    // One kind was just removed and the others were not added; a failed removal must leave the
    // list as it is.
    const int missing[] = {WK_DOWNLOAD, WK_DREYE, WK_MAIN_TINY, 99};
    for (int kind : missing) {
        EXPECT_FALSE(m_group.RemoveById(kind)) << kind;
        EXPECT_EQ(m_group.GetCount(), 3) << kind;
    }
    EXPECT_EQ(m_group.GetWindowAt(0), &frame);
    // Index 3 held RAINBOW before the removal and is now one past the end. Indices out of range
    // give null.
    EXPECT_EQ(m_group.GetWindowAt(3), nullptr);
    EXPECT_EQ(m_group.GetWindowAt(-1), nullptr);
}
