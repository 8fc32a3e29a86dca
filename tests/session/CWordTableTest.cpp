/*
 * Checks CWordTable directly against the database copy, without a study session. The fixture opens
 * a connection and the table on it; the tests move the table with FindWord, edit the current
 * record, and read the result back through the fixture's separate connection.
 */
#include "SessionFixture.h"

#include "study/CWordTable.h"

namespace test {
namespace {

class WordTable : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Gives "colour" a stored form that is longer than the text sought, the opposite of
        // "abandons", which has to find the shorter abandon.
        Exec("INSERT INTO Kestrone (Word) VALUES ('colours')");
        m_connection = ado::Connection::Open(DatabasePath());
        m_table.Open(m_connection);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: table, connection, then the base fixture with the
        // data they use.
        m_table.Close();
        m_connection.reset();
        SessionTest::TearDown();
    }

    ado::ConnectionPtr m_connection;
    CWordTable m_table;
};

// The percent sign finds nothing although "100%" is stored, so it is not taken as a wildcard.
TEST_F(WordTable, FindsTheWordOrACloseVariantOnEitherSide)
{
    const struct {
        const char* sought;
        const char* found; // "" when nothing is found
    } cases[] = {
        {"maize", "maize"},     {"abandons", "abandon"}, {"colour", "colours"}, {"Laconic", "laconic"},
        {"naïve", "naïve"},     {"o'clock", "o'clock"},  {"zzzz", ""},          {"aardvark", ""},
        {"", ""},               {"LACONIC", "laconic"},        {"'", ""},             {"%", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sought);
        const bool found = *c.found != 0;
        EXPECT_EQ(m_table.FindWord(c.sought), found);
        if (found) {
            const CWordRecord record = m_table.GetCurrentRecord();
            EXPECT_EQ(record.GetWord(), c.found);
            EXPECT_TRUE(record.IsOutsideBook());
        }
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The record is taken before the failed searches and edited after them, so the edit would land on
// another row if any search had moved the table. Closing the table writes it out.
TEST_F(WordTable, AFailedSearchStaysOnTheRowItWasOn)
{
    ASSERT_TRUE(m_table.FindWord("maize"));
    CWordRecord record = m_table.GetCurrentRecord();
    for (const char* sought : {"zzzz", "aardvark", "abhxyz", ""})
        EXPECT_FALSE(m_table.FindWord(sought));
    EXPECT_EQ(record.GetWord(), "maize");
    record.SetDifficulty(4);
    m_table.Close();
    EXPECT_EQ(Query("SELECT Difficulty FROM Kestrone WHERE Word = 'maize'"), "4");
}

// The table is not closed before the query: moving to maize alone has to have written the edit of
// abhor.
TEST_F(WordTable, LeavingARowSavesItsEdits)
{
    ASSERT_TRUE(m_table.FindWord("abhor"));
    m_table.GetCurrentRecord().SetNewWord(true);
    ASSERT_TRUE(m_table.FindWord("maize"));
    EXPECT_EQ(Query("SELECT NewWord FROM Kestrone WHERE Word = 'abhor'"), "1");
}

} // namespace
} // namespace test
