/*
 * Tests the helpers that build download URLs, and the dictionary and thesaurus sources that turn a
 * saved page into database rows and further download tasks. A source test sets up an MWData,
 * creates a source on its folder, calls Init, then hands Import a task naming a local HTML
 * fixture. The results are read from two sides: from the source itself, through its task list and
 * getters, and from the database files, through a separate connection. A MessageBoxRecorder stands
 * by throughout, since apart from the forced database failures at the end no import, even a
 * refused one, may show a box.
 */
#include "reference/download/CMWDictSource.h"
#include "reference/download/CMWThesSource.h"
#include "reference/download/DownloadUrls.h"

#include "foundation/settings/CRegistrySection.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "support/DataDirectory.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

namespace {

std::string Fixture(const std::string& name) { return std::string(LW_TEST_FIXTURES) + "/download/" + name; }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using Row = std::map<std::string, std::string>;

/// A data directory with the M-W databases emptied, which the settings point at.
class MWData {
public:
    // The settings must be written before a source is created, and the tables are emptied so that
    // the row counts in the tests include only what the imports stored.
    MWData()
    {
        CRegistrySection::ResetRoot();
        test::WriteFile(m_config.SettingsFile(), test::ApplicationRootText(m_dir.Path()));
        test::CopyTestData(m_dir.Path(), {"MWDict.mdb", "MWThes.mdb"});
        ado::Connection::Open(m_dir / "MWDict.mdb")->Execute("DELETE FROM MWDict");
        auto thes = ado::Connection::Open(m_dir / "MWThes.mdb");
        thes->Execute("DELETE FROM MWThesEntry");
        thes->Execute("DELETE FROM MWThesText");
    }
    ~MWData() { CRegistrySection::ResetRoot(); }

    // Opens its own connection on every call, so the tests see what really reached the file and
    // not what a source holds in memory.
    std::vector<Row> Rows(const std::string& file, const std::string& sql) const
    {
        std::vector<Row> rows;
        auto rs = ado::Recordset::Create();
        rs->Open(sql, ado::Connection::Open(m_dir / file));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            Row row;
            // NULL and an empty string both become "", so a test that expects "" does not tell
            // them apart.
            for (size_t i = 0; i < rs->FieldCount(); ++i)
                row[rs->FieldName(i)] = rs->GetValue(i).IsNull() ? "" : rs->GetValue(i).ToString();
            rows.push_back(row);
        }
        return rows;
    }
    std::string Dir() const { return m_dir.Path().string(); }

private:
    test::ScopedConfigHome m_config;
    test::TempDir m_dir;
};

CDownloadTask Task(const std::string& kind, const std::string& word, const std::string& file,
                   const std::string& item = {})
{
    // The item comes before the file in the task but after it in the parameters. The two empty
    // fields are not needed here, since Import reads the page from the local file.
    return {kind, word, item, "", "", file};
}

// The tests only compare URLs that begin with this; the pages come from fixtures, so no server has
// to answer there.
const char kSite[] = "http://127.0.0.1:9";

} // namespace

TEST(DownloadUrls, ValuesAreEncodedAndSoundNamesChecked)
{
    // Letters, digits and - _ . ~ stay as they are; anything else is encoded byte by byte, so the
    // two UTF-8 bytes of ï become %C3%AF. A percent sign is encoded like any other character, and
    // a slash in a word cannot add a path segment to the URL.
    const std::pair<const char*, const char*> encoded[] = {
        {"abandon", "abandon"},         {"o'clock", "o%27clock"},     {"naïve", "na%C3%AFve"},
        {"two words", "two%20words"},   {"100%", "100%25"},           {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"abandon[2]", "abandon%5B2%5D"}, {"A-Z_0.9~", "A-Z_0.9~"},   {"../x", "..%2Fx"},
    };
    for (const auto& [value, expected] : encoded)
        EXPECT_EQ(download::PercentEncode(value), expected) << value;

    // A sound name later becomes part of a local path and of a URL. It has to end in .wav with
    // something before it, may not start with a dot or hyphen, and may not hold two dots in a row,
    // a slash, a space, a question mark or a non-ASCII letter. A leading underscore is accepted.
    const std::pair<const char*, bool> names[] = {
        {"abacus02.wav", true},  {"_x-1.2.wav", true},   {"../evil.wav", false}, {"a..b.wav", false},
        {"a/b.wav", false},      {".hidden.wav", false}, {"-opt.wav", false},    {"abacus02.mp3", false},
        {".wav", false},         {"a b.wav", false},     {"naïve.wav", false},   {"x.wav?y", false},
    };
    for (const auto& [name, safe] : names)
        EXPECT_EQ(download::IsSafeSoundName(name), safe) << name;

    // The folder is normally the first character of the name. A leading digit gives "number", and
    // the prefixes gg and bix have folders of their own. Case counts: Bix00001.wav does not match
    // bix and goes to B, and gabc.wav has only one g and goes to g.
    const std::pair<const char*, const char*> folders[] = {
        {"abacus02.wav", "a"}, {"3d000001.wav", "number"}, {"ggg00001.wav", "gg"},
        {"bixabc01.wav", "bix"}, {"Bix00001.wav", "B"},    {"gabc.wav", "g"},
    };
    for (const auto& [name, folder] : folders)
        EXPECT_EQ(download::SoundDirectory(name), folder) << name;
}

TEST(CMWDictSource, PageStoresItsEntryAndAsksForItsSoundAndFurtherEntries)
{
    MWData data;
    test::MessageBoxRecorder boxes;
    CMWDictSource source(kSite, data.Dir());
    ASSERT_TRUE(source.Init());
    EXPECT_FALSE(source.HasWord("abandon"));
    ASSERT_TRUE(source.Import(Task("MWDict", "abandon", Fixture("mwdict-abandon.htm"))));

    const auto rows = data.Rows("MWDict.mdb", "SELECT * FROM MWDict");
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows[0];
    EXPECT_EQ(row.at("Word"), "abandon");
    EXPECT_EQ(row.at("Entry"), "abandon");
    EXPECT_EQ(row.at("Index"), "1");
    EXPECT_EQ(row.at("MainEntry"), "<B>aban·don</B>");
    // The page's sound link is replaced by one the program handles itself, with the file name
    // after the question mark.
    EXPECT_TRUE(Contains(row.at("Pronunciation"), "Kestrone:App/Pronounce?abando01.wav")) << row.at("Pronunciation");
    EXPECT_EQ(row.at("Wav"), "abando01.wav");
    EXPECT_EQ(row.at("Function"), "<I>transitive verb</I>");
    EXPECT_EQ(row.at("Etymology"), " Middle English <I>abandounen</I>");
    EXPECT_EQ(row.at("Date"), " 14th century");
    EXPECT_TRUE(Contains(row.at("Explanation"), "to give up to the control of another")) << row.at("Explanation");

    // The sound comes first, then the page's other entries. The page's own entry, abandon, has
    // just been stored and is not asked for again.
    ASSERT_EQ(source.GetTaskCount(), 2);
    CDownloadTask sound, derived, none;
    ASSERT_TRUE(source.GetDownloadTask(0, sound));
    EXPECT_EQ(sound.Kind, "MWWav");
    EXPECT_EQ(sound.Url, std::string(kSite) + "/sound/a/abando01.wav");
    EXPECT_EQ(sound.LocalFile, data.Dir() + "/wav/abando01.wav");
    ASSERT_TRUE(source.GetDownloadTask(1, derived));
    EXPECT_EQ(derived.Kind, "MWDict(D)");
    EXPECT_EQ(derived.Item, "abandon[2]");
    // Decoded, jump is abandon[2] and list is 45,0,abandon[1,abandon[2,abandoned. The names inside
    // list lack their closing bracket, while the one in jump keeps it.
    EXPECT_EQ(derived.Url, std::string(kSite) + "/cgi-bin/dictionary?hdwd=abandon&listword=abandon&book=Dictionary"
                                                "&jump=abandon%5B2%5D&list=45%2C0%2Cabandon%5B1%2Cabandon%5B2%2Cabandoned");
    EXPECT_EQ(derived.LocalFile, data.Dir() + "/YouCanDeleteMeIfYouSeeMe.htm");
    // The index runs from 0 to GetTaskCount() - 1; one past the end gives false.
    EXPECT_FALSE(source.GetDownloadTask(2, none));

    // The row was stored as "abandon", so the lookup ignores case.
    EXPECT_TRUE(source.HasWord("Abandon"));
    EXPECT_EQ(source.GetWav(), "abando01.wav");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CMWDictSource, ReimportsUpdateTheirRowAndDerivedEntriesAreNumbered)
{
    MWData data;
    test::MessageBoxRecorder boxes;
    CMWDictSource source(kSite, data.Dir());
    ASSERT_TRUE(source.Init());
    // 71 characters, more than the 50 the Entry column gets below. Importing it twice shows that
    // the search for an existing row uses the shortened name as well; with the full name it would
    // find nothing and add a fourth row.
    const std::string longName = "abandon[2] " + std::string(60, 'x');
    ASSERT_TRUE(source.Import(Task("MWDict", "abandon", Fixture("mwdict-abandon.htm"))));
    ASSERT_TRUE(source.Import(Task("MWDict", "abandon", Fixture("mwdict-abandon.htm"))));
    ASSERT_TRUE(source.Import(Task("MWDict(D)", "abandon", Fixture("mwdict-abandon-2.htm"), "abandon[2]")));
    ASSERT_TRUE(source.Import(Task("MWDict(D)", "abandon", Fixture("mwdict-abandon-2.htm"), longName)));
    ASSERT_TRUE(source.Import(Task("MWDict(D)", "abandon", Fixture("mwdict-abandon-2.htm"), longName)));
    // The first page left tasks behind, but a derived page asks for nothing further and the
    // earlier tasks are gone.
    EXPECT_EQ(source.GetTaskCount(), 0);

    // Index is a reserved word in SQL and has to be quoted as a column name.
    const auto rows = data.Rows("MWDict.mdb", "SELECT Entry, \"Index\", Function FROM MWDict ORDER BY \"Index\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("Entry"), "abandon");
    EXPECT_EQ(rows[0].at("Index"), "1");
    EXPECT_EQ(rows[1].at("Entry"), "abandon[2]");
    EXPECT_EQ(rows[1].at("Index"), "2");
    EXPECT_EQ(rows[1].at("Function"), "<I>noun</I>");
    // The stored name is the 11 characters of "abandon[2] " and 39 of the 60 x's. It still differs
    // from "abandon[2]", so it gets a row and number of its own.
    EXPECT_EQ(rows[2].at("Entry"), longName.substr(0, 50));
    EXPECT_EQ(rows[2].at("Index"), "3");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CMWDictSource, ALongFunctionIsCutOutsideItsTagsAndCharacterReferences)
{
    // The count covers tags and references as well as text, in characters and not bytes: three
    // characters of naïve are four bytes. A cut that falls inside a tag or reference moves back to
    // its start. The opening A tag takes 12 characters, so a count of 5 ends inside it and leaves
    // "ab", while 16 reaches the first character of the closing tag and leaves the 15 before it.
    // An element may therefore stay unclosed.
    const std::tuple<const char*, size_t, const char*> cuts[] = {
        {"<I>transitive verb</I>", 60, "<I>transitive verb</I>"},
        {"ab<A href=\"x\">c</A>", 5, "ab"},
        {"ab<A href=\"x\">c</A>", 16, "ab<A href=\"x\">c"},
        {"a &amp; b", 4, "a "},
        {"a &amp; b", 7, "a &amp;"},
        {"na\xC3\xAFve <B>x</B>", 3, "na\xC3\xAF"},
    };
    for (const auto& [markup, count, cut] : cuts)
        EXPECT_EQ(COnlineSource::FirstCharactersOfMarkup(markup, count), cut) << markup << " " << count;

    MWData data;
    test::MessageBoxRecorder boxes;
    std::string page = test::ReadFile(Fixture("mwdict-abandon.htm"));
    const std::string function = "<i>transitive verb</i><br>";
    // Makes the function too long for its column, with links and a reference for the cut to fall
    // into. If the fixture no longer holds the searched text, find returns npos and replace
    // throws, so the test cannot pass on an unchanged page.
    page.replace(page.find(function), function.size(),
                 "<i>transitive verb</i>; see also <a href=\"/cgi-bin/dictionary?va=forsake\">forsake</a> &amp; "
                 "<a href=\"/cgi-bin/dictionary?va=desert\">desert</a><br>");
    const std::string path = data.Dir() + "/long-function.htm";
    test::WriteFile(path, page);
    CMWDictSource source(kSite, data.Dir());
    ASSERT_TRUE(source.Init());
    ASSERT_TRUE(source.Import(Task("MWDict", "abandon", path)));
    const std::string stored = data.Rows("MWDict.mdb", "SELECT Function FROM MWDict").at(0).at("Function");
    // The getter returns the shortened text too, so what is shown right after an import matches
    // what is read back later.
    EXPECT_EQ(stored, source.GetFunction());
    // size() counts bytes, which are never fewer than the characters, so this is the stricter
    // check.
    EXPECT_LE(stored.size(), CMWDictSource::kMaxFunction);
    EXPECT_TRUE(Contains(stored, "transitive verb")) << stored;
    // The last < must come before the last >, or the text would end inside a tag. In "<I>verb</I>"
    // they are at 7 and 10. A missing character counts as -1, so at least one > has to be present.
    EXPECT_LT(stored.rfind('<') == std::string::npos ? -1 : long(stored.rfind('<')), long(stored.rfind('>'))) << stored;
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CMWDictSource, PageCases)
{
    MWData data;
    test::MessageBoxRecorder boxes;
    CMWDictSource source(kSite, data.Dir());
    ASSERT_TRUE(source.Init());
    // One source runs through all the cases. Only the last is stored, so the single row found
    // afterwards also proves that the four refused tasks wrote nothing.
    const struct {
        CDownloadTask task;
        bool stored;
        const char* what;
    } cases[] = {
        {Task("MWDict", "abandon", Fixture("mwdict-three-tables.htm")), false, "three entry tables"},
        {Task("MWDict", "abandon", Fixture("no-such-page.htm")), false, "missing page"},
        {Task("MWDict", "", Fixture("mwdict-abandon.htm")), false, "no word"},
        {Task("MWDict", "abandon", Fixture("dreye-abacus.htm")), false, "another site's page"},
        {Task("MWDict", "abate", Fixture("mwdict-noetymology.htm")), true, "no etymology"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(source.Import(c.task), c.stored);
        if (!c.stored) {
            EXPECT_EQ(source.GetTaskCount(), 0);
        }
    }
    const auto rows = data.Rows("MWDict.mdb", "SELECT * FROM MWDict");
    ASSERT_EQ(rows.size(), 1u);
    // A missing etymology leaves its own column blank and does not shift the date or the inflected
    // forms into the wrong place.
    EXPECT_EQ(rows[0].at("Etymology"), "");
    EXPECT_EQ(rows[0].at("Date"), " 14th century");
    EXPECT_EQ(rows[0].at("InflectedForms"), " abat·ed");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CMWDictSource, TenSoundLinksAreRewrittenAndAnUnsafeSoundNameIsKeptAsText)
{
    MWData data;
    test::MessageBoxRecorder boxes;
    CMWDictSource source(kSite, data.Dir());
    ASSERT_TRUE(source.Init());
    ASSERT_TRUE(source.Import(Task("MWDict", "abandon", Fixture("mwdict-eleven-sounds.htm"))));
    // Ten is the limit: snd00 to snd09 become links, while the eleventh keeps its text, s10,
    // without one. The first sound is the one stored in Wav.
    EXPECT_EQ(source.Sounds().size(), 10u);
    auto rows = data.Rows("MWDict.mdb", "SELECT Pronunciation, Wav FROM MWDict");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(Contains(rows[0].at("Pronunciation"), "Pronounce?snd09.wav"));
    EXPECT_FALSE(Contains(rows[0].at("Pronunciation"), "Pronounce?snd10.wav"));
    EXPECT_TRUE(Contains(rows[0].at("Pronunciation"), "s10"));
    EXPECT_EQ(rows[0].at("Wav"), "snd00.wav");

    ASSERT_TRUE(source.Import(Task("MWDict", "hostile", Fixture("mwdict-hostile.htm"))));
    // The refused sound name gives neither a download task nor a Wav value, yet the entry itself
    // is still stored.
    EXPECT_EQ(source.GetTaskCount(), 0);
    rows = data.Rows("MWDict.mdb", "SELECT * FROM MWDict WHERE Word = 'hostile'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Wav"), "");
    EXPECT_TRUE(Contains(rows[0].at("Pronunciation"), "sound"));
    EXPECT_TRUE(Contains(rows[0].at("Explanation"), "to give up"));
    for (const auto& [column, value] : rows[0])
        for (const char* active : {"SCRIPT", "script", "onclick", "onerror", "javascript", "IFRAME", "evil", "Exit"})
            EXPECT_FALSE(Contains(value, active)) << column << ": " << value;
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CMWThesSource, PageStoresItsEntryAndSensesOnceAndAsksForFurtherEntries)
{
    MWData data;
    test::MessageBoxRecorder boxes;
    CMWThesSource source(kSite, data.Dir());
    ASSERT_TRUE(source.Init());
    EXPECT_FALSE(source.HasWord("abandon"));
    ASSERT_TRUE(source.Import(Task("MWThes", "abandon", Fixture("mwthes-abandon.htm"))));
    // The second import must replace the first. Were the senses simply added again, the text table
    // would hold four rows below and not two.
    ASSERT_TRUE(source.Import(Task("MWThes", "abandon", Fixture("mwthes-abandon.htm"))));
    EXPECT_TRUE(source.HasWord("abandon"));

    const auto entries = data.Rows("MWThes.mdb", "SELECT * FROM MWThesEntry");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].at("Entry"), "abandon");
    EXPECT_EQ(entries[0].at("EntryWord"), " abandon");
    EXPECT_EQ(entries[0].at("Function"), " verb");
    const auto senses = data.Rows("MWThes.mdb", "SELECT * FROM MWThesText ORDER BY \"Index\"");
    ASSERT_EQ(senses.size(), 2u);
    EXPECT_EQ(senses[0].at("Definition"), "to withdraw from often in the face of danger");
    EXPECT_EQ(senses[0].at("Synonyms"), "desert, forsake");
    EXPECT_EQ(senses[0].at("Related"), "leave, quit");
    EXPECT_EQ(senses[0].at("Contrasted"), "keep");
    EXPECT_EQ(senses[0].at("Antonyms"), "reclaim");
    EXPECT_EQ(senses[1].at("Index"), "2");
    EXPECT_EQ(senses[1].at("Synonyms"), "relinquish, surrender");
    EXPECT_EQ(senses[1].at("Idioms"), "give up");
    EXPECT_EQ(senses[1].at("Definition"), "to give up completely");

    // Unlike the dictionary page, this one yields no sound task, only the further entry.
    ASSERT_EQ(source.GetTaskCount(), 1);
    CDownloadTask derived;
    ASSERT_TRUE(source.GetDownloadTask(0, derived));
    EXPECT_EQ(derived.Kind, "MWThes(D)");
    EXPECT_EQ(derived.Item, "abandon[2]");
    EXPECT_EQ(derived.Url, std::string(kSite) + "/cgi-bin/thesaurus?hdwd=abandon&listword=abandon&book=Thesaurus"
                                                "&jump=abandon%5B2%5D&list=abandon%5B1%2Cabandon%5B2");

    const std::string longName = "abandon[2] " + std::string(60, 'y');
    ASSERT_TRUE(source.Import(Task("MWThes(D)", "abandon", Fixture("mwthes-abandon-2.htm"), longName)));
    ASSERT_TRUE(source.Import(Task("MWThes(D)", "abandon", Fixture("mwthes-abandon-2.htm"), longName)));
    EXPECT_EQ(data.Rows("MWThes.mdb", "SELECT * FROM MWThesEntry").size(), 2u);
    const auto derivedSenses = data.Rows("MWThes.mdb", "SELECT * FROM MWThesText WHERE Entry <> 'abandon'");
    ASSERT_EQ(derivedSenses.size(), 1u);
    // The thesaurus text table keeps the name at its full 71 characters, where the dictionary cuts
    // it to 50. One row after two imports shows that the old senses are found under that long
    // name.
    EXPECT_EQ(derivedSenses[0].at("Entry"), longName);
    // A dictionary page is refused even though the task itself is valid, so the page's content
    // decides and not the task's kind.
    EXPECT_FALSE(source.Import(Task("MWThes", "abandon", Fixture("mwdict-abandon.htm"))));
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(COnlineSource, ADatabaseFailureOfAnImportOnAnotherThreadIsShownLaterOnTheImportersOwn)
{
    MWData data;
    test::MessageBoxRecorder boxes;
    CMWDictSource dictionary(kSite, data.Dir());
    CMWThesSource thesaurus(kSite, data.Dir());
    ASSERT_TRUE(dictionary.Init());
    ASSERT_TRUE(thesaurus.Init());
    // Holds references to the sources and closures over local variables, so both sources have to
    // be declared before this array.
    const struct {
        COnlineSource& source;
        std::function<bool()> import;
        const char* file;
        const char* table;
    } cases[] = {
        {dictionary, [&] { return dictionary.Import(Task("MWDict", "abandon", Fixture("mwdict-abandon.htm"))); },
         "MWDict.mdb", "MWDict"},
        {thesaurus, [&] { return thesaurus.Import(Task("MWThes", "abandon", Fixture("mwthes-abandon.htm"))); },
         "MWThes.mdb", "MWThesEntry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        boxes.Clear();
        // Dropping the table through another connection makes the import's own statement fail
        // while the page still parses.
        ado::Connection::Open(std::filesystem::path(data.Dir()) / c.file)->Execute(std::string("DROP TABLE ") + c.table);
        // Starts as true so that a worker which never ran the import fails the check. Reading it
        // is sound only after join.
        bool imported = true;
        std::thread worker([&] { imported = c.import(); });
        worker.join();
        EXPECT_FALSE(imported);
        EXPECT_EQ(boxes.Count(), 0u) << "no box from the downloader's worker";
        // The failure was held back because the import ran on another thread than the one that
        // owns the source. This call, made on the owner's thread, shows it and empties the store,
        // so the second call adds no box.
        c.source.ShowHeldErrors();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(Contains(boxes.LastText(), c.table)) << boxes.LastText();
        c.source.ShowHeldErrors();
        EXPECT_EQ(boxes.Count(), 1u) << "each failure is shown once";
        // The table is still missing, so the same import fails again, but here the box appears
        // during the call and takes the count from 1 to 2.
        EXPECT_FALSE(c.import()) << "on its own thread";
        EXPECT_EQ(boxes.Count(), 2u) << "a failure is shown at once";
    }
}
