/*
 * Renders one database record through XSLT style sheets into a live browser control and reads the
 * resulting page back by script. Each test gets its own window, database and pair of renderers,
 * and both renderers draw into the same browser: one replaces the whole page, the other fills a
 * single element of it. Page content is checked by polling, so no test relies on the page being
 * ready when a render call returns.
 */
#include "RenderFixture.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "foundation/xml/CViewRenderer.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace {

// Registers the start and stop of the scheme host during static initialization, so no test has to
// do it. The bool only gives the lambda a variable to initialize.
const bool kHooks = [] {
    test::OnGuiStart([] { ResourceSchemeHost::Start(); });
    test::OnGuiStop([] { ResourceSchemeHost::Stop(); });
    return true;
}();

// Phone is written both as element text and as an attribute, since HTML output escapes the two
// differently. Detail stays empty until the second renderer fills it.
const char* const kPageSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/"><html><body>
<div id="Word"><xsl:value-of select="xml/row/@Word"/></div>
<div id="Phone" title="{xml/row/@Phone}"><xsl:value-of select="xml/row/@Phone"/></div>
<div id="Detail"></div>
</body></html></xsl:template>
</xsl:stylesheet>
)";

const char* const kDetailSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/"><span id="Inner"><xsl:value-of select="xml/row/@Phone"/></span></xsl:template>
</xsl:stylesheet>
)";

class ViewRendererBrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "render", wxDefaultPosition, wxSize(640, 480));
        m_browser = new CHtmlBrowserCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(640, 480));
        m_frame->Show();
        test::WriteFile(m_db.dir / "Page.xslt", kPageSheet);
        test::WriteFile(m_db.dir / "Detail.xslt", kDetailSheet);
        ASSERT_TRUE(m_page.LoadStyleSheet((m_db.dir / "Page.xslt").string()));
        ASSERT_TRUE(m_detail.LoadStyleSheet((m_db.dir / "Detail.xslt").string()));
        m_page.SetBrowser(m_browser);
        m_detail.SetBrowser(m_browser);
        // The apostrophe, tags, entity and Chinese characters each break in their own way if a
        // step escapes or encodes the text wrongly.
        m_db.AddWord("o'clock", "<b>&amp; 放弃</b>", 1);
        m_rs = m_db.Open("SELECT Word, Phone FROM Words");
    }
    void TearDown() override
    {
        // wxWidgets deletes a destroyed frame later, from the event loop, so events are pumped
        // before the next test starts. The browser goes with the frame as its child.
        m_frame->Destroy();
        test::PumpFor(50);
    }

    /// Waits until the script's value is `expected`; gives the last value read.
    std::string WaitFor(const std::string& script, const std::string& expected)
    {
        std::string value;
        // A script that fails, say on an element not there yet, counts as no match and is tried
        // again.
        test::PumpUntil([&] { return m_browser->ExecScript(script, "javascript", &value) && value == expected; });
        return value;
    }

    test::RenderDatabase m_db;
    test::MessageBoxRecorder m_boxes;
    wxFrame* m_frame = nullptr;
    CHtmlBrowserCtrl* m_browser = nullptr;
    CViewRenderer m_page;
    CViewRenderer m_detail;
    // Declared after m_db, so it is released before the database.
    ado::RecordsetPtr m_rs;
};

TEST_F(ViewRendererBrowserTest, RecordShowsInThePageAsText)
{
    ASSERT_TRUE(m_page.RenderFields(m_rs->GetFields()));
    EXPECT_EQ(WaitFor("document.getElementById('Word').textContent", "o'clock"), "o'clock");
    EXPECT_EQ(WaitFor("document.getElementById('Phone').textContent", "<b>&amp; 放弃</b>"), "<b>&amp; 放弃</b>");
    EXPECT_EQ(WaitFor("document.getElementById('Phone').title", "<b>&amp; 放弃</b>"), "<b>&amp; 放弃</b>");
    // No b element means the tags in the field stayed text.
    EXPECT_EQ(WaitFor("String(document.querySelectorAll('b').length)", "0"), "0");

    ASSERT_TRUE(m_detail.RenderFieldsInto(m_rs->GetFields(), "Detail"));
    // The conditional gives an empty string while Inner is missing, so the script does not fail on
    // null.
    EXPECT_EQ(WaitFor("document.getElementById('Inner') ? document.getElementById('Inner').textContent : ''",
                      "<b>&amp; 放弃</b>"),
              "<b>&amp; 放弃</b>");
    // The word is still there, so the detail went into the page and did not replace it.
    EXPECT_EQ(WaitFor("document.getElementById('Word').textContent", "o'clock"), "o'clock");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ViewRendererBrowserTest, BlankPageReplacesTheRecord)
{
    ASSERT_TRUE(m_page.RenderFields(m_rs->GetFields()));
    // The record has to be on screen first, or the checks below could pass on a page that never
    // showed it.
    ASSERT_EQ(WaitFor("document.getElementById('Word').textContent", "o'clock"), "o'clock");
    ASSERT_TRUE(m_page.ShowBlank());
    // 'none' keeps a missing body apart from an empty one.
    EXPECT_EQ(WaitFor("document.body ? document.body.innerHTML : 'none'", ""), "");
    EXPECT_EQ(WaitFor("String(document.getElementById('Word'))", "null"), "null");
}

} // namespace
