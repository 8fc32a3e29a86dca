// The M-W importers' parse and store of one downloaded page, beside a plain baseline: the same
// page parsed by the bare HTML parser and one row written with a prepared SQLite insert.
#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/markup/HtmlMarkup.h"
#include "platform/recordset/Connection.h"
#include "reference/download/CDownloadTask.h"
#include "reference/download/CMWDictSource.h"
#include "reference/download/CMWThesSource.h"
#include "support/DataDirectory.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) { return std::string(LW_BENCH_FIXTURES) + "/download/" + name; }

// A data folder with the two M-W databases and the settings pointing at it, for the whole run.
struct Data {
    fs::path dir = fs::temp_directory_path() / ("lw-import-bench-" + std::to_string(::getpid()));
    // The settings file and the variable naming its folder are in place before the settings root
    // is reset, and the benchmarks reach the folder only through TheData, so no source is made
    // before this has run.
    Data()
    {
        fs::create_directories(dir / "config" / "Tarsk Software");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        std::ofstream(dir / "config" / "Tarsk Software" / "Kestrone.reg") << test::ApplicationRootText(dir);
        test::CopyTestData(dir, {"MWDict.mdb", "MWThes.mdb"});
        CRegistrySection::ResetRoot();
    }
    ~Data() { fs::remove_all(dir); }
};

Data& TheData()
{
    // Shared by the three benchmarks, so they work on the same copies of the databases; the folder
    // is removed at exit.
    static Data data;
    return data;
}

void BM_MWDictImport(benchmark::State& state)
{
    CMWDictSource source("http://127.0.0.1:1", TheData().dir.string());
    source.Init();
    // The task names a page saved on disk, and Init has run before the loop, so the timing covers
    // the import of that page alone. Each pass imports the same word again.
    const CDownloadTask task{"MWDict", "abandon", "", "", "", Fixture("mwdict-abandon.htm")};
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Import(task));
}
BENCHMARK(BM_MWDictImport)->Unit(benchmark::kMillisecond);

void BM_MWThesImport(benchmark::State& state)
{
    CMWThesSource source("http://127.0.0.1:1", TheData().dir.string());
    source.Init();
    const CDownloadTask task{"MWThes", "abandon", "", "", "", Fixture("mwthes-abandon.htm")};
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Import(task));
}
BENCHMARK(BM_MWThesImport)->Unit(benchmark::kMillisecond);

void BM_PlainParseAndInsert(benchmark::State& state)
{
    // The page is read once before the loop, so the baseline's passes start from text in memory.
    std::ifstream file(Fixture("mwdict-abandon.htm"));
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = text.str();
    sqlite3* db = nullptr;
    sqlite3_open((TheData().dir / "MWDict.mdb").c_str(), &db);
    sqlite3_stmt* insert = nullptr;
    // Index is an SQL keyword, so the column name has to be quoted.
    sqlite3_prepare_v2(db, "INSERT INTO MWDict (Word, Entry, \"Index\", Explanation) VALUES (?, ?, 1, ?)", -1, &insert,
                       nullptr);
    // No transaction is opened, so SQLite commits each row on its own and every pass includes the
    // cost of a commit.
    for (auto _ : state) {
        const auto document = html::Parse(page);
        const std::string body = html::OuterHtml(html::Body(document.get()));
        sqlite3_bind_text(insert, 1, "plain", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "plain", -1, SQLITE_STATIC);
        // The length is passed, so SQLite need not look for the end of the text, and it takes its
        // own copy. The two literals above outlive the statement and are not copied.
        sqlite3_bind_text(insert, 3, body.c_str(), int(body.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound in the
        // next pass.
        sqlite3_reset(insert);
    }
    // Takes the baseline's rows out again, so they do not pile up in the table that the dictionary
    // import also uses.
    sqlite3_exec(db, "DELETE FROM MWDict WHERE Word = 'plain'", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_PlainParseAndInsert)->Unit(benchmark::kMillisecond);

// Evaluated before main. The second comparison is made only if the first returns true.
const bool kRatios = bench::CompareWith("BM_MWDictImport", "BM_PlainParseAndInsert")
                     && bench::CompareWith("BM_MWThesImport", "BM_PlainParseAndInsert");

} // namespace
