/*
 * Exercises record sets opened on a table by name, which walk it through an index and can Seek a
 * key in it. OpenTable makes such a set, and SetIndex must have chosen an index before Seek is
 * called. The set reads rows from the table as it moves, so it has no record count and sees rows
 * that others add. Several tests run the same steps on a sorted set opened from SQL, called static
 * here, and expect both to land on the same rows.
 */
#include "RecordsetFixture.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Field.h"

#include <gtest/gtest.h>

using ado::ComError;
using ado::SeekOption;
using ado::Variant;
using test::RecordsetFixture;
using Words = std::vector<std::string>;

namespace {

// An empty index name leaves the index unset, so the rows come in the table's own order.
ado::RecordsetPtr OpenTable(RecordsetFixture& f, const std::string& table, const std::string& index)
{
    auto rs = ado::Recordset::Create();
    rs->OpenTable(table, f.connection);
    if (!index.empty())
        rs->SetIndex(index);
    return rs;
}

// A thesaurus-like detail table: several rows per word, walked through an index named "Word".
void AddTextTable(const RecordsetFixture& f)
{
    // The rows go in out of key order, with abase three times and one null key. SQLite orders
    // equal index keys by rowid, so the abase rows come as they were inserted, numbered 1, 2, 3.
    test::ExecSql(f.path, R"(CREATE TABLE MWThesText (Word TEXT COLLATE NOCASE, Entry TEXT, "Index" INTEGER);
        CREATE INDEX "MWThesText.Word" ON MWThesText (Word);
        CREATE TABLE MWThesEntry (Word TEXT COLLATE NOCASE, Other TEXT);
        CREATE INDEX "MWThesEntry.Word" ON MWThesEntry (Other);
        INSERT INTO MWThesText VALUES ('abase', 'abase', 1), ('Zeal', 'zeal', 1), ('abase', 'abase', 2),
            ('abandon', 'abandon', 1), ('abase', 'abase 2', 3), (NULL, 'orphan', 1), ('abash', 'abash', 1);)");
}

// Both ends are tested first because reading a field without a current row throws. A set at both
// ends at once gives "EOF".
std::string Row(ado::Recordset& rs)
{
    if (rs.IsEOF())
        return "EOF";
    if (rs.IsBOF())
        return "BOF";
    return rs.GetField("Entry").Value().ToString() + "/" + rs.GetField("Index").Value().ToString();
}

} // namespace

// FirstEQ needs an equal key and otherwise ends at EOF. BeforeEQ takes an equal key or else the
// nearest one before it: colour is not in the table and lands on abash, and zz lands on zeal. With
// nothing before the key, as for a, it ends at EOF, not BOF.
TEST(TableCursor, SeekFindsTheFirstEqualKeyWithoutRegardToCase)
{
    RecordsetFixture f;
    const auto words = OpenTable(f, "Kestrone", "Word");
    struct Case {
        const char* key;
        SeekOption option;
        const char* found;
    } cases[] = {
        {"ABACUS", SeekOption::FirstEQ, "Abacus"},
        {"zeal", SeekOption::FirstEQ, "zeal"},
        {"colour", SeekOption::FirstEQ, "EOF"},
        {"colour", SeekOption::BeforeEQ, "abash"},
        {"colours", SeekOption::BeforeEQ, "colours"},
        {"zz", SeekOption::BeforeEQ, "zeal"},
        {"a", SeekOption::BeforeEQ, "EOF"},
        {"", SeekOption::FirstEQ, "EOF"},
    };
    for (const auto& c : cases) {
        words->Seek(Variant(c.key), c.option);
        EXPECT_EQ(test::Where(*words), c.found) << c.key;
    }
    // The cursor does not count its rows, so the count is -1 and the position unknown, even on a
    // valid row.
    EXPECT_EQ(words->RecordCount(), -1);
    EXPECT_EQ(words->AbsolutePosition(), ado::kPositionUnknown);
}

// Seek lands on the first of several equal keys, so a loop with MoveNext that stops when the key
// changes visits them all. Stepping back from there reaches the key before, abandon.
TEST(TableCursor, WalksTheRowsOfOneKeyInIndexOrder)
{
    RecordsetFixture f;
    AddTextTable(f);
    const auto text = OpenTable(f, "MWThesText", "Word");
    text->Seek(Variant("abase"));
    EXPECT_EQ(Row(*text), "abase/1");
    text->MovePrevious();
    EXPECT_EQ(Row(*text), "abandon/1");
    Words walk;
    for (text->MoveNext(); !text->IsEOF() && text->GetField("Word").Value() == Variant("abase"); text->MoveNext())
        walk.push_back(Row(*text));
    EXPECT_EQ(walk, (Words{"abase/1", "abase/2", "abase 2/3"}));
    EXPECT_EQ(Row(*text), "abash/1");
    // The first key in index order: the row before is BOF.
    text->Seek(Variant("ABANDON"));
    text->MovePrevious();
    EXPECT_EQ(Row(*text), "orphan/1"); // a null key comes first
    text->MovePrevious();
    EXPECT_EQ(Row(*text), "BOF");
    EXPECT_THROW(text->MovePrevious(), ComError);
    // The whole table both ways, null key included.
    Words forward, backward;
    for (text->MoveFirst(); !text->IsEOF(); text->MoveNext())
        forward.push_back(Row(*text));
    // Inserting at the front turns the backward walk round, so the two lists can be compared
    // directly.
    for (text->MoveLast(); !text->IsBOF(); text->MovePrevious())
        backward.insert(backward.begin(), Row(*text));
    EXPECT_EQ(forward, (Words{"orphan/1", "abandon/1", "abase/1", "abase/2", "abase 2/3", "abash/1", "zeal/1"}));
    EXPECT_EQ(backward, forward);
    EXPECT_THROW(text->MovePrevious(), ComError);
}

// The same index name can mean different things for different tables: PrimaryKey follows Word in B
// but Name in Books. Without an index, Kestrone comes in the order its rows were stored.
TEST(TableCursor, IndexNamesMapToTheTablesOwnIndexOrColumn)
{
    RecordsetFixture f;
    AddTextTable(f);
    struct Case {
        const char* table;
        const char* index;
        const char* column;
        Words order;
    } cases[] = {
        {"B", "ListNo", "Word", {"abandon", "abase", "abash", "Abacus", "colours", "zeal", "mild", "Quell"}},
        {"B", "PrimaryKey", "Word", {"Abacus", "abandon", "abase", "abash", "colours", "mild", "Quell", "zeal"}},
        {"Books", "PrimaryKey", "Name", {"All", "B"}},
        {"Kestrone", "ReverseNo", "Word", {"Abacus", "zeal", "abase", "Quell", "abandon", "mild", "colours", "abash"}},
        {"Kestrone", "", "Word", {"abandon", "abase", "abash", "Abacus", "colours", "zeal", "mild", "Quell"}},
        // "MWThesEntry.Word" covers Other, and the index named like that table's column wins.
        {"MWThesEntry", "Word", "Word", {}},
    };
    test::ExecSql(f.path, "INSERT INTO MWThesEntry VALUES ('b', '1'), ('a', '2')");
    // Index 5 is the MWThesEntry case, so it has to stay sixth in the list. Its rows are b with
    // Other 1 and a with Other 2: the index on Other gives b, a, where the Word column would give
    // a, b.
    cases[5].order = {"b", "a"};
    for (const auto& c : cases) {
        const auto rs = OpenTable(f, c.table, c.index);
        EXPECT_EQ(test::Words(*rs, c.column), c.order) << c.table << "." << c.index;
    }
    const auto rs = OpenTable(f, "Kestrone", "");
    EXPECT_THROW(rs->SetIndex("Nothing"), ComError);
    EXPECT_THROW(rs->Seek(Variant("zeal")), ComError); // no index
    try {
        ado::Recordset::Create()->OpenTable("Missing", f.connection);
        FAIL() << "opened a missing table";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Source(), "SQLite");
        EXPECT_EQ(error.Description(), "no such table: Missing");
    }
}

// The cursor must find rows that were added after it was opened, whether by itself, by another set
// on its connection or by a second connection to the same file.
TEST(TableCursor, SeesRowsAddedMeanwhile)
{
    RecordsetFixture f;
    const auto words = OpenTable(f, "Kestrone", "PrimaryKey");
    words->Seek(Variant("banal"));
    EXPECT_TRUE(words->IsEOF());
    // Added by this cursor.
    words->AddNew();
    words->GetField("Word").SetValue(Variant("banal"));
    words->Update();
    // After Update the cursor stands on the row it added, and Studies, which was not set, reads as
    // 0.
    EXPECT_EQ(test::Where(*words), "banal");
    EXPECT_EQ(words->GetField("Studies").Value(), Variant(0));
    // Added by another set on the same connection, and by another connection.
    const auto other = f.Open("SELECT * FROM Kestrone");
    other->AddNew();
    other->GetField("Word").SetValue(Variant("candid"));
    other->Update();
    const auto second = ado::Connection::Open(f.path);
    second->Execute("INSERT INTO Kestrone (Word) VALUES (?)", {Variant("abate")});
    Words after;
    // Four steps on from abash pass the three new words in their places in the index and reach
    // colours.
    words->Seek(Variant("abash"));
    for (int i = 0; i < 4; ++i) {
        words->MoveNext();
        after.push_back(test::Where(*words));
    }
    EXPECT_EQ(after, (Words{"abate", "banal", "candid", "colours"}));
    words->Seek(Variant("Abate"), SeekOption::FirstEQ);
    EXPECT_EQ(test::Where(*words), "abate");
}

// The steps build on one another: each expected row depends on the deletions and edits before it.
TEST(TableCursor, EditsDeletesFiltersAndFinds)
{
    RecordsetFixture f;
    AddTextTable(f);
    const auto text = OpenTable(f, "MWThesText", "Word");
    text->SetFilter("Word = " + ado::QuoteCriteriaText("abase") + " AND Entry = " + ado::QuoteCriteriaText("abase"));
    EXPECT_EQ(Row(*text), "abase/1");
    text->MoveNext();
    EXPECT_EQ(Row(*text), "abase/2");
    text->MoveNext();
    EXPECT_TRUE(text->IsEOF());
    // Deletes all the rows the filter shows, although the cursor is at EOF. Entry = 'abase' does
    // not match 'abase 2', so that row stays.
    text->Delete(ado::AffectRecords::Group);
    text->SetFilter("");
    EXPECT_EQ(test::QueryColumn(f.path, "SELECT Entry || '/' || \"Index\" FROM MWThesText WHERE Word = 'abase'"),
              Words{"abase 2/3"});

    text->MoveFirst();
    text->Find("Entry", ado::CompareOp::Equal, Variant("abash"));
    EXPECT_EQ(Row(*text), "abash/1");
    text->GetField("Index").SetValue(Variant(7));
    // With skip 0 the current row is tested too; with skip 1 below, the search starts one row
    // further back and finds abase 2.
    text->Find("Entry LIKE 'ab*'", 0, ado::SearchDirection::Backward);
    EXPECT_EQ(Row(*text), "abash/7"); // the current row matches; the edit was saved on the way
    text->Find("Entry LIKE 'ab*'", 1, ado::SearchDirection::Backward);
    EXPECT_EQ(Row(*text), "abase 2/3");
    // The deleted row can no longer be read, but the cursor keeps its place, so MoveNext goes to
    // the row after it.
    text->Delete();
    EXPECT_THROW(text->GetField("Entry").Value(), ComError);
    text->MoveNext();
    EXPECT_EQ(Row(*text), "abash/7");
    text->Find("Entry = 'nothing'");
    EXPECT_TRUE(text->IsEOF());
    EXPECT_EQ(test::QueryValue(f.path, "SELECT \"Index\" FROM MWThesText WHERE Entry = 'abash'"), "7");
    // Seven rows less two deleted as a group and one deleted singly.
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM MWThesText"), "4");
}

// The skip counts rows whether they match or not: from colours, row 5, a skip of 2 starts at row
// 7, Quell, and passes over mild. From BOF the count starts at row 1, so a skip of 5 starts at row
// 6, mild. Skipping past an end stops there, even if a matching row was passed.
TEST(TableCursor, FindSkipsRowsThenSearchesLikeAStaticSet)
{
    RecordsetFixture f; // in Word order: Abacus abandon abase abash colours mild Quell zeal
    const auto table = OpenTable(f, "Kestrone", "Word");
    const auto sorted = f.Open("SELECT * FROM Kestrone");
    sorted->SetSort("Word");
    const test::FindCase cases[] = {
        {"abandon", "Word LIKE 'ab*'", 1, ado::SearchDirection::Forward, "abase"},
        {"colours", "Word >= 'm'", 1, ado::SearchDirection::Forward, "mild"},
        {"colours", "Word >= 'm'", 2, ado::SearchDirection::Forward, "Quell"},
        {"colours", "Word LIKE 'ab*'", 2, ado::SearchDirection::Backward, "abase"},
        {"mild", "Word LIKE 'ab*'", 0, ado::SearchDirection::Backward, "abash"},
        {"BOF", "Word >= 'b'", 1, ado::SearchDirection::Forward, "colours"},
        {"BOF", "Word >= 'b'", 5, ado::SearchDirection::Forward, "mild"},
        {"EOF", "Word LIKE 'ab*'", 1, ado::SearchDirection::Backward, "abash"},
        {"abash", "Word = 'zeal'", 9, ado::SearchDirection::Forward, "EOF"},
        {"abash", "Word = 'Abacus'", 9, ado::SearchDirection::Backward, "BOF"},
    };
    for (const auto& c : cases)
        for (const auto& rs : {table, sorted})
            EXPECT_EQ(test::FindFrom(*rs, c), c.found)
                << (rs == table ? "table: " : "static: ") << c.start << " / " << c.criteria << " / skip " << c.skip;
}

// First counts from row 1 and Last from row 8, so First with 8 gives 9, EOF, and Last with -8
// gives 0, BOF.
TEST(TableCursor, MovesByCountFromEitherEndLikeAStaticSet)
{
    RecordsetFixture f; // in Word order: Abacus abandon abase abash colours mild Quell zeal
    const auto table = OpenTable(f, "Kestrone", "Word");
    const auto sorted = f.Open("SELECT * FROM Kestrone");
    sorted->SetSort("Word");
    struct Case {
        ado::BookmarkStart start;
        long count;
        const char* lands;
    } cases[] = {
        {ado::BookmarkStart::First, 0, "Abacus"}, {ado::BookmarkStart::First, 2, "abase"},
        {ado::BookmarkStart::First, 8, "EOF"},    {ado::BookmarkStart::First, -1, "BOF"},
        {ado::BookmarkStart::Last, 0, "zeal"},    {ado::BookmarkStart::Last, -2, "mild"},
        {ado::BookmarkStart::Last, -8, "BOF"},    {ado::BookmarkStart::Last, 1, "EOF"},
    };
    for (const auto& c : cases)
        for (const auto& rs : {table, sorted}) {
            // Puts the set on the second row, so a count taken from the current row instead of the
            // given end would land elsewhere.
            rs->MoveFirst();
            rs->Move(1);
            rs->Move(c.count, c.start);
            EXPECT_EQ(test::Where(*rs), c.lands)
                << (rs == table ? "table: " : "static: ") << (c.start == ado::BookmarkStart::First ? "first " : "last ")
                << c.count;
        }
}

// Each set has its own database, so that one does not delete the other's rows.
TEST(TableCursor, DeletingEveryRowItShowsLeavesItAtBothEnds)
{
    RecordsetFixture forTable, forRows;
    const auto table = OpenTable(forTable, "Kestrone", "Word");
    const auto rows = forRows.Open("SELECT * FROM Kestrone");
    for (const auto& rs : {table, rows}) {
        const char* kind = rs == table ? "table" : "static";
        rs->SetFilter("Word LIKE 'ab*'");
        // MoveNext after Delete goes on to the next row the filter shows, so the loop removes all
        // four and ends at EOF.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
        EXPECT_TRUE(rs->IsBOF()) << kind;
        EXPECT_THROW(rs->MovePrevious(), ComError) << kind;
        // zeal is still in the table, but the filter hides it, so the search finds nothing and the
        // set stays at both ends.
        rs->Find("Word = 'zeal'");
        EXPECT_TRUE(rs->IsBOF() && rs->IsEOF()) << kind;
    }
    EXPECT_EQ(test::QueryValue(forTable.path, "SELECT count(*) FROM Kestrone"), "4");
}

// Like an empty static set, an empty table takes MoveFirst without error but refuses MoveNext. A
// Seek with nothing at or before its key ends at EOF.
TEST(TableCursor, EmptyTableIsAtBothEnds)
{
    RecordsetFixture f(std::vector<test::WordRow>{});
    const auto words = OpenTable(f, "Kestrone", "Word");
    EXPECT_TRUE(words->IsBOF());
    EXPECT_TRUE(words->IsEOF());
    EXPECT_NO_THROW(words->MoveFirst());
    EXPECT_THROW(words->MoveNext(), ComError);
    words->Seek(Variant("x"), SeekOption::BeforeEQ);
    EXPECT_TRUE(words->IsEOF());
}
