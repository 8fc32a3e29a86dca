/*
 * Destroys browser controls while page writes or loads are still under way, then runs the event
 * loop so that late answers arrive after the control is gone. The three tests differ in how the
 * control goes: deleted directly, destroyed during a load, or taken down with its parent window.
 * Each ends by making a new browser and using it, which shows that nothing shared was left broken.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/app.h>
#include <wx/frame.h>

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "support/Pump.h"

namespace {

// Runs during static initialisation, so the hooks are in place before the GUI starts and the
// resource scheme is served before the first browser is created.
const bool s_registered = [] {
    test::OnGuiStart([] { ResourceSchemeHost::Start(); });
    test::OnGuiStop([] { ResourceSchemeHost::Stop(); });
    return true;
}();

class BrowserLifetimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "lifetime", wxDefaultPosition, wxSize(400, 300));
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
    }

    void TearDown() override
    {
        m_frame->Destroy();
        // Destroying a top-level window is deferred to the event loop, so the loop has to run for
        // the frame and its children to go.
        test::PumpFor(50);
    }

    /// A browser whose first page has loaded, so that edits go to the page at once.
    CHtmlBrowserCtrl* ReadyBrowser()
    {
        auto* browser = new CHtmlBrowserCtrl(m_frame, 102);
        EXPECT_TRUE(test::PumpUntil([&] { return !browser->IsLoading(); }, 5000));
        browser->WriteHTML("<p id='p'>x</p>");
        EXPECT_TRUE(browser->ElementExists("p"));
        return browser;
    }

    wxFrame* m_frame = nullptr;
};

} // namespace

TEST_F(BrowserLifetimeTest, DestroyedWhileWritesAreInFlight)
{
    for (int round = 0; round < 3; ++round) {
        CHtmlBrowserCtrl* browser = ReadyBrowser();
        for (int i = 0; i < 20; ++i) {
            browser->SetInnerHTML("p", std::string(2000, 'a' + i % 26));
            browser->WriteHTML("<p id='p'>" + std::to_string(i) + "</p>");
        }
        // Deletes at once instead of going through Destroy, with up to 40 edits just issued. The
        // pumping afterwards is when their completions would reach the dead control.
        delete browser;
        test::PumpFor(300);
    }
    // A browser made afterwards works as usual.
    CHtmlBrowserCtrl* browser = ReadyBrowser();
    EXPECT_TRUE(browser->ElementExists("p"));
}

TEST_F(BrowserLifetimeTest, DestroyedDuringItsLoad)
{
    for (int round = 0; round < 3; ++round) {
        auto* fresh = new CHtmlBrowserCtrl(m_frame, 102);
        // Written before the first page has loaded, so the text is still waiting when the control
        // goes.
        fresh->WriteHTML("<p>queued</p>");
        fresh->Destroy();
        test::PumpFor(50);

        CHtmlBrowserCtrl* browser = ReadyBrowser();
        browser->Navigate("res://Kestrone.exe/TEST.HTM");
        browser->SetInnerHTML("greeting", "queued");
        browser->Destroy();
        test::PumpFor(300);
    }
    CHtmlBrowserCtrl* browser = ReadyBrowser();
    EXPECT_TRUE(browser->ElementExists("p"));
}

TEST_F(BrowserLifetimeTest, WindowClosedWithItsBrowserWhileWritesAreInFlight)
{
    for (int round = 0; round < 3; ++round) {
        auto* window = new wxFrame(m_frame, wxID_ANY, "owner");
        auto* browser = new CHtmlBrowserCtrl(window, 102);
        window->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return !browser->IsLoading(); }, 5000));
        for (int i = 0; i < 20; ++i)
            browser->WriteHTML("<p id='p'>" + std::string(5000, 'a' + i % 26) + "</p>");
        // The browser is a child of this window and is destroyed with it, not by a call of its
        // own.
        window->Destroy();
        test::PumpFor(300);
    }
    CHtmlBrowserCtrl* browser = ReadyBrowser();
    EXPECT_TRUE(browser->ElementExists("p"));
}
