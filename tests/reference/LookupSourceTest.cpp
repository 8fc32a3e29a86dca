/*
 * Checks the lookup sources, which find a word in a reference database and hand its rows to a
 * renderer that writes the page. Many tests use a structure sheet that prints only the nesting of
 * rows and a few named fields, so the page text tells exactly which rows came through. The later
 * tests use the windows' own style sheets. Where settings steer a source, the order is to write
 * them, reset the settings root, and only then make the source.
 */
#include "ReferenceFixture.h"

#include "foundation/settings/CPaperTestFilterSection.h"
#include "reference/CEntryTextLookupSource.h"
#include "reference/CQueryLookupSource.h"
#include "reference/CReferenceCatalog.h"
#include "reference/CRootLookupSource.h"
#include "reference/CTableLookupSource.h"

#include "platform/recordset/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Leaves the bracket of the section header open; each user adds the rest of the path and the
// closing bracket.
const char* const kKey = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// Every question source chosen but those named.
std::string SourceFlags(const std::vector<std::string>& excluded)
{
    std::string text = std::string(kKey) + "Output Filter\\Paper-based Test Questions]\n";
    for (const std::string& name : CPaperTestFilterSection::SourceNames()) {
        // Names are compared exactly, so a misspelt exclusion has no effect and its source stays
        // chosen.
        const bool out = std::find(excluded.begin(), excluded.end(), name) != excluded.end();
        // Writes seven zeros and the flag, eight digits in all, for example "PP2"=dword:00000001
        // for a chosen source.
        text += "\"" + name + "\"=dword:0000000" + (out ? "0" : "1") + "\n";
    }
    return text;
}

std::unique_ptr<CLookupSource> SourceOf(int kind)
{
    // The result of Find is dereferenced without a check, so kind must be one that the catalogue
    // holds.
    return CReferenceCatalog::CreateSource(*CReferenceCatalog::Find(kind));
}

class LookupSourceTest : public test::ReferenceDataTest {};

TEST_F(LookupSourceTest, TableRowsOfTheWordOnlyAndTheBlankPageForAnAbsentWord)
{
    // The sheet prints only the fields named between the commas, in the form Word=audacious; for
    // each of them.
    UseStructureSheet(",Word,Entry,Index,");
    CTableLookupSource source("MWDict.mdb", "MWDict", "Word");
    struct Case {
        const char* word;
        bool found;
        const char* page;
    };
    // Found and shown are separate answers: "LACONIC" returns true with no rows, while an absent
    // word returns false with the blank page.
    const Case cases[] = {
        {"ephemeral", true, "rows=2row[Word=ephemeral;Entry=ephemeral;Index=1;]"
                            "row[Word=ephemeral;Entry=ephemeral[2];Index=2;]"},
        {"audacious", true, "rows=1row[Word=audacious;Entry=audacious;Index=1;]"},
        // The index finds a word in any case; only rows of exactly that word are shown.
        {"LACONIC", true, "rows=0"},
        {"zzz", false, CViewRenderer::kBlankPage},
        {"", false, CViewRenderer::kBlankPage},
        {"o'clock", false, CViewRenderer::kBlankPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(source.Lookup(c.word, m_renderer), c.found);
        EXPECT_EQ(LastPage(), c.page);
        // Seeking again gives the same page.
        EXPECT_EQ(source.Lookup(c.word, m_renderer), c.found);
        EXPECT_EQ(LastPage(), c.page);
    }
    // Absent and empty words are no errors. Neither is the apostrophe in "o'clock", which would
    // end the text early in a query that pasted the word between quotes.
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupSourceTest, MissingDatabaseIsReportedAtOpeningAndAtEveryLookup)
{
    // Removed before the source is made, because the constructor already opens the database and
    // reports the failure.
    std::filesystem::remove(m_data / "Barron.mdb");
    CTableLookupSource table("Barron.mdb", "Barron", "Word");
    const size_t opening = m_boxes.Count();
    EXPECT_GE(opening, 1u);
    EXPECT_FALSE(table.Lookup("laconic", m_renderer));
    // Exactly one more box for the lookup, so the failure at opening does not silence later ones.
    EXPECT_EQ(m_boxes.Count(), opening + 1);
    EXPECT_EQ(LastPage(), CViewRenderer::kBlankPage);

    std::filesystem::remove(m_data / "Taisha.mdb");
    // Without this, the boxes of the first source would satisfy the count check for the second
    // one.
    m_boxes.Clear();
    CEntryTextLookupSource pair("Taisha.mdb", "TaishaEntry", "TaishaJijing", "Word", "Word");
    EXPECT_GE(m_boxes.Count(), 1u);
    const size_t atOpening = m_boxes.Count();
    EXPECT_FALSE(pair.Lookup("laconic", m_renderer));
    EXPECT_GT(m_boxes.Count(), atOpening);
    EXPECT_EQ(LastPage(), CViewRenderer::kBlankPage);
    // The file is not made by opening it.
    EXPECT_FALSE(std::filesystem::exists(m_data / "Taisha.mdb"));
}

TEST_F(LookupSourceTest, WordUnderTwoThesaurusEntriesGivesOneRowWithTheTextsOfBoth)
{
    UseStructureSheet(",Entry,Index,");
    // The outer row comes from the entry table and its child rows from the text table, both
    // matched on Word.
    CEntryTextLookupSource source("MWThes.mdb", "MWThesEntry", "MWThesText", "Word", "Word");
    EXPECT_TRUE(source.Lookup("abandon", m_renderer));
    EXPECT_EQ(LastPage(), "rows=1row[Entry=abandon;](childrow[Entry=abandon;Index=1;]"
                          "childrow[Entry=abandon[2];Index=1;])");
    // Here one entry has two texts, told apart by Index 1 and 2. The two texts of "abandon" both
    // have Index 1 and differ by Entry.
    EXPECT_TRUE(source.Lookup("abate", m_renderer));
    EXPECT_EQ(LastPage(), "rows=1row[Entry=abate;](childrow[Entry=abate;Index=1;]childrow[Entry=abate;Index=2;])");
    EXPECT_FALSE(source.Lookup("maizes", m_renderer));
    EXPECT_EQ(LastPage(), CViewRenderer::kBlankPage);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupSourceTest, MemAidCriteriaChoosesBetweenEveryWordOfTheRootAndTheWordItself)
{
    UseStructureSheet(",Root,Word,");
    struct Case {
        const char* criteria; ///< the stored value, or none
        const char* page;
    };
    // Only the value 1 narrows the list to the word itself. No value, 0 and the unlisted 2 show
    // every word of the root, so "abscond" also brings "abhor".
    const Case cases[] = {
        {nullptr, "rows=1row[Root=ab-;](childrow[Word=abhor;]childrow[Word=abscond;])"},
        {"00000000", "rows=1row[Root=ab-;](childrow[Word=abhor;]childrow[Word=abscond;])"},
        {"00000001", "rows=1row[Root=ab-;](childrow[Word=abscond;])"},
        {"00000002", "rows=1row[Root=ab-;](childrow[Word=abhor;]childrow[Word=abscond;])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criteria ? c.criteria : "none");
        // Without a criterion the extra text is empty, so the source has to fall back on its
        // default.
        WriteDataRoot(c.criteria ? std::string(kKey) + "Output Filter\\Memorization]\n\"Criteria\"=dword:" + c.criteria + "\n"
                                 : std::string());
        // Comes after the new settings are written and before the source is made, so that the
        // source works with this case's value and not the previous one.
        CRegistrySection::ResetRoot();
        const auto source = SourceOf(WK_MEMAID);
        EXPECT_TRUE(source->Lookup("abscond", m_renderer));
        EXPECT_EQ(LastPage(), c.page);
    }
    // Two roots of one word, each with its own words.
    const auto source = SourceOf(WK_MEMAID);
    // The setting left by the last case still shows every word of a root, so a single child under
    // each root means that the test data has no other word there.
    EXPECT_TRUE(source->Lookup("obdurate", m_renderer));
    EXPECT_EQ(LastPage(), "rows=2row[Root=dur;](childrow[Word=obdurate;])row[Root=ob-;](childrow[Word=obdurate;])");
    EXPECT_FALSE(source->Lookup("laconic", m_renderer));
    EXPECT_EQ(LastPage(), CViewRenderer::kBlankPage);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupSourceTest, SampleQuestionsOfTheChosenSourcesAndAnEmptyResultStillRendered)
{
    UseStructureSheet(",Source,QuestionEn,");
    struct Case {
        std::vector<std::string> excluded;
        const char* word;
        const char* page;
    };
    // The word is matched in any case, as "ABANDON" and "Garrulous" show. "Garrulous" finds a
    // question whose QuestionEn is LACONIC, so the match is not limited to that field.
    const Case cases[] = {
        {{}, "abandon", "rows=2row[Source=NO2-1;QuestionEn=ABANDON;]"
                        "row[Source=PP2;QuestionEn=He had to _____ the ship when it began to sink.;]"},
        {{"PP2"}, "abandon", "rows=1row[Source=NO2-1;QuestionEn=ABANDON;]"},
        {{"PP2", "NO2-1"}, "ABANDON", "rows=0"},
        {{}, "Garrulous", "rows=1row[Source=D9004;QuestionEn=LACONIC;]"},
        // No question names the word: the sheet still gets the empty result.
        {{}, "abase", "rows=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        WriteDataRoot(SourceFlags(c.excluded));
        CRegistrySection::ResetRoot();
        const auto source = SourceOf(WK_PAPERTESTS);
        // Returns true even when there are no rows, unlike the table sources, which return false
        // for an absent word.
        EXPECT_TRUE(source->Lookup(c.word, m_renderer));
        EXPECT_EQ(LastPage(), c.page);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupSourceTest, QueryThatCannotRunGivesTheBlankPage)
{
    std::filesystem::remove(m_data / "PaperTests.mdb");
    CQueryLookupSource source("PaperTests.mdb", CReferenceCatalog::PaperTestsSql(""));
    // Drops boxes raised while the source was made, so the count at the end belongs to the lookup
    // alone.
    m_boxes.Clear();
    // A query that fails returns false, while one that runs and finds nothing returns true; only
    // the failure gives the blank page.
    EXPECT_FALSE(source.Lookup("abandon", m_renderer));
    EXPECT_EQ(LastPage(), CViewRenderer::kBlankPage);
    EXPECT_GE(m_boxes.Count(), 1u);
}

// Each window's own style sheet over its own database: the word's entry is on the page, with no
// box on the way; a word the database lacks gives the blank page.
TEST_F(LookupSourceTest, EveryWindowRendersItsEntryThroughItsStyleSheet)
{
    // Chooses all question sources, so that the question expected for WK_PAPERTESTS is not
    // filtered out.
    WriteDataRoot(SourceFlags({}));
    CRegistrySection::ResetRoot();
    struct Case {
        int kind;
        const char* sheet;
        const char* word;
        // Fragments of the finished page. Some hold phonetic signs or Chinese text, so a wrong
        // encoding on the way from the database to the page fails the case.
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {WK_MWDICT, "MWDict.xslt", "laconic", {"brief and to the point", "\\ləˈkɒnik\\", "<I>&lt;"}},
        {WK_MWTHES, "MWThesaurus.xslt", "abandon", {"forsake, desolate, desert", "wantonness", "abandon[2]"}},
        {WK_BARRON, "Barron.xslt", "laconic", {"brief and to the point", "a. 简洁的, 简明的"}},
        {WK_REDBOOK, "Redbook.xslt", "abhor", {"1. find repugnant", "ab- away from（离开）"}},
        {WK_FREQUENCE, "Frequence.xslt", "laconic", {"rank 20481", "#23248", "#20481"}},
        {WK_MEMAID, "Memorization.xslt", "audacious", {"-acious", "有…倾向的", "audacious"}},
        {WK_PAPERTESTS, "PaperTests.xslt", "laconic", {"LACONIC", "D9004", "garrulous", "Antonym"}},
        {WK_RAINBOW, "Rainbow.xslt", "laconic", {"crisp, curt, terse"}},
        {WK_TAISHA, "Taisha.xslt", "audacious", {"brave, dauntless", "大胆的"}},
        {WK_DREYE, "DrEye.xslt", "ephemeral", {"<DIV class=ptitle>ephemeral</DIV>", "iˈfemərəl", "朝生暮死的"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // A new renderer for each case, so no sheet or filter of an earlier kind can affect the
        // page.
        CViewRenderer renderer;
        renderer.SetBrowser(&m_page);
        // Stops at a sheet that does not load, as the checks below would then say nothing about
        // the source.
        ASSERT_TRUE(renderer.LoadStyleSheet((m_data / c.sheet).string()));
        const auto source = SourceOf(c.kind);
        EXPECT_TRUE(source->Lookup(c.word, renderer));
        for (const char* part : c.shown)
            EXPECT_TRUE(Contains(LastPage(), part)) << part << "\n" << LastPage();
        EXPECT_FALSE(Contains(LastPage(), "No entry for this word"));
        // The question window is left out because it renders an empty result for an unknown word
        // and returns true instead of giving the blank page.
        if (c.kind != WK_PAPERTESTS) {
            EXPECT_FALSE(source->Lookup("zzz", renderer));
            EXPECT_EQ(LastPage(), CViewRenderer::kBlankPage);
        }
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// A dictionary database from elsewhere may hold markup that the importers would have cleaned;
// the pages of the windows that show stored markup are cleaned the same way.
TEST_F(LookupSourceTest, StoredMarkupIsCleanedBeforeItReachesThePage)
{
    // Mixes what must go, a script element, a javascript: address and two event attributes, with
    // what must stay: plain text, a web link and a dictionary cross-reference.
    const std::string hostile = "<B>1</B> : brave<SCRIPT>window.external.OnGotoWordNext()</SCRIPT>"
                                "<A href=\"javascript:alert(1)\" onclick=\"x()\">trap</A> <IMG src=x onerror=y>"
                                "<A href=\"http://example.org/word\">web</A> <A href=\"dictionary?book=Dictionary&amp;va=bold\">bold</A>";
    // MainEntry carries a script as well, so cleaning Explanation alone would not pass.
    ado::Connection::Open(m_data / "MWDict.mdb")
        ->Execute("INSERT INTO MWDict (Word, Entry, \"Index\", MainEntry, Explanation) VALUES (?, ?, 1, ?, ?)",
                  {"hostile", "hostile", "hostile<SCRIPT>x()</SCRIPT>", hostile});
    const CReferenceCatalog::Entry& entry = *CReferenceCatalog::Find(WK_MWDICT);
    ASSERT_TRUE(m_renderer.LoadStyleSheet((m_data / "MWDict.xslt").string()));
    const auto source = SourceOf(WK_MWDICT);
    // As it stands, the stored text would reach the page.
    ASSERT_TRUE(source->Lookup("hostile", m_renderer));
    // Proves that the style sheet lets stored markup through. If it dropped the script by itself,
    // the checks after the filter is set would pass without any cleaning.
    ASSERT_TRUE(Contains(LastPage(), "<SCRIPT>"));

    // The filter changes the data before the style sheet is applied, so scripts that the sheet
    // itself adds to the page are not touched.
    m_renderer.SetDataFilter([&](CXmlDocument& data) { CReferenceCatalog::CleanStoredMarkup(entry, data); });
    ASSERT_TRUE(source->Lookup("hostile", m_renderer));
    const std::string page = LastPage();
    for (const char* active : {"<SCRIPT", "OnGotoWordNext", "javascript:", "onclick", "onerror"})
        EXPECT_FALSE(Contains(page, active)) << active << "\n" << page;
    // "trap" is the text of the link whose address is removed: the words stay. The
    // OnDoubleClickMWDict call is not in the stored row; it comes from the style sheet and must
    // survive.
    for (const char* kept : {"trap", "brave", "href=\"http://example.org/word\"", "dictionary?book=Dictionary&amp;va=bold",
                             "window.external.OnDoubleClickMWDict()"})
        EXPECT_TRUE(Contains(page, kept)) << kept << "\n" << page;
    // Plain entries look the same either way.
    ASSERT_TRUE(source->Lookup("laconic", m_renderer));
    const std::string cleaned = LastPage();
    // An empty function takes the filter away, so the same word can be rendered without cleaning
    // and compared.
    m_renderer.SetDataFilter({});
    ASSERT_TRUE(source->Lookup("laconic", m_renderer));
    EXPECT_EQ(LastPage(), cleaned);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

} // namespace
