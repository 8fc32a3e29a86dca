// The word test without a display: its questions read from a small word table, and its run over
// a fake study session, window and page.
#include "drill/CTestQuestion.h"
#include "drill/CWordTest.h"
#include "foundation/settings/CWordTestSettingSection.h"
#include "platform/dialogs/MessageBox.h"
#include "support/SettingsRootTest.h"
#include "WordTestFakes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using S = CWordTestSettingSection;
// The Function column holds its markup too, so the tags are part of the value that is matched.
constexpr const char* kNoun = "<I>noun</I>";

// One row of the word table, in the column order of the INSERT in SetUp.
struct Row {
    const char* word;
    const char* explanation;
    const char* function;
};

// Group "a" of nouns has just enough words when case is ignored; "b" too few; every other "c" word has an
// explanation no question may show; "t" is verbs of the three verb kinds.
const Row kRows[] = {
    {"abbey", "n. 修道院", kNoun},
    {"Abacus", "n. 算盘", kNoun},
    {"abyss", "n. 深渊", "<i>NOUN</i>"},
    {"acorn", "n. 橡子", kNoun},
    {"adage", "n. 格言", kNoun},
    {"agile", "adj. 敏捷的", "<I>adjective</I>"},
    {"bard", "n. 诗人", kNoun},
    {"barge", "n. 驳船", kNoun},
    {"basin", "n. 盆地", kNoun},
    {"bison", "n. 野牛", kNoun},
    {"cabal", "n. 阴谋集团", kNoun},
    {"cadre", "", kNoun},
    {"caste", "NULL", kNoun},
    {"cello", "adj. 不是名词", kNoun},
    {"cider", "vt. 也不是", kNoun},
    {"taint", "vt. 污染", "<I>transitive verb</I>"},
    {"tally", "v. 符合", "<I>verb</I>"},
    {"tarry", "vi. 逗留", "<I>intransitive verb</I>"},
    {"teem", "vi. 充满", "<I>intransitive verb</I>"},
    {"thrive", "v. 繁荣", "<I>intransitive verb</I>"},
    {"toil", "v. 辛劳", "<I>verb</I>"},
    {"o'clock", "adv. 点钟", "<I>adverb</I>"},
};

// Works on a copy of the database in which the word table holds just kRows. This makes it possible
// to work out by hand which words may turn up as choices.
class WordTestFixture : public test::DatabaseCopyTest {
protected:
    void SetUp() override
    {
        DatabaseCopyTest::SetUp();
        // The words that came with the copy must go first, or they would be drawn as choices as
        // well.
        m_db->Execute("DELETE FROM Kestrone");
        for (const Row& row : kRows)
            m_db->Execute("INSERT INTO Kestrone (Word, Explanation, Function) VALUES (?, ?, ?)",
                          {ado::Variant(row.word), ado::Variant(row.explanation), ado::Variant(row.function)});
        // The question asks this clock for the time, so anything it derives from the time repeats
        // from run to run.
        m_question.SetClock([this] { return m_now; });
    }

    // Writes through a new section object, straight to the settings that a run reads.
    static void Set(int index, int value) { S().WriteDWORD(index, DWORD(value)); }

    CTestQuestion m_question;
    // Fixed for the whole test, so all questions fall in the same second.
    std::int64_t m_now = 1700000000;
};

// --- the question -----------------------------------------------------------------------------

TEST(TestQuestionKeys, PartOfSpeechKeyGivesTheFunctionsDistractorsMustHave)
{
    // The key is the text before the dot, trimmed and in lower case: " ADJ . 大的" gives "adj".
    // Without a dot the key is empty.
    const std::string verb = "<I>verb</I>", vt = "<I>transitive verb</I>", vi = "<I>intransitive verb</I>";
    const std::string noun = kNoun, adjective = "<I>adjective</I>", adverb = "<I>adverb</I>";
    const std::string own = "<I>preposition</I>";
    // Each row has an explanation, its key and the three Function values to draw from. Verbs use
    // three different ones, the other known keys repeat a single one, and an unknown or missing
    // key falls back to the word's own Function.
    const std::vector<std::tuple<std::string, std::string, CTestQuestion::Functions>> cases = {
        {"n. 书", "n", {noun, noun, noun}},
        {" ADJ . 大的", "adj", {adjective, adjective, adjective}},
        {"a. 大的", "a", {adjective, adjective, adjective}},
        {"vt. 做", "vt", {verb, vt, vi}},
        {"V. 做", "v", {verb, vt, vi}},
        {"adv. 很", "adv", {adverb, adverb, adverb}},
        {"prep. 在", "prep", {own, own, own}},
        {"没有点", "", {own, own, own}},
        {"", "", {own, own, own}},
    };
    for (const auto& [explanation, key, functions] : cases) {
        EXPECT_EQ(CTestQuestion::PartOfSpeechKey(explanation), key) << explanation;
        EXPECT_EQ(CTestQuestion::FunctionsForKey(key, own), functions) << explanation;
    }
}

// An empty explanation and the text "NULL" are refused outright, and one without a key passes for
// every Function tried. Otherwise the key must fit the Function: "v" and "vt" go with verb, but
// "vi" does not, even though intransitive verbs are among the Functions drawn for a verb.
TEST(TestQuestionKeys, DistractorExplanationsAreAcceptedByTheirKey)
{
    const char* verb = "<I>verb</I>";
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"", kNoun, false},
        {"NULL", kNoun, false},
        {"没有点", kNoun, true},
        {"没有点", "<I>preposition</I>", true},
        {"n. 书", kNoun, true},
        {"adj. 大的", kNoun, false},
        {"a. 大的", "<I>adjective</I>", true},
        {"adj. 大的", "<I>adjective</I>", true},
        {"vt. 做", verb, true},
        {"v. 做", verb, true},
        {"vi. 做", verb, false},
        {"adv. 很", "<I>adverb</I>", true},
        // A Function outside the four takes no explanation that has a key.
        {"vt. 做", "<I>transitive verb</I>", false},
        {"n. 书", "", false},
    };
    for (const auto& [explanation, function1, accepted] : cases)
        EXPECT_EQ(CTestQuestion::AcceptsExplanation(explanation, function1), accepted)
            << explanation << " / " << function1;
}

TEST(TestQuestionKeys, ResetAnswerCallCarriesTheWordAsAJsonString)
{
    // The slot becomes a letter, 0 giving 'A' and 4 giving 'E'. It is followed by the mode, the
    // word and the flag as 0 or 1.
    EXPECT_EQ(CTestQuestion::ResetAnswerScript(0, 0, "abbey", false), "ResetAnswer('A', 0, \"abbey\", 0)");
    EXPECT_EQ(CTestQuestion::ResetAnswerScript(4, 2, "o\"clock\\</script>\n", true),
              "ResetAnswer('E', 2, \"o\\\"clock\\\\\\u003c/script\\u003e\\n\", 1)");
}

// The word is asked for in capitals, yet the answer slot holds the spelling of the table. The
// allowed neighbours include "Abacus" with a capital and "abyss" with its Function in other case.
// "agile" shares the letter but is an adjective, so it must not appear.
TEST_F(WordTestFixture, ChoicesShareTheAnswersFirstLetterAndPartOfSpeechWithoutRegardToCase)
{
    ASSERT_TRUE(m_question.OpenQueries());
    ASSERT_TRUE(m_question.BuildChoices("ABBEY"));
    const int answer = m_question.AnswerSlot();
    EXPECT_EQ(m_question.Word(answer), "abbey");
    EXPECT_EQ(m_question.Explanation(answer), "n. 修道院");
    for (int slot = 0; slot < 5; ++slot) {
        // The answer slot is not fixed, so the loop has to step over it wherever it landed.
        if (slot == answer)
            continue;
        const std::string& word = m_question.Word(slot);
        EXPECT_TRUE(word == "Abacus" || word == "abyss" || word == "acorn" || word == "adage")
            << word;
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// "tarry" and "teem" have the key "vi" and must be left out. "thrive" may appear although its
// Function says intransitive, because its explanation starts with "v.".
TEST_F(WordTestFixture, VerbsDrawFromTheThreeVerbKindsAndKeepOnlyVerbKeys)
{
    ASSERT_TRUE(m_question.OpenQueries());
    ASSERT_TRUE(m_question.BuildChoices("taint"));
    for (int slot = 0; slot < 5; ++slot) {
        if (slot == m_question.AnswerSlot())
            continue;
        const std::string key = CTestQuestion::PartOfSpeechKey(m_question.Explanation(slot));
        EXPECT_TRUE(key == "v" || key == "vt") << m_question.Word(slot);
    }
}

// "bard" has just three other nouns on its letter. "cabal" has four, but their explanations are
// empty, "NULL", "adj." and "vt.", which are all refused. "agile" and "o'clock" are alone in their
// kind, and the latter also carries a quote into the lookup. The last two are not in the table.
// Each must fail quietly, since a run skips such words without a message.
TEST_F(WordTestFixture, WordsWithoutFourUsableNeighboursGiveNoQuestion)
{
    ASSERT_TRUE(m_question.OpenQueries());
    for (const char* word : {"bard", "cabal", "agile", "o'clock", "missing", ""})
        EXPECT_FALSE(m_question.BuildChoices(word)) << word;
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The answer's slot depends on the clock and not on the word. The clock does not move between the
// two calls, so both answers land in the same place.
TEST_F(WordTestFixture, QuestionsOfTheSameSecondPutTheAnswerInTheSameSlot)
{
    ASSERT_TRUE(m_question.OpenQueries());
    ASSERT_TRUE(m_question.BuildChoices("abbey"));
    const int slot = m_question.AnswerSlot();
    ASSERT_TRUE(m_question.BuildChoices("acorn"));
    EXPECT_EQ(m_question.AnswerSlot(), slot);
}

// Mode 0 asks with the word and offers explanations, mode 1 does the reverse, and mode 2 leaves
// the word text empty and asks for the pronunciation instead. The script always gets the word
// itself, even when the page does not show it as text.
TEST_F(WordTestFixture, PageGetsTextsByModeAndTheResetCall)
{
    ASSERT_TRUE(m_question.OpenQueries());
    ASSERT_TRUE(m_question.BuildChoices("abbey"));
    const int answer = m_question.AnswerSlot();
    // Slots 0 to 4 become the letters A to E.
    const std::string letter(1, char('A' + answer));
    for (int mode : {0, 1, 2}) {
        test::FakeWordTestPage page;
        // The flag is true for mode 1 only, so both of its values reach the script call.
        ASSERT_TRUE(m_question.ShowInPage(page, mode, 3, 7, mode == 1));
        const std::string expectedWord = mode == 0 ? "abbey" : mode == 1 ? "n. 修道院" : "";
        EXPECT_EQ(page.texts["Word"], expectedWord) << mode;
        // The page numbers its choices from 1 and the question from 0, so slot 0 goes to
        // "Choice1".
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.texts["Choice" + std::to_string(i + 1)],
                      mode == 1 ? m_question.Word(i) : m_question.Explanation(i));
        EXPECT_EQ(page.texts["RecordNumber"], "3");
        EXPECT_EQ(page.texts["RecordCount"], "7");
        ASSERT_EQ(page.scripts.size(), 1u);
        EXPECT_EQ(page.scripts[0], "ResetAnswer('" + letter + "', " + std::to_string(mode) + ", \"abbey\", "
                                       + (mode == 1 ? "1" : "0") + ")");
        EXPECT_EQ(page.pronounceRequests, mode == 2 ? 1 : 0);
    }
    test::FakeWordTestPage page;
    // Mode 3 does not exist. The call must fail without running the reset script, so the page is
    // not made ready for a question.
    EXPECT_FALSE(m_question.ShowInPage(page, 3, 1, 1, false));
    EXPECT_TRUE(page.scripts.empty());
}

TEST_F(WordTestFixture, MissingDatabaseIsReportedOnce)
{
    // Both the file and the fixture's connection have to go, so that OpenQueries finds nothing to
    // work with.
    std::filesystem::remove(m_data / "Kestrone.MDB");
    m_db.reset();
    EXPECT_FALSE(m_question.OpenQueries());
    EXPECT_EQ(m_boxes.Count(), 1u);
    // Building a question after the failed open just returns false; the count of boxes stays at
    // one.
    EXPECT_FALSE(m_question.BuildChoices("abbey"));
    EXPECT_EQ(m_boxes.Count(), 1u);
}

// --- the run ----------------------------------------------------------------------------------

class WordTestRun : public WordTestFixture {
protected:
    void SetUp() override
    {
        WordTestFixture::SetUp();
        // Clears every value from Mode to Pronounce, which relies on the section's indexes being
        // consecutive. Tests then switch on only what they need.
        for (int index = S::Mode; index <= S::Pronounce; ++index)
            Set(index, 0);
        // The run has its own question, separate from the fixture's m_question, so it needs the
        // clock as well.
        m_test.Question().SetClock([this] { return m_now; });
    }

    // Starts a test with a given mode and lets the start timer tick.
    void StartGiven(TestMode mode = TestMode::EnglishToChinese)
    {
        // The mode has to be given before Start; without one, Start asks through the dialog
        // instead.
        m_test.SetTestMode(mode);
        m_test.Start();
        // Start only asks the host for a timer. The question is loaded by the tick that follows,
        // which the fake host leaves to the test.
        ASSERT_EQ(m_host.timers, 1);
        m_test.OnTimer();
    }

    test::FakeWordTestSession m_session;
    test::FakeWordTestHost m_host;
    test::FakeWordTestPage m_page;
    // Declared after the three fakes because it is built from them, and destroyed before them for
    // the same reason.
    CWordTest m_test{m_session, m_host, m_page};
};

TEST_F(WordTestRun, DefaultRangesFollowTheStudyMode)
{
    struct Case {
        StudyMode mode;
        long position, count, from, to;
    };
    for (const Case& c : {Case{modeLearn, 30, 80, 1, 30}, Case{modeBrowse, 50, 80, 50, 80}, Case{modeReview, 7, 12, 1, 12}}) {
        const auto range = CWordTest::DefaultRange(c.mode, c.position, c.count);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->from, c.from);
        EXPECT_EQ(range->to, c.to);
    }
    EXPECT_FALSE(CWordTest::DefaultRange(modeNone, 1, 10));
}

TEST_F(WordTestRun, GivenModeIsStoredAndTheRangeStartsAtTheBrowsePosition)
{
    // Positions count from 1, so index 49 is word 50, the only one in the list that can give a
    // question. A start anywhere else would not show record 1.
    m_session.words.assign(80, "missing");
    m_session.words[49] = "abbey";
    m_session.position = 50;
    Set(S::Mode, 1);
    StartGiven(TestMode::PronunciationToChinese);
    // The 1 stored earlier was replaced by the given mode.
    EXPECT_EQ(S().ReadDWORD(S::Mode), 2u);
    EXPECT_EQ(m_session.locks, 1);
    EXPECT_EQ(m_test.GetFrom(), 50);
    EXPECT_EQ(m_test.GetTo(), 80);
    EXPECT_EQ(m_page.texts["RecordNumber"], "1");
    // From 50 to 80, both ends included, makes 31 records.
    EXPECT_EQ(m_page.texts["RecordCount"], "31");
    EXPECT_EQ(m_page.pronounceRequests, 1);
    // The fake host still has its initial -1, so the dialog was never asked for.
    EXPECT_EQ(m_host.dialogCount, -1);
}

// Learning up to word 3 gives the range 1..3. The session stands on its last word at the start, so
// the run must move it back to the first.
TEST_F(WordTestRun, LearnModeTestsFromTheFirstWordToThePosition)
{
    m_session.words = {"abbey", "acorn", "adage", "abyss"};
    m_session.mode = modeLearn;
    m_session.position = 3;
    StartGiven();
    EXPECT_EQ(m_session.position, 1);
    EXPECT_EQ(m_page.texts["Word"], "abbey");
    EXPECT_EQ(m_page.texts["RecordCount"], "3");
}

// No mode is given, so Start goes through the dialog. It is offered 1..4, the browse range for
// position 1 of 4, and the fake host answers with 2..3.
TEST_F(WordTestRun, DialogRangeAndModeAreUsedAndTheQuestionFollowsAtOnce)
{
    m_session.words = {"bard", "abbey", "acorn", "adage"};
    m_session.position = 1;
    m_host.chosenFrom = 2;
    m_host.chosenTo = 3;
    Set(S::Mode, 1);
    m_test.Start();
    EXPECT_EQ(m_host.dialogCount, 4);
    EXPECT_EQ(m_host.dialogFrom, 1);
    EXPECT_EQ(m_host.dialogTo, 4);
    // On this path the question is loaded within Start itself, without a timer.
    EXPECT_EQ(m_host.timers, 0);
    // The mode comes from the settings, where 1 was stored, and so the page asks with the
    // explanation.
    EXPECT_EQ(m_test.GetTestMode(), TestMode::ChineseToEnglish);
    EXPECT_EQ(m_session.position, 2);
    EXPECT_EQ(m_page.texts["Word"], "n. 修道院");
    EXPECT_EQ(m_page.texts["RecordCount"], "2");
}

// Each row stops Start at a different point. In every one the window is closed once, no timer is
// started and no script runs. The cancelled dialog alone shows no message, since the user has
// chosen to stop.
TEST_F(WordTestRun, RefusedStartsCloseAfterOneMessageAndNeverLoadAQuestion)
{
    struct Case {
        const char* name;
        StudyMode mode;
        std::vector<std::string> words;
        long position;
        bool dialogOk;
        bool removeDatabase;
        size_t boxes;
    };
    const std::vector<Case> cases = {
        {"no mode", modeNone, {"abbey"}, 1, true, false, 1},
        {"empty list", modeBrowse, {}, -1, true, false, 1},
        {"before the first word", modeBrowse, {"abbey"}, 0, true, false, 1},
        {"cancelled", modeReview, {"abbey"}, 1, false, false, 0},
        {"no database", modeBrowse, {"abbey"}, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        // The database stays gone for the rest of the test, so this row has to come last.
        if (c.removeDatabase) {
            m_db.reset();
            std::filesystem::remove(m_data / "Kestrone.MDB");
        }
        // New fakes for each row keep their counters at zero before the run starts.
        test::FakeWordTestSession session;
        session.mode = c.mode;
        session.words = c.words;
        session.position = c.position;
        test::FakeWordTestHost host;
        host.dialogOk = c.dialogOk;
        test::FakeWordTestPage page;
        CWordTest run(session, host, page);
        run.Start();
        EXPECT_EQ(host.closes, 1) << c.name;
        EXPECT_EQ(host.timers, 0) << c.name;
        EXPECT_TRUE(page.scripts.empty()) << c.name;
        EXPECT_EQ(m_boxes.Count(), c.boxes) << c.name;
        // OnClose may be called more than once, but the session must be unlocked just once.
        run.OnClose();
        run.OnClose();
        EXPECT_EQ(session.unlocks, 1) << c.name;
    }
}

TEST_F(WordTestRun, AmbiguousModeMessage)
{
    m_session.mode = modeNone;
    m_test.Start();
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Ambiguous mode. Word test aborted.");
}

// A wrong answer can raise the word's difficulty and add it to the new words; a right one can mark
// it as studied, though not while browsing. With none-stop set, a right answer moves straight on
// without rendering the word. The word is pronounced only on that path, and not in mode 2, where
// it was already heard.
TEST_F(WordTestRun, AnswerOutcomesFollowTheSettings)
{
    struct Case {
        const char* name;
        bool correct;
        StudyMode mode;
        int increase, add, mark, noneStop, pronounce, testMode;
        // The expected sizes of the session's lists after one answer; each is 0 or 1.
        size_t rendered, raised, newWords, studied, pronounced;
        bool movedOn;
    };
    const std::vector<Case> cases = {
        {"wrong, nothing set", false, modeBrowse, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, false},
        {"wrong, all set", false, modeReview, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, false},
        {"right, stop", true, modeLearn, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, false},
        {"right, browse is not marked", true, modeBrowse, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, false},
        {"right, none-stop pronounced", true, modeReview, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, true},
        {"right, none-stop, listening test", true, modeReview, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        test::FakeWordTestSession session;
        session.mode = c.mode;
        session.words = {"abbey", "acorn", "adage"};
        test::FakeWordTestHost host;
        test::FakeWordTestPage page;
        CWordTest run(session, host, page);
        Set(S::IncreaseWordDifficulty, c.increase);
        Set(S::AddToNewWordBook, c.add);
        Set(S::MarkAsReviewed, c.mark);
        Set(S::NoneStopToNextWord, c.noneStop);
        Set(S::Pronounce, c.pronounce);
        run.SetTestMode(static_cast<TestMode>(c.testMode));
        run.Start();
        run.OnTimer();
        run.OnAnswerConfirm(c.correct);
        EXPECT_EQ(session.rendered.size(), c.rendered) << c.name;
        // Rendering a word in the main window and activating that window go together, so the two
        // counts match.
        EXPECT_EQ(host.activations, int(c.rendered)) << c.name;
        EXPECT_EQ(session.raised.size(), c.raised) << c.name;
        EXPECT_EQ(session.newWords.size(), c.newWords) << c.name;
        EXPECT_EQ(session.studied.size(), c.studied) << c.name;
        EXPECT_EQ(session.pronounced.size(), c.pronounced) << c.name;
        EXPECT_EQ(session.position, c.movedOn ? 2 : 1) << c.name;
        EXPECT_EQ(run.GetTaken(), 1) << c.name;
        EXPECT_EQ(run.GetCorrect(), c.correct ? 1 : 0) << c.name;
        // In the none-stop rows the session is already on "acorn" by now. The lists must still
        // hold "abbey", the word that was answered.
        for (const auto* marked : {&session.raised, &session.newWords, &session.studied, &session.pronounced})
            for (const std::string& word : *marked)
                EXPECT_EQ(word, "abbey") << c.name;
    }
}

// "bard" and "missing" give no question and are passed over. The record number still shows the
// place in the range, so "acorn" is 4 and not 2. The skipped words are not counted as taken
// either.
TEST_F(WordTestRun, SkippedWordsLeaveGapsAndCountNeitherWay)
{
    m_session.words = {"abbey", "bard", "missing", "acorn"};
    StartGiven();
    EXPECT_EQ(m_page.texts["RecordNumber"], "1");
    m_test.OnAnswerConfirm(true);
    m_test.OnGotoNext();
    EXPECT_EQ(m_page.texts["Word"], "acorn");
    EXPECT_EQ(m_page.texts["RecordNumber"], "4");
    m_test.OnAnswerConfirm(false);
    // A second confirmation of the same question counts for nothing.
    m_test.OnAnswerConfirm(true);
    EXPECT_EQ(m_host.closes, 0);
    // There is no word after the fourth, so this call ends the run: it shows the summary and
    // closes the window. Two taken and one correct make 50 percent.
    m_test.OnGotoNext();
    EXPECT_TRUE(m_test.IsFinished());
    EXPECT_EQ(m_host.closes, 1);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Word testing session completed. Below is your performance:\n\n\n"
                                  "\tQuestions Taken: 2\n\tCorrect Answers: 1\n\tPercentage     : 50\n");
    EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::OK | msgbox::IconInformation));
}

// The percentage is cut, not rounded: 2 of 3 gives 66. With nothing taken it is 0, so the division
// by zero has to be avoided.
TEST_F(WordTestRun, SummaryPercentageIsAWholeNumber)
{
    EXPECT_EQ(CWordTest::SummaryText(3, 2), "Word testing session completed. Below is your performance:\n\n\n"
                                            "\tQuestions Taken: 3\n\tCorrect Answers: 2\n\tPercentage     : 66\n");
    EXPECT_NE(CWordTest::SummaryText(0, 0).find("Questions Taken: 0\n\tCorrect Answers: 0\n\tPercentage     : 0\n"),
              std::string::npos);
}

TEST_F(WordTestRun, RangesThatCannotGoOnEndWithTheSummary)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        // The position at which the fake session refuses to move on, or -1 for a session that
        // always moves.
        long failNextAt;
    };
    // In the first row no word gives a question, so the search runs off the end of the range. In
    // the second the list sticks at position 2, so "abbey" is never reached, and the run must end
    // instead of trying the same word again and again.
    const std::vector<Case> cases = {
        {"every word skipped", {"bard", "cabal", "missing", "agile"}, -1},
        {"list stops moving", {"bard", "cabal", "abbey"}, 2},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        test::FakeWordTestSession session;
        session.words = c.words;
        session.failNextAt = c.failNextAt;
        test::FakeWordTestHost host;
        test::FakeWordTestPage page;
        CWordTest run(session, host, page);
        run.SetTestMode(TestMode::EnglishToChinese);
        run.Start();
        run.OnTimer();
        EXPECT_TRUE(run.IsFinished()) << c.name;
        // The summary appears although no question was ever shown, and it reports none taken.
        EXPECT_TRUE(page.scripts.empty()) << c.name;
        EXPECT_EQ(host.closes, 1) << c.name;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.name;
        EXPECT_NE(m_boxes.LastText().find("Questions Taken: 0\n"), std::string::npos) << c.name;
    }
}

// The run goes on from wherever the session stands and not from the last question. The test
// answered word 1, the main window moved to 3, and so the next question is word 4, "adage".
TEST_F(WordTestRun, MainWindowMovesDuringTheTestAreFollowed)
{
    m_session.words = {"abbey", "bard", "acorn", "adage", "abyss"};
    StartGiven();
    m_test.OnAnswerConfirm(true);
    m_session.position = 3; // Next pressed in the main window
    m_test.OnGotoNext();
    EXPECT_EQ(m_page.texts["Word"], "adage");
    EXPECT_EQ(m_page.texts["RecordNumber"], "4");
}

} // namespace
