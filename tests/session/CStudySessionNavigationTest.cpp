/*
 * Checks how a session moves through its word list: stepping, jumping, resuming, searching, going
 * back in the history and changing the order. Most tests browse the book Short, whose list order
 * is abate, laconic, abhor, maize, garrulous, and compare the word on the fake page with the
 * session's current record. The two can differ from the list position, because a word found
 * outside the book becomes current while the list stays where it was. A remembered browse word has
 * to be written before the mode is entered, since that is when it is read.
 */
#include "SessionFixture.h"

#include "platform/text/StringTable.h"

namespace test {
namespace {

using StudySessionNavigation = SessionTest;

// The trace text prints these as numbers: Next is 0, Previous 1 and Move 2.
enum class Op { Next, Previous, Move };

struct Step {
    Op op;
    int count;            // for Move
    bool moved;           // a new word was shown
    const char* current;  // the current word afterwards
};

// Follows one walk, so each row depends on the position the row before it left. Move -3 goes from
// maize, the fourth word, to abate, the first. Move 5 from there would pass the end and is refused
// as a whole, not cut down to the four words left, while Move 4 reaches garrulous.
TEST_F(StudySessionNavigation, NextAndPreviousStopAtBothEnds)
{
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    ASSERT_EQ(m_page.LastWord(), "abate");
    const Step steps[] = {
        {Op::Previous, 0, false, "abate"},  {Op::Next, 0, true, "laconic"},  {Op::Next, 0, true, "abhor"},
        {Op::Next, 0, true, "maize"},       {Op::Next, 0, true, "garrulous"}, {Op::Next, 0, false, "garrulous"},
        {Op::Previous, 0, true, "maize"},   {Op::Move, -3, true, "abate"},    {Op::Move, 5, false, "abate"},
        {Op::Move, -1, false, "abate"},     {Op::Move, 4, true, "garrulous"}, {Op::Move, 1, false, "garrulous"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.current) + " after op " + std::to_string(int(step.op)));
        const size_t before = m_page.shown.size();
        switch (step.op) {
        case Op::Next:
            EXPECT_EQ(Session().NextWord(true), step.moved);
            break;
        case Op::Previous:
            Session().PreviousWord(true);
            break;
        case Op::Move:
            Session().MoveWord(step.count, true);
            break;
        }
        // The page serves as the check for all three operations, since only NextWord has its
        // result compared.
        EXPECT_EQ(m_page.shown.size() > before, step.moved);
        EXPECT_EQ(Session().GetCurrentRecord().GetWord(), step.current);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// Two words are shown by the one call: entering browse mode shows abhor, the remembered word, and
// the step then shows maize. The place to resume moves along to maize.
TEST_F(StudySessionNavigation, NextFromNoModeResumesBrowsingAfterTheRememberedWord)
{
    SetBrowseWord("abhor");
    EXPECT_TRUE(Session().NextWord(true));
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    ASSERT_EQ(m_page.shown.size(), 2u);
    EXPECT_EQ(m_page.shown[0].word, "abhor");
    EXPECT_EQ(m_page.shown[1].word, "maize");
    EXPECT_EQ(BrowseWordSetting(), "maize");
}

// With no book set, Next and Previous each ask for one, which makes two dialogs. Neither gets a
// book, so the mode remains modeNone and the page is never used.
TEST_F(StudySessionNavigation, NextFromNoModeGivesUpWhenNoBookCanBeOpened)
{
    SetBook("");
    EXPECT_FALSE(Session().NextWord(true));
    Session().PreviousWord(true);
    EXPECT_EQ(Session().GetMode(), modeNone);
    EXPECT_EQ(m_dialogs.bookPresets.size(), 2u);
    EXPECT_TRUE(m_page.shown.empty());
}

// One remembered word and what browsing makes of it. Outside means that the database has the word
// but Short does not.
struct ResumeCase {
    const char* remembered;
    const char* shown;
    bool outside;
    size_t notFoundBoxes;
};

TEST_F(StudySessionNavigation, BrowsingResumesAtTheRememberedWord)
{
    // An empty setting starts at the first word without a message, while quixotic, which is not
    // found at all, gives one box before falling back to abate. That fallback also replaces the
    // setting, so the same box does not come up at the next start.
    const ResumeCase cases[] = {
        {"maize", "maize", false, 0},
        {"", "abate", false, 0},
        {"quixotic", "abate", false, 1},
        {"o'clock", "o'clock", true, 0},
        {"naïve", "naïve", true, 0},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.remembered);
        Reset();
        SetBrowseWord(c.remembered);
        ASSERT_EQ(Session().SetMode(modeBrowse, false, true), modeBrowse);
        EXPECT_EQ(m_page.LastWord(), c.shown);
        EXPECT_EQ(m_page.shown.back().outside, c.outside);
        EXPECT_EQ(m_boxes.Count(), c.notFoundBoxes);
        if (c.notFoundBoxes) {
            EXPECT_EQ(m_boxes.LastText(), strings::Load(61255));
        }
        // A word from outside the book is never stored as the place to resume.
        EXPECT_EQ(BrowseWordSetting(), c.outside ? c.remembered : c.shown);
    }
}

// The next field tells where the list stands after the search. A hit in the book moves the list,
// so maize is followed by garrulous; a hit outside it or a failure leaves the list at abhor, so
// maize follows.
struct SearchCase {
    const char* sought;
    const char* found;   // "" when not found
    bool outside;
    const char* next;    // the word Next shows afterwards
};

TEST_F(StudySessionNavigation, SearchLooksInTheBookThenInTheWholeDatabase)
{
    // The rows cover near forms (maiz, abandons), letter case, surrounding blanks, and characters
    // that mean something in a query. Quotes, percent signs and number signs have to be taken as
    // plain text: the row with OR would match nearly every word if it were read as a condition.
    const SearchCase cases[] = {
        {"laconic", "laconic", false, "abhor"},
        {"maiz", "maize", false, "garrulous"},
        {"o'clock", "o'clock", true, "maize"},
        {"naïve", "naïve", true, "maize"},
        {"abandons", "abandon", true, "maize"},
        {"100%", "100%", true, "maize"},
        {"per cent", "per cent", true, "maize"},
        {"LACONIC", "laconic", false, "abhor"},
        {" laconic\t", "laconic", false, "abhor"},
        {"  O'Clock ", "o'clock", true, "maize"},
        {"a# OR Word <> #", "", false, "maize"},
        {"zzz", "", false, "maize"},
    };
    SetBrowseWord("abhor");
    Enter(modeBrowse, "Short");
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.sought);
        // Brings the list back to abhor, on which the expected next words are based.
        ASSERT_TRUE(Session().SearchWord("abhor", false, true));
        m_boxes.Clear();
        const size_t before = m_page.shown.size();
        const bool found = *c.found != 0;
        EXPECT_EQ(Session().SearchWord(c.sought, true, true), found);
        if (found) {
            EXPECT_EQ(m_page.LastWord(), c.found);
            EXPECT_EQ(m_page.shown.back().outside, c.outside);
            EXPECT_EQ(m_boxes.Count(), 0u);
        } else {
            EXPECT_EQ(m_page.shown.size(), before);
            EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "abhor");
            ASSERT_EQ(m_boxes.Count(), 1u);
            EXPECT_EQ(m_boxes.LastText(), strings::Load(61255));
        }
        EXPECT_EQ(Session().GetCurrentRecord().IsOutsideBook(), c.outside);
        ASSERT_TRUE(Session().NextWord(true));
        EXPECT_EQ(m_page.LastWord(), c.next);
    }
}

// The second failing text shares its first letters with abhor, so a search that stops at the
// nearest row would end up there. The change of difficulty shows which row is really current: it
// has to land on o'clock and not on a row the failed searches passed.
TEST_F(StudySessionNavigation, AFailedSearchLeavesTheWordFoundOutsideTheBookCurrent)
{
    Enter(modeBrowse, "Short");
    ASSERT_TRUE(Session().SearchWord("o'clock", true, true));
    EXPECT_FALSE(Session().SearchWord("zzz", true, true));
    EXPECT_FALSE(Session().SearchWord("abhxyz", true, true));
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "o'clock");
    ASSERT_TRUE(Session().ChangeDifficulty(true));
    CloseSession();
    EXPECT_EQ(Query("SELECT Word FROM Kestrone WHERE Difficulty = 1"), "o'clock");
}

TEST_F(StudySessionNavigation, SearchFromNoModeSwitchesAutomaticNavigationOffAndBrowses)
{
    SetBrowseWord("abate");
    ASSERT_TRUE(Session().GetAutoNavigation());
    EXPECT_TRUE(Session().SearchWord("maize", true, true));
    EXPECT_FALSE(Session().GetAutoNavigation());
    EXPECT_FALSE(m_frame.timerRunning);
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    EXPECT_EQ(m_page.LastWord(), "maize");

    Reset();
    SetBook("");
    // Without a book there is no list to search, so the call fails without the box that reports a
    // word as not found.
    EXPECT_FALSE(Session().SearchWord("maize", true, true));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The trail is abhor, abate, o'clock, laconic. Three steps back reach its start and a fourth does
// nothing; the same holds going forward. The last row steps back once more so that laconic lies
// ahead when the next word is shown.
TEST_F(StudySessionNavigation, HistoryGoesBackAndForthOverTheWordsShown)
{
    SetBrowseWord("abhor");
    Enter(modeBrowse, "Short");
    for (const char* word : {"abate", "o'clock", "laconic"})
        ASSERT_TRUE(Session().SearchWord(word, true, true));

    const struct {
        bool back;
        const char* shown; // "" when nothing happens
    } steps[] = {
        {true, "o'clock"}, {true, "abate"}, {true, "abhor"}, {true, ""},
        {false, "abate"},  {false, "o'clock"}, {false, "laconic"}, {false, ""},
        {true, "o'clock"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        const size_t before = m_page.shown.size();
        step.back ? Session().Backward() : Session().Forward();
        if (*step.shown) {
            EXPECT_EQ(m_page.LastWord(), step.shown);
        } else {
            EXPECT_EQ(m_page.shown.size(), before);
        }
    }
    // A new word after going back drops the words that were ahead.
    ASSERT_TRUE(Session().NextWord(true));
    const size_t before = m_page.shown.size();
    Session().Forward();
    EXPECT_EQ(m_page.shown.size(), before);
    Session().Backward();
    EXPECT_EQ(m_page.LastWord(), "o'clock");
}

// The trail has to read abate, maize, laconic, so one step back from laconic gives maize although
// maiz was typed.
TEST_F(StudySessionNavigation, HistoryRecordsTheWordFoundNotTheTextTyped)
{
    Enter(modeBrowse, "Short");
    ASSERT_TRUE(Session().SearchWord("maiz", true, true));
    ASSERT_TRUE(Session().SearchWord("laconic", true, true));
    Session().Backward();
    EXPECT_EQ(m_page.LastWord(), "maize");
    EXPECT_EQ(m_boxes.Count(), 0u) << "browsing began at the first word, nothing was sought";
}

TEST_F(StudySessionNavigation, RandomSequenceKeepsTheCurrentWordAndChangesTheOrder)
{
    // Laconic comes first in the random order, so the whole list can be walked from here with four
    // steps.
    SetBrowseWord("laconic");
    Enter(modeBrowse, "Short");
    const size_t timersBefore = size_t(m_frame.timerSets);
    Session().SetRandomSequence(true);
    EXPECT_TRUE(Session().IsRandomSequence());
    ASSERT_FALSE(m_page.shown.empty());
    EXPECT_TRUE(m_page.shown.back().forced);
    EXPECT_EQ(m_page.LastWord(), "laconic");
    // Showing the same word again is forced on the page but must not start its countdown anew.
    EXPECT_EQ(size_t(m_frame.timerSets), timersBefore);
    for (size_t i = 1; i < ShortBookRandom().size(); ++i) {
        ASSERT_TRUE(Session().NextWord(true));
        EXPECT_EQ(m_page.LastWord(), ShortBookRandom()[i]);
    }
    EXPECT_FALSE(Session().NextWord(true));

    Session().SetRandomSequence(false);
    EXPECT_FALSE(Session().IsRandomSequence());
    // Abhor was last in the random order and is third in the book. Keeping the word while changing
    // the order therefore makes maize the next one.
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "abhor");
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "maize");
}

// After laconic the random order gives maize, where the book's own order would give abhor. The
// choice made before any mode was entered is thus in use.
TEST_F(StudySessionNavigation, RandomSequenceWithoutAModeOnlyChoosesTheOrder)
{
    Session().SetRandomSequence(true);
    EXPECT_TRUE(m_page.shown.empty());
    SetBrowseWord("laconic");
    Enter(modeBrowse, "Short");
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "maize");
}

// The move itself succeeds, so NextWord still returns true. What depends on a shown word does not
// happen: the frame hears of no change, no timer is set, and laconic gets no study, while abate
// keeps the one from when it was rendered.
TEST_F(StudySessionNavigation, AFailedRenderSkipsEverythingThatFollowsIt)
{
    SetBrowseWord("abate");
    Enter(modeLearn, "Short");
    const int changed = m_frame.wordChanged;
    const int timers = m_frame.timerSets;
    m_page.renderResult = false;
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_frame.wordChanged, changed);
    EXPECT_EQ(m_frame.timerSets, timers);
    EXPECT_FALSE(m_frame.timerRunning);
    CloseSession();
    EXPECT_EQ(StudiesOf("abate"), "1");
    EXPECT_EQ(StudiesOf("laconic"), "0");
}

} // namespace
} // namespace test
