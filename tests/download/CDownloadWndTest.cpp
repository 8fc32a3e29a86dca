/*
 * Drives the download window against a web server on the loopback interface and checks what
 * reaches the databases, the wav directory and the window. SetUp prepares a data copy with emptied
 * dictionaries and a book of three words, and writes settings that lead to the server. Most tests
 * set the pages they need, open the window, press its button by a synthetic event, pump the event
 * loop until the run has ended and then read the results with Query and Asked. Pages have to be
 * set before the button is pressed, and settings before the window is opened. The last two tests
 * use the grid alone.
 */
#include "LoopbackServer.h"

#include "foundation/settings/WindowKind.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "reference/download/CDownloadGrid.h"
#include "reference/download/CDownloadManager.h"
#include "reference/download/CDownloadWnd.h"
#include "shell/CWndGroup.h"
#include "shell/controls/CDownloadProgressCtrl.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <algorithm>

namespace {

std::string Fixture(const std::string& name)
{
    return test::ReadFile(std::string(LW_TEST_FIXTURES) + "/download/" + name);
}

// The word is added to the end of each of these. The result has to equal the request target
// character by character, as both the served pages and Asked go by the exact text.
const char kDictionary[] = "/cgi-bin/dictionary?";
const char kThesaurus[] = "/cgi-bin/thesaurus?book=Thesaurus&va=";
const char kDrEye[] = "/dict/dict.phtml?account=907184&ver=gb&w=";

/// A data directory with the three dictionaries emptied and a book "Pair" of abacus, abandon and
/// o'clock; the settings name the loopback server as both sites.
class DownloadWndTest : public test::DataCopyTest {
protected:
    void SetUp() override
    {
        DataCopyTest::SetUp();
        test::CopyTestData(m_data.Path(), {"MWDict.mdb", "MWThes.mdb", "DrEye.mdb"});
        ado::Connection::Open(m_data / "MWDict.mdb")->Execute("DELETE FROM MWDict");
        auto thes = ado::Connection::Open(m_data / "MWThes.mdb");
        thes->Execute("DELETE FROM MWThesEntry");
        thes->Execute("DELETE FROM MWThesText");
        ado::Connection::Open(m_data / "DrEye.mdb")->Execute("DELETE FROM DrEye");
        auto words = ado::Connection::Open(m_data / "Kestrone.MDB");
        // WHERE 0 takes over the column names without any rows. A table made this way has neither
        // keys nor defaults, so the next statement sets Downloaded to 0 itself; left null, it
        // would not satisfy a test for Downloaded different from 1.
        words->Execute("CREATE TABLE PairWords AS SELECT * FROM Kestrone WHERE 0");
        words->Execute("INSERT INTO PairWords (Word, Downloaded) VALUES ('abacus', 0), ('abandon', 0), ('o''clock', 0)");
        // No columns are named, so the values rely on the order of Books: name, description, table
        // and system flag.
        words->Execute("INSERT INTO Books VALUES ('Pair', 'Three words', 'PairWords', '0')");
        UseSites(m_server.Url(""));
        // The sample sound that a run asks for first to see whether the site is there. Without it
        // a run ends with the message that no website was detected.
        m_server.SetPage("/sound/a/abacus02.wav", "RIFF probe");
    }
    void TearDown() override
    {
        // A test may end with its window still open, above all when an ASSERT has left it early.
        // The window has to go while m_group and m_server still exist, and the pumping afterwards
        // lets a delayed deletion finish.
        if (CLookupWnd* open = CLookupWnd::FindOpen(WK_DOWNLOAD))
            open->Destroy();
        test::PumpFor(50);
        DataCopyTest::TearDown();
    }

    // Sets the same address for both sites and makes Pair the current book. An empty site stands
    // for a setting that names none.
    void UseSites(const std::string& site)
    {
        WriteDataRoot("[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n\"Current Book\"=\"Pair\"\n\n"
                      "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Download]\n\"MW Site\"=\""
                      + site + "\"\n\"DrEye Site\"=\"" + site + "\"\n");
    }

    // The pages are uneven on purpose of the results checked: abandon has dictionary and thesaurus
    // pages with a second entry each but no DrEye page, abacus has only its three DrEye pages, and
    // o'clock has nothing. The long targets contain %5B and %5D, the encoded square brackets of
    // entry names such as abandon[2].
    void ServeAbandonAndAbacus()
    {
        m_server.SetPage(std::string(kDictionary) + "abandon", Fixture("mwdict-abandon.htm"));
        m_server.SetPage("/sound/a/abando01.wav", "RIFF abandon");
        m_server.SetPage("/cgi-bin/dictionary?hdwd=abandon&listword=abandon&book=Dictionary&jump=abandon%5B2%5D"
                         "&list=45%2C0%2Cabandon%5B1%2Cabandon%5B2%2Cabandoned",
                         Fixture("mwdict-abandon-2.htm"));
        m_server.SetPage(std::string(kThesaurus) + "abandon", Fixture("mwthes-abandon.htm"));
        m_server.SetPage("/cgi-bin/thesaurus?hdwd=abandon&listword=abandon&book=Thesaurus&jump=abandon%5B2%5D"
                         "&list=abandon%5B1%2Cabandon%5B2",
                         Fixture("mwthes-abandon-2.htm"));
        m_server.SetPage(std::string(kDrEye) + "abacus", Fixture("dreye-abacus.htm"));
        m_server.SetPage(std::string(kDrEye) + "abacus&d=010301", Fixture("dreye-abacus-i.htm"));
        m_server.SetPage(std::string(kDrEye) + "abacus&d=010304", Fixture("dreye-abacus-a.htm"));
    }

    // The manager is not there as soon as the window is, so events are pumped until it appears.
    // RunEnds uses it without a check and depends on this wait. EXPECT is used because ASSERT
    // cannot leave a function that returns a value.
    CDownloadWnd* Open(const std::string& word)
    {
        CDownloadWnd* window = CDownloadWnd::Open(&m_group, nullptr, word);
        EXPECT_TRUE(window);
        EXPECT_TRUE(test::PumpUntil([window] { return window->GetManager() != nullptr; }));
        return window;
    }
    // Sends the click event straight to the button, so no real mouse input is needed. The same
    // button starts a run and, while one is going on, stops it.
    static void Press(CDownloadWnd* window)
    {
        wxCommandEvent click(wxEVT_BUTTON, CDownloadWnd::kButtonId);
        click.SetEventObject(window->GetButton());
        window->GetButton()->ProcessWindowEvent(click);
    }
    // Both conditions are needed: after a stop the window no longer counts as running while the
    // manager may still be busy with the request it had begun.
    static bool RunEnds(CDownloadWnd* window, int timeoutMs = 10000)
    {
        return test::PumpUntil([window] { return !window->IsRunning() && !window->GetManager()->IsBusy(); },
                               timeoutMs);
    }
    // Joins fields with a bar and ends each row with a semicolon, so "abacus||1;" is a row whose
    // middle field is empty. Null and the empty string look the same here; queries that must tell
    // them apart use IS NOT NULL. No rows give an empty string.
    std::string Query(const std::string& file, const std::string& sql)
    {
        auto rs = ado::Recordset::Create();
        rs->Open(sql, ado::Connection::Open(m_data / file));
        std::string rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (size_t i = 0; i < rs->FieldCount(); ++i)
                rows += (i ? "|" : "") + (rs->GetValue(i).IsNull() ? std::string() : rs->GetValue(i).ToString());
            rows += ";";
        }
        return rows;
    }
    // Counts requests whose whole target is equal, so a follow-up address that merely begins with
    // the same text is not included.
    size_t Asked(const std::string& target) const
    {
        const auto targets = m_server.Targets();
        return size_t(std::count(targets.begin(), targets.end(), target));
    }

    test::LoopbackServer m_server;
    CWndGroup m_group;
};

} // namespace

TEST_F(DownloadWndTest, WholeBookIsDownloadedIntoTheDictionariesFromTheCurrentWordOn)
{
    ServeAbandonAndAbacus();
    CDownloadWnd* window = Open("abacus");
    EXPECT_EQ(window->GetGrid()->GetRecordCount(), 3);
    EXPECT_EQ(window->GetProgress()->GetText(), "Book Pair has 3 download tasks.");
    EXPECT_TRUE(m_server.Targets().empty()) << "nothing starts before Start Download";

    Press(window);
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(window->GetButton()->GetLabel(), "Start Download");

    // The order within one word: dictionary page, its sound, the further dictionary entry,
    // thesaurus page, its further entry, and DrEye last. The comparison takes six requests in a
    // row, so no request for another word may come between them.
    const std::vector<std::string> abandonOrder = {
        std::string(kDictionary) + "abandon", "/sound/a/abando01.wav",
        "/cgi-bin/dictionary?hdwd=abandon&listword=abandon&book=Dictionary&jump=abandon%5B2%5D"
        "&list=45%2C0%2Cabandon%5B1%2Cabandon%5B2%2Cabandoned",
        std::string(kThesaurus) + "abandon",
        "/cgi-bin/thesaurus?hdwd=abandon&listword=abandon&book=Thesaurus&jump=abandon%5B2%5D&list=abandon%5B1%2Cabandon%5B2",
        std::string(kDrEye) + "abandon"};
    const auto targets = m_server.Targets();
    const auto first = std::find(targets.begin(), targets.end(), abandonOrder.front());
    ASSERT_NE(first, targets.end());
    EXPECT_EQ(std::vector<std::string>(first, first + long(abandonOrder.size())), abandonOrder);
    EXPECT_EQ(Asked(std::string(kDictionary) + "o%27clock"), 1u) << "the word goes into the address encoded";
    EXPECT_EQ(Asked("/sound/a/abacus02.wav"), 1u) << "the site is probed once";

    // Only abandon has dictionary pages, so the other two words leave no rows. Its second entry
    // has no sound, hence the empty last field.
    EXPECT_EQ(Query("MWDict.mdb", "SELECT Word, Entry, \"Index\", Wav FROM MWDict ORDER BY \"Index\""),
              "abandon|abandon|1|abando01.wav;abandon|abandon[2]|2|;");
    EXPECT_EQ(Query("MWThes.mdb", "SELECT Word, Entry FROM MWThesEntry ORDER BY Entry"),
              "abandon|abandon;abandon|abandon[2];");
    // Each 1 says that a column was filled. The three DrEye pages of abacus end up in a single
    // row.
    EXPECT_EQ(Query("DrEye.mdb", "SELECT Word, Explanation IS NOT NULL, InflectedForm IS NOT NULL, Antolytic IS NOT "
                                 "NULL FROM DrEye"),
              "abacus|1|1|1;");
    EXPECT_TRUE(std::filesystem::exists(m_data / "wav" / "abando01.wav"));
    // Each word is marked by the outcome of its last download: abacus ends on its DrEye pages,
    // the others on a DrEye page the site does not have.
    EXPECT_EQ(Query("Kestrone.MDB", "SELECT Word, Wav, Downloaded FROM PairWords ORDER BY Word"),
              "abacus||1;abandon|abando01.wav|0;o'clock||0;");
}

TEST_F(DownloadWndTest, ARunThatCannotStartResetsTheButtonAndStoresNothing)
{
    // Gives an address where connections are refused, in contrast to the third case, where the
    // server answers but has no sample sound under that path.
    test::LoopbackServer::RefusingPort refusing;
    const struct {
        std::string site;
        const char* status;
        const char* what;
    } cases[] = {
        {"", "No download website has been detected.", "no site set"},
        {refusing.Url(""), "No download website has been detected.", "no server"},
        {m_server.Url("/elsewhere"), "No download website has been detected.", "no sample sound on the site"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseSites(c.site);
        CDownloadWnd* window = Open("abandon");
        Press(window);
        ASSERT_TRUE(RunEnds(window));
        EXPECT_EQ(window->GetButton()->GetLabel(), "Start Download");
        EXPECT_EQ(window->GetProgress()->GetText(), c.status);
        window->Close();
        // Waiting until the window is gone means that each case gets one opened after its own
        // settings were written.
        ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_DOWNLOAD) == nullptr; }));
    }
    EXPECT_EQ(Query("MWDict.mdb", "SELECT Word FROM MWDict"), "");
    EXPECT_EQ(Query("Kestrone.MDB", "SELECT Word FROM PairWords WHERE Downloaded = 1"), "");
}

TEST_F(DownloadWndTest, AStoppedDownloadImportsNothingAndStartsNoFurtherWord)
{
    // The scratch page still holds a good page of the word from before.
    test::WriteFile(m_data / "YouCanDeleteMeIfYouSeeMe.htm", Fixture("mwdict-abandon.htm"));
    m_server.SetPage(std::string(kDictionary) + "abandon", Fixture("mwdict-abandon.htm"), 50);
    CDownloadWnd* window = Open("abandon");
    Press(window);
    // The second press has to meet a download that is under way, so the test first waits until the
    // request has reached the server.
    ASSERT_TRUE(test::PumpUntil([this] { return Asked(std::string(kDictionary) + "abandon") == 1; }));
    test::PumpFor(150);
    Press(window);
    // The label changes back at once, before RunEnds has seen the manager finish.
    EXPECT_EQ(window->GetButton()->GetLabel(), "Start Download");
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(Query("MWDict.mdb", "SELECT Word FROM MWDict"), "");
    // The sound would be the next request for abandon, and o'clock the next word. Neither may be
    // asked for after the stop.
    EXPECT_EQ(Asked("/sound/a/abando01.wav"), 0u);
    EXPECT_EQ(Asked(std::string(kDictionary) + "o%27clock"), 0u);
    EXPECT_EQ(Query("Kestrone.MDB", "SELECT Word FROM PairWords WHERE Downloaded = 1"), "");
}

TEST_F(DownloadWndTest, ClosingDuringADownloadWaitsForItsEnd)
{
    m_server.SetPage(std::string(kDictionary) + "abandon", Fixture("mwdict-abandon.htm"), 50);
    CDownloadWnd* window = Open("abandon");
    Press(window);
    ASSERT_TRUE(test::PumpUntil([this] { return Asked(std::string(kDictionary) + "abandon") == 1; }));
    window->Close();
    EXPECT_EQ(CLookupWnd::FindOpen(WK_DOWNLOAD), window) << "kept until the download has ended";
    EXPECT_FALSE(window->IsShown());
    ASSERT_TRUE(test::PumpUntil([] { return CLookupWnd::FindOpen(WK_DOWNLOAD) == nullptr; }));
    // Leaves time for an import that came late, so that the empty result below is not merely read
    // too early.
    test::PumpFor(100);
    EXPECT_EQ(Query("MWDict.mdb", "SELECT Word FROM MWDict"), "");
}

TEST_F(DownloadWndTest, ADrEyePageOfAnotherWordEndsTheWordsDrEyeDownloads)
{
    m_server.SetPage(std::string(kDrEye) + "abacus", Fixture("dreye-redirect.htm"));
    CDownloadWnd* window = Open("abacus");
    Press(window);
    // The dictionary page of abandon is asked for only when abacus is finished. At that point all
    // DrEye requests for abacus have been made, and the run can be stopped.
    ASSERT_TRUE(test::PumpUntil([this] { return Asked(std::string(kDictionary) + "abandon") == 1; }));
    Press(window);
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(Asked(std::string(kDrEye) + "abacus"), 1u);
    EXPECT_EQ(Asked(std::string(kDrEye) + "abacus&d=010301"), 0u);
    EXPECT_EQ(Query("DrEye.mdb", "SELECT Word FROM DrEye"), "");
}

TEST_F(DownloadWndTest, GridListsTheBooksWordsNotYetDownloaded)
{
    auto words = ado::Connection::Open(m_data / "Kestrone.MDB");
    words->Execute("CREATE TABLE OneWord AS SELECT * FROM Kestrone WHERE 0");
    words->Execute("INSERT INTO OneWord (Word, Downloaded) VALUES ('abate', 0), ('done', 1)");
    words->Execute("INSERT INTO Books VALUES ('One', '', 'OneWord', '0')");
    words->Execute("INSERT INTO Books VALUES ('Hostile', '', 'Kestrone\" WHERE 0; DROP TABLE PairWords; --', '0')");
    // The number of rows expected when a book is unknown or names no usable table: the grid then
    // lists the whole word table without the downloaded words.
    const long allWords = std::stol(Query("Kestrone.MDB", "SELECT COUNT(*) FROM Kestrone WHERE Downloaded <> 1"));

    wxFrame parent(nullptr, wxID_ANY, "grid");
    CDownloadGrid* grid = new CDownloadGrid();
    ASSERT_TRUE(grid->Create(&parent, CDownloadWnd::kGridId));
    // A start word that is not in the book leaves the grid on the first row, as "naïve" does with
    // abacus. An empty word means that the current word is not checked. One has to stay the last
    // case, because the checks after the loop go on with the grid it leaves open.
    const struct {
        const char* book;
        const char* start;
        long rows;
        const char* word;
    } cases[] = {
        {"Pair", "abandon", 3, "abandon"},     {"Pair", "naïve", 3, "abacus"},
        {"No such book", "", allWords, ""},    {"Hostile", "", allWords, ""},
        {"One", "abate", 1, "abate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        ASSERT_TRUE(grid->Open(c.book, c.start));
        EXPECT_EQ(grid->GetRecordCount(), c.rows);
        if (*c.word) {
            EXPECT_EQ(grid->GetWord(), c.word);
        }
    }
    EXPECT_EQ(Query("Kestrone.MDB", "SELECT COUNT(*) FROM PairWords"), "3;") << "the book's table name is never SQL";

    // One row: its word once, then nothing; marking it keeps the grid there.
    EXPECT_EQ(grid->GetWord(), "");
    // An empty sound name is refused, and the row is written only by the call after it.
    EXPECT_FALSE(grid->SetWav(""));
    EXPECT_TRUE(grid->SetWav("abate01.wav"));
    EXPECT_TRUE(grid->MarkDownloadedAndMoveNext(true));
    EXPECT_EQ(grid->GetBookmark(), 1);
    EXPECT_EQ(Query("Kestrone.MDB", "SELECT Word, Wav, Downloaded FROM OneWord ORDER BY Word"),
              "abate|abate01.wav|1;done||1;");
}

// Reopening closes the rows the grid showed: when the new rows cannot be read, the grid must not
// be left painting a closed set.
TEST_F(DownloadWndTest, AGridThatCannotBeReopenedIsEmptyAndStillPaints)
{
    wxFrame parent(nullptr, wxID_ANY, "grid");
    CDownloadGrid* grid = new CDownloadGrid();
    ASSERT_TRUE(grid->Create(&parent, CDownloadWnd::kGridId));
    // A hidden window gets no paint events, so the frame has to be shown for the repaint further
    // down to mean anything.
    parent.Show();
    ASSERT_TRUE(grid->Open("Pair", "abandon"));
    ASSERT_EQ(grid->GetNumberRows(), 3);

    auto words = ado::Connection::Open(m_data / "Kestrone.MDB");
    // Both tables have to disappear. With PairWords alone gone, the grid could still fall back to
    // the words of Kestrone, as it does for an unknown book.
    words->Execute("ALTER TABLE PairWords RENAME TO PairGone");
    words->Execute("ALTER TABLE Kestrone RENAME TO KestroneGone");
    EXPECT_FALSE(grid->Open("Pair", "abandon"));
    // One message for the whole failed attempt, and it names the table that was tried last.
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Kestrone"), std::string::npos) << m_boxes.LastText();
    EXPECT_EQ(grid->GetRecordCount(), 0);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetWord(), "");
    EXPECT_FALSE(grid->MarkDownloadedAndMoveNext(true));
    // Refresh only marks the grid for painting; the painting itself happens while events are
    // pumped.
    grid->Refresh();
    test::PumpFor(100);

    // Kestrone stays renamed, so the grid can open only by reading the book's own table. The count
    // of message boxes must still be 1 afterwards.
    words->Execute("ALTER TABLE PairGone RENAME TO PairWords");
    ASSERT_TRUE(grid->Open("Pair", "o'clock"));
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetWord(), "o'clock");
    EXPECT_EQ(m_boxes.Count(), 1u);
}
