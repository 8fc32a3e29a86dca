/*
 * Imports saved dictionary pages into a database table and checks the rows, return values and
 * message boxes that result, then checks how page bytes become text and a parsed document. Each
 * import test first builds a DrEyeData, whose constructor writes the settings and the database
 * file that the source needs when Init() is called. The source then imports one task at a time,
 * and Rows() reads the outcome back over a connection of its own. The last two tests use
 * COnlineSource alone, without settings or a database.
 */
#include "reference/download/CDrEyeSource.h"

#include "foundation/settings/CRegistrySection.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "reference/download/CDownloadTask.h"
#include "support/DataDirectory.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::string Fixture(const std::string& name) { return std::string(LW_TEST_FIXTURES) + "/download/" + name; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// A data directory with an empty DrEye database that the settings point at.
class DrEyeData {
public:
    explicit DrEyeData(bool withTable = true)
    {
        CRegistrySection::ResetRoot();
        // The settings text carries the path of the temporary folder, so this has to be written
        // before a source runs Init() for it to open the database created below.
        test::WriteFile(m_config.SettingsFile(), test::ApplicationRootText(m_dir.Path()));
        test::WriteFile(m_dir / "DrEye.mdb", "");
        auto connection = ado::Connection::Open(m_dir / "DrEye.mdb");
        if (withTable) {
            // NOCASE makes comparisons on Word ignore ASCII case, so a row stored as "abacus" also
            // matches a lookup for "ABACUS".
            connection->Execute("CREATE TABLE DrEye(Word TEXT NOT NULL COLLATE NOCASE, Explanation TEXT, "
                                "InflectedForm TEXT, Antolytic TEXT)");
            connection->Execute("CREATE INDEX DrEye_Word ON DrEye(Word)");
        }
    }
    ~DrEyeData() { CRegistrySection::ResetRoot(); }

    /// Word -> column -> value, read back from the file.
    std::map<std::string, std::map<std::string, std::string>> Rows() const
    {
        // A NULL column gets no entry, so at() on a column that no import filled throws and fails
        // the test. A row with all three columns NULL does not appear, and rows with exactly the
        // same Word share one entry in which the later value wins.
        std::map<std::string, std::map<std::string, std::string>> rows;
        auto connection = ado::Connection::Open(m_dir / "DrEye.mdb");
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT Word, Explanation, InflectedForm, Antolytic FROM DrEye", connection);
        for (; !rs->IsEOF(); rs->MoveNext())
            for (const char* column : {"Explanation", "InflectedForm", "Antolytic"})
                if (!rs->GetField(column).Value().IsNull())
                    rows[rs->GetField("Word").Value().ToString()][column] = rs->GetField(column).Value().ToString();
        return rows;
    }
    const test::TempDir& Dir() const { return m_dir; }

private:
    // Members are built in this order before the constructor body runs, so both the settings
    // location and the folder exist when the files are written into them.
    test::ScopedConfigHome m_config;
    test::TempDir m_dir;
};

CDownloadTask Task(const std::string& kind, const std::string& word, const std::string& file)
{
    CDownloadTask task;
    task.Kind = kind;
    task.Word = word;
    task.LocalFile = file;
    return task;
}

} // namespace

TEST(CDrEyeSource, ThreeKindsFillOneRowStoredWithoutActiveContent)
{
    DrEyeData data;
    test::MessageBoxRecorder boxes;
    CDrEyeSource source;
    ASSERT_TRUE(source.Init());
    // Checked before any import, so that the positive answer further down can only come from the
    // three pages stored in between.
    EXPECT_FALSE(source.HasWord("abacus"));
    // The kind picks the column: "DrEye" fills Explanation, "DrEye(I)" fills InflectedForm and
    // "DrEye(A)" fills Antolytic. The later imports must update the row of the first one, which is
    // why a single entry is expected afterwards.
    EXPECT_TRUE(source.Import(Task("DrEye", "abacus", Fixture("dreye-abacus.htm"))));
    EXPECT_TRUE(source.Import(Task("DrEye(I)", "abacus", Fixture("dreye-abacus-i.htm"))));
    EXPECT_TRUE(source.Import(Task("DrEye(A)", "abacus", Fixture("dreye-abacus-a.htm"))));
    EXPECT_TRUE(source.HasWord("ABACUS"));
    EXPECT_EQ(boxes.Count(), 0u);

    const auto rows = data.Rows();
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows.at("abacus");
    // The text inside the brackets after KK: and DJ: is wrapped in a Phone span, and an image
    // within it survives.
    EXPECT_EQ(row.at("Explanation"),
              "KK: [<SPAN class=Phone>ab<IMG src=\"IMAGES/DIC/PN/099.GIF\" align=absBottom border=0>kms</SPAN>]"
              " DJ: [<SPAN class=Phone>Abks</SPAN>]<DIV class=pexplain>n. 算盘 <A>go</A><SPAN>tap</SPAN></DIV>");
    EXPECT_EQ(row.at("InflectedForm"), "<DIV class=pexplain>abaci, abacuses <IMG src=\"x.gif\"></DIV>");
    EXPECT_EQ(row.at("Antolytic"), "<DIV class=ptitle>Related words<BR>abaci, counter<BR>n. 计数器<BR>v. 计算</DIV>");
    // The search is case-sensitive, so the tag name is listed in both spellings: tags are written
    // in upper case, while a script address would appear in lower case.
    for (const auto& [column, value] : row)
        for (const char* active : {"SCRIPT", "script", "onclick", "onerror", "onload", "javascript", "IFRAME"})
            EXPECT_FALSE(Contains(value, active)) << column << ": " << active;
}

TEST(CDrEyeSource, PagesThatDoNotFitStoreNothingAndShowNothing)
{
    DrEyeData data;
    test::MessageBoxRecorder boxes;
    CDrEyeSource source;
    ASSERT_TRUE(source.Init());
    // Every case must be refused by its return value alone. The rows and message boxes are checked
    // once after the loop, so one stray row or box from any of the cases fails the test.
    const struct {
        CDownloadTask task;
        const char* what;
    } cases[] = {
        {Task("DrEye", "abacus", Fixture("dreye-redirect.htm")), "title of another word"},
        {Task("DrEye", "abacus", Fixture("dreye-truncated.htm")), "page cut off by a zero byte"},
        {Task("DrEye", "abacus", Fixture("dreye-binary.htm")), "not a page at all"},
        {Task("DrEye(I)", "abacus", Fixture("dreye-nocenter.htm")), "no end marker"},
        {Task("DrEye", "abacus", Fixture("no-such-page.htm")), "missing file"},
        {Task("DrEye", "abacus", data.Dir().Path().string()), "a folder"},
        {Task("DrEye", "", Fixture("dreye-abacus.htm")), "no word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(source.Import(c.task));
    }
    EXPECT_TRUE(data.Rows().empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(CDrEyeSource, WithoutKkTheLeadingTextStaysAndTheRestIsFormatted)
{
    DrEyeData data;
    CDrEyeSource source;
    ASSERT_TRUE(source.Init());
    ASSERT_TRUE(source.Import(Task("DrEye", "O'Clock", Fixture("dreye-nokk.htm"))));
    // With KK: present the stored text begins there; without it the title block stays, and the DJ:
    // bracket still gets its Phone span. The key is the word from the task, "O'Clock", not the
    // page's own "o'clock".
    EXPECT_EQ(data.Rows().at("O'Clock").at("Explanation"),
              "<DIV class=ptitle>o'clock<BR>lead ok DJ: [<SPAN class=Phone>okl</SPAN>]</DIV>");
}

TEST(CDrEyeSource, OddWordsAreStoredAndFound)
{
    DrEyeData data;
    CDrEyeSource source;
    ASSERT_TRUE(source.Init());
    // These words hold characters with a meaning in SQL or HTML, a non-ASCII letter and a blank.
    // Each becomes the page title as well as the task's word, since a page titled with another
    // word is refused.
    for (const std::string word : {"naïve", "100%", "say \"cheese\"", "o'clock", "a cappella"}) {
        SCOPED_TRACE(word);
        const auto page = data.Dir() / "page.htm";
        test::WriteFile(page, "<html><body><div class=ptitle>" + word + "<br>KK: [x]</div><center></center></body></html>");
        ASSERT_TRUE(source.Import(Task("DrEye", word, page.string())));
        EXPECT_TRUE(source.HasWord(word));
        EXPECT_EQ(data.Rows().at(word).at("Explanation"), "KK: [<SPAN class=Phone>x</SPAN>]");
    }
    // Five different words give five rows, so no import matched and overwrote the row of another
    // word.
    EXPECT_EQ(data.Rows().size(), 5u);
}

TEST(CDrEyeSource, MissingTableIsReportedAndNothingIsStored)
{
    DrEyeData data(false);
    test::MessageBoxRecorder boxes;
    CDrEyeSource source;
    // Init() succeeds although the table is absent; the problem shows as at least one message box
    // by this point, and later as a failed import.
    ASSERT_TRUE(source.Init());
    const size_t atOpen = boxes.Count();
    EXPECT_GE(atOpen, 1u);
    EXPECT_FALSE(source.Import(Task("DrEye", "abacus", Fixture("dreye-abacus.htm"))));
}

TEST(COnlineSource, PageBytesBecomeText)
{
    test::TempDir dir;
    COnlineSource source;
    // A pair such as D6 D0 decodes to one Chinese character. B7 followed by a blank turns into a
    // dot, but B7 A1 is a valid pair and must stay whole. A lone byte becomes one replacement
    // character and decoding goes on after it. The zero-byte case passes its length of 5, because
    // a plain literal would already end after "ab".
    const struct {
        std::string bytes;
        std::string text;
        const char* what;
    } cases[] = {
        {"a\xB7 b\xD6\xD0", "a. b中", "0xB7 before a blank becomes a dot"},
        {"\xB7\xA1", "\xE8\xB4\xB0", "0xB7 leading a double-byte character stays"},
        {"x\xB7", "x\xEF\xBF\xBD", "0xB7 at the end stays"},
        {"\xC2\xB7 dot", "\xC2\xB7 dot", "UTF-8 middle dot as it stands"},
        {"\xD6\xD0\x80\xD6\xD0", "中\xEF\xBF\xBD中", "a byte that starts no character"},
        {std::string("ab\0cd", 5), "ab", "text ends at a zero byte"},
        {"", "", "empty file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFile(dir / "page.htm", c.bytes);
        // One source loads all the files in turn, so each load must replace the previous text. An
        // empty file counts as loaded and gives empty text, whereas a missing file returns false.
        ASSERT_TRUE(source.LoadFile((dir / "page.htm").string()));
        EXPECT_EQ(source.PageText(), c.text);
    }
    EXPECT_FALSE(source.LoadFile((dir / "missing.htm").string()));
}

TEST(COnlineSource, ParsesOnlyOnceSetUpAndWithText)
{
    test::TempDir dir;
    test::WriteFile(dir / "page.htm", "<p>x</p>");
    COnlineSource source;
    ASSERT_TRUE(source.LoadFile((dir / "page.htm").string()));
    // The text is already loaded here, so the null result comes from the skipped Init(). After
    // Init() the same text parses without being loaded again, and loading an empty file brings the
    // null result back.
    EXPECT_EQ(source.Parse(), nullptr);
    ASSERT_TRUE(source.Init());
    EXPECT_NE(source.Parse(), nullptr);
    test::WriteFile(dir / "page.htm", "");
    ASSERT_TRUE(source.LoadFile((dir / "page.htm").string()));
    EXPECT_EQ(source.Parse(), nullptr);
}
