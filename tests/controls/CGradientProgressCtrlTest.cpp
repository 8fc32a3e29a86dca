/*
 * Checks progress bars by rendering them into bitmaps and comparing single pixels, and by
 * following their position, text and repaints through the event loop. The fixture's bar runs from
 * blue to red over white with a range of 0 to 100, so on a 100 pixel wide bitmap one unit is one
 * column. Pixel tests call the renderer directly and do not depend on what the screen shows. Other
 * tests post changes from a worker thread, or listen to real paint events to count how often the
 * bar repaints.
 */
#include "shell/controls/CDownloadProgressCtrl.h"
#include "shell/controls/CGradientProgressCtrl.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {
// Red sits in the lowest byte and blue in the third, the reverse of the usual web notation.
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

/// 0x00BBGGRR of one pixel.
std::uint32_t Pixel(const wxImage& image, int x, int y)
{
    return std::uint32_t(image.GetRed(x, y)) | std::uint32_t(image.GetGreen(x, y)) << 8 |
           std::uint32_t(image.GetBlue(x, y)) << 16;
}

class ProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "progress", wxPoint(30, 30), wxSize(320, 120));
        m_bar = new CGradientProgressCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20));
        m_bar->SetBarColor(kBlue, kRed);
        m_bar->SetBkColor(kWhite);
        m_bar->SetRange(0, 100);
        m_frame->Show();
        test::PumpFor(20);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        test::PumpFor(20);
    }
    // The size is passed to the renderer, so a test can paint the bar larger than its window. The
    // inner block releases the bitmap from the device context before it is converted.
    wxImage Paint(CGradientProgressCtrl& bar, const wxSize& size)
    {
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            bar.Render(dc, size);
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* m_frame = nullptr;
    CGradientProgressCtrl* m_bar = nullptr;
};
} // namespace

TEST_F(ProgressTest, HalfFilledShowsTheGradientsFirstHalfOrAllOfIt)
{
    // Position 50 fills columns 0 to 49; column 50 is the first one of the background.
    m_bar->SetPos(50);
    wxImage image = Paint(*m_bar, wxSize(100, 20));
    EXPECT_EQ(Pixel(image, 0, 10), kBlue);
    // 255 * 49 / 100 is cut to 124 (0x7C) for red, and blue is what remains, 255 - 124 = 131
    // (0x83).
    EXPECT_EQ(Pixel(image, 49, 10), 0x0083007Cu) << "step 49 of 100: red 124, blue 131";
    EXPECT_EQ(Pixel(image, 50, 10), kWhite);
    EXPECT_EQ(Pixel(image, 99, 10), kWhite);

    m_bar->SetProgressStyle(progress::kStretchGradient);
    image = Paint(*m_bar, wxSize(100, 20));
    EXPECT_EQ(Pixel(image, 0, 10), kBlue);
    // 255 * 49 / 50 is cut to 249 (0xF9) for red, which leaves 6 for blue.
    EXPECT_EQ(Pixel(image, 49, 10), 0x000600F9u) << "the whole gradient over 50 pixels: step 49 of 50";
    EXPECT_EQ(Pixel(image, 50, 10), kWhite);
}

TEST_F(ProgressTest, DirectionsPlaceTheFilledPart)
{
    m_bar->SetPos(25);
    // The bitmap is square so that all four directions fill 25 pixels. Each probe lies two pixels
    // from an edge. Without the reverse flag a vertical bar grows from the bottom, where y is
    // large.
    const struct {
        std::uint32_t style;
        wxPoint filled, empty;
    } cases[] = {
        {0, {2, 10}, {97, 10}},
        {progress::kReverse, {97, 10}, {2, 10}},
        {progress::kVertical, {10, 97}, {10, 2}},
        {progress::kVertical | progress::kReverse, {10, 2}, {10, 97}},
    };
    for (const auto& c : cases) {
        m_bar->SetProgressStyle(c.style);
        const wxImage image = Paint(*m_bar, wxSize(100, 100));
        const std::uint32_t near = Pixel(image, c.filled.x, c.filled.y);
        // The top byte is zero, so the shift leaves the blue part. Two steps into the gradient it
        // is 255 - 255 * 2 / 100 = 250, just above the limit of 240.
        EXPECT_TRUE(near != kWhite && (near >> 16) > 240) << c.style << " " << std::hex << near;
        EXPECT_EQ(Pixel(image, c.empty.x, c.empty.y), kWhite) << c.style;
    }
}

TEST_F(ProgressTest, AnEmptyRangePaintsOnlyTheBackground)
{
    m_bar->SetRange(5, 5);
    m_bar->SetPos(5);
    // A text is set as well, so the white pixels show that neither bar nor text is painted when
    // the range is empty.
    m_bar->SetTextFormat("%d%%", progress::kTextPercent);
    const wxImage image = Paint(*m_bar, wxSize(100, 20));
    for (int x = 0; x < 100; x += 7)
        for (int y = 0; y < 20; y += 3)
            ASSERT_EQ(Pixel(image, x, y), kWhite) << x << "," << y;
}

TEST_F(ProgressTest, TextShowsInTheBarColourOverTheBarOnly)
{
    // Yellow and black occur neither in the blue bar nor in the white ground, so an exact match
    // can only be text.
    constexpr std::uint32_t onBar = 0x0000FFFF;
    constexpr std::uint32_t onBk = 0x00000000;
    m_bar->SetBarColor(kBlue, kBlue);
    m_bar->SetTextColors(onBar, onBk);
    m_bar->SetTextFormat("%d%%", progress::kTextPercent);
    // Large bold glyphs have solid cores in the exact text colour; smoothed edge pixels are blends
    // and match neither colour.
    m_bar->SetFont(wxFontInfo(wxSize(0, 18)).Bold());
    m_bar->SetPos(50);
    EXPECT_EQ(m_bar->GetText(), "50%");
    // At 200 pixels, position 50 ends the bar at x = 100, the line where the text must change
    // colour.
    const wxImage image = Paint(*m_bar, wxSize(200, 30));
    int barText = 0, bkText = 0, misplaced = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = Pixel(image, x, y);
            barText += x < 100 && p == onBar;
            bkText += x >= 100 && p == onBk;
            misplaced += (x < 100 && p == onBk) || (x >= 100 && p == onBar);
        }
    EXPECT_GT(barText, 0);
    EXPECT_GT(bkText, 0);
    EXPECT_EQ(misplaced, 0);
}

TEST_F(ProgressTest, TextMovingWithTheBarShowsOnlyWhenItFits)
{
    constexpr std::uint32_t onBar = 0x0000FFFF;
    constexpr std::uint32_t onBk = 0x00000000;
    m_bar->SetBarColor(kBlue, kBlue);
    m_bar->SetTextColors(onBar, onBk);
    m_bar->SetProgressStyle(progress::kTextOnBar);
    m_bar->SetTextFormat("%d%%", progress::kTextPercent);
    m_bar->SetFont(wxFontInfo(wxSize(0, 18)).Bold());
    // Each unit is two pixels here: position 5 gives a 10 pixel bar, too narrow for its text, and
    // position 80 one of 160 pixels.
    const struct {
        int pos;
        bool shown;
    } cases[] = {{5, false}, {80, true}};
    for (const auto& c : cases) {
        m_bar->SetPos(c.pos);
        const wxImage image = Paint(*m_bar, wxSize(200, 30));
        int inside = 0, outside = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x) {
                const std::uint32_t p = Pixel(image, x, y);
                inside += x < 2 * c.pos && p == onBar;
                // Black is wrong anywhere, since in this style no text belongs on the background.
                outside += p == onBk || (x >= 2 * c.pos && p == onBar);
            }
        EXPECT_EQ(inside > 0, c.shown) << c.pos;
        EXPECT_EQ(outside, 0) << c.pos;
    }
}

TEST_F(ProgressTest, SnakeStepsBounceBackReversed)
{
    m_bar->SetProgressStyle(progress::kSnake);
    // The head moves 10 units a step and the tail follows 40 behind. After 14 steps the head has
    // run on to a virtual 140, so the tail is at 100 and nothing is left to show.
    for (int i = 0; i < 14; ++i)
        m_bar->StepIt();
    EXPECT_EQ(m_bar->GetTail(), 100) << "the segment has run out at the end";
    EXPECT_FALSE(m_bar->GetProgressStyle() & progress::kReverse);
    m_bar->StepIt();
    EXPECT_EQ(m_bar->GetPos(), 10);
    EXPECT_EQ(m_bar->GetTail(), 0);
    EXPECT_TRUE(m_bar->GetProgressStyle() & progress::kReverse);
    // The tail is now at 20, so the segment covers 20 to 60. Mirrored for the reversed direction
    // that is columns 40 to 80: 70 is filled, while 90 and 30 lie on either side of it.
    m_bar->SetPos(60);
    const wxImage image = Paint(*m_bar, wxSize(100, 20));
    EXPECT_EQ(Pixel(image, 90, 10), kWhite) << "reversed: the head runs from the right";
    EXPECT_NE(Pixel(image, 70, 10), kWhite);
    EXPECT_EQ(Pixel(image, 30, 10), kWhite) << "behind the 40-unit tail";
}

TEST_F(ProgressTest, APositionFromAnotherThreadArrivesThroughTheQueue)
{
    std::thread worker([bar = m_bar] {
        CGradientProgressCtrl::PostPos(bar, 70);
        CGradientProgressCtrl::PostText(bar, "Fetching o'clock 100%", progress::kTextPosition);
    });
    // Joining first makes sure both messages have been posted, so the unchanged position shows
    // that they wait for the event loop.
    worker.join();
    EXPECT_EQ(m_bar->GetPos(), 0) << "nothing changes before the event loop runs";
    EXPECT_TRUE(test::PumpUntil([this] { return m_bar->GetPos() == 70; }, 1000));
    EXPECT_TRUE(test::PumpUntil([this] { return m_bar->GetText() == "Fetching o'clock 100%"; }, 1000));
}

TEST_F(ProgressTest, DownloadBarHasItsColoursAndKeepsThePositionAcrossTexts)
{
    auto* download = new CDownloadProgressCtrl;
    ASSERT_TRUE(download->Create(0, wxRect(0, 40, 100, 20), m_frame, 140));
    EXPECT_EQ(download->GetId(), 140);
    EXPECT_EQ(download->GetText(), "0%");
    EXPECT_EQ(download->GetGradientColors(), (std::vector<std::uint32_t>{kBlue, kRed}));
    for (int pos : {0, 42, 100}) {
        download->SetPos(pos);
        // Each new text must pick up the position set before it and leave that position as it is.
        download->SetText("%d of 100", progress::kTextPosition);
        EXPECT_EQ(download->GetPos(), pos);
        EXPECT_EQ(download->GetText(), wxString::Format("%d of 100", pos));
    }
    download->SetText(wxString::FromUTF8("naïve %s %n"), progress::kTextPercent);
    EXPECT_EQ(download->GetText(), wxString::FromUTF8("naïve %s %n")) << "only %d and %% are expanded";
    std::thread worker([download] { CGradientProgressCtrl::PostText(download, "%d%%", progress::kTextPercent); });
    worker.join();
    // The position is still 100 from the loop above, which the posted percent format must show.
    EXPECT_TRUE(test::PumpUntil([download] { return download->GetText() == "100%"; }, 1000));
    const wxImage image = Paint(*download, wxSize(100, 20));
    // Row 1 lies close to the top edge, because the bar still carries its text and glyphs could
    // cover a pixel nearer the middle.
    EXPECT_EQ(Pixel(image, 0, 1), kBlue);
    EXPECT_EQ(Pixel(image, 99, 1), 0x000300FCu) << "the last of 100 steps: 255 * 99 / 100 red";
}

TEST_F(ProgressTest, DownloadBarRepaintsForChangesOnlyAndABurstOfThemOnceItsIntervalIsOver)
{
    auto* download = new CDownloadProgressCtrl;
    ASSERT_TRUE(download->Create(0, wxRect(0, 40, 200, 20), m_frame, 140));
    std::vector<wxString> painted;
    // Records what the bar shows at each paint; Skip() then lets the bar's own paint handler do
    // the drawing.
    download->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted.push_back(download->GetText());
        event.Skip();
    });
    // Lets the paints caused by creating the bar and any waiting repaint finish, so that the next
    // change comes after a quiet spell.
    test::PumpFor(250);
    ASSERT_FALSE(download->RepaintPending());
    painted.clear();

    download->SetText("Start downloading abacus...", progress::kTextMask);
    EXPECT_FALSE(download->RepaintPending()) << "the first change after a quiet spell is shown at once";
    ASSERT_TRUE(test::PumpUntil([&] { return !painted.empty(); }, 1000));
    EXPECT_EQ(painted.back(), "Start downloading abacus...");

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        download->SetText(wxString::Format("Downloading abacus %d of 20", i + 1), progress::kTextMask);
        test::PumpFor(5);
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(test::PumpUntil([&] { return !download->RepaintPending(); }, 1000));
    ASSERT_TRUE(test::PumpUntil([&] { return painted.back() == "Downloading abacus 20 of 20"; }, 1000))
        << "the last state is always shown";
    // Dividing the two durations gives the number of whole intervals in the burst, and the extra
    // three cover the opening paint and the ones at its edges. If the burst took 120 ms and the
    // interval were 50 ms, the limit would be 2 + 2 + 1 = 5 paints for 20 changes.
    EXPECT_LE(painted.size(), size_t(2 + took / CDownloadProgressCtrl::kRepaintInterval + 1)) << took.count() << " ms";

    // The wait keeps a late repaint from the burst out of the count taken next.
    test::PumpFor(250);
    const size_t before = painted.size();
    download->SetText("Downloading abacus 20 of 20", progress::kTextMask);
    download->SetPos(download->GetPos());
    test::PumpFor(150);
    EXPECT_EQ(painted.size(), before) << "nothing shown changed";
}
