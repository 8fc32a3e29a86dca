// Drilling without a display: sections drawn from a small set of questions with a fixed seed,
// answered, stored, rolled back and reviewed through a host that records what the window shows.
#include "drill/CDrilling.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "support/DataDirectory.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Runs CDrilling against a scripted host and a small database, then checks the calls the host
// received and the rows that were stored. A test queues the dialog answers in FakeHost before the
// call that will ask for them, since CDrilling asks from within BeginDrilling and again after a
// section is discarded or its review is left. Questions, answers and Drilling rows are read back
// through the fixture's own connection. Stored section 1 exists from the start, so a DrillNumber
// above 1 belongs to a section the test made or added.
constexpr int kAntonymType = 1;
constexpr int kAnalogyType = 2;

// Plays the window: it answers dialogs from queues filled by the test and records the rest. An
// empty queue acts as a user who cancels, so a test that queues too little ends in a closed or
// unchanged state instead of waiting.
class FakeHost : public IDrillHost {
public:
    std::deque<DrillingChoice> choices; // none left: the dialog is cancelled
    // The subject each request came with; -1 lets the user choose.
    std::vector<int> askedSubjects;
    std::vector<std::string> pages;
    std::vector<std::string> scripts;
    std::vector<std::string> sheets;
    // Question IDs in the order shown, so the last one is the question now on the page.
    std::vector<long> shownIds;
    std::string recordNumber, recordCount;
    std::deque<long> resultChoices; // none left: -1
    int results = 0;
    int explanations = 0;
    int closes = 0;

    bool RunNewDrillingDialog(DrillingChoice& choice) override
    {
        // Recorded before the queue is checked, so a cancelled dialog counts as asked too.
        askedSubjects.push_back(choice.subject);
        if (choices.empty())
            return false;
        choice = choices.front();
        choices.pop_front();
        return true;
    }
    bool LoadStyleSheet(const std::string& name) override
    {
        sheets.push_back(name);
        return true;
    }
    void ShowPage(const std::string& page, bool) override { pages.push_back(page); }
    bool RenderQuestion(const ado::FieldsPtr& fields) override
    {
        // The ID is copied out during the call, so the list does not depend on where the recordset
        // moves later.
        shownIds.push_back(static_cast<long>(fields->Item("ID").Value().ToInt()));
        return true;
    }
    // An id other than RecordNumber ends up in recordCount.
    void SetElementText(const std::string& id, const std::string& text) override
    {
        (id == "RecordNumber" ? recordNumber : recordCount) = text;
    }
    void RunScript(const std::string& script) override { scripts.push_back(script); }
    long RunResultDialog(const ado::RecordsetPtr&) override
    {
        ++results;
        if (resultChoices.empty())
            return -1;
        const long chosen = resultChoices.front();
        resultChoices.pop_front();
        return chosen;
    }
    void RunCorrectExplanation(const ado::RecordsetPtr&) override { ++explanations; }
    void PostClose() override { ++closes; }
};

// The -1 asks for a new section and not the review of a stored one. DrillingChoice takes the
// minutes before the questions, the reverse of the order here.
DrillingChoice Section(int subject, const char* questions, const char* minutes = "5")
{
    return DrillingChoice{subject, minutes, questions, -1};
}

// Antonyms 1-6 over three sources (5 already used by the stored section 1), analogies 11-13.
class DrillingTest : public testing::Test {
protected:
    // Replaces the sample's questions with nine known ones, so that the tests can name the exact
    // IDs and counts they expect.
    void SetUp() override
    {
        test::CopyTestData(m_dir.Path(), {"PaperTests.mdb"});
        m_db = ado::Connection::Open(m_dir / "PaperTests.mdb");
        m_db->Execute("DELETE FROM PaperTestsIndex");
        m_db->Execute("DELETE FROM PaperTests");
        m_db->Execute("DELETE FROM Drilling WHERE DrillNumber > 1");
        // Of the six antonyms, 5 belongs to section 1, which leaves 1, 2, 3, 4 and 6 to draw. All
        // three analogies are unused.
        const struct {
            long id;
            int type;
            const char* source;
            long drill;
        } rows[] = {{1, 1, "NO2-1", 0}, {2, 1, "NO2-1", 0}, {3, 1, "D9004", 0}, {4, 1, "D9004", 0},
                    {5, 1, "PP2", 1},   {6, 1, "PP2", 0},   {11, 2, "NO2-1", 0}, {12, 2, "PP2", 0},
                    {13, 2, "PP2", 0}};
        for (const auto& row : rows)
            m_db->Execute("INSERT INTO PaperTests (ID, Type, Source, DrillNumber, AnswerIndex, QuestionEn) "
                          "VALUES (?, ?, ?, ?, 'B', 'WORD')",
                          {ado::Variant(row.id), ado::Variant(row.type), ado::Variant(row.source),
                           ado::Variant(row.drill)});
        // Type here is the subject, 0 for antonyms, while the Type of a question is one higher:
        // antonyms are 1 and analogies 2.
        m_db->Execute("INSERT INTO Drilling (DrillNumber, Type, Questions, TimeSpend, Errors) VALUES (1, 0, 1, 5, 0)");
        // A fixed seed makes each run draw the same questions.
        m_drilling.SetSeed(7);
    }

    long Scalar(const std::string& sql)
    {
        auto set = ado::Recordset::Create();
        set->Open(sql, m_db, ado::LockType::ReadOnly);
        return static_cast<long>(set->GetValue(0).ToInt());
    }
    // The ID is bound as a parameter, but the column name is pasted into the SQL, so it must be a
    // name written in the test.
    ado::Variant Value(const std::string& column, long id)
    {
        auto set = ado::Recordset::Create();
        set->Open("SELECT " + column + " FROM PaperTests WHERE ID = ?", m_db, ado::LockType::ReadOnly,
                  ado::SqlOrigin::Program, {ado::Variant(id)});
        return set->GetValue(0);
    }
    /// Starts a section of the subject with the given count.
    void Start(int subject, const char* questions)
    {
        // Queued first, because BeginDrilling asks the host for the choice before it returns.
        m_host.choices.push_back(Section(subject, questions));
        ASSERT_TRUE(m_drilling.BeginDrilling());
        ASSERT_EQ(m_drilling.GetState(), CDrilling::State::Drilling);
    }

    // The order of the members matters. They are destroyed in reverse, so the connection goes
    // before the directory that holds its file.
    test::TempDir m_dir;
    ado::ConnectionPtr m_db;
    test::MessageBoxRecorder m_boxes;
    FakeHost m_host;
    std::string m_clause;
    // Declared last because it refers to m_host and m_dir, which must be built before it and
    // outlive it. The filter clause is fetched through the function, so a test can change m_clause
    // after the fixture is built.
    CDrilling m_drilling{m_host, m_dir / "PaperTests.mdb", [this] { return m_clause; }};
};

// Without source D9004 just three unused antonyms remain, and three are asked for. A repeated,
// used or filtered question would therefore show up in the result, whichever seed is set.
TEST_F(DrillingTest, DrawsDistinctUnusedQuestionsOfTheSubjectThatPassTheFilter)
{
    m_drilling.SetSubject(subjectAntonyms);
    m_clause = "and Source<>'D9004'";
    for (int run = 0; run < 20; ++run) {
        m_drilling.SetSeed(run);
        std::vector<long> ids = m_drilling.RetrieveSubjectIdsForTest(3);
        // The order of the draw depends on the seed; only the set is compared.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<long>{1, 2, 6})) << "seed " << run;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);

    m_drilling.SetSeed(7);
    m_clause.clear();
    // No seed is set between the two draws, so a draw must start again from the seed and not
    // continue where the last one stopped. Four of five questions leave room for a different
    // result.
    const std::vector<long> first = m_drilling.RetrieveSubjectIdsForTest(4);
    EXPECT_EQ(m_drilling.RetrieveSubjectIdsForTest(4), first) << "the same seed draws the same questions";
}

// Leaving out source NO2-1 keeps antonyms 3, 4 and 6, one fewer than the four asked for. The
// section must not start with fewer questions than requested.
TEST_F(DrillingTest, TooFewQuestionsGiveTheBoxWithBothNumbersAndNoSection)
{
    m_clause = "and Source<>'NO2-1'";
    m_host.choices.push_back(Section(subjectAntonyms, "4"));
    EXPECT_FALSE(m_drilling.BeginDrilling());
    EXPECT_EQ(m_drilling.GetState(), CDrilling::State::Idle);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Unable to prepare 4 test subjects.\nThe maximum number is 3.");
    EXPECT_TRUE(m_host.shownIds.empty());
    EXPECT_FALSE(m_drilling.OnAnswerConfirm("A", 10)) << "idle takes no answer";
}

// Follows one section of four: a right answer, a wrong one, an empty one and one not answered at
// all.
TEST_F(DrillingTest, CommitStoresEverySectionQuestionAndTheErrorsInOneDrillingRow)
{
    Start(subjectAntonyms, "4");
    EXPECT_EQ(m_host.scripts.front(), "BeginDrill(5)");
    EXPECT_EQ(m_host.recordNumber, "1");
    EXPECT_EQ(m_host.recordCount, "4");
    const long firstId = m_host.shownIds.back();
    ASSERT_TRUE(m_drilling.OnAnswerConfirm("B", 1500)); // right
    // Confirming an answer shows the next question at once, so the last ID is now the second
    // question.
    const long secondId = m_host.shownIds.back();
    ASSERT_TRUE(m_drilling.OnAnswerConfirm("C", 900)); // wrong
    ASSERT_TRUE(m_drilling.OnAnswerConfirm("", 700));  // time ran out without a choice: wrong
    // The empty answer counts as an error at once. The unanswered fourth question is added when
    // the section is stored, which makes 3.
    EXPECT_EQ(m_drilling.GetErrorCount(), 2);
    ASSERT_TRUE(m_drilling.OnDrillingEnd(true)); // the fourth never answered

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling WHERE DrillNumber > 1"), 1);
    const long drill = Scalar("SELECT DrillNumber FROM Drilling WHERE DrillNumber > 1");
    EXPECT_EQ(Scalar("SELECT Errors FROM Drilling WHERE DrillNumber > 1"), 3);
    EXPECT_EQ(Scalar("SELECT Questions FROM Drilling WHERE DrillNumber > 1"), 4);
    // The time allowed for the section, 5 minutes, and not the sum of the answers' times, which
    // would be 3100.
    EXPECT_EQ(Scalar("SELECT TimeSpend FROM Drilling WHERE DrillNumber > 1"), 5);
    EXPECT_EQ(Scalar("SELECT Type FROM Drilling WHERE DrillNumber > 1"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE DrillNumber = " + std::to_string(drill)), 4);
    EXPECT_EQ(Value("UserAnswer", firstId).ToString(), "B");
    EXPECT_EQ(Value("TimeSpent", firstId).ToInt(), 1500);
    EXPECT_EQ(Value("QuestionNumber", secondId).ToInt(), 2);
    // The two kinds of missing answer stay apart in the table: an empty text when the time ran out
    // on the question shown, a single space with time 0 for a question that was not answered
    // before the section ended.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE UserAnswer = '' AND TimeSpent = 700"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE UserAnswer = ' ' AND TimeSpent = 0 AND QuestionNumber = 4"), 1);

    EXPECT_EQ(m_drilling.GetState(), CDrilling::State::Review);
    EXPECT_EQ(m_host.pages.back(), "DrillAntonym_Review.htm");
    EXPECT_EQ(m_host.results, 1);
    EXPECT_EQ(m_host.recordNumber, "4") << "the result dialog closed without a choice shows the current question";
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The space is refused here although storing a section writes it for unanswered questions, so the
// page cannot send that mark itself. The last answer is a single letter in UTF-8 but two bytes
// long.
TEST_F(DrillingTest, AnswersOtherThanALetterAToEOrEmptyAreRefused)
{
    Start(subjectAntonyms, "2");
    for (const char* answer : {"a", "F", "AB", " ", "B'); DROP TABLE Drilling; --", "\xc3\xa9"}) {
        EXPECT_FALSE(m_drilling.OnAnswerConfirm(answer, 10)) << answer;
    }
    EXPECT_EQ(m_host.recordNumber, "1") << "no advance";
    // A refused answer must not reach the table either; E, the last letter allowed, is taken right
    // after it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE UserAnswer IS NOT NULL"), 0);
    EXPECT_TRUE(m_drilling.OnAnswerConfirm("E", 10));
    EXPECT_EQ(m_host.recordNumber, "2");
}

TEST_F(DrillingTest, AFailedCommitStoresNothingShowsTheErrorAndAsksAgain)
{
    // The write of the last question's drill number fails, after the Drilling row was added.
    m_db->Execute("CREATE TRIGGER fail BEFORE UPDATE OF DrillNumber ON PaperTests WHEN NEW.ID = 6 "
                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    // Five questions use up all the unused antonyms, so question 6 is in the section whatever the
    // seed, and the trigger is sure to fire.
    Start(subjectAntonyms, "5");
    ASSERT_TRUE(m_drilling.OnAnswerConfirm("B", 10));
    // True means that the call was taken in this state, not that the section was stored.
    ASSERT_TRUE(m_drilling.OnDrillingEnd(true));

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling WHERE DrillNumber > 1"), 0);
    // 0 marks an unused question and 1 belongs to the section stored in SetUp, so another number
    // would be left over from the failed one.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE DrillNumber NOT IN (0, 1)"), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Error occurs while running CDrillWnd::CommitDrilling function.\ndisk is full");
    EXPECT_EQ(m_host.results, 0) << "a section that was not stored is never reviewed";
    // The first request came from Start, the second after the failure. Nothing was queued for the
    // second, so it counts as cancelled.
    EXPECT_EQ(m_host.askedSubjects, (std::vector<int>{-1, -1}));
    EXPECT_EQ(m_drilling.GetState(), CDrilling::State::Closed) << "the second dialog was cancelled";
}

// Both sections need all three analogies, so the second one gets the very questions that were
// answered in the first.
TEST_F(DrillingTest, RollbackLeavesTheQuestionsUnusedAndTheirAnswersDoNotLeakIntoALaterSection)
{
    Start(subjectAnalogies, "3");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_drilling.OnAnswerConfirm("B", 100));
    m_host.choices.push_back(Section(subjectAnalogies, "3"));
    ASSERT_TRUE(m_drilling.OnDrillingEnd(false)); // Exit Section: asked again, a new section starts
    // Looks at the page before the last one and needs at least two shown pages; with fewer the
    // index would wrap around.
    EXPECT_EQ(m_host.pages[m_host.pages.size() - 2], "DrillAnalogy.htm");
    EXPECT_EQ(m_drilling.GetState(), CDrilling::State::Drilling);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling WHERE DrillNumber > 1"), 0);
    // Answers are written while the section runs, so discarding it has to set them back to NULL.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE Type = 2 AND UserAnswer IS NOT NULL"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE Type = 2 AND QuestionNumber IS NOT NULL"), 0);

    ASSERT_TRUE(m_drilling.OnDrillingEnd(true)); // none answered this time
    // Had the three right answers of the first section survived, this would be 0.
    EXPECT_EQ(Scalar("SELECT Errors FROM Drilling WHERE DrillNumber > 1"), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE Type = 2 AND UserAnswer = ' '"), 3);

    EXPECT_FALSE(m_drilling.OnQuitDrilling()) << "quit belongs to a running section";
    m_host.choices.push_back(Section(subjectAnalogies, "1"));
    ASSERT_TRUE(m_drilling.OnExitDrillingReview());
    EXPECT_EQ(m_host.askedSubjects.back(), -1);
    // Leaving the review asks again, but no unused analogy is left for the one requested, so no
    // section starts.
    EXPECT_EQ(m_drilling.GetState(), CDrilling::State::Idle) << "all analogies are used now";
}

// Quitting asks the host to close the window, and OnClose then follows as it would from the
// window. A commit after that must be refused, and the answered question must be free again.
TEST_F(DrillingTest, QuitAndCloseDiscardTheSection)
{
    Start(subjectAntonyms, "2");
    ASSERT_TRUE(m_drilling.OnAnswerConfirm("B", 10));
    ASSERT_TRUE(m_drilling.OnQuitDrilling());
    EXPECT_EQ(m_host.closes, 1);
    m_drilling.OnClose();
    EXPECT_FALSE(m_drilling.CommitDrilling());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling WHERE DrillNumber > 1"), 0);
    // All nine questions except 5, which section 1 holds.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaperTests WHERE DrillNumber = 0"), 8);
}

// Tries the review's methods while a section runs and the section's methods once it is stored.
// Each must return false and change nothing.
TEST_F(DrillingTest, PageMethodsAreTakenOnlyInTheirState)
{
    Start(subjectAntonyms, "2");
    EXPECT_FALSE(m_drilling.OnGotoNextSentence());
    EXPECT_FALSE(m_drilling.OnGotoPreviousSentence());
    EXPECT_FALSE(m_drilling.OnShowDrillingResult());
    EXPECT_FALSE(m_drilling.OnCorrectExplanation());
    EXPECT_FALSE(m_drilling.OnExitDrillingReview());
    EXPECT_EQ(m_host.recordNumber, "1");
    ASSERT_TRUE(m_drilling.OnDrillingEnd(true));
    // The first question was not answered, so a late "A" would show as a change of this value.
    const std::string stored = Value("UserAnswer", m_host.shownIds.front()).ToString();
    EXPECT_FALSE(m_drilling.OnAnswerConfirm("A", 10)) << "a stored section's answers stay";
    EXPECT_FALSE(m_drilling.OnDrillingEnd(true));
    EXPECT_FALSE(m_drilling.OnQuitDrilling());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Drilling WHERE DrillNumber > 1"), 1);
    EXPECT_EQ(Value("UserAnswer", m_host.shownIds.front()).ToString(), stored);
}

// The question numbers give the order 3, 1, 2, which differs from the order of the IDs, so a
// review that sorted by ID would be noticed.
TEST_F(DrillingTest, ReviewOfAPastSectionInItsOrderWithNextAndPreviousAtBothEnds)
{
    m_db->Execute("INSERT INTO Drilling (DrillNumber, Type, Questions, TimeSpend, Errors) VALUES (4, 0, 3, 5, 1)");
    for (auto [id, number] : {std::pair{2L, 3L}, {3L, 1L}, {1L, 2L}})
        m_db->Execute("UPDATE PaperTests SET DrillNumber = 4, QuestionNumber = ?, UserAnswer = 'A' WHERE ID = ?",
                      {ado::Variant(number), ado::Variant(id)});
    m_host.resultChoices = {0, 9, 2};
    // A drill number above zero opens that stored section for review, and the counts can stay
    // empty.
    m_host.choices.push_back(DrillingChoice{subjectAntonyms, "", "", 4});
    ASSERT_TRUE(m_drilling.BeginDrilling());
    EXPECT_EQ(m_drilling.GetState(), CDrilling::State::Review);
    EXPECT_EQ(m_host.pages.back(), "DrillAntonym_Review.htm");
    EXPECT_EQ(m_host.results, 1) << "the result dialog opens first";
    EXPECT_TRUE(m_host.shownIds.empty()) << "question 0 chosen: a missing number shows nothing";

    // Returns true although nothing is shown: the dialog did run, and only the number chosen in it
    // has no question.
    EXPECT_TRUE(m_drilling.OnShowDrillingResult()); // 9: beyond the section
    EXPECT_TRUE(m_host.shownIds.empty());
    EXPECT_TRUE(m_drilling.OnShowDrillingResult()); // 2
    EXPECT_EQ(m_host.shownIds, (std::vector<long>{1}));

    EXPECT_TRUE(m_drilling.OnGotoNextSentence());
    EXPECT_FALSE(m_drilling.OnGotoNextSentence()) << "next on the last";
    EXPECT_TRUE(m_drilling.OnGotoPreviousSentence());
    EXPECT_TRUE(m_drilling.OnGotoPreviousSentence());
    EXPECT_FALSE(m_drilling.OnGotoPreviousSentence()) << "previous on the first";
    // Number 2 is question 1. Next shows 2, the two steps back show 1 and 3, and the refused steps
    // at both ends add nothing.
    EXPECT_EQ(m_host.shownIds, (std::vector<long>{1, 2, 1, 3}));
    EXPECT_EQ(m_host.recordNumber, "1");
    EXPECT_TRUE(m_drilling.OnCorrectExplanation());
    EXPECT_EQ(m_host.explanations, 1);
}

// A subject without pages of its own, such as -1 or 7, gets those of sentence completion.
TEST_F(DrillingTest, PagesAndStyleSheetBySubject)
{
    const struct {
        int subject;
        const char* drill;
        const char* review;
        const char* sheet;
    } cases[] = {{-1, "DrillSentence.htm", "DrillSentence_Review.htm", "DrillSentence.xslt"},
                 {0, "DrillAntonym.htm", "DrillAntonym_Review.htm", "DrillAntonym.xslt"},
                 {1, "DrillAnalogy.htm", "DrillAnalogy_Review.htm", "DrillAnalogy.xslt"},
                 {2, "DrillSentence.htm", "DrillSentence_Review.htm", "DrillSentence.xslt"},
                 {7, "DrillSentence.htm", "DrillSentence_Review.htm", "DrillSentence.xslt"}};
    for (const auto& c : cases) {
        m_drilling.SetSubject(c.subject);
        m_drilling.SelectPages();
        EXPECT_EQ(m_drilling.GetDrillPage(), c.drill) << c.subject;
        EXPECT_EQ(m_drilling.GetReviewPage(), c.review) << c.subject;
        EXPECT_EQ(m_host.sheets.back(), c.sheet) << c.subject;
    }
}

// Leading blanks are skipped, a sign is kept and reading stops at the first other character; text
// without a number gives 0.
TEST_F(DrillingTest, CountsAreTheirLeadingNumber)
{
    const struct {
        const char* text;
        long count;
    } cases[] = {{"12", 12}, {"12ab", 12}, {" 7", 7}, {"", 0}, {"x", 0}, {"-3", -3}, {"5);alert(1)", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CDrilling::ParseCount(c.text), c.count) << c.text;
    // The minutes become part of a script that runs in the page. The script is built from the
    // parsed number, so the rest of the typed text does not get into it.
    m_host.choices.push_back(Section(subjectAntonyms, "2", "5);alert(1)"));
    ASSERT_TRUE(m_drilling.BeginDrilling());
    EXPECT_EQ(m_host.scripts.front(), "BeginDrill(5)");
}

} // namespace
