// Next word in learn mode over 50,000 generated words: the list moves on, the page is asked to show
// the word, the settings are read, the word is marked studied (its row updated in the file at once)
// and the frame is told. Pronunciation is off and the page does nothing, so this is the session's
// own cost. Beside it, the plain baseline: one raw SQLite update of a word's study columns; and
// next word in browse mode (the word remembered in the settings instead), beside learn mode's.
// Every repetition starts from the database as it was generated.
#include "Ratios.h"
#include "support/ManualClock.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Transaction.h"
#include "study/CStudySession.h"
#include "study/IStudyDialogs.h"
#include "study/IStudyFrame.h"
#include "study/IWordPage.h"
#include "support/DataDirectory.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWords = 50000;

class QuietPage : public IWordPage {
public:
    bool RenderCurrentWord(CWordBookRecordset&, CWordRecord& word, bool) override
    {
        benchmark::DoNotOptimize(word.GetFields());
        return true;
    }
    void ShowBlank() override {}
    bool ShowCountdown(int) override { return true; }
    void ShowExplanation(bool) override {}
    bool GetDifficultySelect(int&) override { return false; }
    void SetDifficultySelect(int) override {}
};

class QuietFrame : public IStudyFrame {
public:
    void SetStudyTimer() override {}
    void KillStudyTimer() override {}
    void PostCurrentWordChanged() override {}
    void PostCommand(int) override {}
};

// A data folder with a copy of the test database and kWords more words, and a settings root
// naming it, with a book chosen and pronunciation off; removed at exit.
struct GeneratedData {
    fs::path folder = fs::temp_directory_path() / ("lw-session-bench-" + std::to_string(getpid()));

    GeneratedData()
    {
        fs::create_directories(folder / "data");
        const fs::path database = folder / "data" / "Kestrone.MDB";
        test::CopyTestData(folder / "data");
        {
            const ado::ConnectionPtr connection = ado::Connection::Open(database);
            ado::Transaction transaction(*connection);
            for (int i = 0; i < kWords; ++i) {
                const std::string word = "word" + std::to_string(100000 + i);
                connection->Execute(R"(INSERT INTO "Kestrone" ("Word", "Phone", "Explanation") VALUES (?, ?, ?))",
                                    {word, "ˈwɜːd", "n. 单词, 字, 话语, 消息, 诺言\nv. 用言语表达"});
            }
            transaction.Commit();
        }
        fs::copy_file(database, Pristine());
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        fs::create_directories(folder / "Tarsk Software");
        std::ofstream(folder / "Tarsk Software" / "Kestrone.reg")
            << test::ApplicationRootText(
                   folder / "data",
                   "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n"
                   "\"Current Book\"=\"All\"\n\n"
                   "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Time Interval]\n"
                   "\"Learn\"=dword:0000000a\n\"DelayedExplanation\"=dword:00000001\n\n"
                   "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Pronounce]\n"
                   "\"Pronounce\"=dword:00000000\n");
        CRegistrySection::ResetRoot();
    }
    fs::path Pristine() const { return folder / "Kestrone.pristine"; }

    // The data folder's database as it was generated, with nothing studied yet.
    void Restore() const
    {
        const fs::path database = folder / "data" / "Kestrone.MDB";
        for (const char* suffix : {"-wal", "-shm"})
            fs::remove(database.string() + suffix);
        fs::copy_file(Pristine(), database, fs::copy_options::overwrite_existing);
    }

    ~GeneratedData()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

GeneratedData& Data()
{
    static GeneratedData data;
    return data;
}

double s_rawMedianMicros = 0;

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(index), values.end());
    return values[index];
}

// The same study mark written the plainest way: an update of the next row, in autocommit, with the
// journal settings the program's connections use.
void BM_RawSqliteStudyMark(benchmark::State& state)
{
    const fs::path database = Data().folder / "data" / "Kestrone.MDB";
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE \"Kestrone\" SET \"LastStudied\" = ?1, \"Studies\" = \"Studies\" + 1 WHERE rowid = ?2",
                       -1, &update, nullptr);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    long long row = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3_bind_text(update, 1, "2024-03-15 10:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, 1 + row++ % kWords);
        if (sqlite3_step(update) != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(update);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    s_rawMedianMicros = Percentile(micros, 0.5);
    state.counters["median_us"] = s_rawMedianMicros;
    state.counters["p99_us"] = Percentile(micros, 0.99);
    // Its marks must not count as studies for the session after it.
    const ado::ConnectionPtr connection = ado::Connection::Open(database);
    connection->Execute(R"(UPDATE "Kestrone" SET "Studies" = 0, "LastStudied" = NULL)");
}
BENCHMARK(BM_RawSqliteStudyMark)->Unit(benchmark::kMicrosecond)->Iterations(60000);

void NextWord(benchmark::State& state, StudyMode mode)
{
    Data().Restore();
    ManualClock clock(ado::DateTime{2024, 3, 15, 10, 0, 0});
    QuietPage page;
    QuietFrame frame;
    CStudySession session;
    session.SetPage(&page);
    session.SetFrame(&frame);
    if (session.SetMode(mode, false, true) != mode) {
        state.SkipWithError("the mode could not be entered");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool moved = session.NextWord(true);
        const auto end = std::chrono::steady_clock::now();
        if (!moved) {
            // End of the list: start it again the next day, so that every word is marked anew.
            state.PauseTiming();
            clock.AdvanceSeconds(24 * 3600);
            session.ShowFirstWord(true);
            state.ResumeTiming();
            continue;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
    state.counters["over_1ms"] = double(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 1000; }));
    state.counters["words"] = double(session.GetWordList().GetRecordCount());
    if (s_rawMedianMicros > 0)
        state.counters["median_vs_raw"] = Percentile(micros, 0.5) / s_rawMedianMicros;
}

void BM_NextWordInLearnMode(benchmark::State& state) { NextWord(state, modeLearn); }
void BM_NextWordInBrowseMode(benchmark::State& state) { NextWord(state, modeBrowse); }
BENCHMARK(BM_NextWordInLearnMode)->Unit(benchmark::kMicrosecond)->Iterations(60000)->Repetitions(3);
BENCHMARK(BM_NextWordInBrowseMode)->Unit(benchmark::kMicrosecond)->Iterations(60000)->Repetitions(3);

const bool kCompared = bench::CompareWith("BM_NextWordInLearnMode", "BM_RawSqliteStudyMark", "median_us") &&
                       bench::CompareWith("BM_NextWordInBrowseMode", "BM_NextWordInLearnMode", "median_us") &&
                       bench::CompareWith("BM_NextWordInBrowseMode", "BM_NextWordInLearnMode", "p99_us");

} // namespace
