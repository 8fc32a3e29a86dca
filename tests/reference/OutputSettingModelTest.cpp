/*
 * Checks the model behind the display settings dialogs against style sheets on disk. The fixture's
 * tests put a generated or shipped sheet into a temporary folder, load it into a CXmlDocument,
 * build the model on that and then call IsShown, Select, Store and Save as a dialog would. Store
 * works on the rule last selected and leaves the file alone; Save writes switches and rules back
 * to the file that was loaded. Saved results are read from the file or through a second document,
 * so the first model's memory proves nothing. Message boxes are counted as the sign of something
 * absent from a sheet.
 */
#include "foundation/xml/CXmlDocument.h"
#include "reference/COutputSettingModel.h"
#include "support/DataDirectory.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Model = COutputSettingModel;

// Listed by hand: a new OutputSheet value has to be added here, or the round trip test passes over
// it.
constexpr OutputSheet kAllSheets[] = {OutputSheet::Barron,     OutputSheet::MWDict,  OutputSheet::MWThes,
                                      OutputSheet::Frequence,  OutputSheet::MemAid,  OutputSheet::PaperTests,
                                      OutputSheet::Rainbow,    OutputSheet::Redbook, OutputSheet::Taisha,
                                      OutputSheet::Main,       OutputSheet::Tiny};

// A sheet with a switch for every element of `which`, each reading `value`, and a rule per label.
std::string SheetText(OutputSheet which, const std::string& value)
{
    std::string text = "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n";
    // Rules are gathered apart from the switches because they end up elsewhere: the variables
    // stand at the top level of the stylesheet, the rules inside the style element of its
    // template.
    std::string rules = ".CSSBEGIN{ color:#000000;}\n";
    // For Barron and the value 0, the element "Explanation-English" gives a variable
    // display_exp_en with select 0 and a rule .Explanation-English. The names come from the
    // model's own list, so a wrong name there goes unnoticed in sheets made here; the table of
    // literal names in the first test covers that.
    for (const Model::Element& e : Model::ElementsOf(which)) {
        text += "<xsl:variable name=\"" + e.variable + "\" select=\"" + value + "\"/>\n";
        rules += "." + e.label + "{ color:#102030; font-size:12px;}\n";
    }
    return text + "<xsl:template match=\"/\"><html><head><style>" + rules
           + "</style></head><body/></html></xsl:template>\n</xsl:stylesheet>\n";
}

class OutputSettingModelTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call in the same test replaces the first sheet. Load the
    // document after the call, not before.
    std::filesystem::path Write(OutputSheet which, const std::string& value)
    {
        const auto path = m_dir / "Sheet.xslt";
        test::WriteFile(path, SheetText(which, value));
        return path;
    }

    test::TempDir m_dir;
    test::MessageBoxRecorder m_boxes;
};

TEST(OutputSettingElementsTest, SwitchNamesFollowTheLabelsUnlessGiven)
{
    // The count column pins the length of each list, so adding an element to a dialog means
    // changing its row. Rows such as display_mainentry_title follow the label in lower case with
    // "-" as "_"; rows such as display_exp_en show names given explicitly.
    const struct {
        OutputSheet sheet;
        size_t count;
        size_t index;
        const char* label;
        const char* variable;
    } cases[] = {
        {OutputSheet::Barron, 6, 2, "Explanation-English", "display_exp_en"},
        {OutputSheet::MWDict, 13, 1, "MainEntry-Title", "display_mainentry_title"},
        {OutputSheet::MWThes, 16, 15, "Idioms-Title", "display_idioms_title"},
        {OutputSheet::Frequence, 13, 3, "Explanation-Chinese", "display_explanation_chinese"},
        {OutputSheet::MemAid, 19, 0, "Root-Type", "display_root_type"},
        {OutputSheet::PaperTests, 8, 7, "Explanation-Chinese", "display_explanation_cn"},
        {OutputSheet::Rainbow, 15, 14, "Sample-Title", "display_sample_title"},
        {OutputSheet::Redbook, 14, 6, "Test-Subject", "display_test_subject"},
        {OutputSheet::Taisha, 13, 8, "Antonym-Chinese", "display_antonym_cn"},
        {OutputSheet::Main, 11, 9, "Study-Times", "display_times"},
        {OutputSheet::Tiny, 7, 0, "Two-Line-Display", "display_mode"},
        {OutputSheet::Tiny, 7, 2, "Word-UpperCase-TinyMode", "display_word_uppercase"},
    };
    for (const auto& c : cases) {
        const auto elements = Model::ElementsOf(c.sheet);
        // Must stop the test on a wrong length, since the index below is only known to be in range
        // for a list of the expected size.
        ASSERT_EQ(elements.size(), c.count) << c.label;
        EXPECT_EQ(elements[c.index].label, c.label);
        EXPECT_EQ(elements[c.index].variable, c.variable);
    }
}

// Every dialog: only "1" reads as shown; OK writes every switch as 0 or 1 and the next dialog
// shows what was stored; without OK the file keeps every byte.
TEST_F(OutputSettingModelTest, EverySheetReadsWritesAndKeepsItsSwitches)
{
    for (const OutputSheet sheet : kAllSheets) {
        // The comparison is exact: "1 " with its trailing blank and "true" both read as hidden,
        // just like "0".
        for (const char* value : {"1", "1 ", "true", "0"}) {
            const auto path = Write(sheet, value);
            CXmlDocument document;
            ASSERT_TRUE(document.Load(path.string()));
            Model model(document, sheet);
            for (size_t i = 0; i < model.Elements().size(); ++i)
                EXPECT_EQ(model.IsShown(i), std::string(value) == "1") << model.Elements()[i].label << value;

            // A cancelled dialog after edits of a rule.
            ASSERT_TRUE(model.Select(model.Elements()[0].label));
            model.Store({0x0000FF, 0xFFFFFF, "Arial", "20px", "italic", "bold"});
            // SheetText depends only on its arguments, so calling it again gives the bytes that
            // were written before the edit.
            EXPECT_EQ(test::ReadFile(path), SheetText(sheet, value));
        }
        const auto path = Write(sheet, "1");
        CXmlDocument document;
        ASSERT_TRUE(document.Load(path.string()));
        Model model(document, sheet);
        std::vector<bool> shown;
        // Gives hidden, shown, hidden and so on. The file starts with every switch at 1, so even
        // positions must change and odd ones must stay; a Save that skipped or shifted a switch
        // would show.
        for (size_t i = 0; i < model.Elements().size(); ++i)
            shown.push_back(i % 2 == 1);
        model.Save(shown);

        CXmlDocument reopened;
        ASSERT_TRUE(reopened.Load(path.string()));
        Model again(reopened, sheet);
        for (size_t i = 0; i < again.Elements().size(); ++i) {
            EXPECT_EQ(again.IsShown(i), shown[i]) << again.Elements()[i].label;
            // Reads the attribute without the model, because IsShown is false for "true" as well
            // as for "0" and could not tell what was written. Comparing name() as text spares the
            // query a registered xsl prefix.
            const std::string expression =
                "//*[name()='xsl:variable' and @name='" + again.Elements()[i].variable + "']";
            EXPECT_EQ(reopened.GetAttribute(expression, "select"), shown[i] ? "1" : "0");
        }
    }
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

TEST_F(OutputSettingModelTest, ValuesStoredForOneElementLandInItsOwnRule)
{
    const auto path = Write(OutputSheet::Barron, "1");
    CXmlDocument document;
    ASSERT_TRUE(document.Load(path.string()));
    Model model(document, OutputSheet::Barron);
    const auto word = model.Select("Word");
    ASSERT_TRUE(word);
    // A ColorRef keeps red in its lowest byte, so #102030 in the sheet reads as 0x302010.
    EXPECT_EQ(word->front, ColorRef(0x302010));
    EXPECT_EQ(word->size, "12px");
    // The order is text colour, background, family, size, style, weight. 0x0000FF is pure red and
    // comes out as #ff0000; the background without a value is left out of the written rule.
    model.Store({0x0000FF, std::nullopt, "Times New Roman, serif", "13.5pt", "italic", "bold"});
    // Moving on to another rule must not lose what was stored for Word.
    ASSERT_TRUE(model.Select("Sample"));
    // A failed Select also drops the current rule. If Sample stayed current, the Store below would
    // overwrite it with 99px.
    EXPECT_FALSE(model.Select("word")) << "rule names are compared with case";
    EXPECT_FALSE(model.HasCurrentRule());
    model.Store({0, 0, "", "99px", "", ""}); // no current rule: kept nowhere
    model.Save(std::vector<bool>(model.Elements().size(), true));

    const std::string style = test::ReadFile(path);
    EXPECT_NE(style.find(".Word{ color:#ff0000; font-family:Times New Roman, serif; font-size:13.5pt; "
                         "font-style:italic; font-weight:bold;}"),
              std::string::npos)
        << style;
    // Sample was selected but given no values: its colour and size survive, and the properties its
    // rule lacked are written with empty values.
    EXPECT_NE(style.find(".Sample{ color:#102030; font-family:; font-size:12px; font-style:; font-weight:;}"),
              std::string::npos)
        << style;
    EXPECT_EQ(style.find("99px"), std::string::npos);
}

TEST(OutputSettingValuesTest, TypedFontValuesThatCouldBreakAStyleSheetAreRefused)
{
    // Message 0 means accepted; 1920 refuses the size, 1921 the family and 1922 the weight. Empty
    // values pass, and so does a bare number such as 12, while "12 px" fails on its blank. No row
    // has two bad values, so the table does not settle which message wins.
    const struct {
        const char* size;
        const char* family;
        const char* weight;
        int message;
    } cases[] = {
        {"", "", "", 0},
        {"12px", "Arial", "bold", 0},
        {"12", "Times New Roman, serif", "700", 0},
        {"1.5em", "DejaVu_Sans-Mono", "normal", 0},
        {"80%", "宋体", "", 0},
        {"x-large", "Noto Sans CJK SC", "", 0},
        {"10pt", "", "", 0},
        {"2ex", "", "", 0},
        {"12px;", "Arial", "", 1920},
        {"12px}</style><script>alert(1)</script>", "", "", 1920},
        {"px", "", "", 1920},
        {"1.2.3px", "", "", 1920},
        {"12 px", "", "", 1920},
        {"huge", "", "", 1920},
        {"12px", "Arial\"; color:red", "", 1921},
        {"12px", "Arial}", "", 1921},
        {"12px", "a<b", "", 1921},
        {"12px", "Arial", "bold;}", 1922},
    };
    // The model takes the family before the size, the reverse of the table's columns.
    for (const auto& c : cases)
        EXPECT_EQ(Model::CheckValues({std::nullopt, std::nullopt, c.family, c.size, "", c.weight}), c.message)
            << c.size << " | " << c.family << " | " << c.weight;
}

TEST_F(OutputSettingModelTest, ASheetWithoutAStyleBlockStillGetsItsSwitches)
{
    // This sheet has one Barron switch, display_word, set to 0, and no style element at all.
    const auto path = m_dir / "Bare.xslt";
    test::WriteFile(path, "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
                          "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:variable name=\"display_word\" select=\"0\"/></xsl:stylesheet>\n");
    CXmlDocument document;
    ASSERT_TRUE(document.Load(path.string()));
    Model model(document, OutputSheet::Barron);
    EXPECT_FALSE(model.IsShown(0));
    EXPECT_FALSE(model.IsShown(1)) << "a missing switch reads hidden";
    EXPECT_FALSE(model.Select("Word"));
    // Drops whatever the reads above may have reported, so that the count below belongs to Save
    // alone.
    m_boxes.Clear();
    model.Save(std::vector<bool>(model.Elements().size(), true));
    EXPECT_GT(m_boxes.Count(), 0u) << "the missing switches and style block are reported";
    const std::string saved = test::ReadFile(path);
    // One absent switch must not keep the others from being saved: display_word still goes from 0
    // to 1.
    EXPECT_NE(saved.find("name=\"display_word\" select=\"1\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("display_word_uppercase"), std::string::npos) << "nothing is created";
}

} // namespace

namespace {

// The shipped style sheets have every switch their dialog lists.
TEST_F(OutputSettingModelTest, TheShippedSheetsHoldEverySwitchTheirDialogsList)
{
    // Main and Tiny are two dialogs over the same sheet, so Kestrone.xslt has to hold the switches
    // of both.
    const struct {
        OutputSheet sheet;
        const char* file;
    } sheets[] = {
        {OutputSheet::Barron, "Barron.xslt"},         {OutputSheet::MWDict, "MWDict.xslt"},
        {OutputSheet::MWThes, "MWThesaurus.xslt"},    {OutputSheet::Frequence, "Frequence.xslt"},
        {OutputSheet::MemAid, "Memorization.xslt"},   {OutputSheet::PaperTests, "PaperTests.xslt"},
        {OutputSheet::Rainbow, "Rainbow.xslt"},       {OutputSheet::Redbook, "Redbook.xslt"},
        {OutputSheet::Taisha, "Taisha.xslt"},         {OutputSheet::Main, "Kestrone.xslt"},
        {OutputSheet::Tiny, "Kestrone.xslt"},
    };
    for (const auto& s : sheets) {
        // Skips the copy when Tiny comes to the file that Main already brought in.
        if (!std::filesystem::exists(m_dir / s.file))
            test::CopyTestData(m_dir.Path(), {s.file});
        CXmlDocument document;
        ASSERT_TRUE(document.Load((m_dir / s.file).string())) << s.file;
        Model model(document, s.sheet);
        // The result is dropped on purpose, since a shipped switch may be on or off; what counts
        // is whether reading it raised a message box.
        for (size_t i = 0; i < model.Elements().size(); ++i)
            model.IsShown(i);
        EXPECT_EQ(m_boxes.Count(), 0u) << s.file << ": " << m_boxes.LastText();
        // Keeps one sheet's boxes from being blamed on the next.
        m_boxes.Clear();
    }
}

} // namespace
