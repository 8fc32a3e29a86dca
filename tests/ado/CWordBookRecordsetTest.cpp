/*
 * Exercises a word book: a named selection of rows from the main word table, with a current word,
 * a choice of list, alphabetical or random order, an optional filter, approximate search and
 * deletion. Opening looks the name up in Books to find the table or view to read, and a failed
 * open must leave the former book usable. Order and filter belong to the book object and outlast
 * an open, so the sequence of calls within a test matters. Edits go through the current record and
 * are written when the book moves on, closes or is destroyed. A scripted message box answers the
 * delete question and counts the errors.
 */
#include "DataDirectoryFixture.h"

#include "foundation/ado/CWordBookRecordset.h"
#include "platform/dialogs/MessageBox.h"

#include <memory>

namespace {

// DefButton2 makes No the default, so an unanswered question deletes nothing.
const unsigned kQuestion = msgbox::YesNo | msgbox::IconQuestion | msgbox::DefButton2;
const char* const kRefusal = "Cannot delete word from book \"All\" or \"NewWord\"";

class WordBookTest : public DataDirectoryTest {
protected:
    void SetUp() override
    {
        DataDirectoryTest::SetUp();
        m_book = std::make_unique<CWordBookRecordset>();
        // The book works on the fixture's own connection, so Exec and Scalar see the same database
        // as the book.
        m_book->SetConnection(m_db);
    }
    void TearDown() override
    {
        // Destroying the book may still write a pending edit, so it goes before the base fixture
        // is torn down.
        m_book.reset();
        DataDirectoryTest::TearDown();
    }

    std::string Current() { return m_book->GetCurrentRecord().GetWord(); }
    /// The words from the current one to the end, in the book's order; the cursor stays.
    std::vector<std::string> Order()
    {
        std::vector<std::string> words;
        // Starts from the first row whatever the current word is, and ends on the last, because
        // the Move that runs past it fails and stays there. Tests that need a certain current word
        // check it before calling this.
        if (!m_book->Move(MOVE_TO_FIRST_RECORD))
            return words;
        do
            words.push_back(Current());
        while (m_book->Move(1));
        return words;
    }
    bool InTable(const std::string& table, const std::string& word)
    {
        // The query selects the constant 1, so an Empty result can mean just that no row matched.
        // The table name is quoted because it can't be bound as a parameter.
        return !Scalar("SELECT 1 FROM " + ado::QuoteIdentifier(table) + " WHERE \"Word\" = ?", {ado::Variant(word)})
                    .IsEmpty();
    }
    void SetReverseNo(const std::vector<std::string>& words)
    {
        // Words not listed get 1000 and so sort behind the listed ones, which are numbered from 1.
        // Random order sorts by this column.
        Exec("UPDATE \"Kestrone\" SET \"ReverseNo\" = 1000");
        long number = 0;
        for (const std::string& word : words)
            Exec("UPDATE \"Kestrone\" SET \"ReverseNo\" = ? WHERE \"Word\" = ?", {ado::Variant(++number), ado::Variant(word)});
    }

    // Held by pointer so that a test can destroy the book early and look at what it wrote.
    std::unique_ptr<CWordBookRecordset> m_book;
};

} // namespace

TEST_F(WordBookTest, OpensTheSystemBooksInWordOrder)
{
    // Flags two words, given out of order; the NewWord book must return them alphabetically.
    Exec("UPDATE \"Kestrone\" SET \"NewWord\" = '1' WHERE \"Word\" IN ('maize', 'abhor')");
    ASSERT_TRUE(m_book->Open("All", ""));
    EXPECT_EQ(m_book->GetBookName(), "All");
    EXPECT_EQ(m_book->GetRecordCount(), 16);
    ASSERT_TRUE(m_book->Move(MOVE_TO_FIRST_RECORD));
    // Positions count from 1.
    EXPECT_EQ(m_book->GetAbsolutePosition(), 1);
    EXPECT_EQ(Current(), "100%");
    EXPECT_FALSE(m_book->HasListNo());
    EXPECT_FALSE(m_book->IsFiltered());
    EXPECT_FALSE(m_book->GetCurrentRecord().IsOutsideBook());

    ASSERT_TRUE(m_book->Open("newword", "Difficulty = 0"));
    // System book names match without regard to case, and the name is reported as the caller wrote
    // it.
    EXPECT_EQ(m_book->GetBookName(), "newword");
    EXPECT_EQ(Order(), (std::vector<std::string>{"abhor", "maize"}));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, EmptyResultsOpenWithoutABoxAndEveryMoveFails)
{
    AddBook("Empty", {});
    struct Case {
        const char* book;
        const char* condition;
    };
    // Three ways to be empty: a condition nothing meets, a book with no words, and a system book
    // with no word flagged. Opening still succeeds; an empty result is no error.
    for (const Case& c : {Case{"All", "Studies > 100"}, Case{"Empty", ""}, Case{"NewWord", ""}}) {
        SCOPED_TRACE(c.book);
        ASSERT_TRUE(m_book->Open(c.book, c.condition));
        EXPECT_EQ(m_book->GetRecordCount(), 0);
        for (long count : {MOVE_TO_FIRST_RECORD, MOVE_TO_LAST_RECORD, 1L, -1L, 0L})
            EXPECT_FALSE(m_book->Move(count));
        EXPECT_FALSE(m_book->LocateWord("abate"));
        // Changing the order normally restores the current word; here there is none to restore.
        m_book->SetRandomOrder(true);
        m_book->SetRandomOrder(false);
        // Fails before the question is asked, as the box count of 0 at the end shows.
        EXPECT_FALSE(m_book->DeleteCurrentWord());
        EXPECT_EQ(m_book->GetCurrentRecord().GetWord(), "");
    }
    ASSERT_TRUE(m_book->Open("All", ""));
    // A filter that matches nothing is accepted, just as Open accepts an empty result.
    EXPECT_TRUE(m_book->SetFilter("Word = 'zzz'"));
    EXPECT_FALSE(m_book->Move(MOVE_TO_FIRST_RECORD));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, BooksThatCannotBeOpenedLeaveTheOpenBookAsItWas)
{
    // Ghost names a view that doesn't exist, Nothing has no name at all, and the Evil pair carry
    // SQL in the name. The name must be looked up whole, quotes and semicolon included, before it
    // goes into a query.
    Exec("INSERT INTO \"Books\" VALUES ('Ghost', 'gone', 'V_Ghost', ' '), ('Nothing', 'no table', NULL, ' '), "
         "('Evil', 'injected', 'Kestrone\" WHERE 0 --', ' '), ('Evil2', 'injected', 'Kestrone; DROP TABLE Books', ' ')");
    struct Case {
        const char* book;
        size_t boxes;
        const char* text;
    };
    // An unknown book fails on reading the empty Books result, hence the BOF or EOF text. A null
    // name fails without a box.
    const Case cases[] = {
        {"Missing Book", 1, "Either BOF or EOF is True"},
        {"Ghost", 1, "Cannot find the input table or query 'V_Ghost'."},
        {"Evil", 1, "Cannot find the input table or query 'Kestrone\" WHERE 0 --'."},
        {"Evil2", 1, "Cannot find the input table or query 'Kestrone; DROP TABLE Books'."},
        {"Nothing", 0, nullptr},
    };
    ASSERT_TRUE(m_book->Open("All", ""));
    // Moves off the first word, so that a book reopened or reset by a failed Open would show up as
    // a different current word.
    ASSERT_TRUE(m_book->LocateWord("abate"));
    for (const Case& c : cases) {
        m_boxes.Clear();
        EXPECT_FALSE(m_book->Open(c.book, "")) << c.book;
        ASSERT_EQ(m_boxes.Count(), c.boxes) << c.book;
        if (c.text) {
            EXPECT_NE(m_boxes.LastText().find(c.text), std::string::npos) << m_boxes.LastText();
        }
        EXPECT_EQ(m_book->GetBookName(), "All");
        EXPECT_EQ(m_book->GetRecordCount(), 16);
        EXPECT_EQ(Current(), "abate");
    }
    // Two books from the start and four added above: the DROP TABLE in Evil2 never ran.
    EXPECT_TRUE(Scalar("SELECT count(*) FROM \"Books\"") == ado::Variant(6));
}

TEST_F(WordBookTest, AQueryThatFailsLeavesTheOpenBookOpenAndCurrent)
{
    AddBook("GRE", {"maize", "abate", "laconic"});
    // A book whose query reads a table that is gone, and one without the study columns.
    Exec("CREATE TABLE \"Gone\" (\"Word\" TEXT)");
    // The view outlives its table, so the name is found in the database and the failure comes
    // later, when the query runs. That is a different path from a view that is missing altogether.
    Exec("CREATE VIEW \"V_Broken\" AS SELECT * FROM \"Gone\"");
    Exec("DROP TABLE \"Gone\"");
    Exec("CREATE VIEW \"V_Bare\" AS SELECT \"Word\" FROM \"Kestrone\"");
    Exec("INSERT INTO \"Books\" VALUES ('Broken', 'd', 'V_Broken', ' '), ('Bare', 'd', 'V_Bare', ' ')");
    struct Case {
        const char* book;
        const char* condition;
        const char* text;
    };
    const Case cases[] = {
        {"GRE", "NoSuchColumn = 1", "no such column: NoSuchColumn"},
        {"Broken", "", "no such table: main.Gone"},
        {"Bare", "Studies = 0", "no such column: Studies"},
    };
    ASSERT_TRUE(m_book->Open("GRE", ""));
    ASSERT_TRUE(m_book->SetFilter("Difficulty = 0"));
    // The filter keeps all three words and starts on maize, so one step lands on abate.
    ASSERT_TRUE(m_book->Move(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        m_boxes.Clear();
        EXPECT_FALSE(m_book->Open(c.book, c.condition));
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_NE(m_boxes.LastText().find(c.text), std::string::npos) << m_boxes.LastText();
        EXPECT_EQ(m_book->GetBookName(), "GRE");
        EXPECT_EQ(m_book->GetRecordCount(), 3);
        EXPECT_EQ(Current(), "abate");
        EXPECT_TRUE(m_book->IsFiltered());
        EXPECT_TRUE(m_book->HasListNo());
    }
    // The old cursor still works after three failed opens, and in list order: abate, then laconic.
    EXPECT_TRUE(m_book->Move(1));
    EXPECT_EQ(Current(), "laconic");
    // The filter goes on with the next book that opens, as it always has.
    ASSERT_TRUE(m_book->Open("All", ""));
    EXPECT_TRUE(m_book->IsFiltered());
    EXPECT_EQ(m_book->GetRecordCount(), 16);
    // This is the box of the last failed case; the list was cleared at the start of each pass and
    // nothing has been added since.
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(WordBookTest, BookNamesWithQuotesAreFoundAndOpened)
{
    // The name holds both kinds of quote, so it tests the bound lookup in Books as well as the
    // quoting of the view name.
    AddBook("O'Brien \"Best\"", {"laconic", "abate"});
    ASSERT_TRUE(m_book->Open("O'Brien \"Best\"", ""));
    EXPECT_EQ(Order(), (std::vector<std::string>{"laconic", "abate"}));
    // The lookup ignores case but returns the stored spelling.
    EXPECT_EQ(m_book->GetBookTable("o'brien \"best\""), "V_O'Brien \"Best\"");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, ConditionThatDoesNotParseIsReported)
{
    EXPECT_FALSE(m_book->Open("All", "NoSuchColumn = 1"));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("no such column: NoSuchColumn"), std::string::npos);
}

TEST_F(WordBookTest, WithoutConnectionOpeningIsReported)
{
    CWordBookRecordset book;
    EXPECT_FALSE(book.Open("All", ""));
    // Open alone reports the missing connection. The calls below fail quietly, and Close on a book
    // that was never opened does nothing, so the count stays at 1.
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_FALSE(book.Move(1));
    EXPECT_FALSE(book.SetFilter("Word = 'a'"));
    EXPECT_FALSE(book.IsFiltered());
    EXPECT_FALSE(book.HasListNo());
    book.Close();
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(WordBookTest, MovesStayOnTheCurrentWordWhenTheyRunPastAnEnd)
{
    AddBook("Four", {"maize", "abate", "laconic", "expressly"});
    AddBook("One", {"naïve"});
    struct Case {
        const char* book;
        long from;  // rows on from the first
        long count;
        bool moved;
        const char* lands;
    };
    // From row 2, laconic, one step reaches the last word and two back reach the first. Five on or
    // three back would leave the book: the move fails and the word stays, with no clamping to the
    // end. The first and last constants are special counts passed to the same Move.
    const Case cases[] = {
        {"Four", 2, 5, false, "laconic"},
        {"Four", 2, 1, true, "expressly"},
        {"Four", 2, -2, true, "maize"},
        {"Four", 2, -3, false, "laconic"},
        {"Four", 2, MOVE_TO_FIRST_RECORD, true, "maize"},
        {"Four", 0, MOVE_TO_LAST_RECORD, true, "expressly"},
        {"Four", 0, 0, true, "maize"},
        {"One", 0, MOVE_TO_FIRST_RECORD, true, "naïve"},
        {"One", 0, MOVE_TO_LAST_RECORD, true, "naïve"},
        {"One", 0, 1, false, "naïve"},
        {"One", 0, -1, false, "naïve"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_book->Open(c.book, ""));
        ASSERT_TRUE(m_book->Move(MOVE_TO_FIRST_RECORD));
        // A count of 0 succeeds while there is a current word, so cases that start at the first
        // row need no special treatment.
        ASSERT_TRUE(m_book->Move(c.from));
        EXPECT_EQ(m_book->Move(c.count), c.moved) << c.book << " " << c.from << " " << c.count;
        EXPECT_EQ(Current(), c.lands) << c.book << " " << c.from << " " << c.count;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, LocateWordFindsTheWordOrOneCloseToIt)
{
    struct Case {
        const char* sought;
        const char* found; // nullptr: not found, the current word stays
    };
    // The search seeks the place where the word would stand, then judges the words around it. So
    // abas finds abase, and abandons must reject abase in favour of abandon just before it. The
    // entries with #, quotes or % would upset a condition or a pattern built from the text; they
    // must count as ordinary words that aren't there.
    const Case cases[] = {
        {"laconic", "laconic"},
        {"abandons", "abandon"}, // lands on abase, the word before scores 100
        {"abas", "abase"},
        {"LACONIC", "laconic"},  // found without case, judged without case
        {"Laconic", "laconic"},
        {"per cenx", nullptr},   // after every word, one letter off the last
        {"!!!", nullptr},        // before every word and unlike the first
        {"o'clock", "o'clock"},
        {"O'CLOCK", "o'clock"},
        {"NAÏVE", nullptr},      // only ASCII letters compare without case, as the word order does
        {"100%", "100%"},
        {"per cent", "per cent"},
        {"naïve", "naïve"},
        {"#", nullptr},
        {"a# OR Word <> #", nullptr},
        {"' OR ''='", nullptr},
        {"%", nullptr},
        {"\"abate\"", nullptr},
        {"", nullptr},
    };
    ASSERT_TRUE(m_book->Open("All", ""));
    for (const Case& c : cases) {
        ASSERT_TRUE(m_book->Move(MOVE_TO_FIRST_RECORD));
        // Nine rows on from 100%, in the middle of the book, so a failed search that left the
        // cursor at either end would be noticed.
        ASSERT_TRUE(m_book->Move(9)); // garrulous
        EXPECT_EQ(m_book->LocateWord(c.sought), c.found != nullptr) << c.sought;
        EXPECT_EQ(Current(), c.found ? c.found : "garrulous") << c.sought;
    }
    EXPECT_FALSE(m_book->LocateWord(std::string(300, 'a')));
    // 300 characters, as in the call above, but beginning with a word of the book: length alone
    // doesn't rule out a match.
    EXPECT_TRUE(m_book->LocateWord("abscond" + std::string(293, 'x')));
    EXPECT_EQ(Current(), "abscond");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, LocateWordKeepsTheRandomAndTheListOrder)
{
    // Random order becomes ephemeral, abate, maize, laconic; the list order below differs from it
    // and from the alphabet, so the three can't be confused.
    SetReverseNo({"ephemeral", "abate", "maize", "laconic"});
    AddBook("GRE", {"maize", "abate", "laconic", "ephemeral"});
    ASSERT_TRUE(m_book->Open("GRE", ""));
    // The rows aren't sorted by word here, so the search can't rely on the book's visible order,
    // nor may it change that order.
    ASSERT_TRUE(m_book->LocateWord("laconic"));
    EXPECT_EQ(Current(), "laconic");
    EXPECT_EQ(Order(), (std::vector<std::string>{"maize", "abate", "laconic", "ephemeral"}));

    m_book->SetRandomOrder(true);
    EXPECT_TRUE(m_book->IsRandomOrder());
    ASSERT_TRUE(m_book->LocateWord("abates"));
    EXPECT_EQ(Current(), "abate");
    // The step after the search follows the random order: maize comes after abate by ReverseNo,
    // where the list has laconic.
    ASSERT_TRUE(m_book->Move(1));
    EXPECT_EQ(Current(), "maize");
    EXPECT_FALSE(m_book->LocateWord("zzz"));
    EXPECT_EQ(Current(), "maize");
    EXPECT_EQ(Order(), (std::vector<std::string>{"ephemeral", "abate", "maize", "laconic"}));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, OrderChangesKeepTheCurrentWordAndSurviveOpens)
{
    SetReverseNo({"laconic", "abate", "maize"});
    AddBook("Listed", {"maize", "laconic", "abate"});
    // The last argument leaves out the list numbers, so this book falls back to alphabetical order
    // when random is off.
    AddBook("Plain", {"maize", "laconic", "abate"}, false);
    struct Case {
        const char* book;
        bool random;
        std::vector<std::string> order;
    };
    // Both books give the same random order, since ReverseNo belongs to the word and not to the
    // book. The third case also turns random off again after the second left it on.
    const Case cases[] = {
        {"Listed", false, {"maize", "laconic", "abate"}},
        {"Listed", true, {"laconic", "abate", "maize"}},
        {"Plain", false, {"abate", "laconic", "maize"}},
        {"Plain", true, {"laconic", "abate", "maize"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        ASSERT_TRUE(m_book->Open(c.book, ""));
        ASSERT_TRUE(m_book->LocateWord("abate"));
        m_book->SetRandomOrder(c.random);
        EXPECT_EQ(Current(), "abate");
        EXPECT_EQ(Order(), c.order);
        // The chosen order is a setting of the book object: opening again must not reset it.
        ASSERT_TRUE(m_book->Open(c.book, ""));
        EXPECT_EQ(Order(), c.order);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, FilterNarrowsCountAndPosition)
{
    ASSERT_TRUE(m_book->Open("All", ""));
    // Text in a condition stands between # signs. Of the 16 words, the five from maize to per cent
    // remain.
    EXPECT_TRUE(m_book->SetFilter("Word >= #m#"));
    EXPECT_TRUE(m_book->IsFiltered());
    EXPECT_EQ(m_book->GetRecordCount(), 5);
    // Setting the filter makes its first row current, and positions then count within the filtered
    // rows.
    EXPECT_EQ(m_book->GetAbsolutePosition(), 1);
    EXPECT_EQ(Current(), "maize");
    ASSERT_TRUE(m_book->Move(MOVE_TO_LAST_RECORD));
    EXPECT_EQ(m_book->GetAbsolutePosition(), 5);
    // An empty condition removes the filter.
    EXPECT_TRUE(m_book->SetFilter(""));
    EXPECT_FALSE(m_book->IsFiltered());
    EXPECT_EQ(m_book->GetRecordCount(), 16);
    EXPECT_EQ(m_boxes.Count(), 0u);

    // One condition is malformed, the other names an unknown column; both are reported and neither
    // leaves a filter in force.
    EXPECT_FALSE(m_book->SetFilter("Word >= ("));
    EXPECT_FALSE(m_book->SetFilter("NoSuchColumn = 1"));
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_FALSE(m_book->IsFiltered());
}

TEST_F(WordBookTest, EditsThroughTheBookLandInTheWordTable)
{
    AddBook("GRE", {"maize", "abate"});
    ASSERT_TRUE(m_book->Open("GRE", ""));
    // Open already stands on the first word, maize. The change is held by the record until the
    // Move below writes it.
    m_book->GetCurrentRecord().SetDifficulty(4);
    ASSERT_TRUE(m_book->Move(1));
    EXPECT_TRUE(KestroneValue("maize", "Difficulty") == ado::Variant(4));

    m_book->GetCurrentRecord().SetNewWord(true);
    // Closing writes a pending edit as well; the flag just set also puts abate into the NewWord
    // book opened next.
    m_book->Close();
    EXPECT_EQ(KestroneValue("abate", "NewWord").ToString(), "1");

    ASSERT_TRUE(m_book->Open("NewWord", ""));
    m_book->GetCurrentRecord().SetDifficulty(2);
    // The third way out: destruction without Move or Close must save too.
    m_book.reset();
    EXPECT_TRUE(KestroneValue("abate", "Difficulty") == ado::Variant(2));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(WordBookTest, DeletingFromASystemBookIsAskedThenRefused)
{
    for (const char* book : {"all", "NEWWORD"}) {
        // Puts the word into NewWord, so that both system books contain it.
        Exec("UPDATE \"Kestrone\" SET \"NewWord\" = '1' WHERE \"Word\" = 'o''clock'");
        ASSERT_TRUE(m_book->Open(book, ""));
        ASSERT_TRUE(m_book->LocateWord("o'clock"));
        // Drops earlier boxes so that index 0 is the question and index 1 the refusal.
        m_boxes.Clear();
        // Answers Yes, because with No the refusal would never be reached.
        m_boxes.Answer(msgbox::IdYes);
        EXPECT_FALSE(m_book->DeleteCurrentWord());
        ASSERT_EQ(m_boxes.Count(), 2u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, "Are you sure you want to delete word \"o'clock\" from current book?");
        EXPECT_EQ(m_boxes.Boxes()[0].style, kQuestion);
        EXPECT_EQ(m_boxes.Boxes()[1].text, kRefusal);
        EXPECT_EQ(m_boxes.Boxes()[1].style, unsigned(msgbox::OK));
        EXPECT_EQ(Current(), "o'clock");
    }
    EXPECT_TRUE(InTable("Kestrone", "o'clock"));
}

TEST_F(WordBookTest, DeletingIsDoneOnlyAfterYes)
{
    AddBook("GRE", {"maize", "abate", "laconic"});
    ASSERT_TRUE(m_book->Open("GRE", ""));
    // Anything but Yes counts as a refusal, Cancel as well as No.
    for (int answer : {int(msgbox::IdNo), int(msgbox::IdCancel)}) {
        m_boxes.Answer(answer);
        EXPECT_FALSE(m_book->DeleteCurrentWord());
    }
    EXPECT_FALSE(m_book->DeleteCurrentWord()); // unanswered: the default button is No
    EXPECT_EQ(m_boxes.Count(), 3u);
    EXPECT_TRUE(InTable("GRE", "maize"));
    EXPECT_EQ(m_book->GetRecordCount(), 3);
}

TEST_F(WordBookTest, DeletingRemovesTheWordFromThisBookOnlyAndMovesOn)
{
    AddBook("GRE", {"maize", "abate", "laconic"});
    AddBook("Other", {"abate"});
    struct Case {
        const char* word;
        const char* next;
        std::vector<std::string> left;
    };
    // After a deletion the next word in list order becomes current: laconic after abate. With
    // laconic, the last, gone it wraps to the first, maize; with maize gone the book is empty and
    // the current word is blank.
    const Case cases[] = {
        {"abate", "laconic", {"maize", "laconic"}},
        {"laconic", "maize", {"maize"}}, // the last word in order: the first is current
        {"maize", nullptr, {}},
    };
    ASSERT_TRUE(m_book->Open("GRE", ""));
    for (const Case& c : cases) {
        ASSERT_TRUE(m_book->LocateWord(c.word));
        m_boxes.Answer(msgbox::IdYes);
        EXPECT_TRUE(m_book->DeleteCurrentWord()) << c.word;
        EXPECT_EQ(Current(), c.next ? c.next : "") << c.word;
        EXPECT_FALSE(InTable("GRE", c.word));
        // The word leaves the book's own table and stays in the main word table, which other books
        // draw on.
        EXPECT_TRUE(InTable("Kestrone", c.word));
        EXPECT_EQ(m_book->GetRecordCount(), long(c.left.size()));
        EXPECT_EQ(Order(), c.left);
    }
    EXPECT_TRUE(InTable("Other", "abate"));
    // Three questions and nothing else: a successful deletion shows no further box.
    EXPECT_EQ(m_boxes.Count(), 3u);
}

TEST_F(WordBookTest, DeletingFromABookWithoutItsWordTableIsReported)
{
    // The book reads the main word table directly, so it opens with 16 rows, but there is no table
    // called Orphan to delete from. Deletion works on the table that bears the book's name.
    Exec("INSERT INTO \"Books\" VALUES ('Orphan', 'view only', 'Kestrone', ' ')");
    ASSERT_TRUE(m_book->Open("Orphan", ""));
    m_boxes.Answer(msgbox::IdYes);
    EXPECT_FALSE(m_book->DeleteCurrentWord());
    ASSERT_EQ(m_boxes.Count(), 2u);
    EXPECT_NE(m_boxes.LastText().find("no such table: Orphan"), std::string::npos);
    // The failed deletion leaves the rows as they were; the main word table must not be touched in
    // its place.
    EXPECT_EQ(m_book->GetRecordCount(), 16);
}

TEST_F(WordBookTest, RandomSequenceRunsTheInstalledDialogOnAClone)
{
    // Fails without a box while no dialog is installed.
    EXPECT_FALSE(m_book->BuildRandomSequence());
    std::string bookName;
    ado::RecordsetPtr given;
    CWordBookRecordset::SetSequenceDialog([&](const std::string& name, ado::RecordsetPtr rows) {
        bookName = name;
        given = rows;
        return rows != nullptr;
    });
    // The book isn't open yet, so there are no rows to hand over and the result is false even with
    // a dialog installed.
    EXPECT_FALSE(m_book->BuildRandomSequence());
    EXPECT_EQ(given, nullptr);

    ASSERT_TRUE(m_book->Open("All", ""));
    ASSERT_TRUE(m_book->LocateWord("maize"));
    EXPECT_TRUE(m_book->BuildRandomSequence());
    // The dialog belongs to the class and not to one book, and this one captures locals by
    // reference, so it has to be removed before the test ends.
    CWordBookRecordset::SetSequenceDialog({});
    EXPECT_EQ(bookName, "All");
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->RecordCount(), 16);
    // Moves the rows the dialog was given; the book stays on maize because the clone has a cursor
    // of its own.
    given->MoveFirst();
    EXPECT_EQ(Current(), "maize");
    EXPECT_EQ(m_boxes.Count(), 0u);
}
