/*
 * Checks the basic table and query wrappers: opening a database by file name, running queries,
 * moving, reading values and editing. Errors don't reach the caller as exceptions; they come as
 * one message box plus a false, empty or null result, so nearly every test pairs a result with a
 * box count. The counts are cumulative within a test unless cleared, which makes the order of the
 * calls part of the expectation. Later tests cover who closes a shared connection and when a
 * pending edit is written.
 */
#include "DataDirectoryFixture.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/CAdoQuery.h"
#include "foundation/ado/CAdoTable.h"

#include <memory>

namespace {

class AdoTableTest : public DataDirectoryTest {};

// The order is fixed because tests rely on it: 16 rows, with 100% first, abandon second and per
// cent last.
const char* const kAllWords = "SELECT * FROM \"Kestrone\" ORDER BY \"Word\"";

} // namespace

TEST_F(AdoTableTest, MissingFileShowsOneBoxThenEachOperationItsOwnAndAWalkEnds)
{
    CAdoQuery table("Missing.mdb");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Could not find file '" + (m_data / "Missing.mdb").string() + "'."),
              std::string::npos);
    // Asking for the connection adds no box: the next operation brings the count to just 2.
    EXPECT_EQ(table.GetConnection(), nullptr);

    EXPECT_FALSE(table.MoveFirst());
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_TRUE(table.GetValue("Word").IsEmpty());
    EXPECT_EQ(m_boxes.Count(), 3u);
    EXPECT_FALSE(table.GetField("Word").has_value());
    EXPECT_FALSE(table.Open(kAllWords, adOpenStatic, adLockOptimistic));
    EXPECT_FALSE(table.Move(1, adBookmarkFirst));
    EXPECT_FALSE(table.SetCursorLocation(adUseServer));
    // Four more since the last count: GetField, Open, Move and SetCursorLocation.
    EXPECT_EQ(m_boxes.Count(), 7u);

    // The cap of 10 turns an IsEOF that wrongly stays false into a failed expectation, not an
    // endless loop.
    int passes = 0;
    while (!table.IsEOF() && passes < 10) {
        ++passes;
        table.MoveNext();
    }
    EXPECT_EQ(passes, 0);
    // The single IsEOF call that ended the loop added this box.
    EXPECT_EQ(m_boxes.Count(), 8u);
}

TEST_F(AdoTableTest, FileThatIsNoDatabaseIsReportedByTheConstructor)
{
    // The file exists, so the missing-file check passes and SQLite itself has to reject the
    // content. SQLite may open such a file and complain only at the first read, yet the box must
    // already be there after construction.
    test::WriteFile(m_data / "Barron.mdb", std::string(4096, 'x'));
    CAdoQuery table("Barron.mdb");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Source:SQLite\n"), std::string::npos);
    EXPECT_EQ(table.GetConnection(), nullptr);
    EXPECT_FALSE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(AdoTableTest, EmptyDataDirectoryMeansTheFileAtTheRoot)
{
    // The directory and the file name are joined with a slash, so an empty directory yields
    // /Kestrone.MDB and not a path relative to the working directory.
    SetApplicationPath("");
    CAdoTable table("Kestrone.MDB");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Could not find file '/Kestrone.MDB'."), std::string::npos);
}

TEST_F(AdoTableTest, FileNameIsFoundWithoutRegardToCaseAndReadAtEachOpen)
{
    CAdoQuery table("kestrone.mdb");
    ASSERT_NE(table.GetConnection(), nullptr);
    EXPECT_TRUE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    EXPECT_EQ(table.GetValue("Word").ToString(), "100%");

    // The application path is looked up when a table is constructed, so changing it affects the
    // next table made.
    SetApplicationPath((m_data / "elsewhere").string());
    CAdoTable moved("Kestrone.MDB");
    EXPECT_EQ(moved.GetConnection(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AdoTableTest, MoveFromTheFirstRowByCount)
{
    struct Case {
        long count;
        const char* word;
    };
    // With 16 rows, 15 steps from the first reach the last row and 16 step just past it. Going
    // further, as with 40, also ends at EOF and still succeeds.
    const Case cases[] = {{0, "100%"}, {1, "abandon"}, {15, "per cent"}, {16, nullptr}, {40, nullptr}};
    CAdoQuery table("Kestrone.MDB");
    ASSERT_TRUE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    for (const Case& c : cases) {
        // Counting from the first row makes the cases independent, even when the one before ended
        // at EOF.
        EXPECT_TRUE(table.Move(c.count, adBookmarkFirst)) << c.count;
        if (c.word)
            EXPECT_EQ(table.GetValue("Word").ToString(), c.word) << c.count;
        else
            EXPECT_TRUE(table.IsEOF()) << c.count;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(AdoTableTest, WalkVisitsEveryRowThenMoveNextAtTheEndIsReported)
{
    CAdoQuery table("Kestrone.MDB");
    ASSERT_TRUE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    int rows = 0;
    for (table.MoveFirst(); !table.IsEOF(); table.MoveNext())
        ++rows;
    EXPECT_EQ(rows, 16);
    EXPECT_EQ(m_boxes.Count(), 0u);
    // The step from the last row to EOF was part of the walk and is no error; a further step from
    // EOF is.
    EXPECT_FALSE(table.MoveNext());
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AdoTableTest, ValuesOfColumnsThatAreNullOrMissing)
{
    CAdoQuery table("Kestrone.MDB");
    ASSERT_TRUE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    // On the first row, 100%, these columns exist but hold nothing: Null, without a box. A column
    // that doesn't exist gives Empty and a box, so callers can tell the two apart.
    EXPECT_TRUE(table.GetValue("LastStudied").IsNull());
    EXPECT_TRUE(table.GetValue("wav").IsNull());
    EXPECT_EQ(m_boxes.Count(), 0u);

    EXPECT_TRUE(table.GetValue("NoSuchColumn").IsEmpty());
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Item cannot be found in the collection"), std::string::npos);
    EXPECT_FALSE(table.GetField("NoSuchColumn").has_value());
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(AdoTableTest, CursorLocationChangesOnlyWhileClosed)
{
    CAdoQuery table("Kestrone.MDB");
    EXPECT_TRUE(table.SetCursorLocation(adUseServer));
    EXPECT_EQ(table.GetRecordset()->GetCursorLocation(), ado::CursorLocation::Server);
    ASSERT_TRUE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    // Refused while a result is open, and quietly: false, the old location kept, no box.
    EXPECT_FALSE(table.SetCursorLocation(adUseClient));
    EXPECT_EQ(table.GetRecordset()->GetCursorLocation(), ado::CursorLocation::Server);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(AdoTableTest, OpeningAgainReplacesTheFormerResult)
{
    CAdoQuery table("Kestrone.MDB");
    ASSERT_TRUE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    const ado::RecordsetPtr rows = table.GetRecordset();
    ASSERT_TRUE(table.Open("SELECT \"Name\" FROM \"Books\" ORDER BY \"Name\"", adOpenStatic, adLockReadOnly));
    // The recordset object is reused, so a pointer taken before the second Open now shows the new
    // rows.
    EXPECT_EQ(table.GetRecordset(), rows);
    EXPECT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(table.GetValue("Name").ToString(), "All");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(AdoTableTest, BoundValuesAreMatchedAsTheyStandNeverReadAsSql)
{
    struct Case {
        const char* word;
        long rows;
    };
    // Spliced into the SQL text, x' OR '1'='1 would match the whole table, and % would do so under
    // LIKE. Zero rows for both shows a plain comparison with the bound value.
    const Case cases[] = {{"o'clock", 1}, {"100%", 1}, {"naïve", 1}, {"x' OR '1'='1", 0}, {"%", 0}};
    CAdoQuery table("Kestrone.MDB");
    for (const Case& c : cases) {
        ASSERT_TRUE(table.Open("SELECT \"Word\" FROM \"Kestrone\" WHERE \"Word\" = ?", adOpenStatic, adLockReadOnly,
                               {ado::Variant(c.word)}))
            << c.word;
        EXPECT_EQ(table.GetRecordset()->RecordCount(), c.rows) << c.word;
        if (c.rows) {
            EXPECT_EQ(table.GetValue("Word").ToString(), c.word);
        }
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(AdoTableTest, BadQueriesAreReportedAndLeaveTheTableAtItsEnd)
{
    struct Case {
        const char* sql;
        int lock;
        const char* description;
    };
    // The last query is valid; it fails because 7 is no lock type.
    const Case cases[] = {
        {"SELECT * FROM \"Kestrone\"; DROP TABLE \"Books\"", adLockOptimistic, "Characters found after end of SQL statement."},
        {"SELECT * FROM \"NoSuchTable\"", adLockOptimistic, "no such table: NoSuchTable"},
        {"SELEC Word", adLockReadOnly, "syntax error"},
        {"SELECT * FROM \"Kestrone\"", 7, "Arguments are of the wrong type"},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        // A fresh table for each case, so that no earlier result could answer IsEOF.
        CAdoQuery table("Kestrone.MDB");
        EXPECT_FALSE(table.Open(c.sql, adOpenStatic, c.lock)) << c.sql;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.sql;
        EXPECT_NE(m_boxes.LastText().find(c.description), std::string::npos) << m_boxes.LastText();
        EXPECT_TRUE(table.IsEOF());
    }
    // Still two books: the DROP TABLE behind the semicolon was not run.
    EXPECT_TRUE(Scalar("SELECT count(*) FROM \"Books\"") == ado::Variant(2));
}

TEST_F(AdoTableTest, SharedConnectionIsClosedOnlyByTheTableThatOpenedIt)
{
    // A table built from a file name owns its connection; one built from a connection pointer
    // borrows it.
    auto owner = std::make_unique<CAdoQuery>("Kestrone.MDB");
    const ado::ConnectionPtr connection = owner->GetConnection();
    {
        CAdoQuery sharer(connection);
        ASSERT_TRUE(sharer.Open(kAllWords, adOpenStatic, adLockReadOnly));
    }
    EXPECT_TRUE(connection->IsOpen());

    CAdoQuery sharer(connection);
    ASSERT_TRUE(sharer.Open(kAllWords, adOpenStatic, adLockReadOnly));
    // Two pointers to the connection remain, here and in the sharer, so it must be closed
    // explicitly by its owner.
    owner.reset();
    EXPECT_FALSE(connection->IsOpen());
    EXPECT_EQ(m_boxes.Count(), 0u);
    // The sharer outlives the connection it reads from: it reports EOF, with a box, so a walk over
    // it stops.
    EXPECT_TRUE(sharer.IsEOF());
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AdoTableTest, NullSharedConnectionFailsEachOperation)
{
    CAdoQuery table(ado::ConnectionPtr{});
    // Nothing is opened at construction, so a null connection goes unreported until the first
    // operation.
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_FALSE(table.Open(kAllWords, adOpenStatic, adLockReadOnly));
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AdoTableTest, PendingEditIsSavedWhenTheTableGoes)
{
    {
        CAdoQuery table("Kestrone.MDB");
        ASSERT_TRUE(table.Open("SELECT * FROM \"Kestrone\" WHERE \"Word\" = 'laconic'", adOpenStatic, adLockOptimistic));
        std::optional<ado::Field> difficulty = table.GetField("Difficulty");
        ASSERT_TRUE(difficulty.has_value());
        // No explicit update follows. Leaving the block destroys the table, which has to write the
        // change before it closes.
        difficulty->SetValue(ado::Variant(4));
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_TRUE(KestroneValue("laconic", "Difficulty") == ado::Variant(4));
}
