/*
 * Times two bulk writes over a generated list of 50,000 words: a new random sequence and a new
 * difficulty for the whole book. Each benchmark function builds its own WordDatabase before its
 * loop, so creating and filling the file is not timed. The schema is run through a plain SQLite
 * handle, which is closed before the program's own connection opens the file and fills it in one
 * transaction.
 */
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Transaction.h"
#include "study/books/BookDifficulty.h"
#include "study/books/RandomSequence.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr long kWords = 50000;

/// A main database of 50,000 words in a folder of its own.
class WordDatabase {
public:
    WordDatabase() : m_folder(fs::temp_directory_path() / ("lw-books-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(m_folder);
        sqlite3* db = nullptr;
        if (sqlite3_open((m_folder / "Kestrone.MDB").c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot create the benchmark database");
        std::ifstream schema(LW_BENCH_SCHEMA);
        std::stringstream sql;
        sql << schema.rdbuf();
        sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        m_connection = ado::Connection::Open(m_folder / "Kestrone.MDB");
        ado::Transaction fill(*m_connection);
        ado::Statement insert = m_connection->Prepare("INSERT INTO \"Kestrone\" (\"Word\") VALUES (?1)");
        for (long i = 0; i < kWords; ++i) {
            insert.Bind(1, ado::Variant("word" + std::to_string(i)));
            insert.Step();
        }
        fill.Commit();
    }
    ~WordDatabase()
    {
        // The connection is released before its file is deleted. Removing the folder lets the next
        // WordDatabase of this process, which uses the same path, run the schema on an empty file.
        m_connection.reset();
        fs::remove_all(m_folder);
    }
    const ado::ConnectionPtr& Connection() const { return m_connection; }

private:
    fs::path m_folder;
    ado::ConnectionPtr m_connection;
};

// A new random sequence for every word of the book "All", through a clone of the word list.
void BM_RandomSequence(benchmark::State& state)
{
    WordDatabase words;
    auto list = ado::Recordset::Create();
    list->Open("SELECT * FROM \"Kestrone\"", words.Connection());
    std::uint32_t seed = 1;
    for (auto _ : state) {
        // The clone is part of the timed work. The seed goes up by one each pass, so no two passes
        // of a run share one.
        ado::RecordsetPtr clone = list->Clone();
        benchmark::DoNotOptimize(books::WriteRandomSequence(*clone, seed++));
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_RandomSequence)->Unit(benchmark::kMillisecond);

// The difficulty of every word of the book "All" in one update.
void BM_BookDifficulty(benchmark::State& state)
{
    WordDatabase words;
    // Levels cycle through 0 to 5, so each pass sets another value than the one before.
    int level = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(books::SetBookDifficulty(*words.Connection(), "Kestrone", level++ % 6));
}
BENCHMARK(BM_BookDifficulty)->Unit(benchmark::kMillisecond);

} // namespace
