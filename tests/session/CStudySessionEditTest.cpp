#include "SessionFixture.h"
#include "foundation/settings/CPronounceSection.h"
#include "foundation/settings/CTimeIntervalSection.h"

#include "foundation/ado/CStudyProgressNotice.h"
#include "foundation/settings/CApplicationSection.h"

#include "platform/sound/AlsaSoundOutput.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#include <csignal>
#include <cstdio>

namespace test {
namespace {

using FilterEnding = IStudyDialogs::FilterEnding;
using StudySessionEdits = SessionTest;

// The book's order is abate, laconic, abhor, maize, garrulous. From laconic the first step back
// reaches abate and the second stays there; had it wrapped to garrulous, two steps forward would
// end at laconic and not at abhor. Words passed several times still count one study.
TEST_F(StudySessionEdits, LearningMarksEachWordAtMostOnceADay)
{
    Enter(modeLearn, "Short");
    ASSERT_EQ(m_page.LastWord(), "abate");
    ASSERT_TRUE(Session().NextWord(true));
    Session().PreviousWord(true);
    Session().PreviousWord(true);
    ASSERT_TRUE(Session().NextWord(true));
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "abhor");
    CloseSession();
    EXPECT_EQ(StudiesOf("abate"), "1");
    EXPECT_EQ(StudiesOf("laconic"), "1");
    EXPECT_EQ(StudiesOf("abhor"), "1");
    EXPECT_EQ(StudiesOf("maize"), "0");
    EXPECT_EQ(LastStudiedOf("abate"), "2024-03-15 10:00:00");

    // The next day learn mode goes on with the words never studied; a word found outside that
    // list is marked too.
    m_clock.AdvanceSeconds(24 * 3600);
    Enter(modeLearn, "Short");
    EXPECT_EQ(m_page.LastWord(), "maize");
    // The learn list of the second day no longer holds abate, as it has a study by now, so the
    // search shows it as an outside word. Its count rises from 1 to 2, and the repeated search on
    // the same day adds nothing.
    ASSERT_TRUE(Session().SearchWord("abate", true, true));
    EXPECT_TRUE(m_page.shown.back().outside);
    ASSERT_TRUE(Session().SearchWord("abate", true, true));
    CloseSession();
    EXPECT_EQ(StudiesOf("abate"), "2");
    EXPECT_EQ(LastStudiedOf("abate"), "2024-03-16 10:00:00");
    EXPECT_EQ(StudiesOf("maize"), "1");
}

// Twenty words never studied, the only ones learn mode on "All" has.
std::string TwentyNewWords()
{
    // Yields two statements: the first gives every existing word three studies, which keeps them
    // out of the learn list, and the second inserts rows in the form ('drill01', 0), ('drill02',
    // 0). The two-digit numbers make text order agree with number order, so drill20 is last in
    // both.
    std::string rows;
    for (int i = 1; i <= 20; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, "drill%02d", i);
        rows += std::string(rows.empty() ? "" : ", ") + "('" + word + "', 0)";
    }
    return "UPDATE Kestrone SET Studies = 3; INSERT INTO Kestrone (Word, Studies) VALUES " + rows;
}

TEST_F(StudySessionEdits, EveryWordShownIsMarkedInTheFileEvenWhenTheProgramIsKilled)
{
    const char* const marked = "SELECT count(*) FROM Kestrone WHERE Word LIKE 'drill%' AND Studies = 1";
    // Enter shows the first word and the 19 steps show the others, 20 in all.
    const auto showTwentyWords = [this] {
        Enter(modeLearn, "All");
        for (int i = 1; i < 20; ++i)
            Session().NextWord(true);
    };
    Exec(TwentyNewWords());
    showTwentyWords();
    EXPECT_EQ(m_page.LastWord(), "drill20");
    // Read by another connection while the program runs.
    EXPECT_EQ(Query(marked), "20");
    ASSERT_TRUE(Session().ChangeDifficulty(true));
    ASSERT_TRUE(Session().SetNewWord(true));
    // "11" is difficulty 1 joined with the new-word mark 1, both read while the session is still
    // open.
    EXPECT_EQ(Query("SELECT Difficulty || NewWord FROM Kestrone WHERE Word = 'drill20'"), "11");

    // Starts again from a fresh database, so that the marks counted at the end cannot come from
    // the run above.
    Reset();
    Exec(TwentyNewWords());
    // The fast style forks the child from this point without running the test again from its
    // start, so the child works on the database just prepared.
    testing::FLAGS_gtest_death_test_style = "fast";
    // The block runs in the child alone. SIGKILL cannot be caught, so no destructor or closing
    // code gets a chance to save; what the parent reads afterwards must have reached the file
    // while the words were being shown.
    EXPECT_EXIT(
        {
            showTwentyWords();
            Session().ChangeDifficulty(true);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Query(marked), "20");
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'drill20'"), "1");
}

// Every write of the session fails here: the study marks of the words shown, a difficulty change
// and a new-word mark. Together they may raise one box, moving through the list must keep working,
// and both edits must report false.
TEST_F(StudySessionEdits, ADatabaseThatRefusesWritesIsToldOnceAndStudyGoesOn)
{
    // The notice remembers across sessions that it was shown. It is rearmed here so that an
    // earlier test cannot silence it, and again at the end for the tests that follow.
    CStudyProgressNotice::Rearm();
    // SQLite applies query_only to this connection alone, so the session's writes are refused
    // while its reads go on.
    Session().GetConnection()->Execute("PRAGMA query_only = 1");
    Enter(modeLearn, "Short");
    for (int i = 1; i < 5; ++i)
        ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "garrulous");
    EXPECT_FALSE(Session().ChangeDifficulty(true));
    EXPECT_FALSE(Session().SetNewWord(true));
    Session().PreviousWord(true);
    EXPECT_EQ(m_page.LastWord(), "maize");
    ASSERT_EQ(m_boxes.Count(), 1u);
    const std::string folder = CApplicationSection().ReadString(CApplicationSection::ApplicationPath);
    EXPECT_EQ(m_boxes.LastText(),
              strings::Format(strings::Load(702), folder, std::string("attempt to write a readonly database")));
    CloseSession();
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(Query("SELECT count(*) FROM Kestrone WHERE Studies > 0 OR Difficulty > 0 OR NewWord = '1'"), "0");
    CStudyProgressNotice::Rearm();
}

TEST_F(StudySessionEdits, AnyOtherFailedWriteIsShownOnceAndTheListStillMoves)
{
    // The trigger fires for updates of Difficulty alone. The study mark of abate is therefore
    // still written, which the last check relies on, while the level change fails with the text
    // 'no levels'.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE OF Difficulty ON Kestrone BEGIN SELECT RAISE(ABORT, 'no levels'); END");
    Enter(modeLearn, "Short");
    EXPECT_FALSE(Session().ChangeDifficulty(true));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("no levels"), std::string::npos);
    // The page was not told to select a new level, so it does not show a value the database
    // refused.
    EXPECT_FALSE(m_page.select.has_value());
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "laconic");
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(StudiesOf("abate"), "1");
}

// Moving within the book stores the new place, laconic. A word found outside the book is shown but
// leaves the stored place alone, since it has no position in this book to come back to.
TEST_F(StudySessionEdits, BrowsingStoresThePlaceAndMarksNothing)
{
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(BrowseWordSetting(), "laconic");
    ASSERT_TRUE(Session().SearchWord("o'clock", true, true));
    EXPECT_EQ(BrowseWordSetting(), "laconic");
    CloseSession();
    EXPECT_EQ(Query("SELECT count(*) FROM Kestrone WHERE Studies > 0"), "0");
}

TEST_F(StudySessionEdits, TheLastWordsEditsSurviveClosingTheProgram)
{
    const struct {
        const char* name;
        const char* search; // "" for the first word of the learn list
        const char* word;
    } cases[] = {{"a word of the book", "", "abate"}, {"a word found outside the book", "o'clock", "o'clock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Enter(modeLearn, "Short");
        if (*c.search) {
            ASSERT_TRUE(Session().SearchWord(c.search, true, true));
        }
        ASSERT_EQ(Session().GetCurrentRecord().GetWord(), c.word);
        ASSERT_TRUE(Session().ChangeDifficulty(true));
        ASSERT_TRUE(Session().ChangeDifficulty(true));
        ASSERT_TRUE(Session().SetNewWord(true));
        // The quote in o'clock is doubled for the SQL literal; the search itself takes the plain
        // word.
        const std::string where = std::string(" FROM Kestrone WHERE Word = '") + (*c.search ? "o''clock" : c.word) + "'";
        // In the file while the program still runs, the word still current.
        EXPECT_EQ(Query("SELECT Difficulty || NewWord || Studies" + where), "211");
        EXPECT_EQ(Session().GetCurrentRecord().GetWord(), c.word);
        CloseSession();
        EXPECT_EQ(Query("SELECT Difficulty" + where), "2");
        EXPECT_EQ(Query("SELECT NewWord" + where), "1");
        EXPECT_EQ(Query("SELECT Studies" + where), "1");
    }
}

TEST_F(StudySessionEdits, LeavingTheModeSavesTheCurrentWord)
{
    Enter(modeLearn, "Short");
    ASSERT_TRUE(Session().ChangeDifficulty(true));
    // The session is not closed before the checks, so the level and the mark must be in the file
    // without the help of CloseSession.
    Session().SetMode(modeNone, false, true);
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'abate'"), "1");
    EXPECT_EQ(StudiesOf("abate"), "1");
}

// One step from a stored level. The flag changed is both the expected return value and whether the
// page gets a new selection; after is the text of the column once the session is closed.
struct DifficultyCase {
    int stored;
    bool up;
    bool changed;
    const char* after;
};

// A step that would leave 0 to 5 is refused. Stored values already outside are not pulled back
// into the range: 9 with a step up stays 9, and -2 with a step down stays -2.
TEST_F(StudySessionEdits, DifficultyStaysWithinZeroToFive)
{
    const DifficultyCase cases[] = {
        {3, true, true, "4"},  {3, false, true, "2"}, {5, true, false, "5"},
        {0, false, false, "0"}, {9, true, false, "9"}, {-2, false, false, "-2"},
    };
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.up ? " up" : " down"));
        Reset();
        Exec("UPDATE Kestrone SET Difficulty = " + std::to_string(c.stored) + " WHERE Word = 'abate'");
        SetBrowseWord("abate");
        Enter(modeBrowse, "Short");
        // Cleared after entering the mode, so that a selection seen below can only come from
        // ChangeDifficulty.
        m_page.select.reset();
        EXPECT_EQ(Session().ChangeDifficulty(c.up), c.changed);
        if (c.changed) {
            EXPECT_EQ(m_page.select, std::optional<int>(std::stoi(c.after)));
        } else {
            EXPECT_FALSE(m_page.select.has_value());
        }
        CloseSession();
        EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'abate'"), c.after);
    }
}

// Covers two ways to have no current word: no mode entered yet, and a learn list left empty
// because every word has a study. Both are quiet refusals without a message box.
TEST_F(StudySessionEdits, DifficultyNeedsAWordOnTheScreen)
{
    EXPECT_FALSE(Session().ChangeDifficulty(true));
    Exec("UPDATE Kestrone SET Studies = 1");
    Enter(modeLearn, "Short");
    EXPECT_FALSE(Session().ChangeDifficulty(true));
    Session().DifficultyLevelChanged();
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// Here the level travels from the page to the session: DifficultyLevelChanged reads the selection
// and stores it, whereas ChangeDifficulty computes the level and sets the selection.
TEST_F(StudySessionEdits, TheDifficultyChosenInThePageIsWritten)
{
    SetBrowseWord("maize");
    Enter(modeBrowse, "Short");
    Session().DifficultyLevelChanged(); // the page has no selection: nothing
    m_page.select = 4;
    Session().DifficultyLevelChanged();
    CloseSession();
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'maize'"), "4");
}

TEST_F(StudySessionEdits, ANewWordMarkRendersTheWordAgainWithoutRestartingIt)
{
    SetBrowseWord("maize");
    Enter(modeBrowse, "Short");
    Tick(3);
    const int changed = m_frame.wordChanged;
    ASSERT_TRUE(Session().SetNewWord(true));
    EXPECT_TRUE(m_page.shown.back().forced);
    // Three ticks have brought the countdown to 7. Showing the word again must not set it back to
    // its full time, nor report a change of word to the frame.
    EXPECT_EQ(m_page.countdown, 7);
    EXPECT_EQ(m_frame.wordChanged, changed);
    EXPECT_TRUE(Session().GetCurrentRecord().IsNewWord());
    ASSERT_TRUE(Session().SetNewWord(false));
    CloseSession();
    // Taking the mark away leaves an empty value in the column, not a 0.
    EXPECT_EQ(Query("SELECT NewWord FROM Kestrone WHERE Word = 'maize'"), "");
}

struct DeleteCase {
    const char* name;
    const char* book;
    const char* word;      // found first
    int answer;            // to the confirmation
    bool deleted;
    const char* shown;     // shown afterwards; "" for the blank page
    const char* box;       // text of the last box, "" for the confirmation only
    const char* inBook;    // rows of the word left in the book's own table
};

// Deletion removes the row from the book's own table; the word's row in Kestrone must survive in
// every case. The page moves on to the following word, so deleting laconic shows abhor, and
// deleting garrulous at the end wraps round to abate. A word outside the book and the book "All"
// are refused even though the answer is yes.
TEST_F(StudySessionEdits, DeletingAWordTakesItOutOfTheBookOnly)
{
    const std::string outside = "Word \"o'clock\" is not in current book. It is a search result from outside the book.";
    const DeleteCase cases[] = {
        {"a word of the book", "Short", "laconic", msgbox::IdYes, true, "abhor", "", "0"},
        {"the last word", "Short", "garrulous", msgbox::IdYes, true, "abate", "", "0"},
        {"declined", "Short", "laconic", msgbox::IdNo, false, "", "", "1"},
        {"outside the book", "Short", "o'clock", msgbox::IdYes, false, "", outside.c_str(), "0"},
        {"the whole word table", "All", "laconic", msgbox::IdYes, false, "", strings::Load(701).c_str(), "1"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetBrowseWord("abate");
        Enter(modeBrowse, c.book);
        ASSERT_TRUE(Session().SearchWord(c.word, true, true));
        // Checked beforehand, as the timer checks after the deletion would mean little if it had
        // not been running.
        ASSERT_TRUE(m_frame.timerRunning);
        const size_t shown = m_page.shown.size();
        // Drops earlier boxes so that the count below covers this deletion alone.
        m_boxes.Clear();
        m_boxes.Answer(c.answer);
        EXPECT_EQ(Session().DeleteCurrentWord(), c.deleted);
        if (*c.shown) {
            EXPECT_EQ(m_page.LastWord(), c.shown);
        } else {
            // Without a deletion nothing is shown again, not even the current word.
            EXPECT_EQ(m_page.shown.size(), shown);
        }
        if (*c.box) {
            EXPECT_EQ(m_boxes.LastText(), c.box);
        } else {
            EXPECT_EQ(m_boxes.Count(), 1u);
        }
        // Automatic navigation is as it was.
        EXPECT_TRUE(Session().GetAutoNavigation());
        EXPECT_TRUE(m_frame.timerRunning);
        CloseSession();
        const std::string quoted = c.word == std::string("o'clock") ? "o''clock" : c.word;
        EXPECT_EQ(Query("SELECT count(*) FROM Short WHERE Word = '" + quoted + "'"), c.inBook);
        EXPECT_EQ(Query("SELECT count(*) FROM Kestrone WHERE Word = '" + quoted + "'"), "1");
    }
}

// With no word left to move to, the page goes blank once. Automatic navigation was off before the
// deletion and must stay off, the counterpart of the cases above where it was on.
TEST_F(StudySessionEdits, DeletingTheOnlyWordLeavesTheBlankPage)
{
    Exec("DELETE FROM Short WHERE Word <> 'maize'");
    SetBrowseWord("maize");
    Enter(modeBrowse, "Short");
    Session().SetAutoNavigation(false);
    m_boxes.Answer(msgbox::IdYes);
    const int blanks = m_page.blanks;
    EXPECT_TRUE(Session().DeleteCurrentWord());
    EXPECT_EQ(m_page.blanks, blanks + 1);
    EXPECT_FALSE(Session().GetAutoNavigation());
    EXPECT_FALSE(m_frame.timerRunning);
    EXPECT_FALSE(Session().DeleteCurrentWord()); // nothing is current now
    // Still the one confirmation: the second call returns false without asking.
    EXPECT_EQ(m_boxes.Count(), 1u);
}

// Locking a session without a mode puts it in browse mode with a current word but shows nothing.
// While locked it refuses another mode, another book and the filter, yet it still moves through
// the words.
TEST_F(StudySessionEdits, ALockedSessionKeepsItsModeAndMarksNothing)
{
    SetBrowseWord("abate");
    Session().Lock();
    EXPECT_TRUE(Session().IsLocked());
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    EXPECT_TRUE(m_page.shown.empty()); // browsing without a render
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "abate");
    EXPECT_EQ(Session().SetMode(modeLearn, false, true), modeBrowse);
    EXPECT_FALSE(Session().SelectBook(true));
    Session().Filter();
    EXPECT_EQ(m_dialogs.opened, 0);
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "laconic");
    Session().Unlock();
    EXPECT_FALSE(Session().IsLocked());

    Enter(modeLearn, "Short");
    Session().Lock();
    // These two steps show laconic and abhor under the lock, and neither gets a study mark. The
    // lock holds back marks made by showing a word, not edits the user asks for: the level change
    // on abhor is still written.
    ASSERT_TRUE(Session().NextWord(true));
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_TRUE(Session().ChangeDifficulty(true));
    Session().Unlock();
    CloseSession();
    EXPECT_EQ(StudiesOf("abate"), "1"); // shown before the lock
    EXPECT_EQ(StudiesOf("laconic"), "0");
    EXPECT_EQ(StudiesOf("abhor"), "0");
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'abhor'"), "1");
}

// The word filter's values, one condition per group or two.
struct FilterCase {
    const char* name;
    const char* op1;
    const char* data1;
    const char* op2;
    const char* data2;
    const char* relation;
    const char* difficulty; // Word Difficulty ">=" this, "" for none
    const char* book;
    const char* first;      // first word shown; "" for the blank page
    long count;             // words that pass
    bool error;             // the COM error box, nothing shown
};

// "range" keeps the words from "b" up to but not including "m", laconic and garrulous, in book
// order. "range or" keeps abate, below "abc", and maize, above "maiz"; abhor fails both. Typed
// text is compared as a value, so quotes, a percent sign or pieces of a condition match a word
// spelled that way or nothing.
TEST_F(StudySessionEdits, TheWordFilterNarrowsTheListByValue)
{
    const FilterCase cases[] = {
        {"range", ">=", "b", "<", "m", "", "", "Short", "laconic", 2, false},
        {"range or", "<", "abc", ">", "maiz", "OR", "", "Short", "abate", 2, false},
        {"quote in the word", "=", "o'clock", "", "", "", "", "All", "o'clock", 1, false},
        {"criteria in the word", "=", "b#) OR (Word <> #", "", "", "", "", "Short", "", 0, false},
        {"percent in the word", "=", "100%", "", "", "", "", "All", "100%", 1, false},
        {"difficulty", "", "", "", "", "", "2", "Short", "maize", 1, false},
        {"no condition", "", "", "", "", "", "", "Short", "abate", 5, false},
        {"difficulty not a number", "", "", "", "", "", "two", "Short", "", 0, true},
        {"unknown operation", "=>", "b", "", "", "", "", "Short", "", 0, true},
        {"unknown relation", ">=", "b", "<", "m", "XOR", "", "Short", "", 0, true},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Exec("UPDATE Kestrone SET Difficulty = 3 WHERE Word = 'maize'");
        // Browsing starts at abhor, in the middle of the book, so that the expected first word
        // shows that a filtered list opens at its own first word and not at the place left.
        SetBrowseWord("abhor");
        Enter(modeBrowse, c.book);
        auto& range = m_dialogs.filterValues[WordFilterGroup::WordRange];
        range.operation = {c.op1, c.op2};
        range.data = {c.data1, c.data2};
        range.relation = c.relation;
        if (*c.difficulty) {
            m_dialogs.filterValues[WordFilterGroup::WordDifficulty].operation[0] = ">=";
            m_dialogs.filterValues[WordFilterGroup::WordDifficulty].data[0] = c.difficulty;
        }
        m_dialogs.filterEnding = FilterEnding::Apply;
        const size_t shown = m_page.shown.size();
        const int blanks = m_page.blanks;
        m_boxes.Clear();
        Session().Filter();
        // A filter that cannot be built must change nothing: one box, no new word or blank page,
        // no filter in force, and abhor still current.
        if (c.error) {
            EXPECT_EQ(m_boxes.Count(), 1u);
            EXPECT_EQ(m_page.shown.size(), shown);
            EXPECT_EQ(m_page.blanks, blanks);
            EXPECT_FALSE(Session().IsFiltered());
            EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "abhor");
            continue;
        }
        EXPECT_EQ(m_boxes.Count(), 0u);
        EXPECT_EQ(Session().GetWordList().GetRecordCount(), c.count);
        if (*c.first) {
            EXPECT_EQ(m_page.LastWord(), c.first);
        } else {
            // A valid filter that no word passes is not an error; it gives an empty list and the
            // blank page.
            EXPECT_EQ(m_page.blanks, blanks + 1);
        }
        EXPECT_EQ(m_page.shown.size() > shown, *c.first != 0);
    }
}

// The bounds are the starts of 11 and 14 March. abate, studied a minute before the 11th, falls
// out, abhor at midnight exactly is in, and maize at 18:30 on the 14th is out because "<" excludes
// that whole day. Words never studied do not pass either.
TEST_F(StudySessionEdits, TheWordFilterComparesTheLastStudyWithWholeDays)
{
    Exec("UPDATE Kestrone SET Studies = 1, LastStudied = CASE Word WHEN 'abate' THEN '2024-03-10 23:59:00' "
         "WHEN 'abhor' THEN '2024-03-11 00:00:00' WHEN 'maize' THEN '2024-03-14 18:30:00' END "
         "WHERE Word IN ('abate', 'abhor', 'maize')");
    SetBrowseWord("laconic");
    Enter(modeBrowse, "Short");
    auto& last = m_dialogs.filterValues[WordFilterGroup::LastStudied];
    last.operation = {">=", "<"};
    m_dialogs.filterValues.Date(0) = CWordFilterValues::TimeOfLocalDate(ado::DateTime{2024, 3, 11, 0, 0, 0});
    m_dialogs.filterValues.Date(1) = CWordFilterValues::TimeOfLocalDate(ado::DateTime{2024, 3, 14, 0, 0, 0});
    m_dialogs.filterEnding = FilterEnding::Apply;
    Session().Filter();
    EXPECT_EQ(Session().GetWordList().GetRecordCount(), 1);
    EXPECT_EQ(m_page.LastWord(), "abhor");
    // The test never sets the relation, and both bounds are still applied together.
    EXPECT_EQ(last.relation, "AND");
}

// The filter "> garrulous" leaves laconic and maize, and one step reaches maize. Closing the
// dialog keeps the filter; removing it brings back all five words with maize still current. The
// next step then gives garrulous, the neighbour in the whole book.
TEST_F(StudySessionEdits, RemovingTheFilterFindsTheSameWordInTheWholeList)
{
    SetBrowseWord("abhor");
    Enter(modeBrowse, "Short");
    auto& range = m_dialogs.filterValues[WordFilterGroup::WordRange];
    range.operation[0] = ">";
    range.data[0] = "garrulous";
    m_dialogs.filterEnding = FilterEnding::Apply;
    Session().Filter();
    ASSERT_TRUE(Session().IsFiltered());
    ASSERT_EQ(m_page.LastWord(), "laconic");
    ASSERT_TRUE(Session().NextWord(true));
    ASSERT_EQ(m_page.LastWord(), "maize");

    m_dialogs.filterEnding = FilterEnding::Close;
    Session().Filter();
    EXPECT_TRUE(Session().IsFiltered());

    m_dialogs.filterEnding = FilterEnding::Remove;
    Session().Filter();
    EXPECT_FALSE(Session().IsFiltered());
    EXPECT_EQ(m_page.LastWord(), "maize");
    EXPECT_EQ(Session().GetWordList().GetRecordCount(), 5);
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "garrulous");
    // Removing again: nothing is filtered, nothing happens.
    const size_t shown = m_page.shown.size();
    Session().Filter();
    EXPECT_EQ(m_page.shown.size(), shown);
}

// Filter enters browse mode by itself when no mode is set. The stored place, abate, does not pass
// ">= m", so the page opens at maize.
TEST_F(StudySessionEdits, FilteringWithoutAModeBrowsesTheFilteredBook)
{
    SetBrowseWord("abate");
    auto& range = m_dialogs.filterValues[WordFilterGroup::WordRange];
    range.operation[0] = ">=";
    range.data[0] = "m";
    m_dialogs.filterEnding = FilterEnding::Apply;
    Session().Filter();
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    EXPECT_TRUE(Session().IsFiltered());
    EXPECT_EQ(m_page.LastWord(), "maize");
}

// The question comes when the sound is missing and the inform option is on: abate has none here,
// while laconic does not lead to a question. A yes sends the command and stops automatic
// navigation with its timer; a no leaves both running.
TEST_F(StudySessionEdits, AMissingSoundOffersTheDownloadWhenAsked)
{
    CPronouncer player(std::make_shared<platform::AlsaSoundOutput>());
    InstalledPronouncer pronouncer(player);
    const struct {
        const char* word;
        bool inform;
        bool answer;
        bool asked;
        bool download;
    } cases[] = {
        {"abate", true, true, true, true},    {"abate", true, false, true, false},
        {"abate", false, true, false, false}, {"laconic", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.inform ? " inform" : "") + (c.answer ? " yes" : ""));
        Reset();
        SetPronounce(false, c.inform);
        SetBrowseWord(c.word);
        Enter(modeBrowse, "Short");
        m_dialogs.downloadAnswer = c.answer;
        // The pronouncer outlives the cases, so requests of the previous one are dropped before
        // counting.
        pronouncer.requests.clear();
        Session().Pronounce(1, 0);
        ASSERT_EQ(pronouncer.requests.size(), 1u);
        EXPECT_EQ(pronouncer.requests[0].word, c.word);
        EXPECT_EQ(m_dialogs.pronunciationQuestions, c.asked ? 1 : 0);
        EXPECT_EQ(m_frame.commands, c.download ? std::vector<int>{32792} : std::vector<int>{});
        EXPECT_EQ(Session().GetAutoNavigation(), !c.download);
        EXPECT_EQ(m_frame.timerRunning, !c.download);
    }
    player.Shutdown();
}

// Entering the mode and the step forward each lead to one request, two in all, with the stored
// repeat count of 3. The inform option is off, so the missing sound of abate raises no question.
TEST_F(StudySessionEdits, EveryWordShownIsPronouncedWhenTheOptionIsOn)
{
    CPronouncer player(std::make_shared<platform::AlsaSoundOutput>());
    InstalledPronouncer pronouncer(player);
    SetPronounce(true, false, 3, 0);
    SetBrowseWord("abate");
    Enter(modeBrowse, "Short");
    ASSERT_TRUE(Session().NextWord(true));
    ASSERT_EQ(pronouncer.requests.size(), 2u);
    EXPECT_EQ(pronouncer.requests[0].word, "abate");
    EXPECT_EQ(pronouncer.requests[1].word, "laconic");
    EXPECT_EQ(pronouncer.requests[1].count, 3u);
    EXPECT_EQ(pronouncer.requests[1].answer, 1);
    EXPECT_EQ(m_dialogs.pronunciationQuestions, 0);
    player.Shutdown();
}

// The settings file may hold anything; the session uses the values the options sheet allows and
// leaves the file as it is.
TEST_F(StudySessionEdits, StoredValuesAreHeldToTheOptionsRangesWhereUsed)
{
    // The first three fields are what the settings hold, the last three what the session must make
    // of them. Repeat counts end at 1 and 9, the interval at 9999 and the countdown at 60. The
    // values from 0x80000000 up would be negative as a signed 32-bit integer, yet they must come
    // out at the upper limit, not the lower.
    struct Case {
        DWORD times, intervalMs, learn;
        unsigned count;
        int usedIntervalMs, countdown;
    } cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 9, 9999, 60},
        {0x80000000, 10000, 61, 9, 9999, 60},
        {0, 500, 0, 1, 500, 0},
        {3, 750, 10, 3, 750, 10},
    };
    CPronouncer player(std::make_shared<platform::AlsaSoundOutput>());
    InstalledPronouncer pronouncer(player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        Reset();
        SetPronounce(true, false, c.times, c.intervalMs);
        SetLearn(c.learn);
        SetBrowseWord("abate");
        pronouncer.requests.clear();
        Enter(modeBrowse, "Short");
        ASSERT_EQ(pronouncer.requests.size(), 1u);
        EXPECT_EQ(pronouncer.requests[0].count, c.count);
        EXPECT_EQ(pronouncer.requests[0].intervalMs, c.usedIntervalMs);
        EXPECT_EQ(m_page.countdown, c.countdown);
        // Read back unchanged: the limits apply to the value in use, and entering a mode does not
        // rewrite the settings.
        EXPECT_EQ(CPronounceSection().ReadDWORD(CPronounceSection::RepeatTimes), c.times);
        EXPECT_EQ(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::Learn), c.learn);
    }
    player.Shutdown();
}

} // namespace
} // namespace test
