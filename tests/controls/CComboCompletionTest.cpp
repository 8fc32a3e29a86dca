/*
 * Drives a completing combo box and a font combo in live wxWidgets windows and checks their text,
 * selection, search requests and painted pixels. The search tests share a fixture that builds a
 * frame with the box inside for each test. They send a key event first, because the key decides
 * whether completion is on, and then a text event that lets the box complete. Search requests are
 * counted at the frame, and the event loop is pumped before the counter is read. The font tests
 * build frames of their own and either read the list entries or paint one into a bitmap.
 */
#include "shell/controls/CComboCompletion.h"
#include "shell/controls/CFontCombo.h"

#include "platform/commands/CommandIds.h"
#include "platform/commands/PrivateMessages.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>

namespace {

/// The main window with the search box in it; counts the search requests it receives.
class SearchBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(40, 40), wxSize(400, 200));
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Bind(UM_SEARCH_WORD, [this](wxCommandEvent&) { ++m_searches; });
        m_box = new CComboCompletion(m_frame, cmd::WxId(cmd::ID_SEARCH_BOX), wxPoint(5, 5), wxSize(250, -1));
        // "abandon" stands before "Abate" on purpose: both start with "ab", and the tests rely on
        // the first match in list order winning.
        for (const char* word : {"abandon", "Abate", "o'clock", "naïve", "100%"})
            m_box->Append(wxString::FromUTF8(word));
        m_frame->Show();
        test::PumpFor(30);
    }
    void TearDown() override
    {
        // Destroy() on a frame only schedules the deletion, so the pump lets the loop carry it out
        // before the next test builds its own frame. The box is a child of the frame and goes with
        // it.
        wxTheApp->SetTopWindow(nullptr);
        m_frame->Destroy();
        test::PumpFor(30);
    }
    void Press(int keyCode)
    {
        // The event goes straight to the box's handlers and types nothing, so a test that needs
        // text must follow it with Edit().
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        m_box->HandleWindowEvent(key);
    }
    /// The user's edit: the text now in the box with the caret at `caret`.
    void Edit(const char* text, long caret)
    {
        // ChangeValue() raises no text event, unlike SetValue(). The box therefore hears of the
        // edit only through the event below, when the caret is already in place.
        m_box->ChangeValue(wxString::FromUTF8(text));
        m_box->SetSelection(caret, caret);
        wxCommandEvent update(wxEVT_TEXT, m_box->GetId());
        update.SetEventObject(m_box);
        m_box->HandleWindowEvent(update);
    }
    std::string Text() const { return m_box->GetValue().ToStdString(wxConvUTF8); }
    std::pair<long, long> Selection() const
    {
        long from = 0, to = 0;
        m_box->GetSelection(&from, &to);
        return {from, to};
    }

    wxFrame* m_frame = nullptr;
    CComboCompletion* m_box = nullptr;
    // Counted on the frame, not on the box, so it proves that a request really reached the main
    // window.
    int m_searches = 0;
};
} // namespace

TEST_F(SearchBoxTest, TypingAPrefixCompletesAndSelectsTheTail)
{
    EXPECT_EQ(m_box->GetId(), cmd::WxId(cmd::ID_SEARCH_BOX));
    // Carets and selections count characters, not bytes: "NAÏ" is three characters, so the
    // completed "naïve" has 3 to 5 selected. The text also takes the list's own casing, as "AB"
    // becomes "abandon" with 2 to 7 selected. Where no word matches, both text and caret stay,
    // even with the caret inside as in "xyz".
    const struct {
        const char* typed;
        long caret;
        const char* text;
        std::pair<long, long> selection;
    } cases[] = {
        {"AB", 2, "abandon", {2, 7}}, {"abat", 4, "Abate", {4, 5}}, {"O'c", 3, "o'clock", {3, 7}},
        {"NAÏ", 3, "naïve", {3, 5}},  {"10", 2, "100%", {2, 4}},    {"abz", 3, "abz", {3, 3}},
        {"xyz", 1, "xyz", {1, 1}},
    };
    for (const auto& c : cases) {
        Press('A');
        Edit(c.typed, c.caret);
        EXPECT_EQ(Text(), c.text) << c.typed;
        EXPECT_EQ(Selection(), c.selection) << c.typed;
    }
}

TEST_F(SearchBoxTest, BackspaceStopsCompletionUntilAnotherKey)
{
    Press(WXK_BACK);
    EXPECT_FALSE(m_box->IsAutoComplete());
    Edit("ab", 2);
    EXPECT_EQ(Text(), "ab");
    // Completion is already off from the Backspace above, so this step shows that Delete does not
    // turn it on again.
    Press(WXK_DELETE);
    Edit("ab", 2);
    EXPECT_EQ(Text(), "ab");
    Press('a');
    EXPECT_TRUE(m_box->IsAutoComplete());
    Edit("ab", 2);
    EXPECT_EQ(Text(), "abandon");
}

TEST_F(SearchBoxTest, TextTheProgramSetsIsNotCompletedButStillAnnounced)
{
    int updates = 0;
    // Skip() passes the event on to the other handlers; without it this listener would swallow the
    // event.
    m_box->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        ++updates;
        event.Skip();
    });
    for (const char* text : {"ab", "abat", "O'", "naï", "10"}) {
        // The letter key turns completion on first, so only the fact that the program sets the
        // text can keep "ab" from becoming "abandon".
        Press('a');
        const int before = updates;
        m_box->SetValue(wxString::FromUTF8(text));
        EXPECT_EQ(Text(), text);
        EXPECT_GT(updates, before) << text << ": listeners still hear of the change";
        Edit("ab", 2);
        EXPECT_EQ(Text(), "abandon") << text << ": typing completes again";
    }
}

TEST_F(SearchBoxTest, EnterAsksTheMainWindowToSearchEvenWhenEmpty)
{
    for (const char* text : {"", "o'clock"}) {
        const int before = m_searches;
        m_box->ChangeValue(wxString::FromUTF8(text));
        Press(WXK_RETURN);
        EXPECT_TRUE(test::PumpUntil([&] { return m_searches == before + 1; }, 1000)) << text;
        EXPECT_EQ(Text(), text) << "the box keeps its text";
    }
    // A request that must not come cannot be waited for, so the loop runs for a fixed time. The
    // two from the loop above, one for each text, must remain the total.
    Press('x');
    test::PumpFor(20);
    EXPECT_EQ(m_searches, 2) << "other keys ask for nothing";
}

TEST_F(SearchBoxTest, RealKeystrokesCompleteAndEnterSearches)
{
    // The simulator sends keys to whichever window has the focus, so the frame is raised and the
    // box focused, with time for the window system to follow.
    m_frame->Raise();
    m_box->SetFocus();
    test::PumpFor(200);
    wxUIActionSimulator keys;
    // Each key replaces the selected tail of the previous step. After "a" gives "abandon" with 1
    // to 7 selected, "b" leaves "ab", which completes again with 2 to 7 selected. Backspace
    // removes only the selected "e" of "Abate" and must not bring it back. The final "e" types the
    // whole word, so the selection is empty at 5.
    const struct {
        int key;
        const char* text;
        std::pair<long, long> selection;
    } steps[] = {
        {'a', "abandon", {1, 7}}, {'b', "abandon", {2, 7}}, {'a', "abandon", {3, 7}},
        {'t', "Abate", {4, 5}},   {WXK_BACK, "Abat", {4, 4}}, {'e', "Abate", {5, 5}},
    };
    for (const auto& s : steps) {
        keys.Char(s.key);
        test::PumpFor(60);
        EXPECT_EQ(Text(), s.text) << s.key;
        EXPECT_EQ(Selection(), s.selection) << s.key;
    }
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(test::PumpUntil([this] { return m_searches == 1; }, 1000));
}

TEST(CFontCombo, ListsTheSystemFacesAndMarksTrueType)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts");
    auto* box = new CFontCombo(frame);
    box->FillFonts();
    ASSERT_GT(box->GetCount(), 0u);
    const int dejavu = box->FindString("DejaVu Sans");
    ASSERT_NE(dejavu, wxNOT_FOUND) << "fonts-dejavu-core comes with the desktop packages";
    // Masked, because the font type may carry other bits beside this one.
    EXPECT_EQ(box->FontType(unsigned(dejavu)) & CFontCombo::kTrueTypeFontType, CFontCombo::kTrueTypeFontType);
    for (unsigned i = 1; i < box->GetCount(); ++i)
        EXPECT_LE(box->GetString(i - 1).CmpNoCase(box->GetString(i)), 0) << "the list is sorted";
    frame->Destroy();
    test::PumpFor(20);
}

namespace {
/// Paints single entries of the font list the way its drop-down does.
class PaintedFontCombo : public CFontCombo {
public:
    using CFontCombo::CFontCombo;
    wxImage PaintItem(int item)
    {
        wxBitmap bitmap(160, 16, 24);
        {
            // The inner block ends the device context before the conversion, because a bitmap
            // should not be read while it is still selected into one.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            OnDrawItem(dc, wxRect(0, 0, 160, 16), item, 0);
        }
        return bitmap.ConvertToImage();
    }
    wxCoord Height() const { return OnMeasureItem(0); }
};

// Looks at columns fromX up to but not including toX, and takes a red value below 200 as ink on
// the white ground.
bool AnyInk(const wxImage& image, int fromX, int toX)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = fromX; x < toX; ++x)
            if (image.GetRed(x, y) < 200)
                return true;
    return false;
}
} // namespace

TEST(CFontCombo, MarksTrueTypeFacesAndIndentsEveryFaceAlike)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts");
    auto* box = new PaintedFontCombo(frame);
    // The client data pointer carries the font type itself as a number, not an address. Both
    // entries have the same name, so their painted names can be compared pixel by pixel.
    box->Append("DejaVu Sans", reinterpret_cast<void*>(std::intptr_t{CFontCombo::kTrueTypeFontType}));
    box->Append("DejaVu Sans", reinterpret_cast<void*>(std::intptr_t{0}));
    EXPECT_EQ(box->Height(), 16);
    // Equal names may land in either order, so the marked entry is found by its type; the other is
    // then 1 - marked.
    const int marked = box->FontType(0) == CFontCombo::kTrueTypeFontType ? 0 : 1; // the list sorts
    const wxImage trueType = box->PaintItem(marked);
    const wxImage other = box->PaintItem(1 - marked);
    EXPECT_TRUE(AnyInk(trueType, 0, 12));
    EXPECT_FALSE(AnyInk(other, 0, 12));
    EXPECT_FALSE(AnyInk(other, 12, 17)) << "the name starts 17 pixels in";
    // Must hold before the comparison below, which two blank name areas would also pass.
    ASSERT_TRUE(AnyInk(other, 17, 160));
    for (int y = 0; y < 16; ++y)
        for (int x = 17; x < 160; ++x)
            ASSERT_EQ(trueType.GetRed(x, y), other.GetRed(x, y)) << x << "," << y;
    frame->Destroy();
    test::PumpFor(20);
}
