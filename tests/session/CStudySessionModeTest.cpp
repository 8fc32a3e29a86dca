/*
 * Checks how a study session changes mode and book, using the five-word book Short and scripted
 * dialogs. A table drives single SetMode requests and compares the returned mode, the page and the
 * number of book dialogs; the separate tests cover failed opens, a change of book, the scope of a
 * review and a missing database. Settings, SQL and dialog answers have to be in place before the
 * request that reads them. Abate and maize start out studied, which leaves laconic, abhor and
 * garrulous for the learn list.
 */
#include "SessionFixture.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

namespace test {
namespace {

using ReviewChoice = IStudyDialogs::ReviewChoice;

// abate and maize were studied once, the day before the fixture's today.
const char* const kStudiedYesterday =
    "UPDATE Kestrone SET Studies = 1, LastStudied = '2024-03-14 09:00:00' WHERE Word IN ('abate', 'maize')";
// The criterion has to agree with the SQL above: one study, dated 14 March 2024. If either is
// changed alone, reviews with this criterion no longer find the two words.
const char* const kYesterdaysWords =
    "(Studies=1 and Year(LastStudied)=2024 and Month(LastStudied)=3 and Day(LastStudied)=14)";

class StudySessionModes : public SessionTest {
protected:
    void SetUp() override
    {
        // The base fixture puts the database in place that the update below changes, so it runs
        // first. Reset() calls this override too, which gives each table row the same two studied
        // words.
        SessionTest::SetUp();
        Exec(kStudiedYesterday);
        SetBrowseWord("laconic");
    }
};

struct ModeCase {
    const char* name;
    StudyMode start;                       // entered first, on "Short"
    const char* book;                      // "Current Book" for the request
    // An empty optional stands for a dialog that was cancelled.
    std::vector<std::optional<std::string>> bookAnswers;
    std::vector<std::optional<ReviewChoice>> reviewAnswers;
    const char* sql;                       // run before the session starts
    StudyMode request;
    // Also what SetMode returns. When a list cannot be opened, this is the mode entered before; a
    // cancelled review ends in modeNone, even if the session was browsing.
    StudyMode expected;
    const char* word;                      // shown by the request; "" for none
    bool blank;                            // the request ended on the blank page
    // The dialog is due only when the setting is empty, even if modeNone is what was asked for. A
    // name that is missing from Books, such as Nowhere, opens none.
    int bookDialogs;
    bool currentBookOnly = false;          // review the current book, not "All"
};

const ReviewChoice kYesterday{kYesterdaysWords, false};

// Learn rows expect laconic because abate, first in the book, already has a study. In the last row
// the SQL marks the other three words as well, so the learn list is empty: the mode is still
// modeLearn, but the page goes blank.
const ModeCase kModeCases[] = {
    {"browse from none", modeNone, "Short", {}, {}, "", modeBrowse, modeBrowse, "laconic", false, 0},
    {"learn from none", modeNone, "Short", {}, {}, "", modeLearn, modeLearn, "laconic", false, 0},
    {"review from none", modeNone, "Short", {}, {kYesterday}, "", modeReview, modeReview, "abate", false, 0},
    {"learn from browse", modeBrowse, "Short", {}, {}, "", modeLearn, modeLearn, "laconic", false, 0},
    {"browse from learn", modeLearn, "Short", {}, {}, "", modeBrowse, modeBrowse, "laconic", false, 0},
    {"review from learn", modeLearn, "Short", {}, {kYesterday}, "", modeReview, modeReview, "abate", false, 0},
    {"none from browse", modeBrowse, "Short", {}, {}, "", modeNone, modeNone, "", true, 0},
    {"review cancelled", modeBrowse, "Short", {}, {std::nullopt}, "", modeReview, modeNone, "", true, 0},
    {"review without criterion", modeLearn, "Short", {}, {ReviewChoice{"", false}}, "", modeReview, modeNone, "",
     true, 0},
    {"no book, choice cancelled", modeNone, "", {std::nullopt}, {}, "", modeBrowse, modeNone, "", true, 1},
    {"no book, book chosen", modeNone, "", {std::string("Short")}, {}, "", modeLearn, modeLearn, "laconic", false, 1},
    {"no book, none requested", modeNone, "", {std::string("Short")}, {}, "", modeNone, modeNone, "", true, 1},
    {"browse on a book not listed", modeLearn, "Nowhere", {}, {}, "", modeBrowse, modeLearn, "", false, 0},
    {"learn on a book not listed", modeBrowse, "Nowhere", {}, {}, "", modeLearn, modeBrowse, "", false, 0},
    {"learn on a book whose table is gone", modeBrowse, "Gone", {}, {},
     "INSERT INTO Books VALUES ('Gone', '', 'V_Gone', '0')", modeLearn, modeBrowse, "", false, 0},
    {"review of a book not listed", modeBrowse, "Nowhere", {}, {kYesterday}, "", modeReview, modeBrowse, "", false, 0,
     true},
    {"review of the current book", modeLearn, "Short", {}, {kYesterday}, "", modeReview, modeReview, "abate", false, 0,
     true},
    {"learn with every word studied", modeNone, "Short", {}, {},
     "UPDATE Kestrone SET Studies = 1 WHERE Word IN ('laconic', 'abhor', 'garrulous')", modeLearn, modeLearn, "",
     true, 0},
};

TEST_F(StudySessionModes, SetModeFollowsTheTransitionTable)
{
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        // The row's SQL must come after this, because the reset brings in a new copy of the
        // database, and before Enter, which builds the session.
        Reset();
        if (*c.sql)
            Exec(c.sql);
        if (c.start == modeReview)
            m_dialogs.reviews.push_back(kYesterday);
        if (c.start != modeNone)
            Enter(c.start, "Short");
        // Enter has just written Short as the current book, so the row's own book can only be set
        // now. The request then meets a setting that may differ from the list already open.
        SetBook(c.book);
        SetExcludeNotCurrentBook(c.currentBookOnly);
        m_dialogs.books.assign(c.bookAnswers.begin(), c.bookAnswers.end());
        m_dialogs.reviews.assign(c.reviewAnswers.begin(), c.reviewAnswers.end());
        // Entering the start mode may already have shown a word or blanked the page; only what is
        // added after these marks belongs to the request.
        const size_t shownBefore = m_page.shown.size();
        const int blanksBefore = m_page.blanks;

        EXPECT_EQ(Session().SetMode(c.request, false, true), c.expected);
        EXPECT_EQ(Session().GetMode(), c.expected);
        const std::string shown = m_page.shown.size() > shownBefore ? m_page.LastWord() : "";
        EXPECT_EQ(shown, c.word);
        EXPECT_EQ(m_page.blanks > blanksBefore, c.blank);
        // The total can be compared without a mark taken before the request: the dialogs are new
        // for each row, and entering the start mode on Short asks for no book.
        EXPECT_EQ(int(m_dialogs.bookPresets.size()), c.bookDialogs);
        if (c.expected == modeNone) {
            EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "");
        }
    }
}

// Browsing starts at laconic, so Next has to give abhor, the third word of the book. A session
// that had dropped its list on the failed open could not go on from there.
TEST_F(StudySessionModes, AFailedOpenKeepsTheWordsOfTheModeInForce)
{
    Enter(modeBrowse, "Short");
    SetBook("Nowhere");
    ASSERT_EQ(Session().SetMode(modeLearn, false, true), modeBrowse);
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "abhor");
    CloseSession();
    // Browsing marks nothing: the failed learn mode did not take over the browse list.
    EXPECT_EQ(StudiesOf("laconic"), "0");
    EXPECT_EQ(StudiesOf("abhor"), "0");
}

TEST_F(StudySessionModes, SelectBookWritesANewBookAndEntersTheModeAgain)
{
    Enter(modeLearn, "Short");
    m_dialogs.books = {std::string("All")};
    EXPECT_TRUE(Session().SelectBook(true));
    EXPECT_EQ(m_dialogs.bookPresets.back(), "Short");
    EXPECT_EQ(BookSetting(), "All");
    EXPECT_EQ(Session().GetMode(), modeLearn);
    EXPECT_EQ(Session().GetWordList().GetBookName(), "All");
    // The mode is entered again on the new list, so the page leaves laconic for a word of All.
    EXPECT_EQ(m_page.LastWord(), "100%");

    // Choosing the book that is already current changes nothing and returns false, just as
    // cancelling does.
    m_dialogs.books = {std::string("All")};
    EXPECT_FALSE(Session().SelectBook(true));
    m_dialogs.books = {std::nullopt};
    EXPECT_FALSE(Session().SelectBook(true));
    EXPECT_EQ(BookSetting(), "All");
}

TEST_F(StudySessionModes, AChosenBookThatCannotBeOpenedLeavesTheOpenOneCurrent)
{
    // A book without the study columns: its learn list cannot be read.
    Exec("CREATE VIEW V_Bare AS SELECT Word FROM Kestrone; INSERT INTO Books VALUES ('Bare', 'd', 'V_Bare', '0')");
    Enter(modeLearn, "Short");
    // Stepping on to the second learn word lets the checks below show that the position survives
    // as well as the book.
    ASSERT_TRUE(Session().NextWord(true));
    m_dialogs.books = {std::string("Bare")};
    EXPECT_FALSE(Session().SelectBook(true));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("no such column: Studies"), std::string::npos);
    // The setting has to stay with the list that is open; with Bare stored, the next change of
    // mode would run into the same error.
    EXPECT_EQ(BookSetting(), "Short");
    EXPECT_EQ(Session().GetMode(), modeLearn);
    EXPECT_EQ(Session().GetWordList().GetBookName(), "Short");
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "abhor");
    EXPECT_EQ(m_page.LastWord(), "abhor");
    // The keys go on working on the open list.
    ASSERT_TRUE(Session().NextWord(true));
    EXPECT_EQ(m_page.LastWord(), "garrulous");
    Session().PreviousWord(true);
    EXPECT_EQ(m_page.LastWord(), "abhor");
}

// Abscond is not in Short but was studied on the same day. The criterion therefore finds three
// words in All (abate, maize, abscond) and two in Short.
TEST_F(StudySessionModes, ReviewOpensTheCurrentBookOnlyWhenOtherBooksAreExcluded)
{
    Exec("UPDATE Kestrone SET Studies = 1, LastStudied = '2024-03-14 08:00:00' WHERE Word = 'abscond'");
    for (const bool exclude : {false, true}) {
        SCOPED_TRACE(exclude);
        SetExcludeNotCurrentBook(exclude);
        m_dialogs.reviews = {kYesterday};
        Enter(modeReview, "Short");
        EXPECT_EQ(Session().GetWordList().GetBookName(), exclude ? "Short" : "All");
        EXPECT_EQ(Session().GetWordList().GetRecordCount(), exclude ? 2 : 3);
        EXPECT_EQ(m_dialogs.reviewCalls.back().book, "Short");
        EXPECT_FALSE(m_dialogs.reviewCalls.back().reminder);
        Session().SetMode(modeNone, false, true);
        // Puts abate and maize back to one study yesterday, so the second pass counts 2 whatever
        // the first review wrote to them.
        Exec(kStudiedYesterday);
    }
}

// With the second member of the choice set, the session opens the review list and stands on its
// first word, but sends the frame a command instead of showing that word itself.
TEST_F(StudySessionModes, ReviewByTestingHandsTheWordsToTheWordTest)
{
    m_dialogs.reviews = {ReviewChoice{kYesterdaysWords, true}};
    Enter(modeReview, "Short");
    EXPECT_EQ(m_frame.commands, std::vector<int>{32830});
    EXPECT_TRUE(m_page.shown.empty());
    EXPECT_EQ(Session().GetCurrentRecord().GetWord(), "abate");
}

// The filter keeps words from "l" on, in Short laconic and maize. Were it still applied to the
// review, abate would drop out and maize would come first.
TEST_F(StudySessionModes, ReviewClearsTheListFilter)
{
    Enter(modeBrowse, "Short");
    auto& range = m_dialogs.filterValues[WordFilterGroup::WordRange];
    range.operation[0] = ">=";
    range.data[0] = "l";
    m_dialogs.filterEnding = IStudyDialogs::FilterEnding::Apply;
    Session().Filter();
    ASSERT_TRUE(Session().IsFiltered());
    m_dialogs.reviews = {kYesterday};
    ASSERT_EQ(Session().SetMode(modeReview, false, true), modeReview);
    EXPECT_FALSE(Session().IsFiltered());
    EXPECT_EQ(m_page.LastWord(), "abate");
}

TEST_F(StudySessionModes, WithoutTheDatabaseEveryCommandFailsQuietlyAfterOneReport)
{
    std::filesystem::rename(DatabasePath(), m_data / "Elsewhere.MDB");
    // This first call builds the session, and the box counted below comes from that. The file
    // therefore has to be moved away beforehand.
    Session();
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Kestrone.MDB"), std::string::npos);
    EXPECT_EQ(Session().SetMode(modeBrowse, false, true), modeNone);
    EXPECT_FALSE(Session().NextWord(true));
    EXPECT_FALSE(Session().SearchWord("abate", true, true));
    EXPECT_FALSE(Session().ChangeDifficulty(true));
    EXPECT_FALSE(Session().DeleteCurrentWord());
    EXPECT_TRUE(m_page.shown.empty());
}

} // namespace
} // namespace test
