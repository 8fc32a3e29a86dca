/*
 * Checks how CXmlDocument loads, queries, edits, saves and transforms XML, and which message box
 * each failure shows. Most tests write a small file to a temporary folder or build a tree in
 * memory, act on it and compare the serialized result. A message box recorder is kept alive
 * throughout, so tests can count boxes and also prove that a success shows none. Refused
 * operations are further checked for leaving the document as it was. StyleSheetTest supplies a
 * loaded copy of the word style sheet to the tests that edit, save or run one.
 */
#include "foundation/xml/CXmlDocument.h"

#include "platform/dialogs/MessageBox.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(LW_TEST_FIXTURES) / "xml";

// Builds the full text expected in an error box, so that tests can compare it exactly. Lookups
// that find nothing are expected to show it with both source and description empty.
std::string ComBox(const std::string& source, const std::string& description)
{
    return "COM error message.\nSource:" + source + "\nDescription:" + description + "\n\nVisit " +
           LW_SUPPORT_HOST + " for technical support.";
}

const std::string kEmptyComBox = ComBox("", "");

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The dump is allocated by libxml2 and must go back through xmlFree, so it is copied into a string
// first. Comparing two dumps shows whether a document changed.
std::string Serialized(const CXmlDocument& document)
{
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(document.GetDocument(), &text, &size);
    const std::string result(reinterpret_cast<const char*>(text), size_t(size));
    xmlFree(text);
    return result;
}

/// A copy of the word style sheet, loaded from a private folder.
class StyleSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Tests save over this file, change its mode and even delete its folder, so they must not
        // work on the shared fixture.
        fs::copy_file(kFixtures / "Word.xslt", m_dir / "Word.xslt");
        ASSERT_TRUE(m_sheet.LoadFile((m_dir / "Word.xslt").string()));
    }

    test::TempDir m_dir;
    test::MessageBoxRecorder m_boxes;
    CXmlDocument m_sheet;
};

/// The record-set image of one word: <xml><row Word=... Phone=... Meaning=.../></xml>.
void FillWord(CXmlDocument& data, const std::string& word, const std::string& phone = "lə'kɒnɪk",
              const std::string& meaning = "using few words")
{
    // The document must have no root yet, since a second one is refused. Refilling a document
    // therefore needs RemoveDocumentElement first.
    xmlNodePtr root = data.AddElement(data.GetDocumentNode(), "xml");
    xmlNodePtr row = data.AddElement(root, "row");
    data.AddAttribute(row, "Word", word);
    data.AddAttribute(row, "Phone", phone);
    data.AddAttribute(row, "Meaning", meaning);
}

} // namespace

TEST(CXmlDocument, MissingFileShowsItsMessageAndSaveHasNoPath)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    CXmlDocument document;
    const std::string path = (dir / "Nothing.xslt").string();

    EXPECT_FALSE(document.LoadFile(path));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "XML file " + path + " does not exist!");
    EXPECT_EQ(boxes.Boxes()[0].style, unsigned(msgbox::OK | msgbox::IconWarning));
    // A missing folder is reported just like a missing file: one more box, and no exception.
    EXPECT_FALSE(document.Load((dir / "folder-missing" / "x.xml").string()));
    EXPECT_EQ(boxes.Count(), 2u);

    // Without a successful load there is no path to write to. Save then only returns false and
    // shows no box, so the count stays at 2.
    EXPECT_FALSE(document.Save());
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_TRUE(document.GetPath().empty());
}

TEST(CXmlDocument, FileNameIsMatchedWithoutCase)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    fs::copy_file(kFixtures / "Word.xslt", dir / "Kestrone.xslt");
    CXmlDocument sheet;

    ASSERT_TRUE(sheet.LoadFile((dir / "kestrone.XSLT").string()));
    // The path keeps the spelling found on disk, not the one asked for, so a later Save goes to
    // the existing file and does not create a second one.
    EXPECT_EQ(fs::path(sheet.GetPath()).filename(), "Kestrone.xslt");
    EXPECT_EQ(sheet.GetAttribute(CXmlDocument::VariableExpression("display_phone"), "select"), "1");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(StyleSheetTest, FileThatDoesNotParseKeepsDocumentAndPath)
{
    const std::string before = Serialized(m_sheet);
    const std::string path = m_sheet.GetPath();
    // Each text fails for a reason of its own: empty input, a missing end tag, crossed tags, two
    // roots, plain text, an unknown encoding and an undefined entity.
    const char* broken[] = {"", "<xsl:stylesheet>", "<a></b>", "<a/><b/>", "not xml at all",
                            "<?xml version=\"1.0\" encoding=\"no-such\"?><a/>", "<a>&undefined;</a>"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        test::WriteFile(m_dir / "Broken.xslt", text);
        EXPECT_FALSE(m_sheet.LoadFile((m_dir / "Broken.xslt").string()));
        // A file that exists but does not parse is reported by the return value alone; the box is
        // kept for missing files.
        EXPECT_EQ(m_boxes.Count(), 0u);
        EXPECT_EQ(m_sheet.GetPath(), path);
        EXPECT_EQ(Serialized(m_sheet), before);
    }
    // After all the failed loads the sheet can still be edited, and Save writes to Word.xslt, not
    // to Broken.xslt.
    EXPECT_TRUE(m_sheet.SetAttribute(CXmlDocument::VariableExpression("display_mode"), "select", "2"));
    ASSERT_TRUE(m_sheet.Save());
    EXPECT_TRUE(Contains(test::ReadFile(m_dir / "Word.xslt"), "name=\"display_mode\" select=\"2\""));
}

TEST_F(StyleSheetTest, SwitchEditsRoundTripThroughTheFile)
{
    const std::string phone = CXmlDocument::VariableExpression("display_phone");
    EXPECT_EQ(m_sheet.GetAttribute(phone, "select"), "1");
    ASSERT_TRUE(m_sheet.SetAttribute(phone, "select", "0"));
    EXPECT_EQ(m_sheet.GetAttribute(phone, "select"), "0");
    // The markup characters must come back as plain text after saving and loading, which shows
    // that they are escaped in the file and not read as elements.
    ASSERT_TRUE(m_sheet.SetNodeText("//html/head/style", "b{ color:red; } & <c>"));
    ASSERT_TRUE(m_sheet.Save());

    CXmlDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFile(m_sheet.GetPath()));
    EXPECT_EQ(reloaded.GetAttribute(phone, "select"), "0");
    EXPECT_EQ(reloaded.GetAttribute(CXmlDocument::VariableExpression("display_mode"), "select"), "0");
    EXPECT_EQ(reloaded.GetNodeText("//html/head/style"), "b{ color:red; } & <c>");
    EXPECT_EQ(Serialized(reloaded), Serialized(m_sheet));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST(CXmlDocument, SelectionReadsTheFirstNodeInDocumentOrder)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    test::WriteFile(dir / "list.xml", "<r><i n='1'>one</i><i n='2'>two</i><j n='3'/></r>");
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile((dir / "list.xml").string()));

    EXPECT_EQ(document.GetAttribute("//i", "n"), "1");
    // The order of the union's parts does not matter. The element with n='1' stands first in the
    // document, so it is chosen although it is named last.
    EXPECT_EQ(document.GetAttribute("//j | //i[@n='2'] | //i[@n='1']", "n"), "1");
    EXPECT_EQ(document.GetNodeText("//i[2]"), "two");
    EXPECT_EQ(document.GetNodeText("//i/@n"), "1");
    // The text of an element joins the text of all its descendants: "one" and "two" give "onetwo",
    // and the empty j adds nothing.
    EXPECT_EQ(document.GetNodeText("/r"), "onetwo");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CXmlDocument, LookupsThatFindNothingShowTheEmptyComBox)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    test::WriteFile(dir / "list.xml", "<r><i n='1'>one</i></r>");
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile((dir / "list.xml").string()));
    const std::string before = Serialized(document);

    struct Case {
        const char* expression;
        const char* attribute;
    };
    // The last two expressions do find a node, but a text node or an attribute node cannot carry
    // attributes, so they fail like a search without a result.
    const Case cases[] = {{"//nothing", "n"}, {"//i", "missing"}, {"//i/text()", "n"}, {"//i/@n", "n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        boxes.Clear();
        EXPECT_EQ(document.GetAttribute(c.expression, c.attribute), "");
        EXPECT_FALSE(document.SetAttribute(c.expression, c.attribute, "x"));
        // One box comes from the failed read and one from the failed write.
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Boxes()[0].text, kEmptyComBox);
        EXPECT_EQ(boxes.Boxes()[1].text, kEmptyComBox);
    }
    boxes.Clear();
    EXPECT_EQ(document.GetNodeText("//nothing"), "");
    EXPECT_FALSE(document.SetNodeText("//nothing", "x"));
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.LastText(), kEmptyComBox);
    EXPECT_EQ(Serialized(document), before);
}

TEST(CXmlDocument, BadExpressionsShowTheLibraryMessage)
{
    test::MessageBoxRecorder boxes;
    CXmlDocument document;
    document.AddElement(document.GetDocumentNode(), "r");
    // In turn: a syntax error, an empty expression, a number where nodes are needed, and a prefix
    // that is not registered. The last entry is a name that VariableExpression refuses, which
    // again gives an empty expression.
    const std::string expressions[] = {"//[", "", "count(//r)", "//xsl:variable",
                                       CXmlDocument::VariableExpression("a' or '1'='1")};
    for (const std::string& expression : expressions) {
        SCOPED_TRACE(expression);
        boxes.Clear();
        EXPECT_EQ(document.GetNodeText(expression), "");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(Contains(boxes.LastText(), "\nSource:libxml2\nDescription:"));
        // The exact wording belongs to libxml2, so the test asks only that the description is not
        // empty.
        EXPECT_NE(boxes.LastText(), ComBox("libxml2", ""));
    }
}

TEST(CXmlDocument, VariableExpressionTakesOnlyXmlNames)
{
    // Comparing name() with the prefixed name as text needs no registered prefix, whereas
    // "//xsl:variable" fails without one.
    EXPECT_EQ(CXmlDocument::VariableExpression("display_mode"),
              "//*[name()='xsl:variable' and @name='display_mode']");
    EXPECT_EQ(CXmlDocument::VariableExpression("my:switch-2"), "//*[name()='xsl:variable' and @name='my:switch-2']");
    // A quote inside the name would end the string literal in the expression and let the rest act
    // as XPath, so anything that is not an XML name gives an empty expression.
    for (const char* bad : {"", "a b", "x']|//*['", "1st", "a\"b", "a'b"})
        EXPECT_EQ(CXmlDocument::VariableExpression(bad), "") << bad;
}

TEST(CXmlDocument, SetNodeTextReplacesChildElementsWithLiteralText)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    test::WriteFile(dir / "page.xml", "<html><head><style>a{}<b>bold</b><!--c--></style></head></html>");
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile((dir / "page.xml").string()));

    // The text already contains "&amp;", which must stay five literal characters and not be
    // decoded to a single ampersand.
    const std::string text = "x>y & z<w &amp; \"q\" 'o'clock' naïve 万词";
    ASSERT_TRUE(document.SetNodeText("//html/head/style", text));
    xmlNodePtr style = xmlDocGetRootElement(document.GetDocument())->children->children;
    ASSERT_NE(style->children, nullptr);
    // First and last child are the same node: the old text, the b element and the comment have all
    // given way to one text node.
    EXPECT_EQ(style->children, style->last);
    EXPECT_EQ(style->children->type, XML_TEXT_NODE);
    EXPECT_EQ(document.GetNodeText("//html/head/style"), text);

    // A text node can be selected directly as well; its content is then replaced in place.
    ASSERT_TRUE(document.SetNodeText("//style/text()", "only"));
    EXPECT_EQ(document.GetNodeText("//style"), "only");
    ASSERT_TRUE(document.Save());
    CXmlDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFile(document.GetPath()));
    EXPECT_EQ(reloaded.GetNodeText("//style"), "only");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CXmlDocument, ValuesKeepOddCharactersExactly)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    test::WriteFile(dir / "v.xml", "<r a='0'>t</r>");
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile((dir / "v.xml").string()));
    // A tab or line break written raw into an attribute would be read back as a blank, so this
    // round trip holds only if the writer escapes them. The empty and the all-blank value must
    // survive too.
    const char* values[] = {"o'clock", "naïve", "\"quoted\"", "100% &amp;", "<b>x</b>", "a\tb\nc", "", "  "};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(document.SetAttribute("/r", "a", value));
        ASSERT_TRUE(document.SetNodeText("/r", value));
        ASSERT_TRUE(document.Save());
        CXmlDocument reloaded;
        ASSERT_TRUE(reloaded.LoadFile(document.GetPath()));
        EXPECT_EQ(reloaded.GetAttribute("/r", "a"), value);
        EXPECT_EQ(reloaded.GetNodeText("/r"), value);
    }
    EXPECT_EQ(boxes.Count(), 0u);

    // Neither value is UTF-8: 0xff never occurs in it, and 0xc3 needs a following byte. Both are
    // refused with a box, and the attribute keeps the two blanks from the last round of the loop.
    EXPECT_FALSE(document.SetAttribute("/r", "a", "bad \xff byte"));
    EXPECT_FALSE(document.SetNodeText("/r", "bad \xc3"));
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(document.GetAttribute("/r", "a"), "  ");
}

TEST(CXmlDocument, AddElementBuildsTextAndCdataChildren)
{
    test::MessageBoxRecorder boxes;
    CXmlDocument document;
    xmlNodePtr root = document.AddElement(document.GetDocumentNode(), "xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(document.GetDocumentElement(), root);

    xmlNodePtr empty = document.AddElement(root, "row");
    xmlNodePtr text = document.AddElement(root, "row", std::string("a<b"));
    xmlNodePtr cdata = document.AddElement(root, "row", std::string("x]]>y"), true);
    // An empty string is not the same as no text: it creates an empty text node, so this row is
    // written as <row></row>, while the one added without a value becomes <row/>.
    xmlNodePtr blank = document.AddElement(root, "row", std::string());
    xmlNodePtr number = document.AddElement(root, "n", ado::Variant(42));
    ASSERT_TRUE(empty && text && cdata && blank);
    EXPECT_EQ(empty->children, nullptr);
    ASSERT_NE(text->children, nullptr);
    EXPECT_EQ(text->children->type, XML_TEXT_NODE);
    ASSERT_NE(cdata->children, nullptr);
    EXPECT_EQ(cdata->children->type, XML_CDATA_SECTION_NODE);
    // The tree holds a single CDATA node even though its text contains "]]>". Only the written
    // form splits it into two sections, because that sequence would end the first one early.
    EXPECT_EQ(cdata->children, cdata->last);
    EXPECT_EQ(document.GetNodeText("/xml/row[3]"), "x]]>y");
    ASSERT_NE(blank->children, nullptr);
    EXPECT_EQ(root->last, number);
    EXPECT_EQ(Serialized(document), "<?xml version=\"1.0\"?>\n<xml><row/><row>a&lt;b</row>"
                                    "<row><![CDATA[x]]]]><![CDATA[>y]]></row><row></row><n>42</n></xml>\n");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CXmlDocument, AddElementRefusesBadNamesAndParents)
{
    test::MessageBoxRecorder boxes;
    CXmlDocument document;
    CXmlDocument other;
    xmlNodePtr root = document.AddElement(document.GetDocumentNode(), "xml");
    // A node that belongs to another document; adding a child to it through this one must be
    // refused.
    xmlNodePtr foreign = other.AddElement(other.GetDocumentNode(), "xml");
    const std::string before = Serialized(document);

    for (const char* name : {"a b", "1row", "", "<row>", "row>", "-x"}) {
        SCOPED_TRACE(name);
        boxes.Clear();
        EXPECT_EQ(document.AddElement(root, name), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(), ComBox("libxml2", "\"" + std::string(name) + "\" is not a valid XML name."));
    }
    boxes.Clear();
    // Four refusals follow, each with its own box: a second root, a parent from another document,
    // a null parent and text that is not UTF-8.
    EXPECT_EQ(document.AddElement(document.GetDocumentNode(), "second"), nullptr);
    EXPECT_EQ(document.AddElement(foreign, "row"), nullptr);
    EXPECT_EQ(document.AddElement(nullptr, "row"), nullptr);
    EXPECT_EQ(document.AddElement(root, "row", std::string("\xff")), nullptr);
    ASSERT_EQ(boxes.Count(), 4u);
    // Index 2 is the null parent, which gives the box without source or description.
    EXPECT_EQ(boxes.Boxes()[2].text, kEmptyComBox);
    EXPECT_EQ(Serialized(document), before);
}

TEST(CXmlDocument, AddAttributeReplacesSkipsNullAndRefusesBadNames)
{
    test::MessageBoxRecorder boxes;
    CXmlDocument document;
    xmlNodePtr row = document.AddElement(document.AddElement(document.GetDocumentNode(), "xml"), "row");

    // A null value writes no attribute and returns false without a box, so callers cannot take
    // false alone as an error. A default-made Variant is different: further down it writes an
    // empty attribute.
    EXPECT_FALSE(document.AddAttribute(row, "Phone", ado::Variant::Null()));
    EXPECT_EQ(row->properties, nullptr);
    EXPECT_EQ(boxes.Count(), 0u);

    EXPECT_TRUE(document.AddAttribute(row, "Word", std::string("first")));
    // Setting a name again replaces the value and keeps its place, so Word is still written first,
    // and just once.
    EXPECT_TRUE(document.AddAttribute(row, "Word", std::string("o'clock")));
    EXPECT_TRUE(document.AddAttribute(row, "PaperTests.ID", std::string("7")));
    EXPECT_TRUE(document.AddAttribute(row, "Blank", std::string(" ")));
    EXPECT_TRUE(document.AddAttribute(row, "Studies", ado::Variant(12)));
    EXPECT_TRUE(document.AddAttribute(row, "Ratio", ado::Variant(-0.25)));
    EXPECT_TRUE(document.AddAttribute(row, "Empty", ado::Variant()));
    EXPECT_EQ(Serialized(document), "<?xml version=\"1.0\"?>\n<xml><row Word=\"o'clock\" PaperTests.ID=\"7\" "
                                    "Blank=\" \" Studies=\"12\" Ratio=\"-0.25\" Empty=\"\"/></xml>\n");
    EXPECT_EQ(boxes.Count(), 0u);

    // Names with a blank, a leading digit, no characters, an equals sign or a quote are refused
    // before anything is written, each with one box.
    for (const char* name : {"Word Count", "2nd", "", "a=b", "x\"y"}) {
        SCOPED_TRACE(name);
        boxes.Clear();
        EXPECT_FALSE(document.AddAttribute(row, name, std::string("v")));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(), ComBox("libxml2", "\"" + std::string(name) + "\" is not a valid XML name."));
    }
    EXPECT_EQ(document.GetAttribute("//row", "Word"), "o'clock");
}

TEST(CXmlDocument, ReplacingTheRootLeavesOnlyTheSecondContent)
{
    test::MessageBoxRecorder boxes;
    CXmlDocument data;
    FillWord(data, "first");
    // Removing the root makes room for the next record in the same document; without this step the
    // second fill could not add its root.
    data.RemoveDocumentElement();
    EXPECT_EQ(data.GetDocumentElement(), nullptr);
    FillWord(data, "second");
    EXPECT_EQ(Serialized(data).find("first"), std::string::npos);
    EXPECT_EQ(data.GetAttribute("/xml/row", "Word"), "second");
    EXPECT_EQ(xmlChildElementCount(data.GetDocumentElement()), 1u);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(StyleSheetTest, TransformEscapesRecordTextAndWritesUtf8)
{
    CXmlDocument data;
    FillWord(data, "<b>o'clock</b> naïve 万词", "a&b", "<i>kept</i>");

    const auto page = m_sheet.TransformToBrowser(data);
    ASSERT_TRUE(page);
    // Markup in the record's text must reach the page as visible characters, not as elements, so
    // the angle brackets arrive escaped.
    EXPECT_TRUE(Contains(*page, "<div class=\"Word\" id=\"Word\">&lt;b&gt;o'clock&lt;/b&gt; naïve 万词</div>"));
    EXPECT_FALSE(Contains(*page, "<b>o'clock"));
    EXPECT_TRUE(Contains(*page, "<div id=\"Phone\">[a&amp;b]</div>"));
    // The sheet declares gb2312 for its output; the text handed on is UTF-8 and says so.
    EXPECT_TRUE(Contains(*page, "charset=UTF-8"));
    EXPECT_FALSE(Contains(*page, "gb2312"));
    EXPECT_TRUE(Contains(*page, "<style>body{ margin:0; }"));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(StyleSheetTest, DisableOutputEscapingIsHonoured)
{
    CXmlDocument data;
    FillWord(data, "laconic", "lə'kɒnɪk", "<b>brief</b> &amp; <i>terse</i>");
    const auto inner = m_sheet.TransformToElement(data);
    ASSERT_TRUE(inner);
    // Where the sheet turns output escaping off, the stored markup passes through as real
    // elements. The word next to it still goes through normal escaping.
    EXPECT_TRUE(Contains(*inner, "<div id=\"Meaning\"><b>brief</b> &amp; <i>terse</i></div>"));
    EXPECT_TRUE(Contains(*inner, "<div class=\"Word\" id=\"Word\">laconic</div>"));
}

TEST_F(StyleSheetTest, EditedSheetIsCompiledAgain)
{
    CXmlDocument data;
    FillWord(data, "laconic");
    const std::string phone = CXmlDocument::VariableExpression("display_phone");

    ASSERT_TRUE(Contains(m_sheet.TransformToBrowser(data).value_or(""), "id=\"Phone\""));
    // Run again without an edit in between, the transform must give the same part of the page as
    // before.
    EXPECT_TRUE(Contains(m_sheet.TransformToBrowser(data).value_or(""), "id=\"Phone\""));
    ASSERT_TRUE(m_sheet.SetAttribute(phone, "select", "0"));
    // The fallback text contains the very string that must be absent, so a failed transform fails
    // the check and cannot pass as a hidden phone element.
    EXPECT_FALSE(Contains(m_sheet.TransformToBrowser(data).value_or("id=\"Phone\""), "id=\"Phone\""));

    ASSERT_TRUE(m_sheet.SetNodeText("//html/head/style", ".Word{ color:#00ff00;}"));
    EXPECT_TRUE(Contains(m_sheet.TransformToBrowser(data).value_or(""), "<style>.Word{ color:#00ff00;}</style>"));

    // A new file loaded into the same object replaces the compiled sheet too.
    test::WriteFile(m_dir / "Plain.xslt",
                    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                    "<xsl:output method='text'/><xsl:template match='/'>plain:<xsl:value-of "
                    "select='xml/row/@Word'/></xsl:template></xsl:stylesheet>");
    // This sheet's output method is text, so the result has no HTML around it and can be compared
    // whole.
    ASSERT_TRUE(m_sheet.LoadFile((m_dir / "Plain.xslt").string()));
    EXPECT_EQ(m_sheet.TransformToBrowser(data).value_or(""), "plain:laconic");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST(CXmlDocument, SheetsThatReachOutsideAreRefused)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    const std::string target = (dir / "written.html").string();
    const std::string head = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                             "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
                             "<xsl:template match='/'>";
    const std::string tail = "</xsl:template></xsl:stylesheet>";
    // The first two bodies write a file, the third would also need a new folder, and the last two
    // read over HTTP and FTP. The whole transform must fail in each case, not just skip the
    // instruction.
    const std::string bodies[] = {
        "<xsl:document href='" + target + "'><p>x</p></xsl:document>",
        "<exsl:document href='" + target + "'><p>x</p></exsl:document>",
        "<exsl:document href='" + (dir / "new-folder" / "x.html").string() + "'><p>x</p></exsl:document>",
        "<p><xsl:value-of select=\"document('http://127.0.0.1:9/x.xml')\"/></p>",
        "<p><xsl:copy-of select=\"document('ftp://127.0.0.1:9/x.xml')\"/></p>",
    };
    CXmlDocument data;
    FillWord(data, "laconic");
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        boxes.Clear();
        test::WriteFile(dir / "Unsafe.xslt", head + body + tail);
        CXmlDocument sheet;
        // The sheet is well-formed XML, so loading succeeds; the refusal comes only when the
        // transform runs.
        ASSERT_TRUE(sheet.LoadFile((dir / "Unsafe.xslt").string()));
        EXPECT_FALSE(sheet.TransformToBrowser(data));
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(Contains(boxes.LastText(), "\nSource:libxslt\nDescription:"));
        EXPECT_FALSE(fs::exists(target));
        // Removed so that a file from one case could not make the following cases fail as well.
        fs::remove(target);
        EXPECT_FALSE(fs::exists(dir / "new-folder"));
    }
}

TEST(CXmlDocument, DocumentsAreParsedWithoutExternalEntities)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    test::WriteFile(dir / "secret.txt", "SECRET");
    // The entity points to a file in the same folder that does exist, so if its text is absent,
    // that is because the entity was not loaded and not because the file was missing.
    const std::string doctype = "<!DOCTYPE r [<!ENTITY e SYSTEM 'secret.txt'>]>";
    test::WriteFile(dir / "entity.xml", doctype + "<r a='1'>before &e; after</r>");
    test::WriteFile(dir / "Included.xsl",
                    "<!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM 'secret.txt'>]>"
                    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                    "<xsl:template name='included'>included &e;</xsl:template></xsl:stylesheet>");

    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile((dir / "entity.xml").string()));
    EXPECT_FALSE(Contains(document.GetNodeText("/r"), "SECRET"));

    // Documents a sheet pulls in: through document() and through xsl:include.
    const std::string head = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                             "<xsl:include href='Included.xsl'/><xsl:output method='text'/>"
                             "<xsl:template match='/'>";
    const std::string tail = "</xsl:template></xsl:stylesheet>";
    // The second value is ordinary text next to the entity. Finding it shows that the document was
    // really read and used, and that only the entity's content is left out.
    const std::pair<const char*, const char*> bodies[] = {
        {"<xsl:value-of select=\"document('entity.xml')/r\"/>", "before"},
        {"<xsl:call-template name='included'/>", "included"},
    };
    CXmlDocument data;
    FillWord(data, "laconic");
    for (const auto& [body, expected] : bodies) {
        SCOPED_TRACE(body);
        test::WriteFile(dir / "Pull.xslt", head + body + tail);
        CXmlDocument sheet;
        ASSERT_TRUE(sheet.LoadFile((dir / "Pull.xslt").string()));
        const auto text = sheet.TransformToBrowser(data);
        ASSERT_TRUE(text);
        EXPECT_TRUE(Contains(*text, expected));
        EXPECT_FALSE(Contains(*text, "SECRET"));
    }
    // Leaving an external entity out does not count as an error, so no box appears.
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CXmlDocument, TransformFailuresShowTheBox)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    CXmlDocument data;
    FillWord(data, "laconic");
    struct Case {
        const char* sheet;
        const char* source;
    };
    // The three sheets fail at different stages: the first is not a style sheet, the second has an
    // expression that cannot be compiled, and the third stops itself while running. All are
    // well-formed, so LoadFile accepts them.
    const Case cases[] = {
        {"<html><body>not a style sheet</body></html>", "libxslt"},
        {"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:template match='/'><xsl:value-of select='//['/></xsl:template></xsl:stylesheet>",
         "libxslt"},
        {"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:template match='/'><xsl:message terminate='yes'>stop</xsl:message></xsl:template>"
         "</xsl:stylesheet>",
         "libxslt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        boxes.Clear();
        test::WriteFile(dir / "Bad.xslt", c.sheet);
        CXmlDocument sheet;
        ASSERT_TRUE(sheet.LoadFile((dir / "Bad.xslt").string()));
        EXPECT_FALSE(sheet.TransformToBrowser(data));
        EXPECT_FALSE(sheet.TransformToElement(data));
        // Both transforms report the failure, so a sheet that failed once is not silently ignored
        // the next time.
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_TRUE(Contains(boxes.LastText(), std::string("\nSource:") + c.source + "\nDescription:"));
        EXPECT_NE(boxes.LastText(), ComBox(c.source, ""));
    }
    // An empty style sheet (nothing loaded) fails on every transform.
    boxes.Clear();
    CXmlDocument empty;
    EXPECT_FALSE(empty.TransformToBrowser(data));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(StyleSheetTest, SaveReplacesTheFileAtomically)
{
    const fs::path file = m_sheet.GetPath();
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    ASSERT_TRUE(m_sheet.SetAttribute(CXmlDocument::VariableExpression("display_mode"), "select", "3"));
    ASSERT_TRUE(m_sheet.Save());
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A new inode number shows that a new file took the old one's place instead of the old one
    // being overwritten. The permission bits are not carried over by such a swap, so 0640 has to
    // be set on the new file.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // The style sheet is the only entry left in the folder, so no temporary file remains after the
    // save.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(test::ReadFile(file).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);

    CXmlDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFile(file.string()));
    EXPECT_EQ(Serialized(reloaded), Serialized(m_sheet));
    EXPECT_EQ(m_boxes.Count(), 0u);

    // A folder that went away: the box names the file, nothing is left behind.
    fs::remove_all(m_dir.Path());
    EXPECT_FALSE(m_sheet.Save());
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_TRUE(Contains(m_boxes.LastText(), "Cannot write the file " + file.string() + ": "));
    // A failed save must not create the missing folder again.
    EXPECT_FALSE(fs::exists(m_dir.Path()));
}

TEST(CXmlDocument, SaveKeepsTheFileEncoding)
{
    test::TempDir dir;
    test::MessageBoxRecorder boxes;
    // "万词" in GB2312.
    test::WriteFile(dir / "gb.xml", "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<r a=\"\xcd\xf2\xb4\xca\"/>\n");
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile((dir / "gb.xml").string()));
    // Values are UTF-8 in memory, whatever encoding the file uses.
    EXPECT_EQ(document.GetAttribute("/r", "a"), "万词");
    ASSERT_TRUE(document.SetAttribute("/r", "a", "词万"));
    ASSERT_TRUE(document.Save());
    // The two characters change places, so their byte pairs do too: cd f2 b4 ca becomes b4 ca cd
    // f2. The declaration still names GB2312, as it must for the bytes to be read correctly.
    EXPECT_EQ(test::ReadFile(dir / "gb.xml"), "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<r a=\"\xb4\xca\xcd\xf2\"/>\n");
    EXPECT_EQ(boxes.Count(), 0u);
}
