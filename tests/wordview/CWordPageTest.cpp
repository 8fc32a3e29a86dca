/*
 * Checks how a word record gets onto the page and how the display switches of the style sheet are
 * kept. CStudySession picks the word and CWordPage shows it, either by writing a whole page made
 * from the style sheet or by filling the elements of the page already there; the tests read the
 * outcome back by running script in the browser control. A mark set on the body tells the two ways
 * apart, since a whole write loses it. Rows are changed before Browse, which creates the session
 * if there is none. Tests of the switches also load the saved sheet and compare it with expected
 * values.
 */
#include "WordViewFixture.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/xml/CStyleSheetRules.h"
#include "foundation/xml/CXmlDocument.h"
#include "foundation/xml/IDisplaySettingsDialog.h"
#include "study/CStudySession.h"
#include "study/CWordPage.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <webkit2/webkit2.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The elements filled for every word, read back in one go.
const char* const kElements[] = {"word", "word_upper", "phone", "explanation", "times", "listno", "book",
                                 "wordno", "wordcount"};

class WordPageTest : public test::WordViewTest {
protected:
    void SetUp() override
    {
        WordViewTest::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(700, 400));
        m_browser = new CHtmlBrowserCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(700, 400));
        m_frame->Show();
        m_page.SetBrowserCtrl(m_browser);
        ASSERT_TRUE(m_page.LoadStyleSheet(SheetPath().string()));
    }
    void TearDown() override
    {
        // The session goes first, while the page it points to and the browser still exist. Destroy
        // only queues the frame, and pumping events completes it. The chooser is static and can
        // hold references to a test's local variables, so it is cleared before another test could
        // call it.
        m_session.reset();
        m_frame->Destroy();
        test::PumpFor(30);
        CWordPage::SetDisplayModeChooser({});
        WordViewTest::TearDown();
    }

    CStudySession& Session()
    {
        // Made on first use, so that a test can change the database beforehand. After
        // m_session.reset() the next call makes a new session and links it with the same page in
        // both directions.
        if (!m_session) {
            m_session = std::make_unique<CStudySession>();
            m_session->SetPage(&m_page);
            m_page.SetSession(m_session.get());
        }
        return *m_session;
    }

    void Browse(const std::string& book, const std::string& word = "")
    {
        // Book and word are stored before the mode is entered, because SetMode starts from them. A
        // failed assertion here ends only this helper, not the test that called it.
        SetBook(book);
        SetBrowseWord(word);
        ASSERT_EQ(Session().SetMode(modeBrowse, false, true), modeBrowse);
    }

    std::string Eval(const std::string& expression) { return WordViewTest::Eval(*m_browser, expression); }
    std::string Text(const std::string& id) { return TextOf(*m_browser, id); }
    std::map<std::string, std::string> Elements()
    {
        std::map<std::string, std::string> texts;
        for (const char* id : kElements)
            texts[id] = Text(id);
        return texts;
    }
    /// Marks the page shown, so that a later whole-page write can be told from edits in place.
    void MarkPage() { ASSERT_EQ(Eval("document.body.dataset.mark='1'"), "1"); }
    bool PageStillMarked() { return Eval("document.body.dataset.mark") == "1"; }
    std::string Attribute(const std::string& id, const std::string& name)
    {
        // A missing attribute comes back as the text "null", because Eval returns script values as
        // strings; the search symbol test relies on this.
        return Eval("document.getElementById('" + id + "').getAttribute('" + name + "')");
    }

    wxFrame* m_frame = nullptr;
    CHtmlBrowserCtrl* m_browser = nullptr;
    CWordPage m_page;
    std::unique_ptr<CStudySession> m_session;
};

TEST_F(WordPageTest, FirstWordWritesTheWholePageAndTheNextIsFilledInPlace)
{
    // The values seen on the neighbouring words are 0 and no new-word mark, so a field that was
    // not filled for abhor, or not cleared after it, would show.
    Exec("UPDATE Kestrone SET Studies = 7, NewWord = '1', Difficulty = 4 WHERE Word = 'abhor'");
    Browse("Short", "laconic");
    EXPECT_EQ(Eval("document.getElementById('kestrone')!==null"), "true");
    const std::string explanation = Text("explanation");
    EXPECT_NE(explanation.find("简洁"), std::string::npos) << explanation;
    EXPECT_EQ(Elements(), (std::map<std::string, std::string>{{"word", "laconic"},
                                                             {"word_upper", "laconic"},
                                                             {"phone", "ləˈkɒnik"},
                                                             {"explanation", explanation},
                                                             {"times", "0"},
                                                             {"listno", ""},
                                                             {"book", "Short"},
                                                             {"wordno", "1"},
                                                             {"wordcount", "5"}}));
    MarkPage();

    Session().NextWord(true); // abate
    EXPECT_EQ(Text("listno"), "1");
    Session().NextWord(true); // abhor
    EXPECT_TRUE(PageStillMarked());
    const auto shown = Elements();
    EXPECT_EQ(shown.at("word"), "abhor");
    EXPECT_EQ(shown.at("word_upper"), "abhor");
    EXPECT_EQ(shown.at("phone"), "əbˈhɒː");
    EXPECT_NE(shown.at("explanation"), explanation);
    EXPECT_EQ(shown.at("times"), "7");
    EXPECT_EQ(shown.at("listno"), "3");
    EXPECT_EQ(shown.at("book"), "Short");
    EXPECT_EQ(shown.at("wordno"), "3");
    EXPECT_EQ(shown.at("wordcount"), "5");
    EXPECT_EQ(Attribute("newwordsymbol", "class"), "new");
    EXPECT_EQ(Eval("document.getElementById('Difficulty').selectedIndex"), "4");
    EXPECT_EQ(Attribute("searchsymbol", "width"), "0");

    Session().PreviousWord(true);
    EXPECT_EQ(Text("word"), "abate");
    EXPECT_EQ(Text("wordno"), "2");
    // Stepping back must also undo what abhor set in place: the symbol turns gray and the
    // difficulty returns to 0.
    EXPECT_EQ(Attribute("newwordsymbol", "class"), "new_gray");
    EXPECT_EQ(Eval("document.getElementById('Difficulty').selectedIndex"), "0");
    EXPECT_TRUE(PageStillMarked());

    // A full render is asked for: the page is written anew.
    ASSERT_TRUE(m_page.RenderCurrentWord(Session().GetWordList(), Session().GetCurrentRecord(), true));
    EXPECT_FALSE(PageStillMarked());
    EXPECT_EQ(Text("word"), "abate");
    EXPECT_EQ(Text("book"), "Short");
    EXPECT_EQ(Text("wordno"), "2");
}

TEST_F(WordPageTest, AFullRenderSelectsTheStoredDifficultyAndTheNewWordMark)
{
    // The page offers levels 0 to 5. A stored value outside that range is shown as the nearest
    // end, 9 as 5 and -2 as 0, and NULL counts as 0.
    struct Case {
        const char* stored;
        const char* selected;
    } cases[] = {{"0", "0"}, {"3", "3"}, {"5", "5"}, {"9", "5"}, {"-2", "0"}, {"NULL", "0"}};
    for (const Case& c : cases) {
        Exec(std::string("UPDATE Kestrone SET Difficulty = ") + c.stored + ", NewWord = '1' WHERE Word = 'maize'");
        m_session.reset();
        Browse("Short", "maize");
        EXPECT_EQ(Eval("document.getElementById('Difficulty').selectedIndex"), c.selected) << c.stored;
        EXPECT_EQ(Eval("document.getElementById('Difficulty').options.length"), "6");
        EXPECT_EQ(Attribute("newwordsymbol", "class"), "new");
        // Not a valid index, so a call that leaves it untouched cannot pass.
        int index = -1;
        EXPECT_TRUE(m_page.GetDifficultySelect(index));
        EXPECT_EQ(std::to_string(index), c.selected);
    }
}

TEST_F(WordPageTest, RecordTextIsShownAsTextInBothKindsOfRender)
{
    // The doubled quotes are SQL escapes, so the row holds document.title='hit'. If the page took
    // the text as markup, the broken image would run its onerror script and change the title.
    Exec("UPDATE Kestrone SET Explanation = '<b>bold</b> & <img src=x onerror=\"document.title=''hit''\">' "
         "WHERE Word = 'naïve'");
    Exec("UPDATE Kestrone SET Phone = '<i>ph</i>' WHERE Word = '100%'");
    // The words hold an apostrophe, a letter outside ASCII, a percent sign and a space, which have
    // a meaning of their own in SQL or script text or depend on the encoding.
    const struct {
        const char* word;
        const char* phone;
    } words[] = {{"o'clock", "əˈklɔk"}, {"naïve", "nɑːˈiːv"}, {"100%", "<i>ph</i>"}, {"per cent", "pəˈsent"}};
    // In the first pass each word gets a new session and a whole page, in the second it is
    // searched for from the page already shown. Both must give the same text.
    for (bool inPlace : {false, true}) {
        m_session.reset();
        Browse("All", "abandon");
        for (const auto& w : words) {
            if (inPlace) {
                ASSERT_TRUE(Session().SearchWord(w.word, false, true));
            } else {
                SetBrowseWord(w.word);
                m_session.reset();
                Browse("All", w.word);
            }
            EXPECT_EQ(Text("word"), w.word) << inPlace;
            EXPECT_EQ(Text("word_upper"), w.word);
            EXPECT_EQ(Text("phone"), w.phone);
        }
        EXPECT_EQ(Eval("document.querySelectorAll('#kestrone b, #kestrone i, #explanation img').length"), "0");
        ASSERT_TRUE(Session().SearchWord("naïve", false, true));
        // Those 11 characters are the bold element spelled out: 3 for the opening tag, 4 for the
        // word and 4 for the closing tag.
        EXPECT_EQ(Text("explanation").substr(0, 11), "<b>bold</b>");
        EXPECT_NE(Eval("document.title"), "hit");
    }
}

TEST_F(WordPageTest, AWordWithoutTranscriptionClearsThePreviousOne)
{
    Exec("UPDATE Kestrone SET Phone = NULL, Explanation = NULL WHERE Word = 'laconic'");
    // Starts on a word that has a transcription, because on an empty element a skipped write would
    // look the same as a cleared one.
    Browse("Short", "abate");
    EXPECT_EQ(Text("phone"), "əˈbeit");
    Session().PreviousWord(true);
    EXPECT_EQ(Text("word"), "laconic");
    EXPECT_EQ(Text("phone"), "");
    EXPECT_EQ(Text("explanation"), "");
}

TEST_F(WordPageTest, APageWithoutItsMarkerIsWrittenWholeForEveryWord)
{
    // This sheet has word and book elements but none with the id kestrone, which the regular page
    // has. Without that element the page is not filled in place, so each word replaces it.
    test::WriteFile(m_data / "Plain.xslt", R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/"><html><body><div id="word"><xsl:value-of select="xml/row/@Word"/></div>
<div id="book"></div></body></html></xsl:template>
</xsl:stylesheet>
)");
    ASSERT_TRUE(m_page.LoadStyleSheet((m_data / "Plain.xslt").string()));
    Browse("Short", "abate");
    for (const char* next : {"abhor", "maize"}) {
        MarkPage();
        Session().NextWord(true);
        EXPECT_FALSE(PageStillMarked()) << next;
        EXPECT_EQ(Text("word"), next);
        // The sheet leaves this element empty, so its text shows that elements are also filled
        // after a whole write.
        EXPECT_EQ(Text("book"), "Short");
    }
}

TEST_F(WordPageTest, AWordFoundOutsideTheBookShowsTheSearchSymbol)
{
    Browse("Short", "abate");
    ASSERT_TRUE(Session().SearchWord("obdurate", true, true));
    EXPECT_TRUE(Session().GetCurrentRecord().IsOutsideBook());
    // The symbol is shown by having no width and height attributes at all, and hidden again by a
    // width of 0 once a word of the book is reached.
    EXPECT_EQ(Attribute("searchsymbol", "width"), "null");
    EXPECT_EQ(Attribute("searchsymbol", "height"), "null");
    EXPECT_EQ(Text("word"), "obdurate");
    Session().NextWord(true);
    EXPECT_EQ(Attribute("searchsymbol", "width"), "0");
}

TEST_F(WordPageTest, RandomSequenceMarksThePageAfterAFullRender)
{
    Browse("Short", "abate");
    EXPECT_EQ(Attribute("reverse", "class"), "noreverse");
    Session().SetRandomSequence(true);
    EXPECT_EQ(Attribute("reverse", "class"), "reverse");
}

TEST_F(WordPageTest, CountdownStarsAndTheHiddenExplanation)
{
    Browse("Short", "abate");
    for (int seconds : {3, 1, 0, -4, 10}) {
        EXPECT_TRUE(m_page.ShowCountdown(seconds));
        // Zero and negative seconds give no stars. The expected text needs the same limit, since
        // -4 passed as a length would turn into a huge count.
        EXPECT_EQ(Text("status"), std::string(seconds > 0 ? seconds : 0, '*')) << seconds;
    }
    m_page.ShowExplanation(false);
    EXPECT_EQ(Eval("document.getElementById('explanation').style.visibility"), "hidden");
    m_page.ShowExplanation(true);
    EXPECT_EQ(Eval("document.getElementById('explanation').style.visibility"), "inherit");
}

TEST_F(WordPageTest, DifficultyIsReadFromThePageAndFailsWithoutOne)
{
    int index = -1;
    m_page.ShowBlank();
    EXPECT_FALSE(m_page.GetDifficultySelect(index));
    Browse("Short", "abate");
    m_page.SetDifficultySelect(2);
    ASSERT_TRUE(m_page.GetDifficultySelect(index));
    EXPECT_EQ(index, 2);
    // The user picks another level and the session stores it.
    Eval("document.getElementById('Difficulty').selectedIndex=5");
    Session().DifficultyLevelChanged();
    EXPECT_EQ(Session().GetCurrentRecord().GetDifficulty(), 5);
}

// Every display switch the mini window swaps or hides, with its partner.
const char* const kSwitches[] = {
    "display_mode", "display_word", "display_word_uppercase", "display_phone", "display_exp_cn",
    "display_newwordsymbol", "display_reversesymbol", "display_difficulty", "display_book",
    "display_wordcount", "display_times", "display_progress", "display_mode_tinymode",
    "display_word_tinymode", "display_word_uppercase_tinymode", "display_phone_tinymode",
    "display_exp_cn_tinymode", "display_newwordsymbol_tinymode", "display_reversesymbol_tinymode",
    "display_difficulty_bk", "display_book_bk", "display_wordcount_bk", "display_times_bk", "display_progress_bk"};

TEST_F(WordPageTest, MiniModeSwapsTheSwitchesAndRestoresThemTwice)
{
    // The switches are of two kinds. Those with a _tinymode partner trade values with it. Those
    // with a _bk partner, such as display_book, are saved there and set to 0 for the mini window,
    // then copied back on leaving.
    std::map<std::string, std::string> before;
    for (const char* name : kSwitches) {
        before[name] = m_page.GetDisplayVariable(name);
        ASSERT_FALSE(before[name].empty()) << name;
    }
    // Distinct values show which value went where.
    m_page.SetDisplayVariable("display_word_uppercase", "1");
    m_page.SetDisplayVariable("display_word_uppercase_tinymode", "0");
    m_page.SetDisplayVariable("display_book", "1");
    m_page.SetDisplayVariable("display_book_bk", "0");
    before["display_word_uppercase"] = "1";
    before["display_word_uppercase_tinymode"] = "0";
    // display_book_bk is not updated in the map: entering copies the 1 of display_book over its 0,
    // and leaving does not undo that, so the loop below expects 1 for it.
    before["display_book"] = "1";
    Browse("Short", "abate");
    // A second round shows that leaving restores a state from which entering works the same way
    // again.
    for (int round = 0; round < 2; ++round) {
        m_page.EnterTinyDisplay();
        EXPECT_TRUE(m_page.IsTiny());
        EXPECT_EQ(m_page.GetDisplayVariable("display_word_uppercase"), "0");
        EXPECT_EQ(m_page.GetDisplayVariable("display_word_uppercase_tinymode"), "1");
        EXPECT_EQ(m_page.GetDisplayVariable("display_book"), "0");
        EXPECT_EQ(m_page.GetDisplayVariable("display_book_bk"), "1");
        EXPECT_EQ(m_page.GetDisplayVariable("display_mode"), before["display_mode_tinymode"]);
        // The page was written again in the mini window's form.
        EXPECT_EQ(Eval("document.body.className"), "tiny");
        EXPECT_EQ(Text("word"), "abate");
        m_page.LeaveTinyDisplay();
        EXPECT_FALSE(m_page.IsTiny());
        EXPECT_EQ(Eval("document.body.className"), "");
        for (const char* name : kSwitches) {
            const std::string expected = std::string(name) == "display_book_bk" ? "1" : before[name];
            EXPECT_EQ(m_page.GetDisplayVariable(name), expected) << name << " round " << round;
        }
    }
    // Saved on leaving, in the main window's form.
    CXmlDocument saved;
    ASSERT_TRUE(saved.Load(SheetPath().string()));
    EXPECT_EQ(saved.GetAttribute(CXmlDocument::VariableExpression("display_word_uppercase"), "select"), "1");
    EXPECT_EQ(saved.GetAttribute(CXmlDocument::VariableExpression("display_book_bk"), "select"), "1");
}

TEST_F(WordPageTest, LeavingMiniModeWithoutAModeStillSavesTheSheet)
{
    m_page.EnterTinyDisplay();
    // With the file gone, its existence afterwards shows that LeaveTinyDisplay wrote it. Browse
    // was not called, so the fixture has made no session and there is no word to show.
    fs::remove(SheetPath());
    m_page.LeaveTinyDisplay();
    EXPECT_TRUE(fs::exists(SheetPath()));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordPageTest, AMissingPartnerIsNotCopiedIntoTheSwitch)
{
    std::string text = test::ReadFile(SheetPath());
    const std::string partner = "<xsl:variable name=\"display_times_bk\" select=\"1\"/>";
    // The exact text has to be present, because erase at npos would throw.
    ASSERT_NE(text.find(partner), std::string::npos);
    text.erase(text.find(partner), partner.size());
    test::WriteFile(SheetPath(), text);
    ASSERT_TRUE(m_page.LoadStyleSheet(SheetPath().string()));
    m_page.EnterTinyDisplay();
    m_page.LeaveTinyDisplay();
    // Entering set the switch to 0 and there is no saved value to bring back, so it stays 0.
    // Copying the missing value would leave an empty select, which is not a valid XPath
    // expression.
    EXPECT_EQ(m_page.GetDisplayVariable("display_times"), "0");
    EXPECT_EQ(test::ReadFile(SheetPath()).find("select=\"\""), std::string::npos);
    // The sheet still renders.
    m_boxes.Clear();
    Browse("Short", "abate");
    EXPECT_EQ(Text("word"), "abate");
}

TEST_F(WordPageTest, DisplayModeChoiceIsWrittenSavedAndShown)
{
    Browse("Short", "abate");
    // The chooser captures both variables by reference, so each step can change the answer without
    // installing it again. offered starts as true because the first step expects false.
    std::optional<bool> answer;
    bool offered = true;
    CWordPage::SetDisplayModeChooser([&](bool oneLine) {
        offered = oneLine;
        return answer;
    });
    // display_mode is 0 for one line and 1 for two. The chooser is told the current layout, and
    // the page starts with two lines, so the first offer is false. An empty answer is a cancel,
    // which leaves the switch and the page as they were.
    const struct {
        std::optional<bool> answer;
        bool offered;
        const char* stored;
        const char* layout;
    } steps[] = {{true, false, "0", "oneline"}, {std::nullopt, true, "0", "oneline"}, {false, true, "1", "twoline"}};
    for (const auto& step : steps) {
        answer = step.answer;
        // The mark is set again for each step because a choice that was made rewrites the page and
        // loses it.
        MarkPage();
        m_page.OnDisplayMode();
        EXPECT_EQ(offered, step.offered);
        EXPECT_EQ(m_page.GetDisplayVariable("display_mode"), step.stored);
        CXmlDocument saved;
        ASSERT_TRUE(saved.Load(SheetPath().string()));
        EXPECT_EQ(saved.GetAttribute(CXmlDocument::VariableExpression("display_mode"), "select"), step.stored);
        EXPECT_EQ(PageStillMarked(), !step.answer.has_value());
        EXPECT_EQ(Attribute("kestrone", "class"), step.layout);
    }
}

// A settings dialog that answers at once: with ok it turns display_phone off in the sheet,
// otherwise it leaves the sheet alone, and Run reports which of the two happened.
class SwitchOff : public IDisplaySettingsDialog {
public:
    explicit SwitchOff(bool ok) : m_ok(ok) {}
    bool Run(CXmlDocument& sheet) override
    {
        if (m_ok)
            sheet.SetAttribute(CXmlDocument::VariableExpression("display_phone"), "select", "0");
        return m_ok;
    }

private:
    bool m_ok;
};

TEST_F(WordPageTest, ADisplaySettingThatEndsWithOkShowsTheWordAgain)
{
    Browse("Short", "abate");
    MarkPage();
    SwitchOff cancel(false);
    EXPECT_FALSE(m_page.RunDisplaySetting(cancel));
    EXPECT_TRUE(PageStillMarked());
    SwitchOff ok(true);
    EXPECT_TRUE(m_page.RunDisplaySetting(ok));
    EXPECT_FALSE(PageStillMarked());
    EXPECT_EQ(Eval("document.getElementById('phone').style.display"), "none");
}

TEST_F(WordPageTest, TheNextWordAfterAnyOtherLoadIsWrittenWhole)
{
    const struct {
        const char* what;
        const char* script;
    } loads[] = {{"a reload", "location.reload();"}, {"the web process ending", nullptr}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.what);
        m_session.reset();
        Browse("Short", "laconic");
        ASSERT_EQ(Text("word"), "laconic");
        if (load.script)
            m_browser->ExecScript(load.script, "JAVASCRIPT");
        else
            webkit_web_view_terminate_web_process(static_cast<WebKitWebView*>(m_browser->GetWebView()->GetNativeBackend()));
        // WrittenPage() turning 0 tells that the control no longer counts the page shown as one it
        // wrote. Asking for the next word earlier could fill elements of a document about to
        // vanish.
        ASSERT_TRUE(test::PumpUntil([&] { return m_browser->WrittenPage() == 0; }, 3000));
        test::PumpFor(100);
        Session().NextWord(true);
        EXPECT_EQ(Text("word"), "abate");
        EXPECT_EQ(Text("wordno"), "2");
        EXPECT_EQ(Text("book"), "Short");
    }
}

TEST_F(WordPageTest, ALongExplanationWrapsAndScrolls)
{
    // The first 300 letters offer no place to break, so they fit the width only if the page breaks
    // inside words. The rest adds lines of 37 characters until 20000 is reached, here 533 of them
    // for 20021 in all, enough to need scrolling.
    std::string explanation(300, 'x');
    while (explanation.size() < 20000)
        explanation += " a long explanation line of the word\n";
    Exec("UPDATE Kestrone SET Explanation = '" + explanation + "' WHERE Word = 'abate'");
    Browse("Short", "abate");
    ASSERT_EQ(Text("explanation").size(), explanation.size());
    const std::string page = "document.scrollingElement";
    EXPECT_EQ(Eval("String(" + page + ".scrollHeight > " + page + ".clientHeight)"), "true");
    EXPECT_EQ(Eval("String(document.getElementById('explanation').scrollWidth <= " + page + ".clientWidth)"), "true");
    EXPECT_EQ(Eval("String(" + page + ".scrollWidth <= " + page + ".clientWidth)"), "true");
    // The browser limits scrollTop to the furthest position, so a huge value means the end. One
    // pixel of tolerance covers rounding, as scrollTop can be fractional while the heights are
    // whole numbers.
    m_browser->ExecScript(page + ".scrollTop = 1000000;", "JAVASCRIPT");
    EXPECT_EQ(Eval("String(" + page + ".scrollTop + " + page + ".clientHeight >= " + page + ".scrollHeight - 1)"), "true");
    EXPECT_EQ(Eval("String(" + page + ".scrollTop > 0)"), "true");
}

TEST_F(WordPageTest, TheUpperCaseWordKeepsItsCapitalsThroughASavedStyleBlock)
{
    // Saving the display settings writes the style block back in the rules' own form.
    std::string sheet = test::ReadFile(SheetPath());
    const std::string open = "<style type=\"text/css\">";
    const std::size_t from = sheet.find(open) + open.size();
    const std::size_t to = sheet.find("</style>", from);
    ASSERT_NE(to, std::string::npos);
    sheet.replace(from, to - from, "\n" + CStyleSheetRules(sheet.substr(from, to - from)).ToString() + "\n");
    test::WriteFile(SheetPath(), sheet);
    ASSERT_TRUE(m_page.LoadStyleSheet(SheetPath().string()));
    m_page.SetDisplayVariable("display_word_uppercase", "1");
    Browse("Short", "laconic");
    EXPECT_EQ(Eval("getComputedStyle(document.getElementById('word_upper')).textTransform"), "uppercase");
    // innerText follows text-transform, while the stored text of the element stays laconic. It
    // does so only for an element that is rendered, hence the switch set to 1 above.
    EXPECT_EQ(Eval("document.getElementById('word_upper').innerText"), "LACONIC");
}

} // namespace

namespace {

// A program ended in mini mode starts with the main page's switches: the file never gets the
// swapped set, while the page in memory keeps it.
TEST_F(WordPageTest, SavesInMiniModeWriteTheMainSwitchesAndKeepMemory)
{
    m_page.EnterTinyDisplay();
    const struct {
        const char* name;
        const char* inMemory;
    } switches[] = {{"display_mode", "0"}, {"display_reversesymbol", "0"}, {"display_book", "0"},
                    {"display_mode_tinymode", "1"}, {"display_book_bk", "1"}};
    for (const auto& s : switches)
        ASSERT_EQ(m_page.GetDisplayVariable(s.name), s.inMemory) << s.name;
    ASSERT_TRUE(m_page.SaveStyleSheet());
    // Checking the same list again would catch a save that swapped the switches back in memory and
    // left them so.
    for (const auto& s : switches)
        EXPECT_EQ(m_page.GetDisplayVariable(s.name), s.inMemory) << s.name;
    CXmlDocument saved;
    ASSERT_TRUE(saved.Load(SheetPath().string()));
    const struct {
        const char* name;
        const char* onFile;
    } written[] = {{"display_mode", "1"}, {"display_reversesymbol", "1"}, {"display_book", "1"},
                   {"display_mode_tinymode", "0"}, {"display_reversesymbol_tinymode", "0"}};
    for (const auto& w : written)
        EXPECT_EQ(saved.GetAttribute(CXmlDocument::VariableExpression(w.name), "select"), w.onFile) << w.name;
    const std::string inMiniMode = test::ReadFile(SheetPath());
    m_page.LeaveTinyDisplay();
    // Both saves write the main window's form, so the one made on leaving changes nothing in the
    // file.
    EXPECT_EQ(test::ReadFile(SheetPath()), inMiniMode) << "the file written in mini mode is the one written after it";
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

} // namespace
