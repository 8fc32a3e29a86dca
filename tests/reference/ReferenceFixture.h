#pragma once
#include "foundation/settings/WindowKind.h"
#include "foundation/xml/CViewRenderer.h"
#include "render/RecordingTarget.h"
#include "support/SettingsRootTest.h"

#include <filesystem>
#include <string>

namespace test {

/// Copies the test data directory's reference databases and style sheets into the folder.
inline void CopyReferenceData(const std::filesystem::path& folder)
{
    CopyTestData(folder, {"MWDict.mdb", "MWThes.mdb", "DrEye.mdb", "Barron.mdb", "RedBook.mdb", "Frequence.mdb",
                          "Rainbow.mdb", "Taisha.mdb", "MemAid.mdb", "PaperTests.mdb", "MWDict.xslt",
                          "MWThesaurus.xslt", "DrEye.xslt", "Barron.xslt", "Redbook.xslt", "Frequence.xslt",
                          "Rainbow.xslt", "Taisha.xslt", "Memorization.xslt", "PaperTests.xslt"});
}

/// A copy of the test data directory's reference databases and style sheets, the settings root
/// pointing at it, and a renderer writing into a recording page.
class ReferenceDataTest : public DataCopyTest {
protected:
    void SetUp() override
    {
        DataCopyTest::SetUp();
        CopyReferenceData(m_data.Path());
        m_renderer.SetBrowser(&m_page);
    }

    /// Renders with a sheet that writes the data document's structure: each row as
    /// "row[Attr=value;...](childrow[...]...)" in document order.
    void UseStructureSheet(const std::string& attributes)
    {
        const std::string sheet = R"xsl(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text" encoding="UTF-8"/>
<xsl:template match="/">rows=<xsl:value-of select="count(xml/row)"/><xsl:apply-templates select="xml/row"/></xsl:template>
<xsl:template match="row|childrow"> <xsl:value-of select="name()"/>[<xsl:for-each select="@*">
<xsl:if test="contains(')xsl" + attributes + R"xsl(', concat(',', name(), ','))"><xsl:value-of select="name()"/>=<xsl:value-of select="."/>;</xsl:if>
</xsl:for-each>]<xsl:if test="childrow">(<xsl:apply-templates select="childrow"/>)</xsl:if></xsl:template>
</xsl:stylesheet>
)xsl";
        WriteFile(m_data / "Structure.xslt", sheet);
        ASSERT_TRUE(m_renderer.LoadStyleSheet((m_data / "Structure.xslt").string()));
    }

    /// The last page written, or "<nothing>".
    std::string LastPage() const
    {
        return m_page.Writes().empty() ? std::string("<nothing>") : m_page.Writes().back().html;
    }

    RecordingTarget m_page;
    CViewRenderer m_renderer;
};

} // namespace test
