/*
 * Checks how a keyed lookup seeks through an index and then walks the rows that share the key. The
 * fixture builds a small dictionary table with repeated, mixed-case and punctuated words; its
 * helpers turn the cursor's place and the walked rows into strings that tables of cases can
 * compare. A seek sets the cursor and a walk uses it up, so the order of calls within a case
 * matters. Message boxes are counted as well, because failures show up there and in return values.
 */
#include "DataDirectoryFixture.h"

#include "foundation/ado/CAdoLookupTable.h"
#include "platform/recordset/Fields.h"

namespace {

// "Dict.mdb" with table Entry (Word, Sense), walked on its Word column.
class LookupTableTest : public DataDirectoryTest {
protected:
    void SetUp() override
    {
        DataDirectoryTest::SetUp();
        std::filesystem::copy_file(m_data / "Kestrone.MDB", m_data / "Dict.mdb");
        m_dict = ado::Connection::Open(m_data / "Dict.mdb");
        m_dict->Execute("CREATE TABLE \"Entry\" (\"Word\" TEXT COLLATE NOCASE, \"Sense\" INTEGER)");
        m_dict->Execute("CREATE INDEX \"Entry.Word\" ON \"Entry\" (\"Word\")");
        // Under NOCASE the index runs 100%, Abacus, abate 1 to 3, abhor, o'clock. Sense tells the
        // three abate rows apart, so a walk that skips or repeats one shows.
        for (const auto& [word, sense] : std::vector<std::pair<const char*, int>>{
                 {"abate", 1}, {"abate", 2}, {"abate", 3}, {"abhor", 1}, {"Abacus", 1}, {"o'clock", 1}, {"100%", 1}})
            m_dict->Execute("INSERT INTO \"Entry\" VALUES (?, ?)", {ado::Variant(word), ado::Variant(sense)});
    }
    void TearDown() override
    {
        // The connection is dropped before the base teardown, the reverse of SetUp.
        m_dict.reset();
        DataDirectoryTest::TearDown();
    }

    static std::string Where(CAdoLookupTable& table)
    {
        ado::Recordset& rows = *table.GetRecordset();
        // An empty recordset is at both ends at once, so testing EOF first makes it read "EOF".
        if (rows.IsEOF())
            return "EOF";
        if (rows.IsBOF())
            return "BOF";
        return rows.GetField("Word").Value().ToString() + "/" + rows.GetField("Sense").Value().ToString();
    }
    static std::vector<std::string> Walk(CAdoLookupTable& table)
    {
        std::vector<std::string> found;
        // NextMatch advances before it compares, so the walk stops with the cursor on the first
        // row that doesn't match, or at EOF.
        while (const ado::FieldsPtr fields = table.NextMatch())
            found.push_back(fields->Item("Word").Value().ToString() + "/" + fields->Item("Sense").Value().ToString());
        return found;
    }

    ado::ConnectionPtr m_dict;
};

} // namespace

TEST_F(LookupTableTest, SeekThenWalkTheRowsThatCarryTheKey)
{
    struct Case {
        const char* key;
        // True leaves the cursor one row ahead of the match, so the first NextMatch returns the
        // match itself; false stands on the match, so the walk begins with the row after it.
        bool before;
        bool found;
        const char* standsOn;
        std::vector<std::string> walk;
        const char* endsOn;
    };
    // For abate with before set, the cursor stands on Abacus/1, the walk gives senses 1, 2 and 3
    // and stops on abhor/1. The first row has nothing ahead of it, hence BOF for 100%. A missing
    // key such as abandon goes to EOF, not to its nearest neighbour.
    const std::vector<Case> cases = {
        {"abate", true, true, "Abacus/1", {"abate/1", "abate/2", "abate/3"}, "abhor/1"},
        {"abate", false, true, "abate/1", {"abate/2", "abate/3"}, "abhor/1"},
        {"100%", true, true, "BOF", {"100%/1"}, "Abacus/1"},
        {"o'clock", true, true, "abhor/1", {"o'clock/1"}, "EOF"},
        // The index ignores case, the walk does not.
        {"abacus", true, true, "100%/1", {}, "Abacus/1"},
        {"ABHOR", false, true, "abhor/1", {}, "o'clock/1"},
        {"abandon", true, false, "EOF", {}, "EOF"},
        {"zzz", true, false, "EOF", {}, "EOF"},
        {"", true, false, "EOF", {}, "EOF"},
    };
    // One table serves the whole list, so a seek must also work from wherever the former walk
    // ended, EOF included.
    CAdoLookupTable table("Dict.mdb", "Entry", "Word");
    for (const Case& c : cases) {
        EXPECT_EQ(table.Seek(ado::Variant(c.key), c.before), c.found) << c.key;
        EXPECT_EQ(Where(table), c.standsOn) << c.key;
        EXPECT_EQ(Walk(table), c.walk) << c.key;
        EXPECT_EQ(Where(table), c.endsOn) << c.key;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupTableTest, SeeksOnThePrimaryKeyAndSeesRowsAddedMeanwhile)
{
    CAdoLookupTable table(m_db, "Kestrone", "PrimaryKey");
    EXPECT_TRUE(table.Seek(ado::Variant("o'clock"), false));
    EXPECT_TRUE(table.GetValue("Word") == ado::Variant("o'clock"));
    // "PrimaryKey" names no column: the walk reads the key through the index.
    EXPECT_EQ(table.NextMatch(), nullptr);
    EXPECT_TRUE(table.Seek(ado::Variant("O'CLOCK"), false));
    EXPECT_TRUE(table.GetValue("Word") == ado::Variant("o'clock"));
    EXPECT_FALSE(table.Seek(ado::Variant("zephyr"), false));
    // The row is added after a seek for it has failed; the same open table must find it without
    // being reopened.
    Exec("INSERT INTO \"Kestrone\" (\"Word\") VALUES ('zephyr')");
    EXPECT_TRUE(table.Seek(ado::Variant("zephyr"), false));
    EXPECT_TRUE(table.GetValue("Studies") == ado::Variant(0));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LookupTableTest, TableThatDoesNotOpenFailsEachOperationWithItsBox)
{
    struct Case {
        const char* file;
        const char* table;
        const char* index;
        // A missing file costs two boxes, a missing table or index one.
        size_t boxesAtOpen;
        const char* description;
    };
    const Case cases[] = {
        {"Dict.mdb", "NoSuchTable", "Word", 1, "no such table: NoSuchTable"},
        {"Dict.mdb", "Entry", "NoSuchIndex", 1, "Item cannot be found"},
        {"Nowhere.mdb", "Entry", "Word", 2, "Could not find file"},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        CAdoLookupTable table(c.file, c.table, c.index);
        ASSERT_EQ(m_boxes.Count(), c.boxesAtOpen) << c.table;
        EXPECT_NE(m_boxes.Boxes()[0].text.find(c.description), std::string::npos) << m_boxes.Boxes()[0].text;
        EXPECT_EQ(table.GetRecordset(), nullptr);
        EXPECT_FALSE(table.Seek(ado::Variant("abate"), true));
        EXPECT_EQ(table.NextMatch(), nullptr);
        EXPECT_TRUE(table.IsEOF());
        // Seek, NextMatch and IsEOF account for the three extra boxes; GetRecordset returns null.
        // IsEOF still answers true, so a loop over a failed table ends.
        EXPECT_EQ(m_boxes.Count(), c.boxesAtOpen + 3) << c.table;
    }
}
