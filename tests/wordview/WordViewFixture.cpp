/*
 * Prepares a private database, style sheet and settings for each word view test, and reads values
 * out of the browser's page. SetUp builds on the base fixture's data folder, adds the five-word
 * book through Exec and then stores known settings. TextOf and WaitFor both read the page through
 * Eval.
 */
#include "WordViewFixture.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/JsonString.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/CPronounceSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "support/Pump.h"

#include <sqlite3.h>

#include <stdexcept>

namespace test {
namespace {

// Initialising this constant registers the two hooks before main runs, so the scheme host can
// start and stop with the GUI.
const bool kHooks = [] {
    OnGuiStart([] { ResourceSchemeHost::Start(); });
    OnGuiStop([] { ResourceSchemeHost::Stop(); });
    return true;
}();

// The inner join lists only words that the main table holds too. The list numbers differ from the
// insertion order, so a test can tell which order was used.
const char* const kShortBook = R"SQL(
CREATE TABLE "Short" ("Word" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "ListNo" INTEGER);
CREATE VIEW "V_Short" AS SELECT "Kestrone".*, "Short"."Word" AS "Word2", "Short"."ListNo" AS "ListNo"
  FROM "Kestrone" INNER JOIN "Short" ON "Kestrone"."Word" = "Short"."Word";
INSERT INTO "Short" VALUES ('abate', 1), ('laconic', 0), ('abhor', 3), ('maize', 4), ('garrulous', 5);
INSERT INTO "Books" VALUES ('Short', 'Five words', 'V_Short', '0');
)SQL";

} // namespace

void WordViewTest::SetUp()
{
    DataCopyTest::SetUp();
    CopyTestData(m_data.Path(), {"Kestrone.xslt"});
    Exec(kShortBook);
    SetBook("Short");
    SetBrowseWord("");
    CTimeIntervalSection times;
    times.WriteDWORD(CTimeIntervalSection::Learn, 10);
    times.WriteDWORD(CTimeIntervalSection::DelayedExplanation, 0);
    CPronounceSection().WriteDWORD(CPronounceSection::Pronounce, 0);
}

void WordViewTest::Exec(const std::string& sql) const
{
    sqlite3* db = nullptr;
    // Without the create flag a missing database is an error instead of a new empty file. A failed
    // open can still leave a handle to close.
    if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the test database");
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied first because sqlite3_free releases it before the throw.
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(text);
}

void WordViewTest::SetBook(const std::string& book) { CCurrentSection().WriteString(CCurrentSection::CurrentBook, book); }

void WordViewTest::SetBrowseWord(const std::string& word)
{
    CCurrentSection().WriteString(CCurrentSection::CurrentWordInBrowseMode, word);
}

std::string WordViewTest::Eval(CHtmlBrowserCtrl& browser, const std::string& expression)
{
    std::string value;
    if (!browser.ExecScript("String(" + expression + ")", "javascript", &value))
        return "?";
    return value;
}

std::string WordViewTest::WaitFor(CHtmlBrowserCtrl& browser, const std::string& expression, const std::string& expected)
{
    std::string value;
    // On a timeout the last value read is still returned, so a failing check can show it.
    PumpUntil([&] { return (value = Eval(browser, expression)) == expected; }, 3000);
    return value;
}

std::string WordViewTest::TextOf(CHtmlBrowserCtrl& browser, const std::string& id)
{
    // Quoting makes the id a script string literal, whatever characters it contains.
    const std::string element = "document.getElementById(" + json::Quote(id) + ")";
    return Eval(browser, "(" + element + "?" + element + ".textContent:null)");
}

} // namespace test
