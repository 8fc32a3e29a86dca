// The review selection over 50,000 generated words: the study groups read from the word table and
// sorted into due groups, as the review dialog does each time it fills its lists; and the whole
// review start (group, select every due group, open the word list on the criterion) beside plain
// SQLite selecting the same words with one query of a row-value IN.
#include "Ratios.h"
#include "foundation/ado/CWordBookRecordset.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Transaction.h"
#include "study/CReviewGroups.h"
#include "study/CReviewSelection.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWords = 50000;

// A copy of the test database with kWords more words, most of them studied at some time in the
// last 60 days; removed at exit.
struct GeneratedDatabase {
    fs::path folder = fs::temp_directory_path() / ("lw-review-bench-" + std::to_string(getpid()));
    ado::ConnectionPtr connection;
    ado::DateTime now = ado::DateTime::ParseIso("2024-05-20 10:00:00").value();

    GeneratedDatabase()
    {
        fs::create_directories(folder);
        fs::copy_file(fs::path(LW_TEST_DATA_DIR) / "Kestrone.MDB", folder / "Kestrone.MDB");
        connection = ado::Connection::Open(folder / "Kestrone.MDB");
        std::mt19937 random(7);
        ado::Transaction transaction(*connection);
        for (int i = 0; i < kWords; ++i) {
            const int studies = static_cast<int>(random() % 8);
            const auto daysAgo = static_cast<std::int64_t>(random() % 60);
            const auto second = static_cast<std::int64_t>(random() % 86400);
            const ado::DateTime last =
                ado::DateTime::FromSerialSeconds(now.SerialSeconds() - daysAgo * 86400 - second);
            const ado::Variant lastStudied = studies == 0 && random() % 2 ? ado::Variant::Null() : ado::Variant(last);
            connection->Execute(R"(INSERT INTO "Kestrone" ("Word", "Studies", "LastStudied") VALUES (?, ?, ?))",
                                {"word" + std::to_string(i), studies, lastStudied});
        }
        transaction.Commit();
    }
    ~GeneratedDatabase()
    {
        connection.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

GeneratedDatabase& Database()
{
    static GeneratedDatabase database;
    return database;
}

void BM_ReviewGrouping(benchmark::State& state)
{
    GeneratedDatabase& db = Database();
    const CReviewSchedule schedule({1, 3, 6, 10, 15, 25});
    long total = 0;
    for (auto _ : state) {
        CReviewSelection selection;
        selection.Fill(CReviewGroups::Read(*db.connection, "Kestrone"), schedule, db.now, true);
        total = selection.Total();
        benchmark::DoNotOptimize(total);
    }
    state.counters["due words"] = static_cast<double>(total);
}
BENCHMARK(BM_ReviewGrouping)->Unit(benchmark::kMillisecond);

CReviewSelection AllDue(GeneratedDatabase& db)
{
    CReviewSelection selection;
    selection.Fill(CReviewGroups::Read(*db.connection, "Kestrone"), CReviewSchedule({1, 3, 6, 10, 15, 25}), db.now, true);
    selection.SelectAll();
    return selection;
}

void BM_ReviewSelectAndOpen(benchmark::State& state)
{
    GeneratedDatabase& db = Database();
    long words = 0;
    for (auto _ : state) {
        const CReviewSelection selection = AllDue(db);
        CWordBookRecordset list;
        list.SetConnection(db.connection);
        if (!list.Open("All", selection.Criterion())) {
            state.SkipWithError("the list did not open");
            return;
        }
        words = list.GetRecordCount();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ReviewSelectAndOpen)->Unit(benchmark::kMillisecond);

// The same words read by plain SQLite: one query naming the due groups by count and day.
void BM_PlainRowValueIn(benchmark::State& state)
{
    GeneratedDatabase& db = Database();
    std::string groups;
    const CReviewSelection selection = AllDue(db);
    for (const ReviewRow& row : selection.Selected()) {
        char group[48];
        std::snprintf(group, sizeof group, "%s(%d, '%04d-%02d-%02d')", groups.empty() ? "" : ", ", row.studies,
                      row.day.year, row.day.month, row.day.day);
        groups += group;
    }
    sqlite3* plain = nullptr;
    sqlite3_open_v2((db.folder / "Kestrone.MDB").c_str(), &plain, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql =
        "SELECT * FROM Kestrone WHERE (Studies, substr(LastStudied, 1, 10)) IN (VALUES " + groups + ")";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(plain, sql.c_str(), -1, &statement, nullptr);
    long words = 0;
    for (auto _ : state) {
        words = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            ++words;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(plain);
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_PlainRowValueIn)->Unit(benchmark::kMillisecond);

const bool kCompared = bench::CompareWith("BM_ReviewSelectAndOpen", "BM_PlainRowValueIn");

} // namespace
