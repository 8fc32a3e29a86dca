/*
 * Checks when changes made through a record set reach the SQLite file, and what the set shows in
 * the meantime. SetValue leaves a pending edit on the current row, which Update, a move or closing
 * the set writes out, while CancelUpdate drops it; a pending new row is lost when the set closes.
 * The tests therefore change rows through the set and then read the file by its path with
 * QueryValue or QueryColumn. Each test builds its own database, so no change carries over to
 * another.
 */
#include "RecordsetFixture.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Field.h"

#include <functional>
#include <gtest/gtest.h>

using ado::ComError;
using ado::Variant;
using test::RecordsetFixture;
using Words = std::vector<std::string>;

namespace {

// Reads the stored value from the file, not the set's pending one. The word is put into the SQL as
// it is, so it must not contain an apostrophe.
std::string Difficulty(const RecordsetFixture& f, const std::string& word)
{
    return test::QueryValue(f.path, "SELECT Difficulty FROM Kestrone WHERE Word = '" + word + "'");
}

} // namespace

TEST(Recordset, PendingEditIsWrittenWhenTheCursorLeavesTheRowOrTheSetCloses)
{
    struct Case {
        const char* leave;
        // Takes the pointer by reference so that the destruction case can reset the test's own
        // pointer; resetting a copy would leave the set alive with its edit unsaved.
        std::function<void(ado::RecordsetPtr&)> run;
    } cases[] = {
        {"MoveNext", [](ado::RecordsetPtr& rs) { rs->MoveNext(); }},
        {"MovePrevious", [](ado::RecordsetPtr& rs) { rs->MovePrevious(); }},
        {"MoveFirst", [](ado::RecordsetPtr& rs) { rs->MoveFirst(); }},
        {"Move", [](ado::RecordsetPtr& rs) { rs->Move(2); }},
        {"Find", [](ado::RecordsetPtr& rs) { rs->Find("Word = 'zeal'"); }},
        {"Sort", [](ado::RecordsetPtr& rs) { rs->SetSort("ReverseNo"); }},
        {"Filter", [](ado::RecordsetPtr& rs) { rs->SetFilter("Studies = 0"); }},
        {"Bookmark", [](ado::RecordsetPtr& rs) { rs->SetBookmark(Variant(1.0)); }},
        {"Requery", [](ado::RecordsetPtr& rs) { rs->Requery(); }},
        {"AddNew", [](ado::RecordsetPtr& rs) { rs->AddNew(); }},
        {"Close", [](ado::RecordsetPtr& rs) { rs->Close(); }},
        {"destruction", [](ado::RecordsetPtr& rs) { rs.reset(); }},
    };
    for (const auto& c : cases) {
        // A fresh database for each case, because the one before has already stored 4 and the
        // check for '0' would fail.
        RecordsetFixture f;
        auto rs = f.Open("SELECT * FROM Kestrone");
        rs->SetSort("Word");
        rs->Find("Word = 'abase'");
        rs->GetField("Difficulty").SetValue(Variant(4));
        EXPECT_EQ(rs->GetField("Difficulty").Value(), Variant(4)) << "the edit reads back before it is saved";
        // The file must still hold the old value here; otherwise the check after the step could
        // not show that leaving the row did the writing.
        EXPECT_EQ(Difficulty(f, "abase"), "0") << c.leave;
        c.run(rs);
        EXPECT_EQ(Difficulty(f, "abase"), "4") << c.leave;
    }
}

TEST(Recordset, CancelUpdateAndAPendingNewRowOnCloseLeaveTheFileAlone)
{
    RecordsetFixture f;
    {
        const auto rs = f.Open("SELECT * FROM Kestrone");
        rs->GetField("Difficulty").SetValue(Variant(5));
        rs->CancelUpdate();
        EXPECT_EQ(rs->GetField("Difficulty").Value(), Variant(0));
        // Moving off a row writes a pending edit, so if CancelUpdate had left the 5 behind, this
        // step would store it and the sum at the end would be 5 instead of 0.
        rs->MoveNext();
        rs->AddNew();
        rs->GetField("Word").SetValue(Variant("pending"));
        EXPECT_EQ(rs->GetEditMode(), ado::EditMode::Add);
        rs->Close();
    }
    {
        const auto rs = f.Open("SELECT * FROM Kestrone");
        // The same pending row, but dropped by the destructor instead of Close. With either way
        // out the table must keep its 8 rows.
        rs->AddNew();
        rs->GetField("Word").SetValue(Variant("dropped"));
    } // destroyed with the new row pending
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone"), "8");
    EXPECT_EQ(test::QueryValue(f.path, "SELECT sum(Difficulty) FROM Kestrone"), "0");
}

TEST(Recordset, AddNewInsertsWithTheTablesDefaults)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word");
    rs->AddNew();
    EXPECT_FALSE(rs->IsEOF());
    // Until it is saved, the new row shows null in columns nobody has set. The table's defaults
    // come from the database on insert, and Update reads them back into the set.
    EXPECT_TRUE(rs->GetField("Studies").Value().IsNull());
    rs->GetField("Word").SetValue(Variant("banal"));
    rs->Update();
    EXPECT_EQ(test::Where(*rs), "banal");
    EXPECT_EQ(rs->GetField("Studies").Value(), Variant(0));
    EXPECT_EQ(rs->GetField("NewWord").Value(), Variant(""));
    EXPECT_EQ(rs->RecordCount(), 9);
    EXPECT_EQ(rs->AbsolutePosition(), 9); // new rows come last until the set is sorted again
    // In SQL, joining text with a null gives null, so ifnull is needed to keep the rest of the
    // string. NewWord is empty, hence the two slashes side by side.
    EXPECT_EQ(test::QueryValue(f.path, "SELECT Studies || '/' || Downloaded || '/' || NewWord || '/' || "
                                       "ifnull(LastStudied, 'null') FROM Kestrone WHERE Word = 'banal'"),
              "0/0//null");
    rs->SetSort("Word");
    // Abacus, abandon, abase and abash come before it, so after sorting the new word has index 4.
    EXPECT_EQ(test::Words(*rs)[4], "banal");
    // A duplicate key fails with SQLite's message and the row stays pending for a correction.
    rs->AddNew();
    // Differs from the stored zeal only in case, which the key on Word ignores.
    rs->GetField("Word").SetValue(Variant("ZEAL"));
    try {
        rs->Update();
        FAIL() << "duplicate accepted";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Source(), "SQLite");
        EXPECT_EQ(error.Description(), "UNIQUE constraint failed: Kestrone.Word");
    }
    // Corrects the same pending row without another AddNew. The count of 10 is the 8 sample rows
    // plus banal and zealous.
    rs->GetField("Word").SetValue(Variant("zealous"));
    rs->Update();
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone"), "10");
}

TEST(Recordset, AddNewFillsInTheCounterBeforeTheRowIsSaved)
{
    RecordsetFixture f;
    // Numbers 1 and 2 are given out and the row with 2 is deleted. AUTOINCREMENT does not reuse
    // numbers, so the next is 3, where the highest remaining number plus one would give 2.
    test::ExecSql(f.path, "CREATE TABLE Drilling (DrillNumber INTEGER PRIMARY KEY AUTOINCREMENT, DrillTime DATETIME,"
                          " Questions INTEGER);"
                          "INSERT INTO Drilling (Questions) VALUES (5), (6); DELETE FROM Drilling WHERE Questions = 6;");
    const auto drills = f.Open("SELECT * FROM Drilling");
    drills->AddNew();
    EXPECT_EQ(drills->GetField("DrillNumber").Value(), Variant(3)); // 2 was used once
    drills->GetField("DrillTime").SetValue(Variant(ado::DateTime{2005, 3, 15, 9, 30, 0}));
    drills->GetField("Questions").SetValue(Variant(20));
    drills->Update();
    // The number shown before saving must be the one stored, and the date is stored as text with
    // its time.
    EXPECT_EQ(test::QueryValue(f.path, "SELECT DrillNumber || ' ' || DrillTime FROM Drilling WHERE Questions = 20"),
              "3 2005-03-15 09:30:00");
    EXPECT_EQ(drills->GetField("DrillTime").Value().Kind(), ado::VariantKind::Date);
}

TEST(Recordset, EditsThroughABooksViewLandInTheBaseTables)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM V_B");
    rs->SetSort("ListNo");
    rs->Find("Word = 'abash'");
    // One edit spans two tables: Difficulty and NewWord belong to Kestrone, ListNo to B. Saving
    // has to split the row's changes between them.
    rs->GetField("Difficulty").SetValue(Variant(2));
    rs->GetField("NewWord").SetValue(Variant("1"));
    rs->GetField("ListNo").SetValue(Variant(30));
    // Writes the edits to abash and goes on to Abacus. The changed ListNo does not move the row
    // within the set; if it did, 30 would put abash last and this step would reach EOF.
    rs->MoveNext();
    rs->GetField("LastStudied").SetValue(Variant(ado::DateTime{2005, 3, 15, 23, 59, 0}));
    rs->GetField("Studies").SetValue(Variant(1));
    rs->Close();
    EXPECT_EQ(test::QueryValue(f.path, "SELECT Difficulty || NewWord FROM Kestrone WHERE Word = 'abash'"), "21");
    EXPECT_EQ(test::QueryValue(f.path, "SELECT ListNo FROM B WHERE Word = 'abash'"), "30");
    EXPECT_EQ(test::QueryValue(f.path, "SELECT LastStudied || '/' || Studies FROM Kestrone WHERE Word = 'Abacus'"),
              "2005-03-15 23:59:00/1");
    // Only abash, with Difficulty 2, and Abacus, with Studies 1, may have changed. An update that
    // matched too many rows would raise this count.
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone WHERE Difficulty > 0 OR Studies > 0"), "2");
}

TEST(Recordset, RefusesWhatCannotBeWritten)
{
    RecordsetFixture f;
    const auto readOnly = f.Open("SELECT * FROM Kestrone", ado::LockType::ReadOnly);
    // The refusal comes at SetValue, AddNew or Delete itself, not at a later Update, and has the
    // same message for all three.
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { readOnly->GetField("Difficulty").SetValue(Variant(1)); }, [&] { readOnly->AddNew(); },
             [&] { readOnly->Delete(); }}) {
        try {
            write();
            ADD_FAILURE() << "a read-only set was written";
        } catch (const ComError& error) {
            EXPECT_EQ(error.Description(), "Current Recordset does not support updating. This may be a limitation "
                                           "of the provider, or of the selected locktype.");
        }
    }
    // A computed column has no place in the table to write to, but it does not make the whole set
    // read-only: Word in the same row can still be changed and saved.
    const auto computed = f.Open("SELECT Word, Studies + 1 AS Next FROM Kestrone");
    EXPECT_THROW(computed->GetField("Next").SetValue(Variant(3)), ComError);
    computed->GetField("Word").SetValue(Variant("abandoned"));
    computed->Update();

    const auto gone = f.Open("SELECT * FROM Kestrone WHERE Word = 'zeal'");
    // Removes the row behind the set's back. The set still holds its copy and accepts the edit, so
    // the loss shows up only when Update finds no row to change.
    test::ExecSql(f.path, "DELETE FROM Kestrone WHERE Word = 'zeal'");
    gone->GetField("Studies").SetValue(Variant(3));
    try {
        gone->Update();
        FAIL() << "a vanished row was updated";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Description(), "Row cannot be located for updating. Some values may have been changed since "
                                       "it was last read.");
    }
    // Drops the edit that could not be saved, so that none is left to write when the set is
    // destroyed at the end of the test.
    gone->CancelUpdate();
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone WHERE Word = 'abandoned'"), "1");
}

TEST(Recordset, DeletedRowStaysCurrentUntilTheNextMove)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word");
    rs->Find("Word = 'abase'");
    rs->Delete();
    // The cursor stays on the place of the deleted row, which is neither BOF nor EOF. The count
    // has already dropped from 8 to 7, and reading or deleting there again throws.
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_EQ(rs->RecordCount(), 7);
    EXPECT_THROW(rs->GetField("Word").Value(), ComError);
    EXPECT_THROW(rs->Delete(), ComError);
    rs->MoveNext();
    EXPECT_EQ(test::Where(*rs), "abash");
    // The same at the end of the set: after deleting zeal, MoveNext goes to EOF, and stepping back
    // must pass over the deleted place to Quell.
    rs->MoveLast();
    rs->Delete();
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    rs->MovePrevious();
    EXPECT_EQ(test::Where(*rs), "Quell");
    EXPECT_EQ(test::QueryColumn(f.path, "SELECT Word FROM Kestrone ORDER BY Word"),
              (Words{"Abacus", "abandon", "abash", "colours", "mild", "Quell"}));
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM B"), "8"); // the book keeps its own rows
}

TEST(Recordset, DeleteGroupRemovesTheFilteredRows)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM B");
    rs->SetFilter("ListNo >= 3 AND ListNo <= 5");
    // Group covers the rows the filter lets through, here ListNo 3, 4 and 5, not just the current
    // one.
    rs->Delete(ado::AffectRecords::Group);
    // RecordCount counts filtered rows, so the filter has to go before the 5 remaining rows can be
    // counted.
    rs->SetFilter("");
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(test::QueryColumn(f.path, "SELECT ListNo FROM B ORDER BY ListNo"), (Words{"1", "2", "6", "7", "8"}));
}

TEST(Recordset, FindStillWorksAfterTheSortedColumnChanged)
{
    RecordsetFixture f;
    const auto rs = f.Open("SELECT * FROM Kestrone");
    rs->SetSort("Word");
    rs->Find("Word = 'mild'");
    // After saving, aardvark stands where mild was, between colours and Quell, so the set is no
    // longer in order by Word.
    rs->GetField("Word").SetValue(Variant("aardvark"));
    rs->Update();
    rs->MoveFirst();
    rs->Find("Word >= 'aa'");
    EXPECT_EQ(test::Where(*rs), "Abacus"); // the set keeps its order until sorted again
    // The search starts at Abacus, which already sorts after aardvark. A search that trusted the
    // old order would give up there, so it has to go on through the later rows.
    rs->Find("Word = 'aardvark'");
    EXPECT_EQ(test::Where(*rs), "aardvark");
    rs->SetSort("Word");
    EXPECT_EQ(test::Words(*rs).front(), "aardvark");
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone WHERE Word = 'aardvark'"), "1");
}
