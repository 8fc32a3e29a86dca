/*
 * Checks the record that reads and edits one word's row through the live fields of a recordset,
 * and the percentage that compares two spellings. A test usually prepares the Kestrone table with
 * SQL, opens the word's rows in a recordset the fixture holds, works through the record, and may
 * then read the table back with a separate query. Results show in up to three places: the return
 * value, the stored value and the number of message boxes, since failures are reported in boxes.
 * The study tests also set a manual clock, because the calendar day decides whether a study
 * counts.
 */
#include "DataDirectoryFixture.h"

#include "foundation/ado/CStudyProgressNotice.h"
#include "foundation/ado/CWordRecord.h"
#include "foundation/settings/CApplicationSection.h"
#include "foundation/ado/IPronouncer.h"
#include "support/ManualClock.h"
#include "foundation/ado/SimilarityPercent.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"

#include <functional>

namespace {

// Keeps the open recordset for the length of a test, so that the test can close it, move it or ask
// for its edit mode while a record still uses its fields.
class WordRecordTest : public DataDirectoryTest {
protected:
    /// The rows of the word, open for editing; the record is on its row.
    CWordRecord RecordOf(const std::string& word, const std::string& table = "Kestrone")
    {
        // Each call replaces the set held before, so a test that needs two records on one set
        // opens the rows itself, as CopiesShareTheLiveRow does.
        m_rows = ado::Recordset::Create();
        m_rows->Open("SELECT * FROM " + ado::QuoteIdentifier(table) + " WHERE \"Word\" = ?", m_db,
                     ado::LockType::Optimistic, ado::SqlOrigin::Program, {ado::Variant(word)});
        return CWordRecord(m_rows->GetFields(), 0);
    }
    // Writes with SQL and goes around the record, so a test can store what the record's own setter
    // would clamp, such as a difficulty of 9. It is called before RecordOf, so that the rows
    // opened afterwards hold the new value.
    void SetColumn(const std::string& word, const std::string& column, const ado::Variant& value)
    {
        // A column name cannot be bound as a parameter and is quoted instead. Value and word are
        // bound, so NULL and a word such as o'clock need no escaping.
        Exec("UPDATE \"Kestrone\" SET " + ado::QuoteIdentifier(column) + " = ? WHERE \"Word\" = ?",
             {value, ado::Variant(word)});
    }

    ado::RecordsetPtr m_rows;
};

// Records what it was asked to play and answers as told.
class RecordingPronouncer : public IPronouncer {
public:
    // Installs itself and remembers the player that was there, which the destructor puts back.
    // Recorders must therefore be destroyed in the reverse order of their creation, or a destroyed
    // one could be installed again.
    explicit RecordingPronouncer(int answer) : m_answer(answer) { m_previous = Install(this); }
    ~RecordingPronouncer() override { Install(m_previous); }

    int PlayRequest(const std::string& wav, unsigned count, int intervalMs, const std::string& word,
                    const std::filesystem::path& dataDir) override
    {
        ++m_calls;
        m_wav = wav;
        m_count = count;
        m_interval = intervalMs;
        m_word = word;
        m_dataDir = dataDir;
        return m_answer;
    }

    // Handed back unchanged by PlayRequest, so a test can tell that the record passes the player's
    // result on to its caller.
    int m_answer;
    int m_calls = 0;
    std::string m_wav;
    unsigned m_count = 0;
    int m_interval = 0;
    std::string m_word;
    std::filesystem::path m_dataDir;

private:
    IPronouncer* m_previous = nullptr;
};

// The seconds are not set and keep the default of ado::DateTime; the stored text "2025-03-15
// 00:01:00" further down shows that this is zero.
ado::DateTime At(int year, int month, int day, int hour = 12, int minute = 0)
{
    ado::DateTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    return time;
}

} // namespace

// The percentage is the number of matches divided by the length of the shorter word, cut down to a
// whole number: 6 of 7 is 85.7 and gives 85. "abandons" and "abase" agree in a, b and a, which is
// 3 of 5, or 60. If either word is empty the result is 0, also when both are. Compared as bytes,
// "naïve" and "naive" would agree only in the first two places, because ï takes two bytes in
// UTF-8.
TEST(SimilarityPercent, CountsEqualCharactersAtEqualPlacesWithinTheShorterWord)
{
    struct Case {
        const char* a;
        const char* b;
        int percent;
    };
    const Case cases[] = {
        {"abandon", "abandonment", 100}, {"", "abandon", 0},      {"abandon", "", 0},
        {"", "", 0},                     {"Abandon", "abandon", 85}, {"ab", "abase", 100},
        {"abandon", "abandom", 85},      // 6 of 7
        {"abcdefghijklmn", "abcdefghijklXY", 85},       // 12 of 14
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqXYZ", 85}, // 17 of 20
        {"abcdefghijklm", "abcdefghijkXY", 84},         // 11 of 13
        {"abcdef", "abcdeX", 83},                       // 5 of 6
        {"abcde", "abcdX", 80},                         // 4 of 5
        {"abandons", "abase", 60},       {"x", "x", 100},
        {"naïve", "naive", 80},          // characters, not bytes
        {"日本語", "日本人", 66},        {"o'clock", "o'clocks", 100},
        {"\xff\xfe", "\xff\xfe", 100},   // bytes that are no UTF-8 still compare
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimilarityPercent(c.a, c.b), c.percent) << c.a << " / " << c.b;
    EXPECT_EQ(SimilarityPercent(std::string(300, 'a'), std::string(300, 'a')), 100);
    // 299 of 300 is 99.67, so one difference in a long word must not round up to 100.
    EXPECT_EQ(SimilarityPercent(std::string(300, 'a'), std::string(299, 'a') + "b"), 99);
}

// The range is 0 to 5 in both directions. A stored 9 is read as 5 and a stored NULL as 0, while
// writing 7 puts 5 in the table, so the table does not keep the value that was asked for.
TEST_F(WordRecordTest, DifficultyIsClampedWhenReadAndWritten)
{
    struct Case {
        ado::Variant stored;
        int read;
    };
    const Case cases[] = {{ado::Variant(9), 5},  {ado::Variant(-2), 0}, {ado::Variant::Null(), 0},
                          {ado::Variant(3), 3},  {ado::Variant(5), 5},  {ado::Variant(0), 0}};
    for (const Case& c : cases) {
        SetColumn("abate", "Difficulty", c.stored);
        EXPECT_EQ(RecordOf("abate").GetDifficulty(), c.read) << c.stored.ToString();
    }
    struct Write {
        int written;
        long long stored;
    };
    for (const Write& w : {Write{7, 5}, Write{-1, 0}, Write{2, 2}}) {
        CWordRecord record = RecordOf("abate");
        record.SetDifficulty(w.written);
        EXPECT_EQ(record.GetDifficulty(), int(w.stored));
        m_rows->Close();
        // KestroneValue runs its own SELECT, so this sees what was saved and not what the row
        // buffer holds.
        EXPECT_TRUE(KestroneValue("abate", "Difficulty") == ado::Variant(w.stored)) << w.written;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The comparison is exact: a blank before or after the 1 is enough to make the word not new.
// Clearing the mark stores empty text, not "0".
TEST_F(WordRecordTest, OnlyTheTextOneMarksANewWord)
{
    struct Case {
        ado::Variant stored;
        bool isNew;
    };
    const Case cases[] = {{ado::Variant("1"), true},  {ado::Variant("1 "), false}, {ado::Variant(""), false},
                          {ado::Variant::Null(), false}, {ado::Variant("0"), false}, {ado::Variant(" 1"), false}};
    for (const Case& c : cases) {
        SetColumn("maize", "NewWord", c.stored);
        EXPECT_EQ(RecordOf("maize").IsNewWord(), c.isNew) << "'" << c.stored.ToString() << "'";
    }
    for (bool flag : {true, false}) {
        CWordRecord record = RecordOf("maize");
        EXPECT_TRUE(record.SetNewWord(flag));
        m_rows->Close();
        EXPECT_TRUE(KestroneValue("maize", "NewWord") == ado::Variant(flag ? "1" : ""));
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// A count that is no whole number reads as 0 without a box: 2.5 is not cut to 2, and the text
// "many" is not an error. The list number comes from the rows the record was opened on, so "abhor"
// has none in Kestrone but is number 2 in the view of a book that lists it second.
TEST_F(WordRecordTest, CountsAreReadOnlyWhenTheyAreWholeNumbers)
{
    SetColumn("abhor", "Studies", ado::Variant(3));
    EXPECT_EQ(RecordOf("abhor").GetStudies(), 3);
    SetColumn("abhor", "Studies", ado::Variant(2.5));
    EXPECT_EQ(RecordOf("abhor").GetStudies(), 0);
    SetColumn("abhor", "Studies", ado::Variant("many"));
    EXPECT_EQ(RecordOf("abhor").GetStudies(), 0);
    EXPECT_EQ(RecordOf("abhor").GetListNo(), 0);
    EXPECT_EQ(m_boxes.Count(), 0u);

    AddBook("GRE", {"laconic", "abhor", "maize"});
    EXPECT_EQ(RecordOf("abhor", "V_GRE").GetListNo(), 2);
}

TEST_F(WordRecordTest, TheThreeTextFieldsByIdentifier)
{
    SetColumn("abscond", "Phone", ado::Variant("əbˈskɒnd"));
    SetColumn("abscond", "Explanation", ado::Variant::Null());
    CWordRecord record = RecordOf("abscond");
    EXPECT_TRUE(record.GetField(WORD_FIELD_WORD) == ado::Variant("abscond"));
    EXPECT_TRUE(record.GetField(WORD_FIELD_PHONE) == ado::Variant("əbˈskɒnd"));
    EXPECT_TRUE(record.GetField(WORD_FIELD_EXPLANATION).IsNull());
    // An identifier outside the three gives Empty, which is not the same as the Null of a text
    // field that holds nothing.
    EXPECT_TRUE(record.GetField(3).IsEmpty());
    EXPECT_TRUE(record.GetField(-1).IsEmpty());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// A default-constructed record has no fields behind it. The first five calls answer with their
// neutral value and show nothing; the six after them return a neutral value too but each shows one
// box, which is how the count gets to 6.
TEST_F(WordRecordTest, EmptyRecordFailsEveryReadButTheQuietOnes)
{
    CWordRecord empty;
    EXPECT_EQ(empty.GetWord(), "");
    EXPECT_FALSE(empty.SetNewWord(true));
    EXPECT_EQ(empty.GetListNo(), 0);
    EXPECT_EQ(empty.Pronounce(1, 0), 0);
    EXPECT_FALSE(empty.IsOutsideBook());
    EXPECT_EQ(m_boxes.Count(), 0u);

    EXPECT_TRUE(empty.GetField(WORD_FIELD_WORD).IsEmpty());
    EXPECT_EQ(empty.GetDifficulty(), 0);
    empty.SetDifficulty(3);
    EXPECT_FALSE(empty.IsNewWord());
    EXPECT_EQ(empty.GetStudies(), 0);
    EXPECT_EQ(empty.MarkStudied(), 0);
    ASSERT_EQ(m_boxes.Count(), 6u);
    // A result of 0 from rfind with start position 0 means the text begins with these labels, here
    // with nothing after either of them.
    EXPECT_EQ(m_boxes.LastText().rfind("COM error message.\nSource:\nDescription:\n", 0), 0u);
}

// The query finds no row, so the record has fields but no current row. GetWord stays quiet here as
// well, while GetDifficulty shows the recordset's own error text.
TEST_F(WordRecordTest, RecordWithoutCurrentRowFailsLikeAnyCall)
{
    CWordRecord record = RecordOf("no such word");
    EXPECT_EQ(record.GetWord(), "");
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(record.GetDifficulty(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Either BOF or EOF is True"), std::string::npos);
}

// A copy refers to the same fields and takes no snapshot of the values, so moving the set changes
// what both records return. Sorted by word, "100%" comes before "abandon".
TEST_F(WordRecordTest, CopiesShareTheLiveRow)
{
    m_rows = ado::Recordset::Create();
    m_rows->Open("SELECT * FROM \"Kestrone\" ORDER BY \"Word\"", m_db);
    const CWordRecord record(m_rows->GetFields(), 1);
    const CWordRecord copy = record;
    EXPECT_TRUE(copy.IsOutsideBook());
    EXPECT_EQ(copy.GetWord(), "100%");
    m_rows->MoveNext();
    EXPECT_EQ(record.GetWord(), "abandon");
    EXPECT_EQ(copy.GetWord(), "abandon");
}

TEST_F(WordRecordTest, EachStudyEditReachesTheFileAtOnceWithTheSetWhereItWas)
{
    struct Case {
        const char* what;
        // Each edit is reduced to one bool, so the loop can run them alike; for the study mark,
        // success means that the new count is 1.
        std::function<bool(CWordRecord&)> edit;
        const char* column;
        ado::Variant stored;
    };
    const Case cases[] = {
        {"difficulty", [](CWordRecord& r) { return r.SetDifficulty(4); }, "Difficulty", ado::Variant(4)},
        {"new-word mark", [](CWordRecord& r) { return r.SetNewWord(true); }, "NewWord", ado::Variant("1")},
        {"study mark", [](CWordRecord& r) { return r.MarkStudied() == 1; }, "Studies", ado::Variant(1)},
    };
    ManualClock clock(At(2024, 3, 14));
    // Two of the edits take the row out of this filter: a difficulty of 4 is not below 3, and a
    // count of 1 is not 0. The row must still stay in the set, with all 16 rows counted, because a
    // user going through the words would otherwise lose the place.
    const std::string filter = "Studies = 0 AND Difficulty < 3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row is put back to zero first, so each case starts with the whole table passing
        // the filter, whatever the case before it changed.
        Exec("UPDATE \"Kestrone\" SET \"Difficulty\" = 0, \"NewWord\" = '', \"Studies\" = 0, \"LastStudied\" = NULL");
        m_rows = ado::Recordset::Create();
        m_rows->Open("SELECT * FROM \"Kestrone\"", m_db);
        m_rows->SetSort("Word DESC");
        m_rows->SetFilter(filter);
        // Leaves the first row, so that an edit which sent the set back to its start would show up
        // in the position and the word.
        m_rows->Move(2);
        CWordRecord record(m_rows->GetFields(), 0);
        const std::string word = record.GetWord();
        const long position = m_rows->AbsolutePosition();
        ASSERT_TRUE(c.edit(record));
        // Nothing waits in the row buffer for a move that a crash would never make.
        EXPECT_TRUE(KestroneValue(word, c.column) == c.stored) << KestroneValue(word, c.column).ToString();
        EXPECT_EQ(m_rows->GetEditMode(), ado::EditMode::None);
        EXPECT_EQ(m_rows->AbsolutePosition(), position);
        EXPECT_EQ(record.GetWord(), word);
        EXPECT_EQ(m_rows->Sort(), "Word DESC");
        EXPECT_EQ(m_rows->Filter(), filter);
        EXPECT_EQ(m_rows->RecordCount(), 16);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordRecordTest, ARefusedSaveIsToldOnceAndDroppedAndOtherFailuresEachTime)
{
    // Whether the notice was already shown is state that outlives a record, so it is reset here
    // and again at the end; otherwise the number of boxes would depend on which tests ran before.
    CStudyProgressNotice::Rearm();
    ManualClock clock(At(2024, 3, 14));
    m_rows = ado::Recordset::Create();
    m_rows->Open("SELECT * FROM \"Kestrone\" ORDER BY \"Word\"", m_db);
    CWordRecord record(m_rows->GetFields(), 0);
    // SQLite now refuses every write on this connection. Three different edits fail in a row, but
    // only the first one shows a box.
    m_db->Execute("PRAGMA query_only = 1");
    EXPECT_FALSE(record.SetDifficulty(3));
    EXPECT_FALSE(record.SetNewWord(true));
    EXPECT_EQ(record.MarkStudied(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    const std::string folder = CApplicationSection().ReadString(CApplicationSection::ApplicationPath);
    EXPECT_EQ(m_boxes.LastText(),
              strings::Format(strings::Load(702), folder, std::string("attempt to write a readonly database")));
    EXPECT_EQ(m_boxes.Boxes().back().style, unsigned(msgbox::OK | msgbox::IconWarning));
    // The edits are dropped, so the row shows what the file holds and the set still moves.
    EXPECT_EQ(record.GetDifficulty(), 0);
    EXPECT_EQ(record.GetStudies(), 0);
    EXPECT_EQ(m_rows->GetEditMode(), ado::EditMode::None);
    // A move would try to save an edit still waiting in the row. The count of 1 below proves that
    // none was left, and that the notice stays quiet for the next word too.
    m_rows->MoveNext();
    EXPECT_EQ(record.GetWord(), "abandon");
    EXPECT_EQ(record.MarkStudied(), 0);
    EXPECT_EQ(m_boxes.Count(), 1u);

    // A failure of another kind is no reason to stay quiet.
    m_db->Execute("PRAGMA query_only = 0");
    Exec("CREATE TRIGGER \"refuse\" BEFORE UPDATE ON \"Kestrone\" BEGIN SELECT RAISE(ABORT, 'refused here'); END");
    EXPECT_FALSE(record.SetDifficulty(2));
    EXPECT_FALSE(record.SetNewWord(true));
    // One box from before and one for each of the two edits the trigger refuses make 3. The move
    // that follows adds none, because these edits were dropped as well.
    ASSERT_EQ(m_boxes.Count(), 3u);
    EXPECT_NE(m_boxes.LastText().find("refused here"), std::string::npos);
    m_rows->MoveNext();
    EXPECT_EQ(m_boxes.Count(), 3u);
    CStudyProgressNotice::Rearm();
}

// The return value is the new count, or 0 if nothing was counted. The date decides, not the time
// passed: 23:59 on the 14th counts nothing after 9:30 that morning, but two minutes later it is
// the 15th and the count becomes 2. The year is part of the date, so the same day a year later
// counts again.
TEST_F(WordRecordTest, StudyIsCountedOncePerCalendarDay)
{
    ManualClock clock(At(2024, 3, 14, 9, 30));
    CWordRecord record = RecordOf("garrulous");
    EXPECT_EQ(record.MarkStudied(), 1);
    EXPECT_EQ(record.GetStudies(), 1);

    clock.Set(At(2024, 3, 14, 23, 59));
    EXPECT_EQ(record.MarkStudied(), 0);
    clock.Set(At(2024, 3, 15, 0, 1));
    EXPECT_EQ(record.MarkStudied(), 2);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(record.MarkStudied(), 0);
    clock.Set(At(2025, 3, 15, 0, 1)); // same day and month, another year
    EXPECT_EQ(record.MarkStudied(), 3);
    m_rows->Close();

    EXPECT_TRUE(KestroneValue("garrulous", "Studies") == ado::Variant(3));
    EXPECT_EQ(KestroneValue("garrulous", "LastStudied").ToString(), "2025-03-15 00:01:00");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// The last study lies a day after the clock's date. Neither the count nor the later date may
// change, or the stored date would move backwards.
TEST_F(WordRecordTest, StudyWithTheClockSetBackCountsNothing)
{
    SetColumn("obdurate", "LastStudied", ado::Variant("2024-06-02 08:00:00"));
    SetColumn("obdurate", "Studies", ado::Variant(4));
    ManualClock clock(At(2024, 6, 1));
    CWordRecord record = RecordOf("obdurate");
    EXPECT_EQ(record.MarkStudied(), 0);
    m_rows->Close();
    EXPECT_TRUE(KestroneValue("obdurate", "Studies") == ado::Variant(4));
    EXPECT_EQ(KestroneValue("obdurate", "LastStudied").ToString(), "2024-06-02 08:00:00");
}

TEST_F(WordRecordTest, StudyOfADatedWordWithoutCountStartsAtOne)
{
    Exec("CREATE TABLE \"Scratch\" (\"Word\" TEXT PRIMARY KEY, \"LastStudied\" DATETIME, \"Studies\" INTEGER)");
    // The first row has an earlier date but no count, so NULL is taken as 0 and the study makes it
    // 1. The second has a count but text where the date belongs.
    Exec("INSERT INTO \"Scratch\" VALUES ('abate', '2024-01-01 10:00:00', NULL), ('abase', 'soon', 2)");
    ManualClock clock(At(2024, 1, 2));
    EXPECT_EQ(RecordOf("abate", "Scratch").MarkStudied(), 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
    // A date column holding no date is reported, and nothing is counted.
    EXPECT_EQ(RecordOf("abase", "Scratch").MarkStudied(), 0);
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(WordRecordTest, PronounceAsksTheInstalledPlayer)
{
    SetColumn("naïve", "Wav", ado::Variant("naive01.wav"));
    {
        // The block ends the recorder's life before the next one is created, so its destructor
        // puts the earlier player back first.
        RecordingPronouncer player(1);
        EXPECT_EQ(RecordOf("naïve").Pronounce(3, 500), 1);
        EXPECT_EQ(player.m_wav, "naive01.wav");
        EXPECT_EQ(player.m_word, "naïve");
        EXPECT_EQ(player.m_count, 3u);
        EXPECT_EQ(player.m_interval, 500);
        EXPECT_EQ(player.m_dataDir, m_data.Path());
    }
    {
        RecordingPronouncer player(-1);
        EXPECT_EQ(RecordOf("o'clock").Pronounce(1, 0), -1);
        // With no wav name to give, the player is still asked and receives the word itself.
        EXPECT_EQ(player.m_wav, "");
        EXPECT_EQ(player.m_word, "o'clock");
    }
    // Both recorders are uninstalled by now; the call still answers -1 and shows no box.
    EXPECT_EQ(RecordOf("o'clock").Pronounce(1, 0), -1);
    EXPECT_EQ(m_boxes.Count(), 0u);
}
