/*
 * Holds the reference windows' catalog, string table, shipped style sheets and query texts to
 * literal expected values. One table, kWindows, drives two tests: the first compares it with the
 * catalog entries and their strings, the second loads each sheet and looks for the handler,
 * switches and rules the table names. The remaining tests compare whole SQL strings, so a changed
 * blank or tab fails them too. The fixture provides a data folder with the databases and sheets,
 * and the box recorder that must stay empty while the sheets are read.
 */
#include "ReferenceFixture.h"

#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/xml/CStyleSheetRules.h"
#include "foundation/xml/CXmlDocument.h"
#include "platform/text/StringTable.h"
#include "reference/CReferenceCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One row of expectations per window. The values are literals rather than lookups, so that a
// change in the catalog or the string table has to be repeated here knowingly.
struct Window {
    int kind;
    const char* english;
    const char* chinese;
    const char* sheet;
    const char* database;
    // The bare method name; the sheet test puts "window.external." before it and "()" after it.
    const char* doubleClick;
    // 0 for the window that has no display settings, whose element list is empty as well.
    int displayCommand;
    /// The elements of its display settings: label, or label=variable when the variable is not
    /// the label in lower case with "-" as "_".
    std::vector<std::string> elements;
};

// Rows are looked up by kind, so their order is free. File names cannot be derived from one
// another: MemAid.mdb goes with Memorization.xslt, and RedBook.mdb with Redbook.xslt, where the
// case differs and matters on a case-sensitive file system.
const std::vector<Window> kWindows = {
    {WK_MWDICT, "M-W Dictionary", "韦氏英英词典", "MWDict.xslt", "MWDict.mdb", "OnDoubleClickMWDict", 32847,
     {"MainEntry", "MainEntry-Title", "Pronunciation", "Pronunciation-Title", "Function", "Function-Title",
      "InflectedForms", "InflectedForms-Title", "Etymology", "Etymology-Title", "Date", "Date-Title", "Explanation"}},
    {WK_MWTHES, "M-W Thesaurus", "韦氏词汇词典", "MWThesaurus.xslt", "MWThes.mdb", "OnDoubleClickMWThes", 32848,
     {"EntryWord", "EntryWord-Title", "Function", "Function-Title", "Definition", "Definition-Title", "Synonyms",
      "Synonyms-Title", "Antonyms", "Antonyms-Title", "Related", "Related-Title", "Contrasted", "Contrasted-Title",
      "Idioms", "Idioms-Title"}},
    {WK_BARRON, "Barron", "巴朗词表", "Barron.xslt", "Barron.mdb", "OnDoubleClickBarron", 32853,
     {"Word", "Word-UpperCase", "Explanation-English=exp_en", "Explanation-Chinese=exp_cn", "Sample", "Sample-Title"}},
    {WK_REDBOOK, "Redbook", "红宝书", "Redbook.xslt", "RedBook.mdb", "OnDoubleClickRedbook", 32849,
     {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Explanation-English", "Explanation-English-Title",
      "Test-Subject", "Test-Subject-Title", "Memorization", "Memorization-Title", "Root", "Root-Title", "Sample",
      "Sample-Title"}},
    {WK_FREQUENCE, "GRE Frequence", "GRE词频", "Frequence.xslt", "Frequence.mdb", "OnDoubleClickFrequence", 32850,
     {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Frequence", "Explanation-English",
      "Explanation-English-Title", "Memorization", "Memorization-Title", "Root", "Root-Title", "Sample", "Sample-Title"}},
    {WK_MEMAID, "MemAid", "单词助记法", "Memorization.xslt", "MemAid.mdb", "OnDoubleClickMemorization", 32855,
     {"Root-Type", "Root", "Root-English", "Root-English-Title", "Root-Chinese", "Root-Chinese-Title", "Word",
      "Word-UpperCase", "Phone", "Explanation-Chinese", "Explanation-Chinese-Title", "Explanation-English",
      "Explanation-English-Title", "Memorization", "Memorization-Title", "Word-Root", "Word-Root-Title", "Sample",
      "Sample-Title"}},
    {WK_PAPERTESTS, "Sample Questions", "No题、国内真题、PP2", "PaperTests.xslt", "PaperTests.mdb",
     "OnDoubleClickPaperTests", 32854,
     {"Source", "Question-English=question_en", "Question-Chinese=question_cn", "Answer-English=answer_en",
      "Answer-Chinese=answer_cn", "Choice-English=choice_en", "Choice-Chinese=choice_cn",
      "Explanation-Chinese=explanation_cn"}},
    {WK_RAINBOW, "Rainbow", "蓝宝笔试单词", "Rainbow.xslt", "Rainbow.mdb", "OnDoubleClickRainbow", 32851,
     {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Explanation-English", "Analogy", "Analogy-Title",
      "Antonym", "Antonym-Title", "Memorization", "Memorization-Title", "Synonym", "Synonym-Title", "Sample",
      "Sample-Title"}},
    {WK_TAISHA, "Taisha", "太傻单词7月版", "Taisha.xslt", "Taisha.mdb", "OnDoubleClickTaisha", 32852,
     {"Word", "Word-UpperCase", "Pronunciation", "Explanation-Chinese=exp_cn", "Explanation-English=exp_en",
      "Analogy-English=analogy_en", "Analogy-Chinese=analogy_cn", "Antonym-English=antonym_en",
      "Antonym-Chinese=antonym_cn", "Synonym", "Synonym-Title", "Sample", "Sample-Title"}},
    {WK_DREYE, "DrEye English-Chinese Dictionary", "DrEye英中词典", "DrEye.xslt", "DrEye.mdb", "OnDoubleClickDrEye", 0,
     {}},
};

// Splits "Explanation-English=exp_en" into the label Explanation-English and the variable exp_en;
// "Word-UpperCase" has no "=" and gives word_uppercase. The variable comes without its "display_"
// prefix, which the caller adds.
std::pair<std::string, std::string> LabelAndVariable(const std::string& element)
{
    const size_t eq = element.find('=');
    if (eq != std::string::npos)
        return {element.substr(0, eq), element.substr(eq + 1)};
    std::string variable;
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // may hold.
    for (char c : element)
        variable += c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return {element, variable};
}

class ReferenceCatalogTest : public test::ReferenceDataTest {};

TEST_F(ReferenceCatalogTest, EachWindowHasItsTitlesDatabaseAndStyleSheet)
{
    // Together with the lookup of each kind below, equal sizes mean that the catalog has no entry
    // the table does not know.
    ASSERT_EQ(CReferenceCatalog::All().size(), kWindows.size());
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.english);
        const CReferenceCatalog::Entry* entry = CReferenceCatalog::Find(w.kind);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(strings::Load(entry->titleId, strings::Language::English), w.english);
        EXPECT_EQ(strings::Load(entry->titleId, strings::Language::Chinese), w.chinese);
        // The sheet's file name is a string resource like the title, but must be the same in both
        // languages, or switching the language would switch the sheet.
        EXPECT_EQ(strings::Load(entry->styleSheetId, strings::Language::English), w.sheet);
        EXPECT_EQ(strings::Load(entry->styleSheetId, strings::Language::Chinese), w.sheet);
        EXPECT_EQ(std::string(entry->database), w.database);
        EXPECT_EQ(entry->displayCommand, w.displayCommand);
        EXPECT_TRUE(std::filesystem::exists(m_data / w.database));
    }
    // Kinds that are not reference windows give a null pointer, so callers have to check the
    // result of Find.
    EXPECT_EQ(CReferenceCatalog::Find(WK_DOWNLOAD), nullptr);
    EXPECT_EQ(CReferenceCatalog::Find(WK_MAIN), nullptr);
}

// What the display settings dialogs and the double-click rely on in every sheet: a switch per
// element whose "select" is 1 or 0, a style rule named by its label, and the page's method.
TEST_F(ReferenceCatalogTest, StyleSheetsKeepTheirContract)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.sheet);
        CXmlDocument sheet;
        ASSERT_TRUE(sheet.Load((m_data / w.sheet).string()));
        // For Barron the attribute must read exactly window.external.OnDoubleClickBarron().
        EXPECT_EQ(sheet.GetAttribute("//body", "ondblclick"), std::string("window.external.") + w.doubleClick + "()");
        const std::string style = sheet.GetNodeText("//html/head/style");
        ASSERT_TRUE(Contains(style, ".CSSBEGIN"));
        CStyleSheetRules rules(style);
        // The DrEye row lists no elements, so its sheet is checked for the handler and the
        // .CSSBEGIN rule only.
        for (const std::string& element : w.elements) {
            const auto [label, variable] = LabelAndVariable(element);
            // The label names the style rule and the variable names the switch, so a sheet can
            // have one without the other; both are looked up for each element.
            const std::string value = sheet.GetAttribute("//*[name()='xsl:variable' and @name='display_" + variable + "']", "select");
            // Stricter than a test for true or false: the settings dialogs take only an exact "1"
            // as shown, so a value such as "true" would hide the element.
            EXPECT_TRUE(value == "1" || value == "0") << variable << " = " << value;
            EXPECT_NE(rules.FindRule(label), nullptr) << label;
        }
    }
    // Checked once after the loop, so a box raised by loading or querying any of the sheets fails
    // the test.
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ReferenceCatalogTest, SampleQuestionQueryCarriesOnlyTheConstantSourceNames)
{
    // Without a clause the text ends in a blank. The clause is appended right after it and starts
    // with "and", which is why the blank matters.
    EXPECT_EQ(CReferenceCatalog::PaperTestsSql(""),
              "SELECT * FROM PaperTests INNER JOIN PaperTestsIndex ON PaperTests.ID = PaperTestsIndex.ID "
              "WHERE (PaperTestsIndex.Word = ?) ");
    // Flags written by hand under other names, or with text for a number, change nothing: the
    // clause names the sources of the fixed list whose flag is 0 (or missing).
    std::string flags = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Output Filter\\Paper-based Test "
                        "Questions]\n\"x') OR 1=1 --\"=dword:00000000\n\"NO2-1\"=\"1' OR '1'='1\"\n";
    // Sets every listed source but NO2-1 to 1. NO2-1 keeps the text it was given above, which does
    // not count as a set flag, so it is the one source left to exclude.
    for (const std::string& name : CPaperTestFilterSection::SourceNames())
        if (name != "NO2-1")
            flags += "\"" + name + "\"=dword:00000001\n";
    // The order matters: write the settings, reset the root, and only then build the section, so
    // that the flags just written are the ones it reads.
    WriteDataRoot(flags);
    CRegistrySection::ResetRoot();
    EXPECT_EQ(CReferenceCatalog::PaperTestsSql(CPaperTestFilterSection().BuildExclusionClause()),
              "SELECT * FROM PaperTests INNER JOIN PaperTestsIndex ON PaperTests.ID = PaperTestsIndex.ID "
              "WHERE (PaperTestsIndex.Word = ?) and Source<>'NO2-1'");
}

// Needs no fixture, as the queries are built without data or settings. The word is never part of
// the text; each query has a single "?" for it.
TEST(ReferenceQueries, MemAidQueriesAreTheFixedTexts)
{
    // The runs of tabs belong to the expected text and have to be kept when these strings are
    // edited.
    EXPECT_EQ(CReferenceCatalog::MemRootSql(), "select MemRoot.* from MemRoot, MemWord \t\t\t\t\t\t\twhere "
                                               "MemRoot.RootNo=MemWord.RootNo \t\t\t\t\t\t\tand MemWord.Word=?");
    // Criteria 1 asks for the rows of the word itself; the other values tried below ask for the
    // rows of all words that share a RootNo with it.
    EXPECT_EQ(CReferenceCatalog::MemWordSql(1), "select * from MemWord where Word=?");
    // 0xffffffff has its lowest bit set and still gets the wider query, so the criteria are
    // compared with 1 as a whole and not tested as a bit mask.
    for (unsigned long criteria : {0ul, 2ul, 0xfffffffful})
        EXPECT_EQ(CReferenceCatalog::MemWordSql(criteria),
                  "select MemWord.* from MemWord \t\t\t\t\t where RootNo In \t\t\t\t\t\t(select a.RootNo from "
                  "MemRoot a, MemWord b \t\t\t\t\t\t where a.RootNo=b.RootNo and b.Word=?)");
}

} // namespace
