// The word book's record-set work over 50,000 generated words (and over the sample data when
// LEXIWHEEL_DATA names its folder), each beside the same work done by plain SQLite.
#include "Ratios.h"
#include "foundation/ado/CWordBookRecordset.h"
#include "platform/recordset/Connection.h"
#include "platform/text/FileNames.h"
#include "platform/recordset/Recordset.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWords = 50000;
// Generated words have at most 11 letters from a to z, so fourteen z's sort after all of them.
const char* const kAfterTheLast = "zzzzzzzzzzzzzz";
// Has to match the key of the row that GeneratedDatabase adds to Books.
const char* const kListBook = "GRE";

// Runs one or more statements and throws on the first that fails. The message is copied first,
// because SQLite's own buffer is freed before the throw.
void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// Both length limits are included, and the letters are a to z. The generator is passed by
// reference, so every call moves the sequence on.
std::string RandomText(std::mt19937& random, int minLength, int maxLength)
{
    std::uniform_int_distribution<int> length(minLength, maxLength), letter(0, 25);
    std::string text(static_cast<size_t>(length(random)), 'a');
    for (char& c : text)
        c = static_cast<char>('a' + letter(random));
    return text;
}

// A temporary folder with Kestrone.MDB holding kWords random words, removed at exit.
struct GeneratedDatabase {
    // The process number keeps two runs at the same time out of each other's folder. The file path
    // is built from this member, so the folder has to be declared first.
    fs::path folder = fs::temp_directory_path() / ("lw-recordset-bench-" + std::to_string(getpid()));
    fs::path file = folder / "Kestrone.MDB";

    GeneratedDatabase()
    {
        fs::create_directories(folder);
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The whole schema goes to Exec in one string; sqlite3_exec works through all statements
        // in it.
        std::ifstream schema(LW_BENCH_SCHEMA);
        std::stringstream text;
        text << schema.rdbuf();
        Exec(db, text.str());
        // One transaction holds all the inserts. Without it each of the 50,000 rows would be
        // committed on its own.
        Exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Kestrone (Word, Phone, Explanation, Function, Difficulty, Studies, "
                           "LastStudied, ReverseNo) VALUES (?, ?, ?, '<I>noun</I>', ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        // The fixed seed gives the same words on every run with the same standard library, so
        // results can be compared between runs.
        std::mt19937 random(42);
        std::set<std::string> used;
        // The numbers 1 to 50,000 in shuffled order, so that each is used once as a ReverseNo and
        // none follows the order of insertion.
        std::vector<int> order(kWords);
        for (int i = 0; i < kWords; ++i)
            order[static_cast<size_t>(i)] = i + 1;
        std::shuffle(order.begin(), order.end(), random);
        for (int i = 0; i < kWords; ++i) {
            std::string word;
            // Draws again until the spelling is new. About one word in ten gets a capital first
            // letter, for example 'c' - 'a' + 'A' = 'C'.
            do {
                word = RandomText(random, 5, 11);
                if (random() % 10 == 0)
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
            } while (!used.insert(word).second);
            const std::string phone = RandomText(random, 8, 14), explanation = RandomText(random, 40, 120);
            const int studies = static_cast<int>(random() % 7);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on these
            // locals, which end with each turn of the loop.
            sqlite3_bind_text(insert, 1, word.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, phone.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, explanation.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 4, static_cast<int>(random() % 6));
            sqlite3_bind_int(insert, 5, studies);
            // A reset keeps the bindings, so a word with no studies needs an explicit null;
            // otherwise it would take over the date of the row before it. The date is a literal
            // and outlives the statement, so SQLITE_STATIC is enough.
            if (studies > 0)
                sqlite3_bind_text(insert, 6, "2005-03-15 10:00:00", -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, 6);
            sqlite3_bind_int(insert, 7, order[static_cast<size_t>(i)]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // A book of every word in an order of its own, as an imported list gives it.
        Exec(db, "CREATE TABLE \"GRE\" (\"Word\" VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY, \"ListNo\" INTEGER)");
        // 7919 and 50021 have no common factor and ReverseNo stays below 50021, so different words
        // get different list numbers, scattered over the range: 6 gives 47514, while 7 gives 55433
        // - 50021 = 5412.
        Exec(db, "INSERT INTO \"GRE\" SELECT Word, (ReverseNo * 7919) % 50021 FROM Kestrone");
        // The view shows every Kestrone column plus the list number, for words found in both
        // tables.
        Exec(db, "CREATE VIEW \"V_GRE\" AS SELECT \"Kestrone\".*, \"GRE\".\"ListNo\" AS \"ListNo\" FROM \"Kestrone\" "
                 "INNER JOIN \"GRE\" ON \"Kestrone\".\"Word\" = \"GRE\".\"Word\"");
        Exec(db, "INSERT INTO \"Books\" VALUES ('GRE', 'GRE words', 'V_GRE', ' ')");
        Exec(db, "COMMIT");
        // The statement is finalized and the work committed before the close, so connections
        // opened later see the complete data.
        sqlite3_close(db);
    }
    ~GeneratedDatabase()
    {
        // The overload with an error code does not throw, so a folder that can't be removed does
        // no harm in a destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

fs::path Generated()
{
    // Built on the first call and kept until exit. Registration passes only the function's
    // address, so the data is made when a benchmark that needs it runs.
    static GeneratedDatabase database;
    return database.file;
}

// A word from the middle of the word order, to locate a word that is there.
std::string MiddleWord(const fs::path& file)
{
    // The offset is a whole-number half: 50,000 words give 25,000, which is the 25,001st word in
    // order.
    const auto connection = ado::Connection::Open(file);
    ado::Statement statement =
        connection->Prepare("SELECT Word FROM Kestrone ORDER BY Word LIMIT 1 OFFSET (SELECT count(*) / 2 FROM Kestrone)");
    statement.Step();
    return std::string(statement.Column(0).text);
}

// Opens every column and row of the word table and sets the sort afterwards; the record-set
// benchmarks of opening, moving and filtering share it.
ado::RecordsetPtr OpenAll(const ado::ConnectionPtr& connection, const char* order)
{
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT * FROM \"Kestrone\"", connection);
    rs->SetSort(order);
    return rs;
}

// Owns a raw SQLite connection for the comparison side. Statements from Prepare belong to the
// caller and have to be finalized before this object goes, because sqlite3_close refuses to close
// while one is left.
struct PlainDb {
    sqlite3* db = nullptr;
    explicit PlainDb(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~PlainDb() { sqlite3_close(db); }
    sqlite3_stmt* Prepare(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
};

// Opening the book "All" sorted by Word: every row read and sorted the way the index sorts.
void OpenSortedByWord(benchmark::State& state, fs::path (*file)())
{
    const auto connection = ado::Connection::Open(file());
    for (auto _ : state) {
        // A new record set on every pass, so opening and sorting are both inside the measured
        // time; the connection is made once, outside it.
        const auto rs = OpenAll(connection, "Word");
        rs->MoveFirst();
        benchmark::DoNotOptimize(rs->RecordCount());
    }
}

void PlainOpenSortedByWord(benchmark::State& state, fs::path (*file)())
{
    PlainDb plain(file());
    sqlite3_stmt* statement = plain.Prepare("SELECT * FROM Kestrone ORDER BY Word");
    for (auto _ : state) {
        long rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Stepping alone would not turn the columns into text, so each one is asked for, and
            // the sink keeps the compiler from dropping the call.
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            ++rows;
        }
        // The reset lets the same prepared statement run again, so the time to prepare it stays
        // out of the measurement.
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(statement);
}

// MoveNext through every word; the counter is the time of one move.
void MoveNextThroughAll(benchmark::State& state, fs::path (*file)())
{
    const auto connection = ado::Connection::Open(file());
    const auto rs = OpenAll(connection, "Word");
    const long count = rs->RecordCount();
    for (auto _ : state) {
        // The empty body is intended: only the moves and the end test are measured.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        }
    }
    // The rate multiplies the count by the iterations and divides by the time; kInvert turns it
    // over into time per move. If a pass over 50,000 rows takes 10 ms, the counter shows 200 ns.
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void PlainStepThroughAll(benchmark::State& state, fs::path (*file)())
{
    PlainDb plain(file());
    sqlite3_stmt* statement = plain.Prepare("SELECT * FROM Kestrone ORDER BY Word");
    long count = 0;
    for (auto _ : state) {
        // Starts from zero on each pass, so the value left at the end is the rows of one pass. The
        // counter below multiplies by the iterations itself.
        count = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++count;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// Locating a word as the word book does, in random order (by ReverseNo) or in the order of a book
// with its own list numbers, from a row a third of the way in.
void LocateWord(benchmark::State& state, fs::path (*file)(), const char* book, bool random, bool afterTheLast)
{
    const auto connection = ado::Connection::Open(file());
    CWordBookRecordset words;
    words.SetConnection(connection);
    words.SetRandomOrder(random);
    if (!words.Open(book, "")) {
        // A book that can't be opened is reported as an error of this benchmark, and the timed
        // loop is not entered.
        state.SkipWithError("the book could not be opened");
        return;
    }
    const std::string word = afterTheLast ? kAfterTheLast : MiddleWord(file());
    // For 50,000 words this is row 16,666. The move is made once, before timing, so later passes
    // start from wherever the previous LocateWord left the record set.
    words.Move(words.GetRecordCount() / 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(words.LocateWord(word));
}

// The plain counterpart needs two queries: the first word at or after the one sought, and the last
// one before it. For a word after the last, the first query finds no row and the second gives the
// final word.
void PlainLocateWord(benchmark::State& state, fs::path (*file)(), bool afterTheLast)
{
    PlainDb plain(file());
    const std::string word = afterTheLast ? kAfterTheLast : MiddleWord(file());
    sqlite3_stmt* found = plain.Prepare("SELECT * FROM Kestrone WHERE Word >= ? ORDER BY Word LIMIT 1");
    sqlite3_stmt* before = plain.Prepare("SELECT * FROM Kestrone WHERE Word < ? ORDER BY Word DESC LIMIT 1");
    for (auto _ : state) {
        for (sqlite3_stmt* statement : {found, before}) {
            // SQLITE_STATIC makes no copy; the string outlives both statements, which are
            // finalized before the function returns.
            sqlite3_bind_text(statement, 1, word.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
            sqlite3_reset(statement);
        }
    }
    sqlite3_finalize(found);
    sqlite3_finalize(before);
}

// The # marks enclose the text value. PlainFilterCount spells out the same condition in SQL, so
// the two have to be changed together.
const char* const kFilter = "Difficulty >= 3 AND Word >= #m#";

void ApplyFilter(benchmark::State& state, fs::path (*file)())
{
    const auto connection = ado::Connection::Open(file());
    const auto rs = OpenAll(connection, "Word");
    for (auto _ : state) {
        rs->SetFilter(kFilter);
        benchmark::DoNotOptimize(rs->RecordCount());
        // Clearing the filter is not timed. It has to happen on each pass so that the next one
        // filters the full set again.
        state.PauseTiming();
        rs->SetFilter("");
        state.ResumeTiming();
    }
}

void PlainFilterCount(benchmark::State& state, fs::path (*file)())
{
    PlainDb plain(file());
    sqlite3_stmt* statement = plain.Prepare("SELECT count(*) FROM Kestrone WHERE Difficulty >= 3 AND Word >= 'm'");
    for (auto _ : state) {
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

fs::path Sample()
{
    const char* folder = std::getenv("LEXIWHEEL_DATA");
    // An unset variable becomes an empty string, because getenv then returns null.
    return platform::DataFile(folder ? folder : "", "Kestrone.MDB");
}

// Adds every benchmark for one database and pairs each record-set one with its plain counterpart.
// The pairing goes by name, so the strings given to CompareWith must equal the registered ones.
void Register(const std::string& suffix, fs::path (*file)())
{
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    RegisterBenchmark(("OpenSortedByWord/" + suffix).c_str(), OpenSortedByWord, file)->Unit(ms);
    RegisterBenchmark(("Plain/OpenSortedByWord/" + suffix).c_str(), PlainOpenSortedByWord, file)->Unit(ms);
    RegisterBenchmark(("MoveNextThroughAll/" + suffix).c_str(), MoveNextThroughAll, file)->Unit(ms);
    RegisterBenchmark(("Plain/StepThroughAll/" + suffix).c_str(), PlainStepThroughAll, file)->Unit(ms);
    for (const bool afterTheLast : {true, false}) {
        const std::string what = afterTheLast ? "AfterTheLast/" : "Middle/";
        // One plain result serves both orders: "LocateWord/Random/Middle/generated50k" and
        // "LocateWord/List/Middle/generated50k" are each set against
        // "Plain/LocateWord/Middle/generated50k".
        const std::string plain = "Plain/LocateWord/" + what + suffix;
        RegisterBenchmark(plain.c_str(), PlainLocateWord, file, afterTheLast)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
        for (const bool random : {true, false}) {
            const std::string name = std::string("LocateWord/") + (random ? "Random/" : "List/") + what + suffix;
            // The list book is created only in the generated database, so the sample uses "All"
            // for both orders.
            const char* book = random || file == Sample ? "All" : kListBook;
            RegisterBenchmark(name.c_str(), LocateWord, file, book, random, afterTheLast)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(10)
                ->ReportAggregatesOnly(true);
            bench::CompareWith(name, plain);
        }
    }
    RegisterBenchmark(("ApplyFilter/" + suffix).c_str(), ApplyFilter, file)->Unit(ms);
    RegisterBenchmark(("Plain/FilterCount/" + suffix).c_str(), PlainFilterCount, file)->Unit(ms);
    bench::CompareWith("OpenSortedByWord/" + suffix, "Plain/OpenSortedByWord/" + suffix);
    // The counter's name has to be the one that both functions set in state.counters.
    bench::CompareWith("MoveNextThroughAll/" + suffix, "Plain/StepThroughAll/" + suffix, "per_move");
    bench::CompareWith("ApplyFilter/" + suffix, "Plain/FilterCount/" + suffix);
}

// The initializer runs before main, so the benchmarks are registered by the time they are started.
// The sample set joins in only when the variable is set and the file is there.
const bool kRegistered = [] {
    Register("generated50k", Generated);
    const char* folder = std::getenv("LEXIWHEEL_DATA");
    if (folder && fs::is_regular_file(Sample()))
        Register("sample", Sample);
    return true;
}();

} // namespace
