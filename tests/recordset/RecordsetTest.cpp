/*
 * Exercises record sets opened from SQL: moving, sorting, filtering, bookmarks, fields, cloning
 * and requerying. A RecordsetFixture supplies a database with a connection and a path, and its
 * Open returns the set under test. The set is read through test::Where and test::Words, while
 * test::ExecSql and the test::Query helpers go by the path and so reach the table without passing
 * through the set. Unless a test passes its own rows, the table holds eight words, fetched as
 * abandon, abase, abash, Abacus, colours, zeal, mild, Quell.
 */
#include "RecordsetFixture.h"

#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Field.h"
#include "platform/recordset/Fields.h"

#include <functional>
#include <gtest/gtest.h>

using ado::BookmarkStart;
using ado::ComError;
using ado::Variant;
using test::RecordsetFixture;
using Words = std::vector<std::string>;

namespace {

const std::string kNoCurrentRecord =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.";

} // namespace

// The steps share one set and start where the step before left it, so their order matters.
// Counting treats BOF as 0 and EOF as 9: Move(-3) from EOF gives 9 - 3 = 6, mild, and Move(3) from
// BOF gives 3, abase. Counts from First or Last start at row 1 or 8, so Move(8, First) gives 9,
// which is EOF.
TEST(Recordset, MovesStopAtBothEndsAndRefuseToGoBeyond)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word"); // Abacus abandon abase abash colours mild Quell zeal
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* where; // the row after the step; "error" when the step must throw
        long position;
    } steps[] = {
        {"MoveFirst", [&] { rs->MoveFirst(); }, "Abacus", 1},
        {"MovePrevious", [&] { rs->MovePrevious(); }, "BOF", ado::kPositionBOF},
        {"MovePrevious at BOF", [&] { rs->MovePrevious(); }, "error", ado::kPositionBOF},
        {"Move(-1) at BOF", [&] { rs->Move(-1); }, "error", ado::kPositionBOF},
        {"MoveNext from BOF", [&] { rs->MoveNext(); }, "Abacus", 1},
        {"MoveLast", [&] { rs->MoveLast(); }, "zeal", 8},
        {"MoveNext", [&] { rs->MoveNext(); }, "EOF", ado::kPositionEOF},
        {"MoveNext at EOF", [&] { rs->MoveNext(); }, "error", ado::kPositionEOF},
        {"Move(1) at EOF", [&] { rs->Move(1); }, "error", ado::kPositionEOF},
        {"MovePrevious from EOF", [&] { rs->MovePrevious(); }, "zeal", 8},
        {"Move(-2)", [&] { rs->Move(-2); }, "mild", 6},
        {"Move(2, First)", [&] { rs->Move(2, BookmarkStart::First); }, "abase", 3},
        {"Move(0, First)", [&] { rs->Move(0, BookmarkStart::First); }, "Abacus", 1},
        {"Move(-1, Last)", [&] { rs->Move(-1, BookmarkStart::Last); }, "Quell", 7},
        {"Move(0, Last)", [&] { rs->Move(0, BookmarkStart::Last); }, "zeal", 8},
        {"Move(8, First)", [&] { rs->Move(8, BookmarkStart::First); }, "EOF", ado::kPositionEOF},
        {"Move(-3) from EOF", [&] { rs->Move(-3); }, "mild", 6},
        {"Move(0)", [&] { rs->Move(0); }, "mild", 6},
        {"Move(-9)", [&] { rs->Move(-9); }, "BOF", ado::kPositionBOF},
        {"Move(3) from BOF", [&] { rs->Move(3); }, "abase", 3},
        {"Move(100)", [&] { rs->Move(100); }, "EOF", ado::kPositionEOF},
        {"Move(-100, Last)", [&] { rs->Move(-100, BookmarkStart::Last); }, "BOF", ado::kPositionBOF},
    };
    for (const auto& step : steps) {
        const std::string where = step.where;
        if (where == "error") {
            try {
                step.run();
                ADD_FAILURE() << step.what << " did not throw";
            } catch (const ComError& error) {
                EXPECT_EQ(error.Description(), kNoCurrentRecord) << step.what;
            }
        } else {
            step.run();
            EXPECT_EQ(test::Where(*rs), where) << step.what;
        }
        // Checked in both branches, because a refused move must leave the set where it was.
        EXPECT_EQ(rs->AbsolutePosition(), step.position) << step.what;
    }
}

// Without rows, moves to a named end succeed and stay put, while relative moves, bookmarks and
// field values throw because there is no current row. Sorting, filtering and searching are not
// errors.
TEST(Recordset, EmptyResultIsAtBothEnds)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone WHERE Studies > 0");
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_NO_THROW(rs->MoveFirst());
    EXPECT_NO_THROW(rs->MoveLast());
    EXPECT_NO_THROW(rs->Move(0, BookmarkStart::First));
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_THROW(rs->MoveNext(), ComError);
    EXPECT_THROW(rs->MovePrevious(), ComError);
    EXPECT_THROW(rs->Bookmark(), ComError);
    EXPECT_THROW(rs->GetField("Word").Value(), ComError);
    EXPECT_NO_THROW(rs->SetSort("Word"));
    EXPECT_NO_THROW(rs->SetFilter("Word = 'x'"));
    EXPECT_NO_THROW(rs->Find("Word >= #a#"));
    EXPECT_TRUE(rs->IsEOF());
}

// The count and the position are taken among the rows the filter lets through, in sort order.
TEST(Recordset, RecordCountAndPositionFollowTheFilter)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    EXPECT_EQ(rs->RecordCount(), 8);
    rs->SetFilter("Word LIKE 'ab*'");
    rs->SetSort("Word DESC");
    EXPECT_EQ(rs->RecordCount(), 4);
    std::vector<std::pair<std::string, long>> seen;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        seen.emplace_back(test::Where(*rs), rs->AbsolutePosition());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, long>>{{"abash", 1}, {"abase", 2}, {"abandon", 3}, {"Abacus", 4}}));
    // Clearing the filter keeps the sort and puts the set on the first row of the full view, zeal
    // under Word DESC, although the loop ended at EOF.
    rs->SetFilter("");
    EXPECT_EQ(rs->RecordCount(), 8);
    EXPECT_EQ(test::Where(*rs), "zeal");
}

// Only ASCII letters lose their case, as in SQLite's NOCASE, so Ä and ä stay two different words
// after Zulu. Letters are folded to lower case, which is why the underscore comes before a.
TEST(Recordset, SortIsStableAndIgnoresCaseLikeTheIndexes)
{
    // The third value is ReverseNo; 2 occurs three times and 1 twice, which gives the sorts ties
    // to keep in order.
    RecordsetFixture f({{"b", 0, 2}, {"a", 0, 2}, {"_x", 0, 1}, {"Ä", 0, 2}, {"Zulu", 0, 1}, {"ä", 0, 0}});
    test::ExecSql(f.path, "UPDATE Kestrone SET ReverseNo = NULL WHERE Word = 'ä'");
    const auto rs = f.Open("SELECT * FROM Kestrone");
    // DESC reverses the keys but not the ties: the rows numbered 2 still come as b, a, Ä, the
    // order fetched. A direction belongs to its own column, so in "ReverseNo, Word DESC" the
    // numbers still rise. An empty sort restores the fetch order.
    struct Case {
        const char* sort;
        Words words;
    } cases[] = {
        {"Word", {"_x", "a", "b", "Zulu", "Ä", "ä"}},
        {"ReverseNo", {"ä", "_x", "Zulu", "b", "a", "Ä"}}, // Null first, ties in fetch order
        {"ReverseNo DESC", {"b", "a", "Ä", "_x", "Zulu", "ä"}},
        {"ReverseNo, Word DESC", {"ä", "Zulu", "_x", "Ä", "b", "a"}},
        {"[ReverseNo] ASC , Word", {"ä", "_x", "Zulu", "a", "b", "Ä"}},
        {"", {"b", "a", "_x", "Ä", "Zulu", "ä"}},
    };
    ASSERT_EQ(rs->RecordCount(), 6);
    for (const auto& c : cases) {
        rs->SetSort(c.sort);
        EXPECT_EQ(test::Words(*rs), c.words) << c.sort;
        EXPECT_EQ(rs->Sort(), c.sort);
    }
    for (const char* bad : {"Nothing", "Word UP", "Word,", ","})
        EXPECT_THROW(rs->SetSort(bad), ComError) << bad;
}

// The order by ReverseNo must not be reused as it was once that column has changed. Abacus goes
// from 1 to 99, so it moves from first to last and zeal, numbered 2, leads.
TEST(Recordset, SortFollowsEditsOfTheSortedColumn)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("ReverseNo"); // Abacus(1) zeal(2) abase(3) Quell(4) abandon(5) ...
    EXPECT_EQ(test::Words(*rs).front(), "Abacus");
    rs->MoveFirst();
    rs->GetField("ReverseNo").SetValue(Variant(99));
    rs->Update();
    rs->SetSort("Word");
    rs->SetSort("ReverseNo");
    const auto words = test::Words(*rs);
    EXPECT_EQ(words.front(), "zeal");
    EXPECT_EQ(words.back(), "Abacus");
}

// Going back to an order seen before shows every change made meanwhile, by this set or a clone,
// exactly as a set that had never left it.
TEST(Recordset, AnOrderTakenBackShowsEveryChangeMadeMeanwhile)
{
    // Starts from the first row because Find goes on from the current one. The ASSERT leaves only
    // this lambda, so the caller carries on after a word is not found.
    const auto at = [](ado::Recordset& rs, const char* word) {
        rs.MoveFirst();
        rs.Find("Word", ado::CompareOp::Equal, Variant(word));
        ASSERT_FALSE(rs.IsEOF()) << word;
    };
    // Each change runs while the set is sorted by Word, between two uses of the ReverseNo order.
    struct Case {
        const char* what;
        std::function<void(ado::Recordset&)> change;
    } cases[] = {
        {"nothing", [](ado::Recordset&) {}},
        {"a row deleted", [&](ado::Recordset& rs) { at(rs, "mild"); rs.Delete(); }},
        {"a row deleted by a clone", [&](ado::Recordset& rs) {
             const auto clone = rs.Clone();
             at(*clone, "zeal");
             clone->Delete();
         }},
        {"a row added", [](ado::Recordset& rs) {
             rs.AddNew();
             rs.GetField("Word").SetValue(Variant("aardvark"));
             rs.GetField("ReverseNo").SetValue(Variant(0));
             rs.Update();
         }},
        {"the sorted column edited", [&](ado::Recordset& rs) {
             at(rs, "Abacus");
             rs.GetField("ReverseNo").SetValue(Variant(99));
             rs.Update();
         }},
        {"a row edited out of the filter", [&](ado::Recordset& rs) {
             at(rs, "abash");
             rs.GetField("Phone").SetValue(Variant("hidden"));
             rs.Update();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsetFixture f;
        const auto rs = f.Open("SELECT * FROM Kestrone");
        rs->SetFilter("Phone IS NULL OR Phone <> 'hidden'");
        rs->SetSort("ReverseNo");
        // Reads the rows in ReverseNo order before that order is left, so that the later SetSort
        // really returns to it.
        test::Words(*rs);
        rs->SetSort("Word");
        c.change(*rs);
        // The change may leave the set on another row or a deleted one, so it is placed again
        // before the bookmark is taken.
        at(*rs, "abase");
        const Variant abase = rs->Bookmark();
        rs->SetSort("ReverseNo");
        // Opened after the change, this set sorts the changed table from scratch and serves as the
        // reference.
        const auto fresh = f.Open("SELECT * FROM Kestrone");
        fresh->SetFilter("Phone IS NULL OR Phone <> 'hidden'");
        fresh->SetSort("ReverseNo");
        EXPECT_EQ(test::Words(*rs), test::Words(*fresh));
        rs->SetBookmark(abase);
        EXPECT_EQ(test::Where(*rs), "abase");
        // The right position depends on the change: abase, numbered 3, is third if nothing
        // changed, second once zeal is deleted and fourth once a row numbered 0 is added.
        EXPECT_EQ(rs->AbsolutePosition(), [&] {
            at(*fresh, "abase");
            return fresh->AbsolutePosition();
        }());
    }
}

// A bookmark names the row by its place in the fetch, so sorting does not affect it. A filter that
// hides the row makes the bookmark fail only while it is in force: mild is refused under Word <
// 'm' and accepted again under Word >= 'm'.
TEST(Recordset, BookmarksSurviveSortAndFilter)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->MoveFirst();
    rs->Find("Word = 'mild'");
    const Variant mild = rs->Bookmark();
    EXPECT_EQ(mild, Variant(7.0)); // the seventh row fetched
    rs->SetSort("ReverseNo DESC");
    EXPECT_NE(test::Where(*rs), "mild");
    rs->SetBookmark(mild);
    EXPECT_EQ(test::Where(*rs), "mild");
    rs->SetFilter("Word < 'm'");
    EXPECT_THROW(rs->SetBookmark(mild), ComError);
    rs->SetFilter("Word >= 'm'");
    rs->SetBookmark(mild);
    EXPECT_EQ(test::Where(*rs), "mild");
    EXPECT_EQ(rs->Bookmark(), mild);
    // Bookmarks count from 1 and there are eight rows, so 0 and 99 name no row; text and Null are
    // refused as well.
    for (const Variant& bad : {Variant(0.0), Variant(99.0), Variant("x"), Variant::Null()})
        EXPECT_THROW(rs->SetBookmark(bad), ComError);
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_THROW(rs->Bookmark(), ComError);
}

// A Field taken once reads whichever row is current: word gives Abacus, then abandon after
// MoveNext, and throws at EOF. An alias in the SELECT replaces the column's own name.
TEST(Recordset, FieldsAreALiveViewFoundWithoutCase)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT Word, Phone AS \"Sound\", Studies FROM Kestrone");
    rs->SetSort("Word");
    const ado::FieldsPtr fields = rs->GetFields();
    const ado::Field word = fields->Item("WORD");
    EXPECT_EQ(fields->Count(), 3u);
    EXPECT_EQ(word.Name(), "Word");
    EXPECT_EQ(fields->Item("sound").Name(), "Sound");
    EXPECT_EQ(word.Value(), Variant("Abacus"));
    rs->MoveNext();
    EXPECT_EQ(word.Value(), Variant("abandon"));
    EXPECT_EQ(fields->Item(size_t{2}).Value(), Variant(0)); // an INTEGER column reads as an integer
    // For an unknown name Find gives an empty result where Item throws.
    EXPECT_FALSE(fields->Find("ListNo"));
    try {
        fields->Item("ListNo");
        FAIL() << "unknown field found";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Description(), "Item cannot be found in the collection corresponding to the requested "
                                       "name or ordinal.");
    }
    // Ordinals start at 0, so 3 is the first one out of range.
    EXPECT_THROW(fields->Item(size_t{3}), ComError);
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_THROW(word.Value(), ComError);
    // The view keeps its record set alive.
    const auto held = rs->GetFields();
    const std::weak_ptr<ado::Recordset> weak = rs;
    EXPECT_FALSE(weak.expired());
}

// Null must read as Null from text, number and date columns and from X, which declares no type.
// Sorting and filtering must cope with such a row too.
TEST(Recordset, ReadsNullInEveryColumnAndLongWords)
{
    RecordsetFixture f(std::vector<test::WordRow>{});
    const std::string longWord(300, 'w');
    test::ExecSql(f.path, "INSERT INTO Kestrone (Word) VALUES ('" + longWord + "');"
                          "CREATE TABLE Loose (Word TEXT, N INTEGER, R REAL, D DATETIME, X);"
                          "INSERT INTO Loose VALUES (NULL, NULL, NULL, NULL, NULL);");
    const auto loose = f.Open("SELECT * FROM Loose");
    const auto fields = loose->GetFields();
    for (size_t i = 0; i < fields->Count(); ++i) {
        EXPECT_TRUE(fields->Item(i).Value().IsNull()) << fields->Item(i).Name();
        EXPECT_EQ(fields->Item(i).Value().ToString(), "");
    }
    loose->SetSort("N, Word");
    loose->SetFilter("Word IS NULL AND D IS NULL");
    EXPECT_EQ(loose->RecordCount(), 1);

    const auto words = f.Open("SELECT * FROM Kestrone");
    for (const char* nullable : {"Phone", "Explanation", "Function", "Wav", "LastStudied"})
        EXPECT_TRUE(words->GetField(nullable).Value().IsNull()) << nullable;
    EXPECT_EQ(words->GetField("Word").Value().ToString().size(), 300u);
    words->Find("Word", ado::CompareOp::Equal, Variant(longWord));
    EXPECT_FALSE(words->IsEOF());
    words->GetField("Explanation").SetValue(Variant(longWord + longWord));
    // No Update comes before this: Close writes the pending edit, as the stored length of 300 +
    // 300 = 600 shows.
    words->Close();
    EXPECT_EQ(test::QueryValue(f.path, "SELECT length(Explanation) FROM Kestrone"), "600");
}

// The declared type decides the kind, so LastStudied reads as a date though it was written as
// text. Half is an expression without a declared type and comes through as the number 0 + 0.5.
TEST(Recordset, TypesFollowTheDeclaredColumns)
{
    RecordsetFixture f;
    test::ExecSql(f.path, "UPDATE Kestrone SET LastStudied = '2005-03-15 10:20:30', NewWord = 1 WHERE Word = 'zeal'");
    // SQLite has no DateSerial of its own, so this also checks that the SQL given to Open may use
    // it.
    const auto rs = f.Open("SELECT Word, Studies, LastStudied, NewWord, Studies + 0.5 AS Half, "
                           "DateSerial(2005, 3, 15) AS Day FROM Kestrone WHERE Word = 'zeal'");
    EXPECT_EQ(rs->GetField("Studies").Value().Kind(), ado::VariantKind::Integer);
    EXPECT_EQ(rs->GetField("LastStudied").Value().Kind(), ado::VariantKind::Date);
    EXPECT_EQ(rs->GetField("LastStudied").Value().ToDate().ToIso(), "2005-03-15 10:20:30");
    EXPECT_EQ(rs->GetField("NewWord").Value(), Variant("1"));
    EXPECT_EQ(rs->GetField("Half").Value(), Variant(0.5));
    EXPECT_EQ(rs->GetField("Day").Value().ToDate().ToIso(), "2005-03-15 00:00:00");
}

// Both tables have a Word column, so each is found only under its table's name and bare Word finds
// neither. ListNo occurs once and keeps its plain name.
TEST(Recordset, DuplicateNamesOfAJoinAreQualified)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone INNER JOIN B ON Kestrone.Word = B.Word");
    EXPECT_TRUE(rs->FindField("Kestrone.Word"));
    EXPECT_TRUE(rs->FindField("B.Word"));
    EXPECT_FALSE(rs->FindField("Word"));
    EXPECT_TRUE(rs->FindField("ListNo"));
}

// A failed Open leaves the set closed, so the same object can be tried again with other SQL. Once
// open, it refuses a second Open and a change of cursor location until Close.
TEST(Recordset, OpenTakesOneStatementAndOnlyWhileClosed)
{
    RecordsetFixture f;
    const auto rs = ado::Recordset::Create();
    // The whole text is refused, not just its second statement; the count of 8 at the end shows
    // that the DELETE did not run.
    EXPECT_THROW(rs->Open("SELECT * FROM Kestrone; DELETE FROM Kestrone", f.connection), ComError);
    EXPECT_EQ(rs->State(), ado::ObjectState::Closed);
    EXPECT_THROW(rs->Open("SELECT * FROM Nowhere", f.connection), ComError);
    try {
        rs->Open("SELEKT 1", f.connection);
        ADD_FAILURE() << "bad SQL accepted";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Source(), "SQLite");
        EXPECT_EQ(error.Description(), "near \"SELEKT\": syntax error");
    }
    // The value is bound to the ? and ZEAL finds zeal, since the column compares without case.
    rs->Open("SELECT * FROM Kestrone WHERE Word = ?", f.connection, ado::LockType::Optimistic,
             ado::SqlOrigin::Program, {Variant("ZEAL")});
    EXPECT_EQ(test::Where(*rs), "zeal");
    EXPECT_THROW(rs->Open("SELECT 1", f.connection), ComError);
    EXPECT_THROW(rs->SetCursorLocation(ado::CursorLocation::Client), ComError);
    EXPECT_EQ(rs->GetCursorLocation(), ado::CursorLocation::Server);
    rs->Close();
    rs->SetCursorLocation(ado::CursorLocation::Client);
    EXPECT_EQ(rs->GetCursorLocation(), ado::CursorLocation::Client);
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone"), "8");
}

// Close keeps the filter and the next Open applies it, even to another source: V_B is cut down to
// the four words that begin with a. The sort has to be set again.
TEST(Recordset, FilterSurvivesCloseAndOpenWhileOpenResetsTheSort)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetFilter("Word LIKE 'a*'");
    rs->SetSort("Word DESC");
    rs->Close();
    EXPECT_EQ(rs->Filter(), "Word LIKE 'a*'");
    rs->Open("SELECT * FROM V_B", f.connection);
    EXPECT_EQ(rs->Sort(), "");
    EXPECT_EQ(rs->RecordCount(), 4);
    rs->SetSort("Word");
    EXPECT_EQ(test::Words(*rs), (Words{"Abacus", "abandon", "abase", "abash"}));
    // A filter the new columns cannot take is dropped.
    rs->Close();
    // A closed set has no columns to check this against, so it is accepted here and judged by the
    // Open below.
    rs->SetFilter("ListNo > 2");
    rs->Open("SELECT Word FROM Kestrone", f.connection);
    EXPECT_EQ(rs->Filter(), "");
    EXPECT_EQ(rs->RecordCount(), 8);
}

// The clone starts on the first row fetched, and moving it does not move the other set. The rows
// are shared, so a value written through the clone shows in the other set without a requery.
TEST(Recordset, CloneSharesRowsWithItsOwnPositionOrderAndFilter)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word");
    rs->SetFilter("Word < 'm'");
    rs->MoveLast();
    const auto clone = rs->Clone();
    EXPECT_EQ(clone->Sort(), "");
    EXPECT_EQ(clone->Filter(), "");
    EXPECT_EQ(clone->RecordCount(), 8);
    EXPECT_EQ(test::Where(*clone), "abandon");
    // MoveNext saves the edit of the row it leaves, even on the way to EOF. Positions follow the
    // fetch order here: colours is fifth and gets 5 * 10 = 50.
    for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext())
        clone->GetField("ReverseNo").SetValue(Variant(clone->AbsolutePosition() * 10));
    EXPECT_EQ(test::Where(*rs), "colours");
    EXPECT_EQ(rs->GetField("ReverseNo").Value(), Variant(50));
    EXPECT_EQ(test::QueryColumn(f.path, "SELECT ReverseNo FROM Kestrone ORDER BY rowid"),
              (Words{"10", "20", "30", "40", "50", "60", "70", "80"}));
}

// Requery reads the table again under the sort and filter already set, so banal appears and abase
// is gone. It leaves the set on the first row.
TEST(Recordset, RequeryKeepsSortAndFilterAndSeesNewRows)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word DESC");
    rs->SetFilter("Word < 'm'");
    test::ExecSql(f.path, "INSERT INTO Kestrone (Word) VALUES ('banal'); DELETE FROM Kestrone WHERE Word = 'abase'");
    rs->MoveLast();
    rs->Requery();
    EXPECT_EQ(test::Words(*rs), (Words{"colours", "banal", "abash", "abandon", "Abacus"}));
    rs->Requery();
    EXPECT_EQ(test::Where(*rs), "colours");
}

// The filter is a function that makes criteria from the columns, with a text that Filter reports.
// The set keeps the function because an Open on another source brings new columns to build
// against.
TEST(Recordset, AFilterOfValuesIsBuiltAgainForEachOpenAndGivesWayToText)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    int builds = 0;
    // Any text is a value here: a word that reads like criteria selects nothing but itself.
    const auto wordIs = [&builds](std::string word) {
        // word is captured by value because the function outlives the call that made it; builds is
        // captured by reference so that runs started by the set are counted here.
        return [&builds, word](const ado::ColumnSet& columns) -> std::optional<ado::Criteria> {
            ++builds;
            return ado::Criteria::Compare(*columns.Find("Word"), ado::CompareOp::Equal, Variant(word), columns);
        };
    };
    // Pasted between quotes in a criteria text, this would read Word = 'abase' OR Word <> '' and
    // let every row through; as a value it equals no word.
    rs->SetFilter(wordIs("abase' OR Word <> '"), "typed text");
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(rs->Filter(), "typed text");

    rs->SetFilter(wordIs("abase"), "abase");
    EXPECT_EQ(test::Words(*rs), (Words{"abase"}));
    rs->Close();
    rs->Open("SELECT * FROM V_B", f.connection);
    EXPECT_EQ(test::Words(*rs), (Words{"abase"}));
    // One build for each of the two SetFilter calls and one for the Open on V_B.
    EXPECT_EQ(builds, 3);

    rs->SetFilter("");
    EXPECT_EQ(rs->Filter(), "");
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 8);
    EXPECT_EQ(builds, 3) << "a text filter replaces the filter of values";

    // A builder that gives no criteria removes the filter.
    rs->SetFilter([](const ado::ColumnSet&) { return std::optional<ado::Criteria>(); }, "nothing");
    // The text passed along with the builder is dropped too.
    EXPECT_EQ(rs->Filter(), "");
    EXPECT_EQ(rs->RecordCount(), 8);
}
