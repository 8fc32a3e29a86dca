/*
 * Checks the numbering of a book's rows with pseudo-random keys, from the generator up to the
 * values stored in ReverseNo. The tests open a record set, hand a clone of it to
 * WriteRandomSequence with a fixed seed, and read the column back by word. ExpectedKeys replays
 * the generator to predict the same keys, which works only as long as one key is drawn per row, in
 * the order of the record set. Untouched rows are recognised by a marker value written beforehand.
 */
#include "study/books/RandomSequence.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Field.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"
#include "platform/recordset/Transaction.h"
#include "study/books/RandomKeys.h"

#include "BooksFixture.h"

#include <set>

namespace {

// The words of a record set in its own order.
std::vector<std::string> WordsOf(ado::Recordset& rows)
{
    // Leaves the record set past its last row; a caller that goes on using it must not count on
    // the position.
    std::vector<std::string> words;
    const size_t word = rows.GetField("Word").Index();
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        words.push_back(rows.GetValue(word).ToString());
    return words;
}

// One draw per row, reduced modulo the number of rows. Seed 1 draws 41, 18467, 6334 and 26500,
// which for 4 rows become 1, 3, 2 and 0. Nothing prevents repeats with other seeds.
std::vector<long long> ExpectedKeys(std::uint32_t seed, size_t count)
{
    books::RandomKeys keys(seed);
    std::vector<long long> expected;
    for (size_t i = 0; i < count; ++i)
        expected.push_back(keys.Next() % static_cast<long long>(count));
    return expected;
}

} // namespace

TEST(RandomKeys, GivesTheCRuntimeSeriesInFifteenBits)
{
    // Fixed values pin the series itself, so a different algorithm fails here even if it is just
    // as random.
    books::RandomKeys one(1);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(one.Next());
    EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    // Equal seeds must agree at each of the 100000 draws, while the neighbouring seed only has to
    // differ somewhere, since single draws may coincide.
    books::RandomKeys a(1700000000u), b(1700000000u), c(1700000001u);
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const int key = a.Next();
        ASSERT_GE(key, 0);
        ASSERT_LE(key, books::RandomKeys::kMax);
        EXPECT_EQ(key, b.Next());
        differs = differs || key != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSequence, ReportInBothLanguages)
{
    EXPECT_EQ(books::SequenceReport("Basic", 3), "Building random sequence for book Basic of 3 words completed.\n");
    // The language is global, so it is put back to English at the end for the tests that follow.
    strings::SetLanguage(strings::Language::Chinese);
    EXPECT_EQ(books::SequenceReport("新词", 0), "词汇书新词的0个单词的随机顺序已建立完毕。\n");
    strings::SetLanguage(strings::Language::English);
}

TEST_F(BooksTest, RandomSequenceRenumbersEveryRowOfTheBookAndNoOther)
{
    // Five words are given but the book's view has four rows: "zzz" has no row in the word table.
    // "Laconic" still finds its row although the table spells it in lower case.
    AddBook("Basic", "Core words", {"abandon", "Laconic", "o'clock", "naïve", "zzz"});
    struct Case {
        const char* source;
        size_t count;
    } cases[] = {{"SELECT * FROM \"Kestrone\"", 16}, {"SELECT * FROM \"V_Basic\"", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // 99999 is above the largest key, so a row that was written cannot be mistaken for one
        // that was left alone.
        SetAll("ReverseNo", 99999);
        auto list = ado::Recordset::Create();
        list->Open(c.source, m_db);
        list->SetSort("Word");
        ado::RecordsetPtr clone = list->Clone();
        // Reading the words moves the clone to its end, so the numbering below has to go back to
        // the first row by itself.
        const std::vector<std::string> words = WordsOf(*clone);
        ASSERT_EQ(words.size(), c.count);

        std::vector<int> progress;
        EXPECT_EQ(books::WriteRandomSequence(*clone, 1234u, [&](int percent) { progress.push_back(percent); }),
                  long(c.count));

        const std::vector<long long> expected = ExpectedKeys(1234u, c.count);
        std::map<std::string, long long> keys = Column("ReverseNo");
        // Words of the book are removed from the map once checked; what remains are the rows
        // outside it, which must still hold the marker.
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(keys[words[i]], expected[i]) << words[i];
            keys.erase(words[i]);
        }
        for (const auto& [word, key] : keys)
            EXPECT_EQ(key, 99999) << word << " is not in the book";
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front(), 0);
        // The percentage counts the rows finished before the current one, so the last report stays
        // below 100: 1500 / 16 gives 93 for 16 rows, and 300 / 4 gives 75 for 4.
        EXPECT_EQ(progress.back(), int((c.count - 1) * 100 / c.count));
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(std::set<int>(progress.begin(), progress.end()).size(), progress.size()) << "reported once each";
    }
}

TEST_F(BooksTest, RandomSequenceRepeatsForTheSameSeed)
{
    auto list = ado::Recordset::Create();
    list->Open("SELECT * FROM \"Kestrone\"", m_db);
    books::WriteRandomSequence(*list->Clone(), 77u);
    const auto first = Column("ReverseNo");
    // The run with another seed overwrites the keys in between, so the final match comes from the
    // seed and not from values left in place.
    books::WriteRandomSequence(*list->Clone(), 78u);
    EXPECT_NE(Column("ReverseNo"), first);
    books::WriteRandomSequence(*list->Clone(), 77u);
    EXPECT_EQ(Column("ReverseNo"), first);
}

TEST_F(BooksTest, RandomSequenceOfAnEmptyBookWritesNothing)
{
    // The book's only word has no row in the word table, so its view is empty although the book
    // exists.
    AddBook("Empty", "", {"zzz"});
    SetAll("ReverseNo", 5);
    auto list = ado::Recordset::Create();
    list->Open("SELECT * FROM \"V_Empty\"", m_db);
    int calls = 0;
    EXPECT_EQ(books::WriteRandomSequence(*list->Clone(), 1u, [&](int) { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
    for (const auto& [word, key] : Column("ReverseNo"))
        EXPECT_EQ(key, 5) << word;
}

TEST_F(BooksTest, RandomSequenceKeepsTheRowsWrittenBeforeAFailure)
{
    SetAll("ReverseNo", 99999);
    // The trigger makes the update of one row fail in the middle of the run, after the words
    // sorted before it have been written.
    m_db->Execute("CREATE TRIGGER \"Refuse\" BEFORE UPDATE OF \"ReverseNo\" ON \"Kestrone\" "
                  "WHEN OLD.\"Word\" = 'laconic' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto list = ado::Recordset::Create();
    list->Open("SELECT * FROM \"Kestrone\" ORDER BY \"Word\"", m_db);
    const std::vector<std::string> words = WordsOf(*list);
    const size_t failing = size_t(std::find(words.begin(), words.end(), "laconic") - words.begin());
    // A missing word would give an index equal to the size, and the test would then never reach
    // the failure it is about.
    ASSERT_LT(failing, words.size());

    EXPECT_THROW(books::WriteRandomSequence(*list->Clone(), 9u), ado::ComError);

    // Read on a connection of its own: what was written is committed, not merely pending.
    m_db.reset();
    m_db = ado::Connection::Open(m_data / "Kestrone.MDB");
    const std::vector<long long> expected = ExpectedKeys(9u, words.size());
    // Rows before the failing one keep their new keys, while the failing row and those after it
    // still hold 99999. The modulus is the full row count, not the number of rows written.
    const auto keys = Column("ReverseNo");
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(keys.at(words[i]), i < failing ? expected[i] : 99999) << words[i];
    EXPECT_NO_THROW(ado::Transaction(*m_db).Commit()) << "no transaction is left open";
}

TEST_F(BooksTest, RandomSequenceOfMoreWordsThanKeysRepeatsKeys)
{
    // More rows than the 32768 values of a 15-bit key, so some keys must repeat. The modulus,
    // 33016 with the 16 rows already there, is larger than any key and changes none.
    const long count = 33000;
    {
        // One transaction around the inserts avoids a commit for each of the 33000 rows.
        ado::Transaction fill(*m_db);
        for (long i = 0; i < count; ++i)
            m_db->Execute("INSERT INTO \"Kestrone\" (\"Word\", \"ReverseNo\") VALUES (?1, -1)",
                          {ado::Variant("w" + std::to_string(i))});
        fill.Commit();
    }
    auto list = ado::Recordset::Create();
    list->Open("SELECT * FROM \"Kestrone\"", m_db);
    EXPECT_EQ(books::WriteRandomSequence(*list->Clone(), 5u), count + 16);
    std::set<long long> distinct;
    for (const auto& [word, key] : Column("ReverseNo")) {
        ASSERT_GE(key, 0) << word;
        ASSERT_LE(key, books::RandomKeys::kMax) << word;
        distinct.insert(key);
    }
    EXPECT_LT(distinct.size(), size_t(count));
}
