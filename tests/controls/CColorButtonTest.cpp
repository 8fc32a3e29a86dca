/*
 * Drives a colour button and its popup in a real frame and checks both the colour the button ends
 * with and the notices its parent gets on the way. Most tests open the popup through the fixture,
 * send it moves, keys or mouse events, and wait for it to go. The order of notices matters: moves
 * are reported first, then the closing, then whether the choice was accepted or cancelled, and
 * last a change if the colour is a new one.
 */
#include "shell/controls/CColorButton.h"
#include "shell/controls/CColorPopup.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {
constexpr int kButtonId = 1234;
constexpr std::uint32_t kOld = 0x00010203; // not in the table

// The comparison lets whole lists of notices be checked at once, order included.
struct Notice {
    wxEventType type;
    std::uint32_t color;
    int id;
    bool operator==(const Notice& o) const { return type == o.type && color == o.color && id == o.id; }
};

/// A frame with one colour button that records what the button tells it.
class ColorButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "colours", wxPoint(50, 50), wxSize(300, 200));
        m_button = new CColorButton(m_frame, kButtonId, wxPoint(10, 10));
        // Command events travel up from the button to its parent, so binding on the frame hears
        // what a real owner would hear.
        for (const wxEventTypeTag<wxCommandEvent>& type : {CPN_SELCHANGE, CPN_DROPDOWN, CPN_CLOSEUP, CPN_SELENDOK, CPN_SELENDCANCEL})
            m_frame->Bind(type, [this](wxCommandEvent& e) {
                // The colour is taken from the event and not from the button, so a test can tell a
                // colour merely passed over from one the button has taken.
                m_notices.push_back({e.GetEventType(), ColorOfEvent(e), e.GetId()});
            });
        m_frame->Show();
        test::PumpFor(30);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        test::PumpFor(30);
    }
    // Opens the popup by the button's own click handler. The notice of the opening is cleared, so
    // tests see just what follows. The result may be null and is to be checked; it serves no
    // longer than the popup is open.
    CColorPopup* Open(std::uint32_t color)
    {
        m_button->SetColor(color);
        m_button->OnClicked();
        m_notices.clear();
        return m_button->Popup();
    }
    // The popup may go only when later events are handled, so this pumps for up to a second until
    // the button has let go of it.
    bool PopupGone() { return test::PumpUntil([this] { return m_button->Popup() == nullptr; }, 1000); }

    wxFrame* m_frame = nullptr;
    CColorButton* m_button = nullptr;
    std::vector<Notice> m_notices;
};
} // namespace

TEST_F(ColorButtonTest, StartsAutomaticAndShowsTheWorkspaceColour)
{
    EXPECT_EQ(m_button->GetColor(), kColorDefault);
    // The default is a marker and not a colour to paint, so a system colour is shown for it.
    // Values have red in the lowest byte, as GetRGB gives them, which makes 0x000000FF pure red.
    EXPECT_EQ(m_button->ShownColor(), wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE).GetRGB());
    m_button->SetColor(0x000000FF);
    EXPECT_EQ(m_button->ShownColor(), 0x000000FFu);
}

TEST_F(ColorButtonTest, OpeningMarksTheChosenCellAndTellsTheParent)
{
    // One case for each kind of cell: the automatic one, a box of the table, and the custom cell
    // for a colour the table lacks.
    const struct {
        std::uint32_t color;
        int chosen;
    } cases[] = {{kColorDefault, CColorPopupModel::kDefaultCell}, {0x0000FF00, 27}, {kOld, CColorPopupModel::kCustomCell}};
    for (const auto& c : cases) {
        m_button->SetColor(c.color);
        m_notices.clear();
        m_button->OnClicked();
        ASSERT_NE(m_button->Popup(), nullptr);
        EXPECT_TRUE(m_button->IsPopupOpen());
        EXPECT_EQ(m_button->Popup()->Model().Chosen(), c.chosen);
        ASSERT_EQ(m_notices.size(), 1u);
        EXPECT_EQ(m_notices[0], (Notice{CPN_DROPDOWN, c.color, kButtonId}));
        // Cancels, so that the next case starts with the popup closed.
        m_button->Popup()->EndSelection(false);
        EXPECT_TRUE(PopupGone());
        EXPECT_FALSE(m_button->IsPopupOpen());
    }
}

TEST_F(ColorButtonTest, EscapeAfterMovingCancelsWithTheOldColour)
{
    CColorPopup* popup = Open(kOld);
    ASSERT_NE(popup, nullptr);
    // The old colour is not in the table, so the selection starts on the custom cell, the last
    // one, and moving down wraps round to the first.
    popup->HandleKey(WXK_DOWN); // from "More Colors..." to "Automatic"
    popup->HandleKey(WXK_DOWN); // box 0
    popup->HandleKey(WXK_RIGHT); // box 1
    EXPECT_EQ(m_button->GetColor(), kOld) << "tracking is off";
    popup->HandleKey(WXK_ESCAPE);
    EXPECT_TRUE(PopupGone());
    // Moves are reported to the parent even with tracking off, though the button keeps its colour.
    // The closing comes before the cancelling, and both carry the old colour.
    const std::vector<Notice> expected = {
        {CPN_SELCHANGE, kColorDefault, kButtonId},
        {CPN_SELCHANGE, CColorPopupModel::ColorRef(0), kButtonId},
        {CPN_SELCHANGE, CColorPopupModel::ColorRef(1), kButtonId},
        {CPN_CLOSEUP, kOld, kButtonId},
        {CPN_SELENDCANCEL, kOld, kButtonId},
    };
    EXPECT_EQ(m_notices, expected);
    EXPECT_EQ(m_button->GetColor(), kOld);
}

TEST_F(ColorButtonTest, EnterAcceptsAndReportsAChangeOnlyWhenTheColourDiffers)
{
    const std::uint32_t red = CColorPopupModel::ColorRef(16);
    // Starting from the default, accepting red ends with a change notice; starting from red, it
    // ends with the acceptance.
    for (std::uint32_t start : {kColorDefault, red}) {
        CColorPopup* popup = Open(start);
        ASSERT_NE(popup, nullptr);
        popup->ChangeSelection(16);
        // Moving to the box may send a notice of its own, which is not part of what Enter is to
        // report.
        m_notices.clear();
        popup->HandleKey(WXK_RETURN);
        EXPECT_TRUE(PopupGone());
        std::vector<Notice> expected = {{CPN_CLOSEUP, red, kButtonId}, {CPN_SELENDOK, red, kButtonId}};
        if (start != red)
            expected.push_back({CPN_SELCHANGE, red, kButtonId});
        EXPECT_EQ(m_notices, expected) << std::hex << start;
        EXPECT_EQ(m_button->GetColor(), red);
    }
}

// With tracking on, the button takes a colour before it is accepted, so Escape has to bring back
// the one it had when the popup opened.
TEST_F(ColorButtonTest, TrackingTakesEachColourPassedOver)
{
    m_button->SetTrackSelection(true);
    CColorPopup* popup = Open(kOld);
    ASSERT_NE(popup, nullptr);
    popup->ChangeSelection(13);
    EXPECT_EQ(m_button->GetColor(), CColorPopupModel::ColorRef(13));
    popup->HandleKey(WXK_ESCAPE);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(m_button->GetColor(), kOld);
}

TEST_F(ColorButtonTest, MouseReleaseInsideAcceptsOutsideCancels)
{
    for (bool inside : {true, false}) {
        CColorPopup* popup = Open(kOld);
        ASSERT_NE(popup, nullptr);
        const wxRect box = popup->CellRect(26);
        // Three pixels in from the corner lies inside the box and not on its edge.
        EXPECT_EQ(popup->CellAt(box.GetPosition() + wxPoint(3, 3)), 26);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(box.GetPosition() + wxPoint(3, 3));
        popup->HandleWindowEvent(move);
        wxMouseEvent up(wxEVT_LEFT_UP);
        // The outside point is left of the popup and 40 pixels below it, so it cannot fall on a
        // cell.
        up.SetPosition(inside ? move.GetPosition() : wxPoint(-20, popup->GetClientSize().y + 40));
        popup->HandleWindowEvent(up);
        EXPECT_TRUE(PopupGone());
        ASSERT_FALSE(m_notices.empty());
        EXPECT_EQ(m_notices.front(), (Notice{CPN_SELCHANGE, 0x0000FFFF, kButtonId}));
        // The new colour differs from the old one, so accepting ends with a change notice, while
        // cancelling ends with its own. The first notice is the same in both runs, since the move
        // comes before the release.
        EXPECT_EQ(m_notices.back().type, inside ? CPN_SELCHANGE : CPN_SELENDCANCEL);
        EXPECT_EQ(m_button->GetColor(), inside ? 0x0000FFFFu : kOld);
    }
}

TEST_F(ColorButtonTest, DataExchangeGoesBothWays)
{
    std::uint32_t value = 0x00FF0000;
    // False carries the variable to the button, and true carries the button's colour back into the
    // variable.
    DDX_ColorButton(false, *m_button, value);
    EXPECT_EQ(m_button->GetColor(), 0x00FF0000u);
    m_button->SetColor(kColorDefault);
    DDX_ColorButton(true, *m_button, value);
    EXPECT_EQ(value, kColorDefault);
}

TEST_F(ColorButtonTest, ClickOpensAndAClickOnABoxTakesItsColour)
{
    m_button->SetColor(kOld);
    m_frame->Raise();
    m_button->SetFocus();
    // Simulated input goes to whatever window is on the screen at that point, so the frame needs
    // time to come to the front first.
    test::PumpFor(200);
    wxUIActionSimulator mouse;
    mouse.MouseMove(m_button->GetScreenRect().GetPosition() + wxPoint(10, 10));
    mouse.MouseClick();
    ASSERT_TRUE(test::PumpUntil([this] { return m_button->Popup() != nullptr; }, 1000));
    CColorPopup* popup = m_button->Popup();
    const wxRect box = popup->CellRect(13);
    mouse.MouseMove(popup->ClientToScreen(box.GetPosition() + wxPoint(5, 5)));
    // Lets the movement reach the popup before the click, so that the hover can be checked by
    // itself.
    test::PumpFor(100);
    EXPECT_EQ(popup->Model().Hover(), 13);
    mouse.MouseClick();
    ASSERT_TRUE(PopupGone());
    EXPECT_EQ(m_button->GetColor(), CColorPopupModel::ColorRef(13));
    // The popup was not opened through the fixture here, so the opening notice is still the first
    // in the list.
    EXPECT_EQ(m_notices.front().type, CPN_DROPDOWN);
    EXPECT_EQ(m_notices.back(), (Notice{CPN_SELCHANGE, CColorPopupModel::ColorRef(13), kButtonId}));
}

TEST_F(ColorButtonTest, KeysReachThePopupThroughTheButton)
{
    CColorPopup* popup = Open(kColorDefault);
    ASSERT_NE(popup, nullptr);
    // The keys go to the button, which has to pass them on. From the automatic cell, down leads to
    // box 0 and again to box 8, as a row holds eight; left from there goes back to box 7, the end
    // of the row above, and space accepts it.
    for (int key : {WXK_DOWN, WXK_DOWN, WXK_LEFT, WXK_SPACE}) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        m_button->HandleWindowEvent(event);
    }
    ASSERT_TRUE(PopupGone());
    EXPECT_EQ(m_button->GetColor(), CColorPopupModel::ColorRef(7)) << "Automatic, box 0, box 8, back to box 7";
}
