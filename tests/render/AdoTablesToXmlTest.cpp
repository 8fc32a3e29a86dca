/*
 * Converts two joined tables to XML in three forms and renders them to a page, checking the exact
 * text. The fixture fills Render.db in a temporary folder and writes a settings file naming that
 * folder, because relations and table pairs are opened by file name alone; lookup tables take the
 * open connection instead. A test positions its table object, converts it into m_data and compares
 * the root element, while m_boxes shows whether an error was reported. The last test sends the
 * same three forms through a style sheet to a recording target.
 */
#include "RecordingTarget.h"
#include "RenderFixture.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/CAdoLookupTable.h"
#include "foundation/ado/CAdoRelation.h"
#include "foundation/ado/CAdoTablePair.h"
#include "foundation/settings/CRegistrySection.h"
#include "foundation/xml/CViewRenderer.h"
#include "foundation/xml/RecordsetToXml.h"
#include "support/DataDirectory.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using ado::Variant;
using test::RootText;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Sorting by Word makes the expected master rows abate, abet, o'clock. The detail query must sort
// by Position, because the examples are inserted as 2 then 1 and the relation tests expect 1 then
// 2.
const char* const kMasterSql = "SELECT Word, Difficulty FROM Words ORDER BY Word";
const char* const kDetailSql = "SELECT Word, Position, Sentence FROM Examples ORDER BY Position";

/// Three words, the second without examples, in a data directory the settings point at.
class AdoTablesToXmlTest : public testing::Test {
protected:
    void SetUp() override
    {
        CRegistrySection::ResetRoot();
        test::WriteFile(m_config.SettingsFile(), test::ApplicationRootText(m_db.dir.Path()));
        m_db.AddWord("abate", "p1", 1);
        m_db.AddWord("abet", Variant::Null(), 2);
        m_db.AddWord("o'clock", "<b>", 3);
        AddExample("o'clock", 2, "at five \"o'clock\"");
        AddExample("abate", 2, "the storm abated");
        AddExample("o'clock", 1, "a & b");
        AddExample("abate", 1, "");
        // Differs from the master key in case only: the relation counts it as a child of abate,
        // while the table pair and the lookup table leave it out.
        AddExample("Abate", 3, "other case");
    }
    void TearDown() override { CRegistrySection::ResetRoot(); }

    void AddExample(const char* word, int position, const char* sentence)
    {
        m_db.connection->Execute("INSERT INTO Examples VALUES(?, ?, ?)", {word, position, sentence});
    }

    std::unique_ptr<CAdoRelation> ExecutedRelation()
    {
        auto relation = std::make_unique<CAdoRelation>("Render.db", kMasterSql, kDetailSql, "Word", "Word");
        // A fatal ASSERT cannot be used here, because it returns without a value and this method
        // returns the relation. A failed Execute is noted and the caller still gets the object.
        EXPECT_TRUE(relation->Execute());
        return relation;
    }

    test::ScopedConfigHome m_config;
    test::RenderDatabase m_db;
    test::MessageBoxRecorder m_boxes;
    CXmlDocument m_data;
};

TEST_F(AdoTablesToXmlTest, RelationGivesEveryMasterRowWithItsDetailRows)
{
    auto relation = ExecutedRelation();
    ASSERT_TRUE(RelationToXml(*relation, m_data));
    EXPECT_EQ(RootText(m_data),
              "<xml>"
              "<row Word=\"abate\" Difficulty=\"1\">"
              "<childrow Word=\"abate\" Position=\"1\"/>"
              "<childrow Word=\"abate\" Position=\"2\" Sentence=\"the storm abated\"/>"
              "<childrow Word=\"Abate\" Position=\"3\" Sentence=\"other case\"/></row>"
              "<row Word=\"abet\" Difficulty=\"2\"/>"
              "<row Word=\"o'clock\" Difficulty=\"3\">"
              "<childrow Word=\"o'clock\" Position=\"1\" Sentence=\"a &amp; b\"/>"
              "<childrow Word=\"o'clock\" Position=\"2\" Sentence=\"at five &quot;o'clock&quot;\"/></row>"
              "</xml>");
    EXPECT_TRUE(relation->GetMaster().GetRecordset()->IsEOF());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The conversion does not rewind the master: two moves from abate pass abet, so only o'clock and
// its two children come out. A caller that wants the whole relation must stand on the first row.
TEST_F(AdoTablesToXmlTest, RelationStartsAtTheMastersCurrentRow)
{
    auto relation = ExecutedRelation();
    relation->GetMaster().MoveNext();
    relation->GetMaster().MoveNext();
    ASSERT_TRUE(RelationToXml(*relation, m_data));
    EXPECT_EQ(RootText(m_data), "<xml><row Word=\"o'clock\" Difficulty=\"3\">"
                                "<childrow Word=\"o'clock\" Position=\"1\" Sentence=\"a &amp; b\"/>"
                                "<childrow Word=\"o'clock\" Position=\"2\" Sentence=\"at five &quot;o'clock&quot;\"/>"
                                "</row></xml>");
}

// The root is created before the failure, so m_data holds an empty xml element rather than
// nothing.
TEST_F(AdoTablesToXmlTest, RelationThatNeverRanFailsWithTheBox)
{
    CAdoRelation relation("Render.db", kMasterSql, kDetailSql, "Word", "Word");
    EXPECT_FALSE(RelationToXml(relation, m_data));
    EXPECT_EQ(RootText(m_data), "<xml/>");
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AdoTablesToXmlTest, MasterKeysThatCannotFilterTheDetailGiveEmptyBoxesAndNoChildren)
{
    // AddWord leaves Score null by default, so it is filled here; 1.5 is then the key matched
    // against the integer column Position.
    m_db.connection->Execute("UPDATE Words SET Score = 1.5");
    CAdoRelation relation("Render.db", "SELECT Word, Score FROM Words ORDER BY Word", kDetailSql, "Score", "Position");
    ASSERT_TRUE(relation.Execute());
    EXPECT_TRUE(RelationToXml(relation, m_data));
    EXPECT_EQ(RootText(m_data), "<xml><row Word=\"abate\" Score=\"1.5\"/><row Word=\"abet\" Score=\"1.5\"/>"
                                "<row Word=\"o'clock\" Score=\"1.5\"/></xml>");
    // One box for each of the three master rows: a detail that cannot be filtered costs that row
    // its children, but the walk goes on and the result stays true.
    ASSERT_EQ(m_boxes.Count(), 3u);
    for (const auto& box : m_boxes.Boxes())
        EXPECT_TRUE(Contains(box.text, "Source:\nDescription:\n")) << box.text;
}

// Children follow the order in which equal keys were inserted, so Position 2 precedes 1, unlike
// the relation with its sorted query. Null columns such as LastStudied and Score are left out of
// the row. A key that is not found, zzz, still gives an empty row element, returns true and shows
// no box.
TEST_F(AdoTablesToXmlTest, TablePairGivesTheMasterRowWithItsMatchingDetailsInIndexOrder)
{
    struct Case {
        const char* key;
        const char* xml;
    };
    const Case cases[] = {
        {"o'clock", "<xml><row Word=\"o'clock\" Phone=\"&lt;b&gt;\" Difficulty=\"3\">"
                    "<childrow Word=\"o'clock\" Position=\"2\" Sentence=\"at five &quot;o'clock&quot;\"/>"
                    "<childrow Word=\"o'clock\" Position=\"1\" Sentence=\"a &amp; b\"/></row></xml>"},
        {"abate", "<xml><row Word=\"abate\" Phone=\"p1\" Difficulty=\"1\">"
                  "<childrow Word=\"abate\" Position=\"2\" Sentence=\"the storm abated\"/>"
                  "<childrow Word=\"abate\" Position=\"1\"/></row></xml>"},
        {"abet", "<xml><row Word=\"abet\" Difficulty=\"2\"/></xml>"},
        {"zzz", "<xml><row/></xml>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CAdoTablePair pair("Render.db", "Words", "Examples", "Word", "Word");
        pair.Seek(c.key);
        EXPECT_TRUE(TablePairToXml(pair, m_data));
        EXPECT_EQ(RootText(m_data), c.xml);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// Examples come directly under the root as row elements, as there is no master. The output ends
// with the sought key: abate gives two rows and no Abate. The word abet, which has no examples,
// gives an empty root, not the empty row of a table pair.
TEST_F(AdoTablesToXmlTest, LookupTableGivesTheRowsOfTheSoughtKeyOnly)
{
    struct Case {
        const char* key;
        const char* xml;
    };
    const Case cases[] = {
        {"abate", "<xml><row Word=\"abate\" Position=\"2\" Sentence=\"the storm abated\"/>"
                  "<row Word=\"abate\" Position=\"1\"/></xml>"},
        {"abet", "<xml/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CAdoLookupTable table(m_db.connection, "Examples", "Word");
        table.Seek(c.key, true);
        EXPECT_TRUE(LookupTableToXml(table, m_data));
        EXPECT_EQ(RootText(m_data), c.xml);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

/// Each row's word with the sentences of its child rows.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/"><html><body><xsl:for-each select="xml/row"><div class="Word"><xsl:value-of select="@Word"/>
<xsl:for-each select="childrow"><span><xsl:value-of select="@Sentence"/></span></xsl:for-each></div></xsl:for-each>
</body></html></xsl:template>
</xsl:stylesheet>
)";

TEST_F(AdoTablesToXmlTest, TablesRenderIntoThePageOnlyWithABrowser)
{
    test::WriteFile(m_db.dir / "Examples.xslt", kSheet);
    CViewRenderer renderer;
    ASSERT_TRUE(renderer.LoadStyleSheet((m_db.dir / "Examples.xslt").string()));
    test::RecordingTarget target;
    CAdoTablePair pair("Render.db", "Words", "Examples", "Word", "Word");
    CAdoLookupTable table(m_db.connection, "Examples", "Word");
    auto relation = ExecutedRelation();
    struct Case {
        const char* name;
        std::function<void()> position;
        std::function<bool()> render;
        const char* page;
    };
    // The pages differ by what each table offers the sheet. Lookup rows have no childrow, so their
    // sentences do not show. The relation starts one row after the first, so abate is absent and
    // abet has no span.
    const Case cases[] = {
        {"table pair", [&] { pair.Seek("o'clock"); }, [&] { return renderer.RenderTablePair(pair); },
         "<div class=\"Word\">o'clock<span>at five \"o'clock\"</span><span>a &amp; b</span></div>"},
        {"lookup table", [&] { table.Seek("o'clock", true); }, [&] { return renderer.RenderLookupTable(table); },
         "<body><div class=\"Word\">o'clock</div><div class=\"Word\">o'clock</div></body>"},
        {"relation", [&] { relation->GetMaster().Move(1, adBookmarkFirst); },
         [&] { return renderer.RenderRelation(*relation); },
         "<body><div class=\"Word\">abet</div><div class=\"Word\">o'clock<span>a &amp; b</span>"
         "<span>at five \"o'clock\"</span></div></body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.SetBrowser(nullptr);
        c.position();
        EXPECT_FALSE(c.render());
        EXPECT_EQ(target.Writes().size(), 0u);

        renderer.SetBrowser(&target);
        c.position();
        ASSERT_TRUE(c.render());
        ASSERT_EQ(target.Writes().size(), 1u);
        std::string page = target.Writes()[0].html;
        page.erase(std::remove(page.begin(), page.end(), '\n'), page.end());
        EXPECT_TRUE(Contains(page, c.page)) << page;
        // Assigning a new object empties the record but keeps the address, so the pointer held by
        // the renderer stays valid. The next case needs the empty list for its check of zero
        // writes.
        target = test::RecordingTarget();
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

} // namespace
