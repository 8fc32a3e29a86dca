// The review selection's grouping over 50,000 generated words: the study groups read from the
// word table and sorted into due groups, as the review dialog does each time it fills its lists.
#include "platform/recordset/Connection.h"
#include "platform/recordset/Transaction.h"
#include "study/CReviewGroups.h"
#include "study/CReviewSelection.h"

#include <benchmark/benchmark.h>
#include <filesystem>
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

} // namespace
