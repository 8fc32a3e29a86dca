/*
 * Covers five pieces of toolbar and layout logic by feeding in literal values and comparing the
 * results: the stored form of a toolbar, the two lists used to customize one, the slider's
 * positions, saved dock layouts and the button images. The tests keep no state between them and
 * share only kTask, Word and Words. Table-driven tests stream a label or the input on failure,
 * since the failing line is the same for every row. For stored toolbars, Word and Words build text
 * independently of Encode, so Decode can be given input that Encode would not produce.
 */
#include "platform/commands/CommandIds.h"
#include "shell/CustomizeModel.h"
#include "shell/DockState.h"
#include "shell/IntervalSlider.h"
#include "shell/ToolBarState.h"
#include "shell/ToolIcons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolbars::Decode;
using toolbars::Encode;
using toolbars::ToolBarState;

// Serves both as a layout to store and as the list of commands that Decode may accept. Zero is a
// separator.
const std::vector<int> kTask = {cmd::ID_SELECT_BOOK, 0, cmd::ID_LEARN_NEW_WORDS, cmd::ID_REVIEW_WORDS,
                                cmd::ID_BROWSE_WORDS, cmd::ID_TEST, cmd::ID_DRILL};

// One stored word as it is written: four bytes, lowest first.
std::string Word(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int byte = 0; byte < 4; ++byte) {
        // The lowest byte comes out first, but within a byte the high digit leads: 0x800F gives
        // 0F, 80, 00, 00, so "0F800000".
        const unsigned b = (value >> (8 * byte)) & 0xFF;
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// Nothing is put between the words, so each value takes exactly eight characters and a word's
// place in the text alone tells its meaning.
std::string Words(std::initializer_list<unsigned> values)
{
    std::string text;
    for (unsigned value : values)
        text += Word(value);
    return text;
}

TEST(ToolBarState, IsStoredAsLittleEndianWordsOfOptionsCountAndCommands)
{
    const ToolBarState state{toolbars::kLargeIcon, toolbars::kTextToTheRight, {cmd::ID_NEXT_WORD, 0}};
    // In order: icon option 1, text option 1, a count of 2, command 0x800F and a separator. The
    // count includes separators.
    EXPECT_EQ(Encode(state), "01000000" "01000000" "02000000" "0F800000" "00000000");
    const auto back = Decode(Encode(state), {cmd::ID_NEXT_WORD});
    // Stops the test on an empty result, because dereferencing an empty optional on the next line
    // would be undefined.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, state);
}

TEST(ToolBarState, LayoutsComeBackAsTheyWereStored)
{
    // Between them the layouts cover neighbouring separators, commands out of kTask's order, a bar
    // that leaves most of them out, and an empty bar whose text ends after a count of zero.
    const ToolBarState states[] = {
        {toolbars::kSmallIcon, toolbars::kShowText, kTask},
        {toolbars::kLargeIcon, toolbars::kNoTextLabel, {cmd::ID_DRILL, 0, 0, cmd::ID_SELECT_BOOK}},
        {toolbars::kSmallIcon, toolbars::kNoTextLabel, {}},
    };
    for (const ToolBarState& state : states) {
        const auto back = Decode(Encode(state), kTask);
        ASSERT_TRUE(back.has_value()) << Encode(state);
        EXPECT_EQ(*back, state);
    }
    // Lower-case digits, as an editor might leave them, read the same.
    EXPECT_TRUE(Decode("00000000" "00000000" "01000000" "0f800000", {cmd::ID_NEXT_WORD}).has_value());
}

TEST(ToolBarState, ADamagedValueGivesNothing)
{
    // Zero is not listed, yet separators are accepted further down, so Decode must let them
    // through without looking them up here.
    const std::vector<int> known = {cmd::ID_SELECT_BOOK, cmd::ID_DRILL};
    // A count must match the words that follow exactly, in both directions. The last row would
    // turn into ID_DRILL if the id were cut to 16 bits, so the comparison has to use the full
    // value.
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no count", Words({0, 0})},
        {"half a word", Words({0, 0, 0}) + "0000"},
        {"not hex", "0000000000000000010000003G800000"},
        {"count too high", Words({0, 0, 2, cmd::ID_DRILL})},
        {"count too low", Words({0, 0, 0, cmd::ID_DRILL})},
        {"icon option 2", Words({2, 0, 0})},
        {"text option 3", Words({0, 3, 0})},
        {"negative option", Words({0xFFFFFFFF, 0, 0})},
        {"unknown command", Words({0, 0, 1, cmd::ID_NEXT_WORD})},
        {"command twice", Words({0, 0, 2, cmd::ID_DRILL, cmd::ID_DRILL})},
        {"id beyond 16 bits", Words({0, 0, 1, 0x10000 + cmd::ID_DRILL})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Decode(c.text, known).has_value()) << c.why;

    std::string many = Words({0, 0, unsigned(toolbars::kMaxStoredButtons + 1)});
    // The <= adds one word more than the bound, matching the count written above. The text is
    // therefore consistent in itself and only the bound can refuse it; the second text sits
    // exactly on the bound and passes.
    for (size_t i = 0; i <= toolbars::kMaxStoredButtons; ++i)
        many += Word(0);
    EXPECT_FALSE(Decode(many, known).has_value()) << "more buttons than a bar carries";
    std::string most = Words({0, 0, unsigned(toolbars::kMaxStoredButtons)});
    for (size_t i = 0; i < toolbars::kMaxStoredButtons; ++i)
        most += Word(0);
    EXPECT_TRUE(Decode(most, known).has_value()) << "separators may repeat up to the bound";
}

TEST(CustomizeModel, AddRemoveMoveAndReset)
{
    const std::vector<int> table = {1, 0, 2, 3};
    CustomizeModel model(table, {1, 0, 2, 3});
    // The separator stays on offer although the bar already has one, while a button is offered
    // only when it is off the bar.
    EXPECT_EQ(model.Available(), (std::vector<int>{0}));

    // Remove takes an index into Current, not a command; here index 2 happens to hold button 2.
    EXPECT_TRUE(model.Remove(2));
    EXPECT_EQ(model.Current(), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(model.Available(), (std::vector<int>{0, 2}));
    // The first argument indexes Available, the second is the insert position in Current.
    // Available is {0, 2} at this point, so 1 picks button 2.
    EXPECT_TRUE(model.Add(1, 0)); // button 2 before the first
    EXPECT_EQ(model.Current(), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_TRUE(model.Add(0, 4)); // a separator at the end
    EXPECT_EQ(model.Current(), (std::vector<int>{2, 1, 0, 3, 0}));
    EXPECT_EQ(model.Available(), (std::vector<int>{0}));

    // Each move swaps two neighbours: {2, 1, 0, 3, 0} becomes {1, 2, 0, 3, 0}, then moving index 3
    // up gives {1, 2, 3, 0, 0}.
    EXPECT_TRUE(model.MoveDown(0));
    EXPECT_TRUE(model.MoveUp(3));
    EXPECT_EQ(model.Current(), (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_FALSE(model.MoveUp(0));
    EXPECT_FALSE(model.MoveDown(4));
    EXPECT_FALSE(model.Remove(5));
    EXPECT_FALSE(model.Add(1, 0)) << "nothing but the separator is left to add";
    // Current has five entries. A position equal to the length appends, as Add(0, 4) did on four
    // entries, but 6 lies beyond that.
    EXPECT_FALSE(model.Add(0, 6));

    model.Reset();
    EXPECT_EQ(model.Current(), table);
}

TEST(CustomizeModel, ALockedControlStaysWhileSeparatorsMayGo)
{
    CustomizeModel model({7, 0, 8}, {7, 0, 8});
    model.SetLocked({7});
    EXPECT_FALSE(model.Remove(0));
    EXPECT_TRUE(model.Remove(1));
    // The same index again: removing the separator shifted button 8 from index 2 to index 1.
    EXPECT_TRUE(model.Remove(1));
    EXPECT_EQ(model.Current(), (std::vector<int>{7}));
    // SetLocked replaces the earlier set, so an empty list frees button 7.
    model.SetLocked({});
    EXPECT_TRUE(model.Remove(0));
}

TEST(IntervalSlider, PositionsStandForSeconds)
{
    // Up to 15 a position is its number of seconds; from 16 on, positions stand for 20, 30 and so
    // on to 60. Values in between fall to the lower position, so 19 gives 15 and 45 gives 18. Zero
    // is raised to position 1 and everything above 60 stays at 20, even a value too large for a
    // signed 32-bit int.
    const struct {
        unsigned seconds;
        int position;
    } shown[] = {{0, 1}, {1, 1}, {9, 9}, {15, 15}, {16, 15}, {17, 15}, {19, 15}, {20, 16}, {30, 17},
                 {45, 18}, {60, 20}, {70, 20}, {4000000000u, 20}};
    for (const auto& c : shown)
        EXPECT_EQ(interval::PositionFromSeconds(c.seconds), c.position) << c.seconds;
    const struct {
        int position;
        unsigned seconds;
    } written[] = {{1, 1}, {15, 15}, {16, 20}, {17, 30}, {19, 50}, {20, 60}};
    for (const auto& c : written)
        EXPECT_EQ(interval::SecondsFromPosition(c.position), c.seconds) << c.position;
    // Only this direction is exact: 16 seconds goes to position 15, which reads back as 15
    // seconds.
    for (int p = interval::kFirstPosition; p <= interval::kLastPosition; ++p)
        EXPECT_EQ(interval::PositionFromSeconds(interval::SecondsFromPosition(p)), p);
}

TEST(DockState, OnlyAPerspectiveOfTheFramesOwnPanesIsAccepted)
{
    const std::vector<std::string> panes = {"view", "32832", "32833"};
    const std::string view = "name=view;caption=;state=768;dir=5;layer=0;row=0;pos=0;prop=100000";
    const std::string task = "name=32832;caption=Task;state=2108156;dir=1;layer=10;row=0;pos=0;prop=100000";
    const std::string nav = "name=32833;caption=单词导航;state=2108156;dir=3;layer=10;row=0;pos=0;prop=100000";
    // Each pane must appear exactly once, in whatever order, and the dock_size block may be
    // absent. The navigation pane's caption also shows that text outside ASCII is allowed.
    const struct {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        {"good", "layout2|" + view + "|" + task + "|" + nav + "|dock_size(1,10,0)=30|", true},
        {"another order", "layout2|" + nav + "|" + view + "|" + task + "|", true},
        {"foreign pane", "layout2|" + view + "|" + task + "|" + nav + "|name=99999;dir=1|", false},
        {"missing pane", "layout2|" + view + "|" + task + "|", false},
        {"pane twice", "layout2|" + view + "|" + task + "|" + task + "|" + nav + "|", false},
        {"other header", "layout1|" + view + "|" + task + "|" + nav + "|", false},
        {"garbage block", "layout2|" + view + "|" + task + "|" + nav + "|xyz|", false},
        {"line break", "layout2|" + view + "|" + task + "\n|" + nav + "|", false},
        {"empty", "", false},
        {"too long", "layout2|" + view + "|" + task + "|" + nav + "|" + std::string(dockstate::kMaxLength, 'd'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dockstate::Acceptable(c.text, panes), c.accepted) << c.what;
}

TEST(ToolIcons, EveryButtonHasAnImageInThePalettesColours)
{
    const int buttons[] = {32779, 32776, 32777, 32775, 32830, 32856, 32782, 32783, 32784, 32815,
                           40001, 32831, 32785, 32786, 32787, 32814, 32802, 32840, 32841};
    const toolicons::Palette palette{"#101010", "#404040", "#505050"};
    for (int command : buttons) {
        ASSERT_TRUE(toolicons::Has(command)) << command;
        const std::string svg = toolicons::Svg(command, palette, 2.25);
        // Braces mark the places where colours go in, so one that remains means a placeholder was
        // not replaced.
        EXPECT_EQ(svg.find('{'), std::string::npos) << command << ": a colour left unfilled";
        EXPECT_NE(svg.find("#101010"), std::string::npos) << command;
        EXPECT_NE(svg.find("stroke-width=\"2.25\""), std::string::npos) << command;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << command;
    }
    EXPECT_FALSE(toolicons::Has(cmd::ID_OPTIONS));
    EXPECT_EQ(toolicons::Svg(cmd::ID_OPTIONS, palette), "");
}

} // namespace
