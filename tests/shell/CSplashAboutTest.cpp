/*
 * Opens the splash and about windows on the real display and checks them from outside. The splash
 * tests look at size, position and painting, and at which events may run while Create waits for
 * the first paint. The about test reads the loaded page back through scripts. Both depend on the
 * pump helpers to run the event loop, because page loading and posted events make no progress
 * without it.
 */
#include "shell/CAboutDlg.h"
#include "shell/CSplashWnd.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "support/Pump.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>

namespace {

TEST(SplashTest, ShowsItsPictureCentredAtItsSizeOrAtAHundredSquare)
{
    const wxBitmap picture = CSplashWnd::DrawPicture();
    const wxBitmap none;
    // A bitmap without a picture and a null pointer must both fall back to the 100 by 100 size.
    const struct {
        const wxBitmap* bitmap;
        wxSize size;
    } cases[] = {{&picture, picture.GetSize()}, {&none, wxSize(100, 100)}, {nullptr, wxSize(100, 100)}};
    const wxRect screen = wxDisplay(0u).GetGeometry();
    for (const auto& c : cases) {
        auto* splash = new CSplashWnd;
        ASSERT_TRUE(splash->Create(c.bitmap, nullptr));
        // A paint is demanded only for the real picture; the two fallback cases pass either way.
        EXPECT_TRUE(splash->HasPainted() || c.bitmap != &picture);
        const wxRect rect = splash->GetRect();
        EXPECT_EQ(rect.GetSize(), c.size);
        // The halves are whole-number divisions, so two pixels of tolerance absorb the rounding.
        EXPECT_NEAR(rect.x + rect.width / 2, screen.width / 2, 2);
        EXPECT_NEAR(rect.y + rect.height / 2, screen.height / 2, 2);
        splash->Destroy();
        // wxWidgets deletes a destroyed top-level window later, from the event loop, so this lets
        // it go before the next case.
        test::PumpFor(20);
    }
}

// A splash that the window manager never maps: the whole paint wait passes without a paint.
class UnmappedSplash : public CSplashWnd {
public:
    bool Show(bool) override { return true; }
};

// The main window's start-up tasks are posted before the splash waits for its paint; they must
// not run before the main window is complete.
TEST(SplashTest, EventsPostedBeforeThePaintWaitRunOnlyOnceTheLoopRuns)
{
    bool calledAfter = false;
    bool queued = false;
    wxEvtHandler handler;
    handler.Bind(wxEVT_MENU, [&](wxCommandEvent&) { queued = true; });
    wxTheApp->CallAfter([&] { calledAfter = true; });
    wxQueueEvent(&handler, new wxCommandEvent(wxEVT_MENU));
    auto* splash = new UnmappedSplash;
    ASSERT_TRUE(splash->Create(nullptr, nullptr));
    EXPECT_FALSE(splash->HasPainted());
    // Create has already been through its paint wait here, so flags still false show that the wait
    // dispatched neither kind of posted event.
    EXPECT_FALSE(calledAfter);
    EXPECT_FALSE(queued);
    // Both callbacks write to locals of this test, so they have to run before it returns.
    EXPECT_TRUE(test::PumpUntil([&] { return calledAfter && queued; }, 2000));
    splash->Destroy();
    test::PumpFor(20);
}

// A missing element gives an empty text, so the caller can poll while the page is still loading.
// The id goes unescaped into a quoted script string and must not contain a quote.
std::string PageText(CHtmlBrowserCtrl& browser, const std::string& id)
{
    std::string value;
    browser.ExecScript("(function(){var e=document.getElementById('" + id + "');return e?e.textContent:'';})()",
                       "JAVASCRIPT", &value);
    return value;
}

TEST(AboutTest, EachOpeningLoadsThePageWithTheVersionAndTheWebSite)
{
    // The second round uses a new dialog, which shows that the page loads again after an earlier
    // one has gone.
    for (int opening = 0; opening < 2; ++opening) {
        CAboutDlg about(nullptr);
        about.Show();
        CHtmlBrowserCtrl& browser = *about.GetBrowser();
        ASSERT_TRUE(test::PumpUntil([&] { return PageText(browser, "version") == LEXIWHEEL_VERSION; }, 5000))
            << opening << ": " << PageText(browser, "version");
        EXPECT_EQ(PageText(browser, "site"), LEXIWHEEL_WEB_SITE);
        std::string banner;
        EXPECT_TRUE(test::PumpUntil([&] {
            // naturalWidth stays 0 until the image is decoded, which can be later than the text,
            // hence a wait of its own.
            browser.ExecScript("document.getElementById('banner').naturalWidth > 0 ? 'shown' : 'missing'",
                               "JAVASCRIPT", &banner);
            return banner == "shown";
        }, 3000)) << banner;
        about.Hide();
    }
}

} // namespace
