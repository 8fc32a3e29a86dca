/*
 * Checks a master table and a detail table that are sought together by one key. A seek positions
 * both; the master then gives one row, while the detail rows are drawn one at a time until null.
 * The return value of a seek speaks for the master alone, which the cases with absent detail rows
 * and an absent detail table bring out. Failures are followed by counting message boxes.
 */
#include "DataDirectoryFixture.h"

#include "foundation/ado/CAdoTablePair.h"
#include "platform/recordset/Fields.h"

#include <memory>

namespace {

// "Thes.mdb": entries and their texts, both sought by Word.
class TablePairTest : public DataDirectoryTest {
protected:
    void SetUp() override
    {
        DataDirectoryTest::SetUp();
        std::filesystem::copy_file(m_data / "Kestrone.MDB", m_data / "Thes.mdb");
        // A local connection is enough, because the pair opens the file by name on a connection of
        // its own.
        const ado::ConnectionPtr thes = ado::Connection::Open(m_data / "Thes.mdb");
        thes->Execute("CREATE TABLE \"ThesEntry\" (\"Word\" TEXT COLLATE NOCASE, \"Entry\" TEXT)");
        thes->Execute("CREATE TABLE \"ThesText\" (\"Word\" TEXT COLLATE NOCASE, \"Definition\" TEXT)");
        thes->Execute("INSERT INTO \"ThesEntry\" VALUES ('abate', 'abate 1'), ('abate', 'abate 2'), "
                      "('laconic', 'laconic'), ('o''clock', 'o''clock'), ('zeal', 'zeal')");
        // The rows differ from the master's on purpose: Laconic in case, zeal absent, and abhor
        // present here but not in the master.
        thes->Execute("INSERT INTO \"ThesText\" VALUES ('abate', 'to lessen'), ('abate', 'to end'), "
                      "('Laconic', 'terse'), ('o''clock', 'of the clock'), ('abhor', 'to hate')");
    }

    static std::vector<std::string> Details(CAdoTablePair& pair)
    {
        std::vector<std::string> texts;
        // Draws rows until null, so the detail cursor is used up afterwards and a second call
        // gives nothing until the next Seek.
        while (const ado::FieldsPtr fields = pair.NextDetailFields())
            texts.push_back(fields->Item("Definition").Value().ToString());
        return texts;
    }
};

} // namespace

TEST_F(TablePairTest, SeekGivesTheMasterRowAndItsDetailRows)
{
    struct Case {
        const char* key;
        bool found;
        const char* entry; // nullptr: no master row
        std::vector<std::string> details;
    };
    // abate occurs twice in both tables: the master stays on its first row, abate 1, while both
    // texts come from the detail. abhor has a detail row but no master row, so the seek fails and
    // that text must not appear.
    const std::vector<Case> cases = {
        {"abate", true, "abate 1", {"to lessen", "to end"}},
        {"o'clock", true, "o'clock", {"of the clock"}},
        {"laconic", true, "laconic", {}},  // the detail's key differs in case only
        {"zeal", true, "zeal", {}},        // the detail lacks the key: at its end at once
        {"abhor", false, nullptr, {}},
        {"zzz", false, nullptr, {}},
    };
    CAdoTablePair pair("Thes.mdb", "ThesEntry", "ThesText", "Word", "Word");
    for (const Case& c : cases) {
        EXPECT_EQ(pair.Seek(ado::Variant(c.key)), c.found) << c.key;
        const ado::FieldsPtr master = pair.GetMasterFields();
        if (c.entry) {
            ASSERT_NE(master, nullptr) << c.key;
            EXPECT_EQ(master->Item("Entry").Value().ToString(), c.entry);
        } else {
            EXPECT_EQ(master, nullptr) << c.key;
        }
        EXPECT_EQ(Details(pair), c.details) << c.key;
        // Asking again after the end still gives null and, by the count below, no box.
        EXPECT_EQ(pair.NextDetailFields(), nullptr) << c.key;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(TablePairTest, MissingFileIsReportedAtEachStep)
{
    CAdoTablePair pair("Nowhere.mdb", "ThesEntry", "ThesText", "Word", "Word");
    EXPECT_EQ(m_boxes.Count(), 3u); // the connection, then each table
    EXPECT_FALSE(pair.Seek(ado::Variant("abate")));
    EXPECT_EQ(pair.GetMasterFields(), nullptr);
    EXPECT_EQ(pair.NextDetailFields(), nullptr);
    // Three more boxes for the three calls above, though both tables are missing.
    EXPECT_EQ(m_boxes.Count(), 6u);
}

TEST_F(TablePairTest, MissingDetailTableFailsOnlyTheDetailSteps)
{
    CAdoTablePair pair("Thes.mdb", "ThesEntry", "NoSuchText", "Word", "Word");
    EXPECT_EQ(m_boxes.Count(), 1u);
    // True although the detail table never opened; the trouble shows just as one more box.
    EXPECT_TRUE(pair.Seek(ado::Variant("abate")));
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_NE(pair.GetMasterFields(), nullptr);
    EXPECT_EQ(pair.NextDetailFields(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 3u);
}

TEST_F(TablePairTest, PairGoesSilentlyWithItsConnection)
{
    auto pair = std::make_unique<CAdoTablePair>("Thes.mdb", "ThesEntry", "ThesText", "Word", "Word");
    ASSERT_TRUE(pair->Seek(ado::Variant("abate")));
    // Holding the pointer keeps the connection object alive past the pair, so the test can see
    // that it was closed and not merely released.
    const ado::ConnectionPtr connection = pair->GetMaster().GetConnection();
    pair.reset();
    EXPECT_FALSE(connection->IsOpen());
    EXPECT_EQ(m_boxes.Count(), 0u);
}
