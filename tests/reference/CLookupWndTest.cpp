/*
 * Opens real reference windows beside a main frame and checks their placement, group membership,
 * stored Active flag, page content and links. The windows ask a callback for the current word, so
 * a test sets m_word and calls Refresh to look up another one. Much of the outcome arrives through
 * the event loop or the browser, so the tests pump events until a condition holds and then check.
 * TearDown closes windows left open before the frame and its group link go.
 */
#include "ReferenceFixture.h"

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CWindowSection.h"
#include "reference/CReferenceWindows.h"
#include "reference/CReferenceWnd.h"
#include "shell/CGroupWindow.h"
#include "shell/CWndGroup.h"
#include "platform/commands/PrivateMessages.h"
#include "platform/recordset/Connection.h"
#include "support/Pump.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <filesystem>

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// A lookup window whose own set-up fails, as a window whose creation is refused.
class RefusedWnd : public CLookupWnd {
public:
    // Uses the kind of a real window, so the test can check that a refused creation does not block
    // that kind later.
    explicit RefusedWnd(CWndGroup* group) : CLookupWnd(group, WK_BARRON) {}

protected:
    bool OnCreateWindow() override { return false; }
};

class LookupWndTest : public test::ReferenceDataTest {
protected:
    void SetUp() override
    {
        ReferenceDataTest::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(600, 500), wxSize(400, 300));
        m_frameLink = std::make_unique<CGroupWindow>(m_frame, m_group, WK_MAIN, true);
        m_frame->Show();
    }
    void TearDown() override
    {
        // Goes through the catalogue by kind, so a window left open by a test that stopped at an
        // ASSERT is found too.
        for (const auto& entry : CReferenceCatalog::All())
            if (CLookupWnd* open = CLookupWnd::FindOpen(entry.kind))
                open->Destroy();
        // wxWidgets may put off deleting a top-level window until the loop is idle, so events run
        // here while the frame and the group still exist.
        test::PumpFor(50);
        // The link was built on the frame, so it is dropped before the frame is destroyed.
        m_frameLink.reset();
        m_frame->Destroy();
        test::PumpFor(50);
        ReferenceDataTest::TearDown();
    }

    CReferenceWnd* Open(int kind)
    {
        CReferenceWnd* window = CReferenceWindows::Open(kind, &m_group, m_frame);
        // The callback reads m_word at the time of each call, so a later change needs no new
        // source. Setting it after Open is early enough because the first lookup runs only once
        // Open has returned.
        if (window)
            window->SetWordSource([this] { return m_word; });
        return window;
    }

    /// The page's markup once the browser has shown what it was last given.
    std::string Page(CLookupWnd* window, const std::string& expected)
    {
        std::string html;
        // The wait may run out without a match; its result is dropped and the last markup
        // returned, so the caller's own check fails. Pass a text the previous page did not have,
        // or the wait ends at once on the old page.
        test::PumpUntil([&] {
            window->GetBrowser()->ExecScript("document.documentElement.outerHTML", "JAVASCRIPT", &html);
            return Contains(html, expected);
        });
        return html;
    }

    DWORD Active(int kind) { return CWindowSection(kind).ReadDWORD(CWindowSection::Active); }

    // A raw pointer, because wxWidgets top-level windows are ended with Destroy and not with
    // delete.
    wxFrame* m_frame = nullptr;
    CWndGroup m_group;
    std::unique_ptr<CGroupWindow> m_frameLink;
    std::string m_word = "laconic";
};

TEST(LookupWndPlacement, StoredRectangleIsKeptOnlyWhenOnTheDesktop)
{
    // The position is judged by the top left corner: left 1280 is still accepted although the
    // window then lies beyond the right edge, and 1281 is not. A refused rectangle is replaced as
    // a whole by the default one, not moved or clipped.
    const WindowRect desktop{0, 0, 1280, 1024};
    const WindowRect fallback = CLookupWnd::kDefaultRect;
    struct Case {
        WindowRect stored;
        WindowRect used;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, fallback},              // nothing stored
        {{100, 50, 500, 450}, {100, 50, 500, 450}},
        {{-10, 50, 300, 300}, fallback},       // negative left
        {{10, -1, 300, 300}, fallback},        // negative top
        {{1280, 10, 1480, 110}, {1280, 10, 1480, 110}}, // left on the right edge
        {{1281, 10, 1481, 110}, fallback},
        {{10, 1025, 210, 1125}, fallback},
        {{10, 10, 10, 200}, fallback},         // no width
        {{10, 10, 200, 10}, fallback},         // no height
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLookupWnd::CheckedPlacement(c.stored, desktop), c.used)
            << c.stored.left << "," << c.stored.top << "," << c.stored.right << "," << c.stored.bottom;
}

TEST_F(LookupWndTest, OpensInTheGroupWithActiveSetAndShowsTheCurrentWord)
{
    CReferenceWnd* window = Open(WK_BARRON);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CLookupWnd::FindOpen(WK_BARRON), window);
    // It joins the window group once it is on the screen.
    EXPECT_TRUE(test::PumpUntil([&] { return m_group.IndexOfId(WK_BARRON) != -1; }));
    EXPECT_EQ(Active(WK_BARRON), 1u);
    EXPECT_EQ(window->GetTitle(), "Barron");
    // The first lookup comes after the opener has returned.
    EXPECT_TRUE(Contains(Page(window, "brief and to the point"), "a. 简洁的, 简明的"));

    m_word = "zzz";
    // An absent word makes Refresh return false, yet it does change the page: the blank one, known
    // by its scroll attribute, is shown.
    EXPECT_FALSE(window->Refresh());
    EXPECT_TRUE(Contains(Page(window, "scroll"), "<body scroll=\"no\">"));
    // An empty word leaves the page as it is.
    m_word = "audacious";
    EXPECT_TRUE(window->Refresh());
    // Waits for this page to be shown, so that the check after the empty word has a known page to
    // compare with.
    Page(window, "invulnerable to fear");
    m_word = "";
    EXPECT_FALSE(window->Refresh());
    // No change is expected, so there is no condition to wait for; a fixed time gives an unwanted
    // page the chance to appear.
    test::PumpFor(200);
    EXPECT_TRUE(Contains(Page(window, "invulnerable"), "invulnerable to fear"));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupWndTest, ClosingLeavesTheGroupAndClearsActive)
{
    CReferenceWnd* window = Open(WK_MWTHES);
    ASSERT_NE(window, nullptr);
    Page(window, "crisp, curt, terse");
    EXPECT_TRUE(window->Close());
    // There is no pumping between Close and these checks, so leaving the group, the list of open
    // windows and the Active flag must be settled when Close returns.
    EXPECT_EQ(m_group.IndexOfId(WK_MWTHES), -1);
    EXPECT_EQ(CLookupWnd::FindOpen(WK_MWTHES), nullptr);
    EXPECT_EQ(Active(WK_MWTHES), 0u);
    test::PumpFor(50);
    // Opened again, it comes back where it was placed.
    CReferenceWnd* again = Open(WK_MWTHES);
    ASSERT_NE(again, nullptr);
    test::PumpUntil([&] { return m_group.IndexOfId(WK_MWTHES) != -1; });
    again->SetSize(40, 60, 320, 240);
    // The new place is stored some time after SetSize. Settings hold edges and not sizes, so the
    // right edge to wait for is 40 + 320 = 360.
    test::PumpUntil([&] { return CWindowSection(WK_MWTHES).ReadRect().right == 360; }, 3000);
    const WindowRect stored = CWindowSection(WK_MWTHES).ReadRect();
    again->Close();
    test::PumpFor(50);
    CReferenceWnd* third = Open(WK_MWTHES);
    ASSERT_NE(third, nullptr);
    const wxRect r = third->GetRect();
    // wxRect holds a corner and a size, so both far edges are computed before comparing with the
    // stored rectangle.
    EXPECT_EQ((WindowRect{r.x, r.y, r.x + r.width, r.y + r.height}), stored);
}

TEST_F(LookupWndTest, WindowWhoseCreationFailsLeavesNoEntryAndNothingToRefresh)
{
    const int before = m_group.GetCount();
    // Ownership passes to Open with the unique_ptr, so after the refusal the test has nothing to
    // delete and only checks for traces.
    EXPECT_EQ(CLookupWnd::Open(std::make_unique<RefusedWnd>(&m_group), m_frame, "refused"), nullptr);
    test::PumpFor(50);
    EXPECT_EQ(m_group.GetCount(), before);
    EXPECT_EQ(m_group.IndexOfId(WK_BARRON), -1);
    EXPECT_EQ(CLookupWnd::FindOpen(WK_BARRON), nullptr);
    EXPECT_EQ(Active(WK_BARRON), 0u);
    // The window of the kind still opens afterwards.
    ASSERT_NE(Open(WK_BARRON), nullptr);
    EXPECT_TRUE(test::PumpUntil([&] { return m_group.GetCount() == before + 1; }));
}

TEST_F(LookupWndTest, MissingStyleSheetIsReportedAndTheWindowOpensAllTheSame)
{
    // Removed before Open, because the missing sheet is already reported when Open returns.
    std::filesystem::remove(m_data / "Rainbow.xslt");
    CReferenceWnd* window = Open(WK_RAINBOW);
    ASSERT_NE(window, nullptr);
    // Stops the test when there is no box, as the next line reads the first one.
    ASSERT_GE(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, "XML file " + (m_data / "Rainbow.xslt").string() + " does not exist!");
    // A word that is found cannot be transformed; one that is absent gives the blank page.
    test::PumpUntil([&] { return m_boxes.Count() >= 2; }, 3000);
    EXPECT_GE(m_boxes.Count(), 2u);
    m_word = "zzz";
    EXPECT_FALSE(window->Refresh());
    Page(window, "scroll");
}

TEST_F(LookupWndTest, PageMayCallOnlyItsOwnDoubleClickMethod)
{
    for (const auto& entry : CReferenceCatalog::All()) {
        SCOPED_TRACE(entry.kind);
        CReferenceWnd* window = Open(entry.kind);
        ASSERT_NE(window, nullptr);
        // Waits for both halves, the window's own method allowed and 12371 refused, so the checks
        // below do not run on a site that is only partly set up.
        test::PumpUntil([&] { return window->GetBrowser()->GetSite().IsMethodAllowed(entry.doubleClickDispId)
                                     && !window->GetBrowser()->GetSite().IsMethodAllowed(12371); });
        // Compares the window with the whole catalogue: its own double-click method must be
        // allowed and those of the other kinds refused.
        for (const auto& other : CReferenceCatalog::All())
            EXPECT_EQ(window->GetBrowser()->GetSite().IsMethodAllowed(other.doubleClickDispId),
                      other.kind == entry.kind);
        EXPECT_FALSE(window->GetBrowser()->GetSite().IsMethodAllowed(12371)); // OnGotoWordNext
    }
    // The windows of the loop stay open together: ten reference windows and the main frame make
    // 11.
    EXPECT_TRUE(test::PumpUntil([&] { return m_group.GetCount() == 11; }));
}

TEST_F(LookupWndTest, SelectedTextOfThePage)
{
    CReferenceWnd* window = Open(WK_MWDICT);
    ASSERT_NE(window, nullptr);
    Page(window, "brief and to the point");
    EXPECT_EQ(window->GetSelectedText(), "");
    // Selects the headword by script, standing in for a user who drags over it with the mouse.
    window->GetBrowser()->ExecScript(
        "var r = document.createRange(); r.selectNodeContents(document.querySelector('.MainEntry'));"
        "window.getSelection().removeAllRanges(); window.getSelection().addRange(r);", "JAVASCRIPT");
    std::string selected;
    test::PumpUntil([&] { return (selected = window->GetSelectedText()) == "laconic"; }, 3000);
    EXPECT_EQ(selected, "laconic");
}

// Links of the pages: a web address opens in the user's browser and the page stays; a dictionary
// cross-reference reaches the main window as a word to search.
TEST_F(LookupWndTest, WebAddressesOpenOutsideAndCrossReferencesReachTheMainWindow)
{
    // "Index" is quoted because INDEX is an SQL keyword. The row must exist before the window
    // opens, as its first lookup asks for this word.
    ado::Connection::Open(m_data / "MWDict.mdb")
        ->Execute("INSERT INTO MWDict (Word, Entry, \"Index\", MainEntry, Explanation) VALUES (?, ?, 1, ?, ?)",
                  {"linked", "linked", "linked",
                   "<A id=web href=\"http://example.org/linked\">web</A> "
                   "<A id=xref href=\"dictionary?book=Dictionary&amp;va=audacious\">audacious</A>"});
    std::vector<std::string> launched;
    // Records the address instead of starting a browser, and returns true to report that it was
    // opened.
    CHtmlBrowserCtrl::SetBrowserLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    std::vector<std::string> searched;
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Bind(UM_SEARCH_LINK_WORD, [&](wxCommandEvent& event) { searched.push_back(event.GetString().utf8_string()); });
    m_word = "linked";
    CReferenceWnd* window = Open(WK_MWDICT);
    ASSERT_NE(window, nullptr);
    // The stored markup has id=web without quotes; the browser writes attributes with quotes when
    // it gives back the page, so the quoted form is awaited.
    Page(window, "id=\"web\"");
    // Compared again at the end: an unchanged value shows that neither click replaced the page.
    const std::uint64_t page = window->GetBrowser()->WrittenPage();
    window->GetBrowser()->ExecScript("document.getElementById('web').click();", "JAVASCRIPT");
    EXPECT_TRUE(test::PumpUntil([&] { return !launched.empty(); }, 3000));
    window->GetBrowser()->ExecScript("document.getElementById('xref').click();", "JAVASCRIPT");
    EXPECT_TRUE(test::PumpUntil([&] { return !searched.empty(); }, 3000));
    // Leaves time for a second launch or search to arrive, so the exact lists below would catch a
    // link that is handled twice.
    test::PumpFor(200);
    EXPECT_EQ(launched, (std::vector<std::string>{"http://example.org/linked"}));
    EXPECT_EQ(searched, (std::vector<std::string>{"audacious"}));
    EXPECT_EQ(window->GetBrowser()->WrittenPage(), page);
    // The launcher is static and outlasts the test, while the recorder above refers to a local
    // vector, so it is replaced before that vector goes.
    CHtmlBrowserCtrl::SetBrowserLauncher([](const std::string&) { return false; });
}

} // namespace
