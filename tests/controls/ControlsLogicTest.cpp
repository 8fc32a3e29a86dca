/*
 * Checks the rules behind the controls on plain values, without opening a window: moving and
 * choosing in the colour popup, completing words, splitting gradients, formatting progress text
 * and keeping the progress position. The tests are largely tables of inputs and expected results,
 * and each builds its own objects, so they share no state and may run in any order. Colours are
 * written 0x00BBGGRR, and text positions count characters.
 */
#include "shell/controls/CColorPopupModel.h"
#include "shell/controls/CProgressState.h"
#include "shell/controls/Completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Key = CColorPopupModel::Key;
namespace {
constexpr int D = CColorPopupModel::kDefaultCell;
constexpr int C = CColorPopupModel::kCustomCell;
// Five rows of eight boxes make 40 cells, so the last one is 39.
constexpr int kLast = 39;

// Opens the model on a given hover cell.
CColorPopupModel ModelAt(int cell, bool hasDefault, bool hasCustom)
{
    CColorPopupModel model(0x00123456, hasDefault, hasCustom);
    // NextCell() starts from the hover cell set here, so the colour given above plays no part in
    // where a key leads.
    model.Select(cell);
    return model;
}
} // namespace

TEST(CColorPopupModel, TableKeepsNamesAndColours)
{
    EXPECT_EQ(CColorPopupModel::Name(0), "Black");
    // The trailing space belongs to the stored name and is compared too.
    EXPECT_EQ(CColorPopupModel::Name(35), "Pale green ");
    EXPECT_EQ(CColorPopupModel::Name(39), "White");
    EXPECT_EQ(CColorPopupModel::ColorRef(1), 0x00002AA5u); // Brown 165, 42, 0
    EXPECT_EQ(CColorPopupModel::ColorRef(13), 0x00FF0000u); // Blue
    EXPECT_EQ(CColorPopupModel::ColorRef(39), 0x00FFFFFFu);
    EXPECT_EQ(CColorPopupModel::kRows, 5);
}

TEST(CColorPopupModel, ArrowKeysMoveBetweenCells)
{
    struct Case {
        int from;
        Key key;
        bool hasDefault, hasCustom;
        int expected;
    };
    // The cells form a ring: default entry, boxes 0 to 39, custom entry, and round again, with an
    // absent entry passed over. Left and Right move by one. Up and Down move by a row of eight, so
    // 3 goes down to 11, while 35 + 8 = 43 is past the boxes and leads on to the custom entry, or
    // to the default entry, or to box 0 if neither exists.
    const Case cases[] = {
        {D, Key::Down, true, true, 0},       {C, Key::Down, true, true, D},
        {C, Key::Down, true, false, D},      {C, Key::Down, false, true, 0},
        {3, Key::Down, true, true, 11},      {35, Key::Down, true, true, C},
        {35, Key::Down, true, false, D},     {35, Key::Down, false, false, 0},
        {D, Key::Up, true, true, C},         {D, Key::Up, true, false, kLast},
        {C, Key::Up, true, true, kLast},     {11, Key::Up, true, true, 3},
        {3, Key::Up, true, true, D},         {3, Key::Up, false, true, C},
        {3, Key::Up, false, false, kLast},   {D, Key::Right, true, true, 0},
        {C, Key::Right, true, true, D},      {C, Key::Right, false, true, 0},
        {7, Key::Right, true, true, 8},      {kLast, Key::Right, true, true, C},
        {kLast, Key::Right, true, false, D}, {kLast, Key::Right, false, false, 0},
        {D, Key::Left, true, true, C},       {D, Key::Left, true, false, kLast},
        {C, Key::Left, true, true, kLast},   {8, Key::Left, true, true, 7},
        {0, Key::Left, true, true, D},       {0, Key::Left, false, true, C},
        {0, Key::Left, false, false, kLast},
    };
    for (const Case& c : cases) {
        const CColorPopupModel model = ModelAt(c.from, c.hasDefault, c.hasCustom);
        EXPECT_EQ(model.NextCell(c.key), c.expected)
            << "from " << c.from << " key " << int(c.key) << " default " << c.hasDefault << " custom " << c.hasCustom;
    }
}

TEST(CColorPopupModel, ChosenCellAtOpening)
{
    struct Case {
        std::uint32_t colour;
        bool hasDefault, hasCustom;
        int expected;
    };
    // A colour that no box holds falls to the custom entry, and without one nothing is chosen. The
    // default colour takes the same way when there is no default entry.
    const Case cases[] = {
        {kColorDefault, true, true, D},
        {kColorDefault, false, true, C},
        {0x00000000, true, true, 0},
        {0x00FFFFC0, true, true, 29},           // Skyblue
        {0x00010203, true, true, C},
        {0x00010203, true, false, CColorPopupModel::kNone},
    };
    for (const Case& c : cases) {
        const CColorPopupModel model(c.colour, c.hasDefault, c.hasCustom);
        EXPECT_EQ(model.Chosen(), c.expected) << std::hex << c.colour;
        EXPECT_EQ(model.Hover(), c.expected);
    }
}

TEST(CColorPopupModel, SelectionReportsColoursAndCancelRestores)
{
    CColorPopupModel model(0x00010203, true, true);
    EXPECT_EQ(model.Select(16), 0x000000FFu);
    EXPECT_EQ(model.Current(), 0x000000FFu);
    EXPECT_EQ(model.Select(D), kColorDefault);
    EXPECT_EQ(model.Current(), kColorDefault);
    // Cell 45 is beyond the last box, so the hover goes to the custom entry. The call returns the
    // colour the model was opened with, while the current colour stays at the default chosen
    // before.
    EXPECT_EQ(model.Select(45), 0x00010203u) << "past the boxes is the custom entry";
    EXPECT_EQ(model.Hover(), C);
    EXPECT_EQ(model.Current(), kColorDefault) << "the custom entry keeps the current colour";
    model.Select(26);
    // Ending without acceptance gives back the opening colour, not the one of the cell just
    // selected.
    EXPECT_EQ(model.End(false), 0x00010203u);
    model.Select(26);
    EXPECT_EQ(model.End(true), 0x0000FFFFu);
}

TEST(Completion, CompletesFromFirstItemIgnoringCase)
{
    const std::vector<std::string> words = {"abandon", "Abate", "o'clock", "naïve", "Ökonom", "100%"};
    struct Case {
        std::string typed;
        long selFrom, selTo;
        std::string text;
        long from, to;
    };
    // "abat" passes over "abandon", which differs at the fourth letter, and takes "Abate". A word
    // typed in full leaves an empty selection at its end. Empty input stays empty, although every
    // word starts with an empty prefix.
    const Case cases[] = {
        {"ab", 2, 2, "abandon", 2, 7},
        {"AB", 2, 2, "abandon", 2, 7},
        {"abat", 4, 4, "Abate", 4, 5},
        {"O'", 2, 2, "o'clock", 2, 7},
        {"NAÏ", 3, 3, "naïve", 3, 5},
        {"öko", 3, 3, "Ökonom", 3, 6},
        {"100", 3, 3, "100%", 3, 4},
        {"abx", 3, 3, "abx", 3, 3},
        {"xyz", 1, 1, "xyz", 1, 1},      // no match, caret inside stays
        {"abandon", 7, 7, "abandon", 7, 7},
        {"aandon", 1, 1, "aandon", 1, 1}, // no item starts so: kept as typed, caret kept
        {"ab", 1, 1, "abandon", 1, 1},   // editing inside the text keeps the selection
        {"", 0, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        const completion::Result r = completion::Complete(words, c.typed, c.selFrom, c.selTo);
        EXPECT_EQ(r.text, c.text) << c.typed;
        EXPECT_EQ(r.from, c.from) << c.typed;
        EXPECT_EQ(r.to, c.to) << c.typed;
    }
}

TEST(Completion, FindsPrefixAmongOddWords)
{
    const std::vector<std::string> words = {"\"quoted\"", "50%", "naïve", "NAÏVETÉ"};
    EXPECT_EQ(completion::FindPrefixNoCase(words, "\"q"), 0);
    EXPECT_EQ(completion::FindPrefixNoCase(words, "50%"), 1);
    // "naïve" at index 2 is shorter than the typed text, so the search goes on to index 3.
    EXPECT_EQ(completion::FindPrefixNoCase(words, "naïvet"), 3);
    // A plain "i" does not match "ï": case is ignored, accents are not.
    EXPECT_EQ(completion::FindPrefixNoCase(words, "naive"), -1);
    EXPECT_EQ(completion::FindPrefixNoCase(words, "naïve and more"), -1);
    // Five characters, although "ï" takes two bytes in UTF-8.
    EXPECT_EQ(completion::Length("naïve"), 5);
}

TEST(ProgressGradient, StepsFollowTheLargestComponentDifference)
{
    const std::vector<std::uint32_t> blueToRed = {0x00FF0000, 0x000000FF};
    // The first pair of numbers is the length the gradient spreads over, the second the part of it
    // that is wanted. The largest component changes by 255, more than the 100 pixels can show, so
    // each pixel gets its own step.
    auto steps = progress::GradientSteps(blueToRed, 0, 100, 0, 100);
    ASSERT_EQ(steps.size(), 100u);
    EXPECT_EQ(steps.front().colour, 0x00FF0000u);
    EXPECT_EQ(steps.front().to - steps.front().from, 1);
    EXPECT_EQ(steps.back().to, 100);
    EXPECT_EQ(steps[50].colour, 0x0080007Fu) << "half way: 255 - 127 blue, 127 red";
    steps = progress::GradientSteps(blueToRed, 0, 10, 0, 10);
    ASSERT_EQ(steps.size(), 10u);
    // Step 5 of 10 is half way again, so it has the same colour as step 50 of 100.
    EXPECT_EQ(steps[5].colour, 0x0080007Fu);
    EXPECT_EQ(progress::GradientSteps(blueToRed, 0, 10, 0, 10, true).size(), 1u);
    // A band needs two colours to run between, so a single colour gives no steps.
    EXPECT_TRUE(progress::GradientSteps({0x00FF0000}, 0, 10, 0, 10).empty());
}

TEST(ProgressGradient, BandsAreClippedToTheFilledPart)
{
    const std::vector<std::uint32_t> three = {0x00000000, 0x000000FF, 0x0000FFFF};
    // Three colours make two bands of 100 pixels each, black to red and then red to yellow.
    auto steps = progress::GradientSteps(three, 0, 200, 0, 200);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[99].colour, 0x000000FCu) << "255 * 99 / 100";
    EXPECT_EQ(steps[100].from, 100);
    EXPECT_EQ(steps[100].colour, 0x000000FFu) << "the second band starts on its own first colour";
    EXPECT_EQ(steps.back().to, 200);

    // Over the whole length, half filled: only the first band's pieces below 100.
    steps = progress::GradientSteps(three, 0, 200, 0, 100);
    EXPECT_EQ(steps.back().to, 100);
    EXPECT_EQ(steps.back().colour, 0x000000FCu);
    // Stretched over the filled part: the full gradient fits in 100.
    steps = progress::GradientSteps(three, 0, 100, 0, 100);
    // 255 * 49 / 50 is cut to 249 (0xF9) for green, while red stays full throughout the second
    // band.
    EXPECT_EQ(steps.back().colour, 0x0000F9FFu) << "two bands of 50: 255 * 49 / 50 green";
    // Clipped start skips whole bands.
    steps = progress::GradientSteps(three, 0, 200, 150, 200);
    // Position 150 lies in the second band, where red is already full; a start in the first band
    // would show less.
    EXPECT_EQ(steps.front().from, 150);
    EXPECT_EQ(steps.front().colour & 0xFFu, 0xFFu);
}

TEST(ProgressText, FormatKnowsOnlyValueAndPercent)
{
    // The format is read from left to right: in "%%d" the pair gives one percent sign and the "d"
    // is plain text. Sequences other than %d and %%, and a lone percent sign at the end, are
    // copied as they stand.
    const struct {
        const char* format;
        int value;
        const char* expected;
    } cases[] = {
        {"%d%%", 50, "50%"}, {"%d", -3, "-3"}, {"%s", 5, "%s"}, {"%%d", 5, "%d"},
        {"100%", 7, "100%"}, {"%n%x %d", 1, "%n%x 1"}, {"Fetching o'clock.wav", 2, "Fetching o'clock.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(progress::FormatText(c.format, c.value), c.expected) << c.format;
}

TEST(CProgressState, RangePositionStepAndText)
{
    CProgressState state;
    state.SetRange(0, 200);
    EXPECT_EQ(state.SetPos(50), 0);
    // SetPos() returns the position before the change, here 50, while the new one is held to the
    // upper limit of 200.
    EXPECT_EQ(state.SetPos(500), 50);
    EXPECT_EQ(state.Pos(), 200);
    state.SetPos(-4);
    EXPECT_EQ(state.Pos(), 0);
    state.SetStep(30);
    state.StepIt();
    EXPECT_EQ(state.Pos(), 30);
    // Returns the old 30; 30 - 50 would be -20 and is held at the lower limit.
    EXPECT_EQ(state.DeltaPos(-50), 30);
    EXPECT_EQ(state.Pos(), 0);
    state.SetPos(190);
    // 190 + 30 = 220 is 20 past the end, so the position wraps to 20 instead of stopping at 200.
    state.StepIt();
    EXPECT_EQ(state.Pos(), 20) << "stepping past the end starts over";

    state.SetPos(100);
    EXPECT_EQ(state.Text(), "");
    state.SetTextFormat("%d%%", progress::kTextPercent);
    // The percentage is taken of the range, not the raw position: 100 of 200 is 50.
    EXPECT_EQ(state.Text(), "50%");
    state.SetTextFormat("%d of 200", progress::kTextPosition);
    EXPECT_EQ(state.Text(), "100 of 200");
    state.SetTextFormat("", progress::kTextPosition);
    EXPECT_EQ(state.Text(), "");
    // An empty format also clears the text bits from the style.
    EXPECT_EQ(state.Style() & progress::kTextMask, 0u);

    CProgressState::Span span;
    // Scales the range to 300 pixels: 100 * 300 / 200 = 150.
    ASSERT_TRUE(state.Filled(300, span));
    EXPECT_EQ(span.start, 0);
    EXPECT_EQ(span.end, 150);
}

TEST(CProgressState, EmptyRangeShowsNothingAndDividesByNothing)
{
    CProgressState state;
    state.SetRange(10, 10);
    state.SetPos(10);
    state.SetTextFormat("%d%%", progress::kTextPercent);
    CProgressState::Span span;
    // Upper and lower limits are equal, so there is no length to divide by: nothing counts as
    // filled and the percentage is 0.
    EXPECT_FALSE(state.Filled(100, span));
    EXPECT_EQ(state.Text(), "0%");
}

TEST(CProgressState, SnakeRunsOutAndComesBackReversed)
{
    CProgressState state;
    state.SetStyle(progress::kSnake);
    int reversals = 0;
    std::uint32_t style = state.Style();
    std::vector<int> tails;
    // A fresh state runs from 0 to 100 in steps of 10, which the expected tails rely on.
    for (int i = 0; i < 16; ++i) {
        state.StepIt();
        // The head may run on past the end inside the state, but the reported tail and position
        // must stay within the range.
        EXPECT_GE(state.Tail(), state.Lower());
        EXPECT_LE(state.Pos(), state.Upper());
        // The exclusive or leaves only the bits that changed since the last step, so this counts
        // each change of direction once.
        if ((state.Style() ^ style) & progress::kReverse)
            ++reversals;
        style = state.Style();
        tails.push_back(state.Tail());
    }
    // Heads 10..100 then a virtual head running on to 140, then back to 10 with the direction flipped.
    const std::vector<int> expected = {0, 0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 0};
    EXPECT_EQ(tails, expected);
    EXPECT_EQ(reversals, 1);
    EXPECT_EQ(state.Pos(), 20);
    EXPECT_TRUE(state.Style() & progress::kReverse);

    CProgressState::Span span;
    // The tail follows at 80 - 40 = 40. The span is the same in both directions: the reverse flag
    // is set here, yet the result is not mirrored, which is left to the drawing.
    state.SetPos(80);
    ASSERT_TRUE(state.Filled(100, span));
    EXPECT_EQ(span.start, 40);
    EXPECT_EQ(span.end, 80);
}
