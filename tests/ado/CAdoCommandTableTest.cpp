/*
 * Tests CAdoCommandTable, which runs a statement with named parameters, and CAdoRelation, which
 * ties a master and a detail command table by a key column. The tests check the rows that come
 * back and, through m_boxes, how many error boxes were shown. The box count adds up within a test
 * unless it is cleared, so an expected count includes the boxes of the steps before it.
 */
#include "DataDirectoryFixture.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/CAdoCommandTable.h"
#include "foundation/ado/CAdoRelation.h"

#include <memory>

namespace {

const char* const kByWord = "SELECT \"Word\", \"Difficulty\" FROM \"Kestrone\" WHERE \"Word\" = ?";

// Tests that read MemRoot or MemWord call AddRoots first; the others do with the tables already in
// the database.
class CommandTableTest : public DataDirectoryTest {
protected:
    // Roots 1 to 3 and the words under roots 1 and 3 (none under 2).
    void AddRoots()
    {
        Exec("CREATE TABLE \"MemRoot\" (\"RootNo\" INTEGER PRIMARY KEY, \"Root\" TEXT)");
        Exec("CREATE TABLE \"MemWord\" (\"RootNo\" INTEGER, \"Word\" TEXT COLLATE NOCASE)");
        Exec("INSERT INTO \"MemRoot\" VALUES (1, 'ab'), (2, 'ex'), (3, 'gar')");
        Exec("INSERT INTO \"MemWord\" VALUES (1, 'abate'), (1, 'abhor'), (3, 'garrulous')");
    }
};

// Reads from the first record to the end and leaves the record set at EOF.
std::vector<std::string> Column(ado::Recordset& rows, const char* column)
{
    std::vector<std::string> values;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        values.push_back(rows.GetField(column).Value().ToString());
    return values;
}

} // namespace

TEST_F(CommandTableTest, ExecutesWithTheParameterValueAndReplacesTheResult)
{
    CAdoCommandTable table("Kestrone.MDB", kByWord);
    EXPECT_TRUE(table.AddParameter("Word", adBSTR, adParamInput, 256));
    for (const char* word : {"o'clock", "100%", "per cent", "naïve"}) {
        // The parameter was added as "Word" and is set as "word", so names must match regardless
        // of case. The apostrophe, the percent sign, the blank and the accented letter must each
        // be compared as plain text.
        table.SetParameter("word", ado::Variant(word));
        ASSERT_TRUE(table.Execute());
        EXPECT_EQ(table.GetRecordset()->RecordCount(), 1);
        EXPECT_TRUE(table.GetValue("Word") == ado::Variant(word));
    }
    // None of these is a word in the table, and each must run without an error. The 300 letters
    // exceed the declared size of 256, and the last text would match every row if it were pasted
    // into a quoted literal instead of being bound.
    for (const std::string& absent : {std::string("#"), std::string(), std::string(300, 'a'), std::string("' OR 1=1 --")}) {
        table.SetParameter("Word", ado::Variant(absent));
        ASSERT_TRUE(table.Execute());
        EXPECT_TRUE(table.IsEOF()) << absent;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CommandTableTest, ParametersAreBoundInTheOrderTheyWereAdded)
{
    CAdoCommandTable table(m_db, "SELECT \"Word\" FROM \"Kestrone\" WHERE \"Word\" >= ? AND \"Word\" < ? ORDER BY \"Word\"");
    EXPECT_TRUE(table.AddParameter("From", adBSTR, adParamInput, 256));
    EXPECT_TRUE(table.AddParameter("To", adBSTR, adParamInput, 256));
    // The values are set in the opposite order to AddParameter. Were they bound in the order of
    // setting, the range would run from "abb" up to "aba" and hold no words.
    table.SetParameter("To", ado::Variant("abb"));
    table.SetParameter("From", ado::Variant("aba"));
    ASSERT_TRUE(table.Execute());
    EXPECT_EQ(Column(*table.GetRecordset(), "Word"), (std::vector<std::string>{"abandon", "abase", "abate"}));
}

TEST_F(CommandTableTest, ExecutingAgainShowsTheEditOfTheFormerResult)
{
    CAdoCommandTable table("Kestrone.MDB", kByWord);
    ASSERT_TRUE(table.AddParameter("Word", adBSTR, adParamInput, 256));
    table.SetParameter("Word", ado::Variant("maize"));
    ASSERT_TRUE(table.Execute());
    // Holding the former result lets the test look at its edit mode after the table has replaced
    // it.
    const ado::RecordsetPtr former = table.GetRecordset();
    // No Update follows this change. After the second Execute the new result and the database must
    // both hold the 4, and the former result must have no edit pending.
    former->GetField("Difficulty").SetValue(ado::Variant(4));
    ASSERT_TRUE(table.Execute());
    EXPECT_EQ(table.GetValue("Difficulty").ToInt(), 4);
    EXPECT_EQ(KestroneValue("maize", "Difficulty").ToInt(), 4);
    EXPECT_EQ(former->GetEditMode(), ado::EditMode::None);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CommandTableTest, QuietRefusalsAndReportedFailures)
{
    CAdoCommandTable table("Kestrone.MDB", kByWord);
    // An empty name is refused without a box, both here and in SetParameter, while an unknown name
    // below is reported.
    EXPECT_FALSE(table.AddParameter("", adBSTR, adParamInput, 256));
    table.SetParameter("", ado::Variant("abate"));
    EXPECT_EQ(m_boxes.Count(), 0u);

    table.SetParameter("NoSuchParameter", ado::Variant("abate"));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Item cannot be found"), std::string::npos);
    EXPECT_FALSE(table.Execute()); // the "?" has no value
    ASSERT_EQ(m_boxes.Count(), 2u);
    EXPECT_NE(m_boxes.LastText().find("No value given for one or more required parameters."), std::string::npos);
}

TEST_F(CommandTableTest, StatementThatDoesNotPrepareLeavesNoCommand)
{
    // Three ways to fail at preparing: a table that does not exist, two statements in one text,
    // and a syntax error.
    const char* const bad[] = {"SELECT * FROM \"NoSuchTable\" WHERE \"Word\" = ?", "SELECT 1; SELECT 2",
                               "SELECT FROM WHERE"};
    for (const char* sql : bad) {
        m_boxes.Clear();
        CAdoCommandTable table("Kestrone.MDB", sql);
        EXPECT_EQ(m_boxes.Count(), 1u) << sql;
        // With no command to work on, adding and setting a parameter stay quiet, so the count
        // remains at the constructor's one box; Execute then adds the second.
        EXPECT_FALSE(table.AddParameter("Word", adBSTR, adParamInput, 256));
        table.SetParameter("Word", ado::Variant("abate"));
        EXPECT_EQ(m_boxes.Count(), 1u) << sql;
        EXPECT_FALSE(table.Execute());
        EXPECT_EQ(m_boxes.Count(), 2u) << sql;
    }
}

TEST_F(CommandTableTest, MissingFileIsReportedAtOpeningAndAtEachStep)
{
    CAdoCommandTable table("Nowhere.mdb", kByWord);
    // The constructor reports twice, for the connection and for the statement, and goes on;
    // Execute adds a third box.
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_FALSE(table.Execute());
    EXPECT_EQ(m_boxes.Count(), 3u);
}

TEST_F(CommandTableTest, RelationFiltersTheDetailToEachMasterRow)
{
    AddRoots();
    CAdoRelation relation("Kestrone.MDB", "SELECT * FROM \"MemRoot\" WHERE \"Root\" <> ? ORDER BY \"RootNo\"",
                          "SELECT * FROM \"MemWord\" WHERE \"Word\" <> ?", "RootNo", "RootNo");
    // No root or word in these tables is "o'clock", so both conditions keep all rows; they make
    // each statement bind a parameter of its own.
    relation.GetMaster().AddParameter("Word", adBSTR, adParamInput, 256);
    relation.GetDetail().AddParameter("Word", adBSTR, adParamInput, 256);
    relation.GetMaster().SetParameter("Word", ado::Variant("o'clock"));
    relation.GetDetail().SetParameter("Word", ado::Variant("o'clock"));
    ASSERT_TRUE(relation.Execute());

    std::vector<std::vector<std::string>> details;
    CAdoCommandTable& master = relation.GetMaster();
    for (master.MoveFirst(); !master.IsEOF(); master.MoveNext()) {
        // The detail is asked for again after each move, since this call is what fits the filter
        // to the current master row.
        const ado::RecordsetPtr detail = relation.GetDetailRecordset();
        ASSERT_NE(detail, nullptr);
        // Root 2 has no words, and MoveFirst on an empty record set is an error in ADO, so Column
        // is not called for it.
        details.push_back(detail->RecordCount() ? Column(*detail, "Word") : std::vector<std::string>{});
    }
    EXPECT_EQ(details, (std::vector<std::vector<std::string>>{{"abate", "abhor"}, {}, {"garrulous"}}));
    // The master is at its end by now, but the filter is still the one set for its last row.
    EXPECT_EQ(relation.GetDetail().GetRecordset()->Filter(), "RootNo=3");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CommandTableTest, DetailFilterTextFollowsTheTypeOfTheMasterKey)
{
    struct Case {
        const char* masterSql;
        const char* filter; // nullptr: no detail, and no box
    };
    // Whole numbers go into the filter as they are, null becomes "is null", and text is put in
    // single quotes with inner ones doubled. A fractional key gives no detail.
    const Case cases[] = {
        {"SELECT 12 AS \"RootNo\"", "RootNo=12"},
        {"SELECT -7 AS \"RootNo\"", "RootNo=-7"},
        {"SELECT NULL AS \"RootNo\"", "RootNo is null"},
        {"SELECT 'can''t' AS \"RootNo\"", "RootNo='can''t'"},
        {"SELECT 1.5 AS \"RootNo\"", nullptr},
    };
    AddRoots();
    for (const Case& c : cases) {
        CAdoRelation relation("Kestrone.MDB", c.masterSql, "SELECT * FROM \"MemWord\"", "RootNo", "RootNo");
        ASSERT_TRUE(relation.Execute()) << c.masterSql;
        const ado::RecordsetPtr detail = relation.GetDetailRecordset();
        if (!c.filter) {
            EXPECT_EQ(detail, nullptr);
            continue;
        }
        ASSERT_NE(detail, nullptr) << c.masterSql;
        EXPECT_EQ(detail->Filter(), c.filter);
        // MemWord holds only the keys 1 and 3, so none of these filters finds a row.
        EXPECT_EQ(detail->RecordCount(), 0);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CommandTableTest, FailingMasterDoesNotRunTheDetail)
{
    AddRoots();
    CAdoRelation relation("Kestrone.MDB", "SELECT * FROM \"MemRoot\" WHERE \"Root\" = ?", "SELECT * FROM \"MemWord\"",
                          "RootNo", "RootNo");
    EXPECT_FALSE(relation.Execute()); // the master's "?" was never declared
    EXPECT_EQ(m_boxes.Count(), 1u);
    // The detail statement has no parameter and could run by itself, so a closed record set shows
    // that the master's failure stopped it.
    EXPECT_FALSE(relation.GetDetail().GetRecordset()->IsOpen());
    // Asking for the detail after the failure gives null and a second box.
    EXPECT_EQ(relation.GetDetailRecordset(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(CommandTableTest, RelationGoesSilentlyWithItsConnection)
{
    AddRoots();
    auto relation = std::make_unique<CAdoRelation>("Kestrone.MDB", "SELECT * FROM \"MemRoot\"",
                                                   "SELECT * FROM \"MemWord\"", "RootNo", "RootNo");
    ASSERT_TRUE(relation->Execute());
    // This copy keeps the connection object alive after the relation is gone, so that its state
    // can still be asked. The relation must close it even though another holder remains.
    const ado::ConnectionPtr connection = relation->GetMaster().GetConnection();
    EXPECT_EQ(relation->GetDetail().GetConnection(), connection);
    relation.reset();
    EXPECT_FALSE(connection->IsOpen());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CommandTableTest, RelationOnAMissingFileReportsEachStep)
{
    CAdoRelation relation("Nowhere.mdb", "SELECT 1", "SELECT 2", "RootNo", "RootNo");
    EXPECT_EQ(m_boxes.Count(), 3u); // the connection, then each statement
    EXPECT_FALSE(relation.Execute());
    EXPECT_EQ(relation.GetDetailRecordset(), nullptr);
    // Execute adds one box, as the detail is not run after a failing master, and
    // GetDetailRecordset adds another: 3 + 1 + 1.
    EXPECT_EQ(m_boxes.Count(), 5u);
}
