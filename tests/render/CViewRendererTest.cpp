/*
 * Checks how a renderer turns the current record or a whole recordset into HTML through its style
 * sheet and hands it to a page target. The fixture loads the sheet and opens a recordset over
 * three words, standing on its first row, but leaves the target unset, so a test calls SetBrowser
 * before it expects a page. Results are read from three places: the returned bool, the writes the
 * target recorded and the count of message boxes, which adds up over a test.
 */
#include "RecordingTarget.h"
#include "RenderFixture.h"

#include "foundation/xml/CViewRenderer.h"
#include "foundation/xml/IDisplaySettingsDialog.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>

using ado::Variant;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// Word and phone of every row; the phone only while display_phone is 1.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:variable name="display_phone" select="1"/>
<xsl:template match="/">
<html><body>
<xsl:for-each select="xml/row"><p class="Word"><xsl:value-of select="@Word"/></p>
<xsl:if test="$display_phone = 1"><p class="Phone" title="{@Phone}"><xsl:value-of select="@Phone"/></p></xsl:if>
</xsl:for-each>
</body></html>
</xsl:template>
</xsl:stylesheet>
)";

/// A settings dialog that edits the sheet the way the real ones do, then ends with its answer.
class EditingDialog : public IDisplaySettingsDialog {
public:
    // The edit runs whatever the answer is, so ok only sets the return value of Run. The function
    // must not be empty, since calling an empty std::function throws; a dialog that changes
    // nothing passes a lambda without statements.
    EditingDialog(bool ok, std::function<void(CXmlDocument&)> edit) : m_ok(ok), m_edit(std::move(edit)) {}
    bool Run(CXmlDocument& styleSheet) override
    {
        m_seen = &styleSheet;
        m_edit(styleSheet);
        return m_ok;
    }
    CXmlDocument* Seen() const { return m_seen; }

private:
    bool m_ok;
    std::function<void(CXmlDocument&)> m_edit;
    CXmlDocument* m_seen = nullptr;
};

class CViewRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::WriteFile(m_db.dir / "Words.xslt", kSheet);
        ASSERT_TRUE(m_renderer.LoadStyleSheet((m_db.dir / "Words.xslt").string()));
        // The Phone text already contains an entity, which is plain data: its ampersand must be
        // escaped again instead of passing through.
        m_db.AddWord("o'clock", "<b>&amp; 放弃</b>", 1);
        m_db.AddWord("naïve", "x\"y", 2);
        m_db.AddWord("a", "both ' and \"", 3);
        // Descending order puts o'clock first, then naïve, then a; the tests rely on o'clock being
        // the current row.
        m_rs = m_db.Open("SELECT Word, Phone FROM Words ORDER BY Word DESC");
    }

    /// The one page written, or "" when the count of writes is not one.
    std::string OnlyPage() const
    {
        // A wrong count gives an empty page, which would satisfy a check that some text is absent;
        // tests with such a check therefore also look for text that must be present.
        return m_target.Writes().size() == 1 && m_target.Writes()[0].id.empty() ? m_target.Writes()[0].html : "";
    }

    test::RenderDatabase m_db;
    test::MessageBoxRecorder m_boxes;
    // Declared before the renderer, so it is destroyed after the renderer that was given its
    // address.
    test::RecordingTarget m_target;
    CViewRenderer m_renderer;
    ado::RecordsetPtr m_rs;
};

TEST_F(CViewRendererTest, WithoutABrowserNothingRendersOrIsWritten)
{
    const std::function<bool()> calls[] = {
        [&] { return m_renderer.ShowBlank(); },
        [&] { return m_renderer.RenderFields(m_rs->GetFields()); },
        [&] { return m_renderer.RenderFieldsInto(m_rs->GetFields(), "Word"); },
        [&] { return m_renderer.RenderRecordset(m_rs, true); },
    };
    for (const auto& call : calls)
        EXPECT_FALSE(call());
    EXPECT_EQ(m_target.Writes().size(), 0u);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_rs->GetField("Word").Value().ToString(), "o'clock"); // not walked
}

TEST_F(CViewRendererTest, ShowBlankWritesTheBlankPage)
{
    m_renderer.SetBrowser(&m_target);
    EXPECT_TRUE(m_renderer.ShowBlank());
    EXPECT_EQ(OnlyPage(), "<html><body scroll='no'/></html>");
}

TEST_F(CViewRendererTest, RecordRendersIntoThePageWithItsTextEscaped)
{
    m_renderer.SetBrowser(&m_target);
    ASSERT_TRUE(m_renderer.RenderFields(m_rs->GetFields()));
    const std::string page = OnlyPage();
    EXPECT_TRUE(Contains(page, "<p class=\"Word\">o'clock</p>")) << page;
    EXPECT_TRUE(Contains(page, "<p class=\"Phone\" title=\"&lt;b&gt;&amp;amp; 放弃&lt;/b&gt;\">"
                               "&lt;b&gt;&amp;amp; 放弃&lt;/b&gt;</p>")) << page;
    EXPECT_FALSE(Contains(page, "naïve")) << page;
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CViewRendererTest, RecordsetRendersEveryRowAndKeepsItsPlaceWhenAsked)
{
    m_renderer.SetBrowser(&m_target);
    // Starting on the second row separates two things: the page must still contain o'clock, so the
    // walk begins at the first row, and naïve must be current again afterwards.
    m_rs->MoveNext();
    ASSERT_TRUE(m_renderer.RenderRecordset(m_rs, true));
    const std::string page = OnlyPage();
    const size_t first = page.find("o'clock");
    const size_t second = page.find("naïve");
    ASSERT_NE(first, std::string::npos) << page;
    ASSERT_NE(second, std::string::npos) << page;
    EXPECT_LT(first, second);
    // The quote mark around the attribute depends on its content: single quotes for a value with
    // only double ones, double quotes with the inner one escaped when both kinds occur.
    EXPECT_TRUE(Contains(page, "title='x\"y'")) << page;
    EXPECT_TRUE(Contains(page, "title=\"both ' and &quot;\"")) << page;
    EXPECT_EQ(m_rs->GetField("Word").Value().ToString(), "naïve");

    ASSERT_TRUE(m_renderer.RenderRecordset(m_rs, false));
    EXPECT_TRUE(m_rs->IsEOF());
}

TEST_F(CViewRendererTest, FieldsIntoAnElementGoToThatElementOnly)
{
    m_renderer.SetBrowser(&m_target);
    ASSERT_TRUE(m_renderer.RenderFieldsInto(m_rs->GetFields(), "Detail"));
    ASSERT_EQ(m_target.Writes().size(), 1u);
    EXPECT_EQ(m_target.Writes()[0].id, "Detail");
    EXPECT_TRUE(Contains(m_target.Writes()[0].html, "<p class=\"Word\">o'clock</p>"));
}

TEST_F(CViewRendererTest, AFailedConversionWritesNothing)
{
    m_renderer.SetBrowser(&m_target);
    // Past the last row there is no record to read; both calls below fail with a box of their own,
    // hence the count of two.
    m_rs->MoveLast();
    m_rs->MoveNext();
    EXPECT_FALSE(m_renderer.RenderFields(m_rs->GetFields()));
    EXPECT_FALSE(m_renderer.RenderFieldsInto(m_rs->GetFields(), "Word"));
    EXPECT_EQ(m_target.Writes().size(), 0u);
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(CViewRendererTest, AMissingStyleSheetIsReportedAndNothingIsWritten)
{
    CViewRenderer renderer;
    renderer.SetBrowser(&m_target);
    EXPECT_FALSE(renderer.LoadStyleSheet((m_db.dir / "None.xslt").string()));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_TRUE(Contains(m_boxes.LastText(), "None.xslt")) << m_boxes.LastText();
    EXPECT_FALSE(renderer.RenderFields(m_rs->GetFields()));
    EXPECT_EQ(m_target.Writes().size(), 0u);
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(CViewRendererTest, ATargetThatRefusesThePageMakesTheRenderFail)
{
    m_renderer.SetBrowser(&m_target);
    m_target.Accept(false);
    EXPECT_FALSE(m_renderer.RenderFields(m_rs->GetFields()));
    EXPECT_FALSE(m_renderer.RenderFieldsInto(m_rs->GetFields(), "Word"));
    EXPECT_FALSE(m_renderer.ShowBlank());
    // The target records a page before it answers, so all three refused pages are counted.
    EXPECT_EQ(m_target.Writes().size(), 3u);
}

TEST_F(CViewRendererTest, DisplaySettingsEditTheSheetTheNextRenderUses)
{
    m_renderer.SetBrowser(&m_target);
    const auto hidePhone = [](CXmlDocument& sheet) {
        // Makes the sheet's test for display_phone = 1 false, so the Phone paragraph disappears
        // from the page.
        sheet.SetAttribute(CXmlDocument::VariableExpression("display_phone"), "select", "0");
    };
    EditingDialog cancelled(false, [](CXmlDocument&) {});
    EXPECT_FALSE(m_renderer.ShowDisplaySettings(cancelled));
    // The dialog must get the renderer's own sheet, not a copy; only then do its edits reach the
    // next render.
    EXPECT_EQ(cancelled.Seen(), &m_renderer.GetStyleSheet());

    EditingDialog confirmed(true, hidePhone);
    EXPECT_TRUE(m_renderer.ShowDisplaySettings(confirmed));
    ASSERT_TRUE(m_renderer.RenderFields(m_rs->GetFields()));
    const std::string page = OnlyPage();
    EXPECT_TRUE(Contains(page, "o'clock")) << page;
    EXPECT_FALSE(Contains(page, "Phone")) << page;
}

} // namespace
