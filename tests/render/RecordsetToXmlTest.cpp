/*
 * Checks the conversion of a recordset, or of its current record, into row elements whose
 * attributes are the field values. A test inserts words into a temporary database, opens a query
 * and converts the result into m_data; the root is compared as text, or single attributes are read
 * back unescaped. The box count matters because RecordsetToXml returns true even in the error
 * cases tested here, while CurrentRecordToXml returns false when the set stands on no row.
 */
#include "RenderFixture.h"

#include "foundation/xml/RecordsetToXml.h"
#include "platform/recordset/DateTime.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

using ado::DateTime;
using ado::Variant;
using test::RootText;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// The attribute's value as the style sheet will read it; "<none>" when it is absent.
std::string Attribute(xmlNodePtr element, const char* name)
{
    // A null element gives the same answer, so a lost row shows up as a failed comparison and not
    // as a crash. The check comes first because xmlGetProp returns null for an absent attribute,
    // and a string cannot be built from that.
    if (!element || !xmlHasProp(element, reinterpret_cast<const xmlChar*>(name)))
        return "<none>";
    // The library returns an allocated copy, which the caller must release with xmlFree once the
    // text is copied.
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

xmlNodePtr FirstRow(const CXmlDocument& data)
{
    xmlNodePtr root = data.GetDocumentElement();
    return root ? xmlFirstElementChild(root) : nullptr;
}

class RecordsetToXmlTest : public testing::Test {
protected:
    test::RenderDatabase m_db;
    test::MessageBoxRecorder m_boxes;
    CXmlDocument m_data;
};

TEST_F(RecordsetToXmlTest, RowsBecomeAttributesInFieldOrderWithoutNullOrEmptyFields)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* xml;
    };
    m_db.AddWord("abate", "uh-BAYT", 3);
    m_db.AddWord("abase", Variant::Null(), 2);
    m_db.AddWord("blank", " ", Variant::Null());
    m_db.AddWord("gone", "", Variant::Null());
    const Case cases[] = {
        {"two rows, the second without Phone",
         "SELECT Word, Phone, Difficulty FROM Words WHERE Difficulty IS NOT NULL ORDER BY Word DESC",
         "<xml><row Word=\"abate\" Phone=\"uh-BAYT\" Difficulty=\"3\"/><row Word=\"abase\" Difficulty=\"2\"/></xml>"},
        {"the order of the query's fields and its aliases",
         "SELECT Difficulty AS Level, Word FROM Words WHERE Word = 'abate'",
         "<xml><row Level=\"3\" Word=\"abate\"/></xml>"},
        {"one blank is a value, an empty string is not", "SELECT Word, Phone FROM Words WHERE Difficulty IS NULL ORDER BY Word",
         "<xml><row Word=\"blank\" Phone=\" \"/><row Word=\"gone\"/></xml>"},
        {"a record without any value", "SELECT Phone, Difficulty FROM Words WHERE Word = 'gone'", "<xml><row/></xml>"},
        {"no records", "SELECT Word FROM Words WHERE Word = 'none'", "<xml/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = m_db.Open(c.sql);
        EXPECT_TRUE(RecordsetToXml(rs, m_data, false));
        EXPECT_EQ(RootText(m_data), c.xml);
        // The same m_data serves all cases, so a conversion that added a second root beside the
        // old one would show here.
        EXPECT_EQ(test::RootCount(m_data), 1);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(RecordsetToXmlTest, ValuesReachTheAttributesUnchanged)
{
    struct Case {
        Variant word;
        Variant phone;
        Variant difficulty;
        Variant lastStudied;
        Variant score;
        const char* expectWord;
        const char* expectPhone;
        const char* expectDifficulty;
        const char* expectLastStudied;
        const char* expectScore;
    };
    // Numbers come out in decimal form, so -1e-3 reads -0.001, and a date without a time gets
    // 00:00:00. The third case passes LastStudied as text in the same format. The line break and
    // tab survive because the attribute is read from the tree in memory, not from reparsed XML.
    const Case cases[] = {
        {"o'clock", "\"quoted\"", -7, DateTime{2024, 5, 1, 8, 30, 0}, 2.5,
         "o'clock", "\"quoted\"", "-7", "2024-05-01 08:30:00", "2.5"},
        {"<b>bold</b>", "a & b", 0, DateTime{2005, 3, 15}, 0.1, "<b>bold</b>", "a & b", "0", "2005-03-15 00:00:00", "0.1"},
        {"放弃", "100%", 2147483647, "1999-12-31 23:59:59", -1e-3, "放弃", "100%", "2147483647",
         "1999-12-31 23:59:59", "-0.001"},
        {"naïve", "line\nbreak\ttab", Variant::Null(), Variant::Null(), Variant::Null(), "naïve", "line\nbreak\ttab",
         "<none>", "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectWord);
        // The query reads the whole table and FirstRow takes one row, so the row of the previous
        // case must go.
        m_db.connection->Execute("DELETE FROM Words");
        m_db.AddWord(c.word, c.phone, c.difficulty, c.lastStudied, c.score);
        auto rs = m_db.Open("SELECT * FROM Words");
        ASSERT_TRUE(RecordsetToXml(rs, m_data, false));
        xmlNodePtr row = FirstRow(m_data);
        EXPECT_EQ(Attribute(row, "Word"), c.expectWord);
        EXPECT_EQ(Attribute(row, "Phone"), c.expectPhone);
        EXPECT_EQ(Attribute(row, "Difficulty"), c.expectDifficulty);
        EXPECT_EQ(Attribute(row, "LastStudied"), c.expectLastStudied);
        EXPECT_EQ(Attribute(row, "Score"), c.expectScore);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(RecordsetToXmlTest, ConvertingAgainLeavesOnlyTheNewRows)
{
    m_db.AddWord("abate", "p", 1);
    m_db.AddWord("abase", "q", 2);
    auto all = m_db.Open("SELECT Word FROM Words ORDER BY Word");
    ASSERT_TRUE(RecordsetToXml(all, m_data, false));
    auto one = m_db.Open("SELECT Phone FROM Words WHERE Word = 'abate'");
    // The single-record function must clear the document too: the two Word rows of the first call
    // give way to one row with Phone only.
    ASSERT_TRUE(CurrentRecordToXml(one->GetFields(), m_data));
    EXPECT_EQ(RootText(m_data), "<xml><row Phone=\"p\"/></xml>");
    EXPECT_EQ(test::RootCount(m_data), 1);
}

TEST_F(RecordsetToXmlTest, RestoreFlagDecidesWhereTheRecordsetIsLeft)
{
    for (const char* word : {"alpha", "beta", "gamma", "delta"})
        m_db.AddWord(word, Variant::Null(), 1);
    auto rs = m_db.Open("SELECT Word FROM Words ORDER BY Word");
    // The sort overrides the query's order, giving gamma, delta, beta, alpha, and Find stops on
    // the third row. The conversion must still output all four in sorted order, then return to
    // beta.
    rs->SetSort("Word DESC");
    rs->Find("Word = 'beta'");
    ASSERT_EQ(rs->GetField("Word").Value().ToString(), "beta");

    ASSERT_TRUE(RecordsetToXml(rs, m_data, true));
    EXPECT_EQ(RootText(m_data), "<xml><row Word=\"gamma\"/><row Word=\"delta\"/><row Word=\"beta\"/>"
                                "<row Word=\"alpha\"/></xml>");
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->GetField("Word").Value().ToString(), "beta");

    ASSERT_TRUE(RecordsetToXml(rs, m_data, false));
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(RecordsetToXmlTest, RestoringASetStandingOnNoRowShowsTheBoxAndAddsNothing)
{
    m_db.AddWord("alpha", Variant::Null(), 1);
    auto rs = m_db.Open("SELECT Word FROM Words");
    // With no current row there is no place to remember, so asking for a restore ends in the box
    // and alpha is not converted, though the set holds it. The result is still true.
    rs->MoveNext();
    ASSERT_TRUE(rs->IsEOF());
    EXPECT_TRUE(RecordsetToXml(rs, m_data, true));
    EXPECT_EQ(RootText(m_data), "<xml/>");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_TRUE(Contains(m_boxes.LastText(), "Either BOF or EOF is True"));
}

TEST_F(RecordsetToXmlTest, BadFieldNamesAreLeftOutWithOneBoxPerRecord)
{
    m_db.AddWord("alpha", "a", 1);
    m_db.AddWord("beta", "b", 2);
    // A name with a blank and one beginning with a digit are not valid XML attribute names. Two
    // such fields in two records give four boxes; the plain Difficulty behind them shows that
    // fields after a bad one are still converted.
    auto rs = m_db.Open("SELECT Word, Phone AS \"my col\", Difficulty AS \"1st\", Difficulty FROM Words ORDER BY Word");
    EXPECT_TRUE(RecordsetToXml(rs, m_data, false));
    EXPECT_EQ(RootText(m_data), "<xml><row Word=\"alpha\" Difficulty=\"1\"/><row Word=\"beta\" Difficulty=\"2\"/></xml>");
    EXPECT_EQ(m_boxes.Count(), 4u);
}

TEST_F(RecordsetToXmlTest, MissingOrClosedRecordsetsGiveTheBoxAndAnEmptyRoot)
{
    auto closed = m_db.Open("SELECT Word FROM Words");
    closed->Close();
    const ado::RecordsetPtr sets[] = {nullptr, closed};
    for (const auto& rs : sets) {
        m_boxes.Clear();
        EXPECT_TRUE(RecordsetToXml(rs, m_data, true));
        EXPECT_EQ(RootText(m_data), "<xml/>");
        EXPECT_EQ(m_boxes.Count(), 1u);
    }
}

TEST_F(RecordsetToXmlTest, CurrentRecordGivesOneRow)
{
    m_db.AddWord("alpha", "a", 1);
    m_db.AddWord("beta", Variant::Null(), 2);
    auto rs = m_db.Open("SELECT Word, Phone FROM Words ORDER BY Word");
    rs->MoveNext();
    EXPECT_TRUE(CurrentRecordToXml(rs->GetFields(), m_data));
    EXPECT_EQ(RootText(m_data), "<xml><row Word=\"beta\"/></xml>");

    // A null field list counts as a record without values: an empty row, true and no box.
    EXPECT_TRUE(CurrentRecordToXml(nullptr, m_data));
    EXPECT_EQ(RootText(m_data), "<xml><row/></xml>");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(RecordsetToXmlTest, CurrentRecordOfASetOnNoRowFailsKeepingTheEmptyRow)
{
    m_db.AddWord("alpha", "a", 1);
    auto rs = m_db.Open("SELECT Word FROM Words");
    rs->MoveNext();
    // The empty row stays in the document when reading the fields fails, so only the false result
    // and the box tell this case from a record whose fields are all null.
    EXPECT_FALSE(CurrentRecordToXml(rs->GetFields(), m_data));
    EXPECT_EQ(RootText(m_data), "<xml><row/></xml>");
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(RecordsetToXmlTest, SampleDatabaseWordsConvertWithEveryColumnThatHasAValue)
{
    const std::filesystem::path sample = std::filesystem::path(LW_TEST_DATA_DIR) / "Kestrone.MDB";
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "no sample database at " << sample;
    // Works on a copy in the temporary folder, so the sample file stays unchanged.
    std::filesystem::copy_file(sample, m_db.dir / "Kestrone.MDB");
    auto connection = ado::Connection::Open(m_db.dir / "Kestrone.MDB");
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT * FROM Kestrone ORDER BY Word", connection);
    const long count = rs->RecordCount();
    ASSERT_GT(count, 0);
    // Ensures a current row for the restore flag; a set standing on no row would show the box
    // instead of converting.
    rs->MoveFirst();
    ASSERT_TRUE(RecordsetToXml(rs, m_data, true));
    long rows = 0;
    for (xmlNodePtr row = FirstRow(m_data); row; row = xmlNextElementSibling(row), ++rows) {
        ASSERT_NE(Attribute(row, "Word"), "<none>");
        EXPECT_NE(Attribute(row, "Studies"), "<none>"); // NOT NULL with a default
    }
    EXPECT_EQ(rows, count);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

} // namespace
