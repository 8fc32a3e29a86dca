/*
 * Checks what the one-second countdown does to a session: showing a held-back explanation, moving
 * on, stopping at the end of a list and offering more work after a review. No real timer is
 * involved; the tests call OnTick through the fixture's Tick and read the state the session leaves
 * in the fake frame and page. Ticks are also sent while a dialog or message box is open, where
 * they must change nothing. The seconds per word are written before a mode is entered, because the
 * first word starts its countdown there.
 */
#include "SessionFixture.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

namespace test {
namespace {

using ReviewChoice = IStudyDialogs::ReviewChoice;
class StudySessionTimer : public SessionTest {
protected:
    // The argument is pasted into the IN list as it stands, so the caller supplies the quotes and
    // commas, as in "'abate', 'maize'".
    void StudyYesterday(const char* words)
    {
        Exec(std::string("UPDATE Kestrone SET Studies = 1, LastStudied = '2024-03-14 09:00:00' WHERE Word IN (") +
             words + ")");
    }
};

// Has to match the date and the single study written by StudyYesterday, or the review lists of
// these tests would be empty.
const char* const kYesterdaysWords =
    "(Studies=1 and Year(LastStudied)=2024 and Month(LastStudied)=3 and Day(LastStudied)=14)";

// The explanation is due when the countdown has fallen to half the seconds, rounded down. For 7
// seconds that is 3, reached at tick 4; for 3 it is 1, at tick 2; for 1 it is 0, at the same tick
// that moves on.
struct CountdownCase {
    DWORD learn;
    int explanationTick; // the tick that shows the held-back explanation
    int moveTick;        // the tick that moves to the next word
};

TEST_F(StudySessionTimer, TheCountdownShowsTheExplanationAtHalfTimeAndMovesOnAtZero)
{
    const CountdownCase cases[] = {{10, 5, 10}, {1, 1, 1}, {2, 1, 2}, {3, 2, 3}, {7, 4, 7}};
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.learn);
        Reset();
        // The reset writes ten seconds and its own explanation setting, so the case's values have
        // to follow it.
        SetLearn(c.learn, true);
        SetBrowseWord("abate");
        Enter(modeBrowse, "Short");
        ASSERT_TRUE(m_frame.timerRunning);
        EXPECT_EQ(m_page.countdown, int(c.learn));
        EXPECT_FALSE(m_page.ExplanationVisible());
        int explanationAt = 0, movedAt = 0;
        // Twelve ticks exceed the longest case, so a session that never moves on fails the checks
        // below instead of looping for ever.
        for (int tick = 1; tick <= 12 && !movedAt; ++tick) {
            const size_t shown = m_page.shown.size();
            const size_t calls = m_page.explanation.size();
            Tick(1);
            // Each call made during the tick is looked at, not just the last one. With one second
            // per word the same tick shows the explanation and then hides that of the next word.
            for (size_t i = calls; i < m_page.explanation.size() && !explanationAt; ++i)
                if (m_page.explanation[i])
                    explanationAt = tick;
            if (m_page.shown.size() > shown)
                movedAt = tick;
        }
        EXPECT_EQ(explanationAt, c.explanationTick);
        EXPECT_EQ(movedAt, c.moveTick);
        EXPECT_EQ(m_page.LastWord(), "laconic");
        // The next word starts its own countdown, with the explanation held back again.
        EXPECT_TRUE(m_frame.timerRunning);
        EXPECT_EQ(m_page.countdown, int(c.learn));
        EXPECT_FALSE(m_page.ExplanationVisible());
    }
}

// Zero seconds leave automatic navigation switched on as a choice, but neither showing a word nor
// switching it off and on may set a timer.
TEST_F(StudySessionTimer, NoSecondsPerWordMeansNoTimer)
{
    SetLearn(0);
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    EXPECT_EQ(m_frame.timerSets, 0);
    Session().SetAutoNavigation(false);
    Session().SetAutoNavigation(true);
    EXPECT_TRUE(Session().GetAutoNavigation());
    EXPECT_FALSE(m_frame.timerRunning);
    EXPECT_EQ(m_frame.timerSets, 0);
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_FALSE(m_frame.timerRunning);
}

TEST_F(StudySessionTimer, SwitchingAutomaticNavigationSetsAndKillsTheTimer)
{
    EXPECT_FALSE(m_frame.timerRunning); // nothing runs before a word is shown
    Session().SetAutoNavigation(true);
    EXPECT_TRUE(m_frame.timerRunning);  // in any mode
    Tick(3);                            // ticks without a mode do nothing
    EXPECT_TRUE(m_page.shown.empty());
    // Switched off before browsing starts, so that showing the first word sets no timer and the
    // later switch has to start one for a word already on the page.
    Session().SetAutoNavigation(false);
    EXPECT_FALSE(m_frame.timerRunning);

    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    EXPECT_FALSE(m_frame.timerRunning);
    Session().SetAutoNavigation(true);
    EXPECT_TRUE(m_frame.timerRunning);
    Tick(10);
    EXPECT_EQ(m_page.LastWord(), "laconic");
}

// One tick uses up the only second of garrulous, the last word. There is nothing to move to, so
// the word is not shown again, no box appears, and the timer ends while the mode stays.
TEST_F(StudySessionTimer, TheLastWordOfTheListStaysAndTheTimerStops)
{
    SetLearn(1);
    SetBrowseWord("garrulous");
    Enter(modeBrowse, "Short");
    Tick(1);
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "garrulous");
    EXPECT_EQ(m_page.shown.size(), 1u);
    EXPECT_FALSE(m_frame.timerRunning);
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// Without a countdown half time is never reached, so the explanation stays hidden on each word
// until the setting itself changes. Once navigation is on, five of the ten seconds bring it out.
TEST_F(StudySessionTimer, HeldBackExplanationStaysHiddenWhileAutomaticNavigationIsOff)
{
    SetLearn(10, true);
    SetBrowseWord("abate");
    Session().SetAutoNavigation(false);
    Enter(modeBrowse, "Short");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(m_page.ExplanationVisible());
        ASSERT_TRUE(Session().NextWord(true));
    }
    EXPECT_FALSE(m_page.ExplanationVisible());
    Session().OnExplanationDelayChanged();
    EXPECT_FALSE(m_page.ExplanationVisible());
    SetLearn(10, false);
    Session().OnExplanationDelayChanged();
    EXPECT_TRUE(m_page.ExplanationVisible());
    SetLearn(10, true);
    Session().OnExplanationDelayChanged();
    EXPECT_FALSE(m_page.ExplanationVisible());

    Session().SetAutoNavigation(true);
    Tick(5);
    EXPECT_TRUE(m_page.ExplanationVisible());
    Session().OnExplanationDelayChanged(); // at half time it stays shown
    EXPECT_TRUE(m_page.ExplanationVisible());
}

TEST_F(StudySessionTimer, TicksUnderTheSessionsDialogsAreIgnored)
{
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    Tick(4);
    ASSERT_EQ(m_page.countdown, 6);
    // Thirty ticks would be enough for several words at ten seconds each, so even a part of them
    // getting through would change the page or the countdown.
    m_dialogs.whileOpen = [this] { Tick(30); };

    EXPECT_FALSE(Session().SelectBook(true));
    m_dialogs.filterEnding = IStudyDialogs::FilterEnding::Close;
    Session().Filter();
    SetPronounce(false, true);
    Session().Pronounce(1, 0); // abate has no sound: the question opens
    EXPECT_EQ(m_dialogs.opened, 3);

    EXPECT_EQ(m_page.shown.size(), 1u);
    EXPECT_EQ(m_page.countdown, 6);
    EXPECT_TRUE(Session().GetAutoNavigation());
    EXPECT_TRUE(m_frame.timerRunning);
    // The six seconds left before the dialogs are exactly what is needed to move on, which shows
    // that the countdown was held and not started again.
    Tick(6);
    EXPECT_EQ(m_page.LastWord(), "laconic");
}

TEST_F(StudySessionTimer, TicksUnderTheSessionsMessageBoxesAreIgnored)
{
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    // The handler sends 20 ticks per box, twice the countdown of 10, so any that counted would
    // show.
    TickInsideBoxes();
    EXPECT_FALSE(Session().SearchWord("zzz", true, true));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_page.shown.size(), 1u);
    EXPECT_EQ(m_page.countdown, 10);
    EXPECT_TRUE(Session().GetAutoNavigation());
}

struct OfferCase {
    int answer;
    StudyMode mode;
    const char* shown;
};

// Review holds abate and maize at one second each: the first tick moves to maize and the second
// runs off the end. The review dialog then opens as a reminder, and as it has no prepared answer
// the question about new words follows. Yes leads to laconic, the first word without a study; No
// leaves a blank page.
TEST_F(StudySessionTimer, TheEndOfTheReviewListOffersLearningNewWords)
{
    const OfferCase cases[] = {{msgbox::IdYes, modeLearn, "laconic"}, {msgbox::IdNo, modeNone, ""}};
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.answer);
        Reset();
        StudyYesterday("'abate', 'maize'");
        SetLearn(1);
        m_dialogs.reviews = {ReviewChoice{kYesterdaysWords, false}};
        Enter(modeReview, "Short");
        Tick(1);
        ASSERT_EQ(m_page.LastWord(), "maize");
        // The answer has to be waiting before the tick, because the box opens and closes inside
        // it.
        m_boxes.Answer(c.answer);
        Tick(1);
        ASSERT_EQ(m_dialogs.reviewCalls.size(), 2u);
        EXPECT_TRUE(m_dialogs.reviewCalls[1].reminder);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, strings::Load(61252));
        EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::YesNo | msgbox::IconQuestion));
        EXPECT_EQ(Session().GetMode(), c.mode);
        if (*c.shown) {
            EXPECT_EQ(m_page.LastWord(), c.shown);
        } else {
            EXPECT_GT(m_page.blanks, 0);
        }
    }
}

// The second tick leaves maize, takes the second prepared choice and shows abhor. Since the
// reminder was answered, the question about new words does not come up.
TEST_F(StudySessionTimer, AnotherReviewSelectionAtTheEndOfTheListGoesOnReviewing)
{
    StudyYesterday("'abate', 'maize'");
    SetLearn(1);
    m_dialogs.reviews = {ReviewChoice{kYesterdaysWords, false}, ReviewChoice{"Word = 'abhor'", false}};
    Enter(modeReview, "Short");
    Tick(2);
    EXPECT_EQ(Session().GetMode(), modeReview);
    EXPECT_EQ(m_page.LastWord(), "abhor");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The list has one word, so a single tick brings up the reminder. Together with the dialog that
// started the review this makes two calls; a third would mean that a tick under the reminder had
// opened another.
TEST_F(StudySessionTimer, TicksUnderTheReviewReminderOpenNoSecondOne)
{
    StudyYesterday("'abate'");
    SetLearn(1);
    m_dialogs.reviews = {ReviewChoice{kYesterdaysWords, false}};
    Enter(modeReview, "Short");
    // Bounded, so that a session that nests the dialog fails the test instead of the stack.
    m_dialogs.whileOpen = [this] {
        if (m_dialogs.reviewCalls.size() < 4)
            Tick(5);
    };
    m_boxes.Answer(msgbox::IdNo);
    Tick(1);
    EXPECT_EQ(m_dialogs.reviewCalls.size(), 2u);
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(Session().GetMode(), modeNone);
}

// Locking switches automatic navigation off as well as stopping the timer, and unlocking does not
// bring either back.
TEST_F(StudySessionTimer, LockStopsTheRunningTimer)
{
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    ASSERT_TRUE(m_frame.timerRunning);
    Session().Lock();
    EXPECT_FALSE(m_frame.timerRunning);
    EXPECT_FALSE(Session().GetAutoNavigation());
    Session().Unlock();
    EXPECT_FALSE(Session().GetAutoNavigation());
    EXPECT_FALSE(m_frame.timerRunning);
}

} // namespace
} // namespace test
