/*
 * Builds the world the session tests run in: a copied database with the book Short, known
 * settings, and fakes for page, frame and dialogs. SetUp prepares it, and Session() creates the
 * session on first use, so whatever a test writes before then is already there when the session
 * starts. SQL from the tests goes through short-lived connections of its own, apart from the
 * session's. Reset() starts everything over within a test, for those that run a table of cases.
 */
#include "SessionFixture.h"

#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/CPronounceSection.h"
#include "foundation/settings/CRegistrySection.h"
#include "foundation/settings/CSelectReviewWordsSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "platform/dialogs/MessageBox.h"

#include <sqlite3.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace test {
namespace {

// ListNo gives the book's own order and ReverseNo the random one; ShortBook() and
// ShortBookRandom() repeat both and have to be changed along with them. The other words all get
// 100, which puts them behind the five.
const char* const kShortBook = R"SQL(
CREATE TABLE "Short" ("Word" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "ListNo" INTEGER);
CREATE VIEW "V_Short" AS SELECT "Kestrone".*, "Short"."Word" AS "Word2", "Short"."ListNo" AS "ListNo"
  FROM "Kestrone" INNER JOIN "Short" ON "Kestrone"."Word" = "Short"."Word";
INSERT INTO "Short" VALUES ('abate', 1), ('laconic', 2), ('abhor', 3), ('maize', 4), ('garrulous', 5);
INSERT INTO "Books" VALUES ('Short', 'Five words', 'V_Short', '0');
UPDATE "Kestrone" SET "ReverseNo" = CASE "Word"
  WHEN 'laconic' THEN 10 WHEN 'maize' THEN 20 WHEN 'garrulous' THEN 30 WHEN 'abate' THEN 40
  WHEN 'abhor' THEN 50 ELSE 100 END;
)SQL";

class Database {
public:
    explicit Database(const fs::path& path)
    {
        // Opened without the flag that creates files, so a missing database is an error and not a
        // new empty one.
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs several statements separated by semicolons in one call, which the script for the book
    // relies on. A failure throws with SQLite's own text.
    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before the buffer is freed, since the exception needs the text afterwards.
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }
    // Returns the first column of the first row, an empty string if there is no row, and "NULL"
    // for a null value, so a test can tell the last two apart.
    std::string Value(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        std::string value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            value = text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        // The text belongs to the statement and has been copied by now; the connection cannot be
        // closed while a statement is still open.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

// Doubles each quote inside the text, as SQL requires: o'clock becomes 'o''clock'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

} // namespace

const std::vector<std::string>& SessionTest::ShortBook()
{
    static const std::vector<std::string> words{"abate", "laconic", "abhor", "maize", "garrulous"};
    return words;
}

const std::vector<std::string>& SessionTest::ShortBookRandom()
{
    static const std::vector<std::string> words{"laconic", "maize", "garrulous", "abate", "abhor"};
    return words;
}

void SessionTest::SetUp()
{
    DataCopyTest::SetUp();
    CRegistrySection::SetRootFailureHandler({});
    CopyTestData(m_data.Path(), {"wav"});
    Exec(kShortBook);
    SetBook("Short");
    SetLearn(10);
    SetPronounce(false, false);
}

void SessionTest::TearDown()
{
    // The session goes before the base class takes down the data it works on.
    m_session.reset();
    DataCopyTest::TearDown();
}

void SessionTest::Reset()
{
    // Dropped first, because it works on the files removed below and points at the fakes replaced
    // below.
    m_session.reset();
    // The side files have to go with the database, or SQLite could apply an old log to the new
    // copy. Removing one that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(DatabasePath().string() + suffix);
    fs::remove_all(m_data / "wav");
    m_page = FakePage();
    m_frame = FakeFrame();
    m_dialogs = FakeDialogs();
    m_boxes.Clear();
    // A virtual call, so the additions of a derived fixture are made again too.
    SetUp();
}

CStudySession& SessionTest::Session()
{
    if (!m_session) {
        m_session = std::make_unique<CStudySession>();
        m_session->SetPage(&m_page);
        m_session->SetFrame(&m_frame);
        m_session->SetDialogs(&m_dialogs);
    }
    return *m_session;
}

void SessionTest::SetBook(const std::string& book) { CCurrentSection().WriteString(CCurrentSection::CurrentBook, book); }
void SessionTest::SetBrowseWord(const std::string& word) { CCurrentSection().WriteString(CCurrentSection::CurrentWordInBrowseMode, word); }
std::string SessionTest::BookSetting() { return CCurrentSection().ReadString(CCurrentSection::CurrentBook); }
std::string SessionTest::BrowseWordSetting() { return CCurrentSection().ReadString(CCurrentSection::CurrentWordInBrowseMode); }

// Writes both values each time, so a call that gives only the seconds also resets the explanation
// setting to the default.
void SessionTest::SetLearn(DWORD seconds, bool delayedExplanation)
{
    CTimeIntervalSection section;
    section.WriteDWORD(CTimeIntervalSection::Learn, seconds);
    section.WriteDWORD(CTimeIntervalSection::DelayedExplanation, delayedExplanation ? 1 : 0);
}

void SessionTest::SetPronounce(bool pronounce, bool informError, DWORD repeatTimes, DWORD repeatInterval)
{
    CPronounceSection section;
    section.WriteDWORD(CPronounceSection::Pronounce, pronounce ? 1 : 0);
    section.WriteDWORD(CPronounceSection::InformPronError, informError ? 1 : 0);
    section.WriteDWORD(CPronounceSection::RepeatTimes, repeatTimes);
    section.WriteDWORD(CPronounceSection::RepeatInterval, repeatInterval);
}

void SessionTest::SetExcludeNotCurrentBook(bool exclude)
{
    CSelectReviewWordsSection().WriteDWORD(CSelectReviewWordsSection::ExcludeNotCurrentBook, exclude ? 1 : 0);
}

// A failed assertion here leaves only this function; the calling test goes on.
void SessionTest::Enter(StudyMode mode, const std::string& book)
{
    SetBook(book);
    ASSERT_EQ(Session().SetMode(mode, false, true), mode);
}

// Sees just what has been written to the database, not edits a session still holds in memory.
std::string SessionTest::Query(const std::string& sql) const
{
    Database db(DatabasePath());
    return db.Value(sql);
}

void SessionTest::Exec(const std::string& sql) const
{
    Database db(DatabasePath());
    db.Exec(sql);
}

std::string SessionTest::StudiesOf(const std::string& word) const
{
    return Query("SELECT Studies FROM Kestrone WHERE Word = " + Quoted(word));
}

std::string SessionTest::LastStudiedOf(const std::string& word) const
{
    return Query("SELECT LastStudied FROM Kestrone WHERE Word = " + Quoted(word));
}

void SessionTest::TickInsideBoxes()
{
    // Shared with the new handler, which is created before SetHandler returns the previous one to
    // be stored here.
    auto recorder = std::make_shared<msgbox::Handler>();
    *recorder = msgbox::SetHandler(
        [this, recorder](const std::string& text, const std::string& caption, unsigned style) {
            // Uses the member and not Session(): while the session is being constructed the member
            // is still empty, and a box from the constructor must not start a second session.
            if (m_session)
                for (int i = 0; i < 20; ++i)
                    m_session->OnTick();
            // Passes the box on, so it is still recorded and gets its prepared answer.
            return (*recorder)(text, caption, style);
        });
}

void SessionTest::Tick(int count)
{
    for (int i = 0; i < count; ++i)
        Session().OnTick();
}

} // namespace test
