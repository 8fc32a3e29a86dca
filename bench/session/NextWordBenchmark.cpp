// Next word in learn mode over 50,000 generated words: the list moves on (saving the word left),
// the page is asked to show the word, the settings are read, the word is marked studied and the
// frame is told. Pronunciation is off and the page does nothing, so this is the session's own cost.
#include "foundation/ado/ManualClock.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Transaction.h"
#include "study/CStudySession.h"
#include "study/IStudyDialogs.h"
#include "study/IStudyFrame.h"
#include "study/IWordPage.h"
#include "support/DataDirectory.h"

#include <benchmark/benchmark.h>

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
    ~GeneratedData()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(index), values.end());
    return values[index];
}

void BM_NextWordInLearnMode(benchmark::State& state)
{
    static GeneratedData data;
    ManualClock clock(ado::DateTime{2024, 3, 15, 10, 0, 0});
    QuietPage page;
    QuietFrame frame;
    CStudySession session;
    session.SetPage(&page);
    session.SetFrame(&frame);
    if (session.SetMode(modeLearn, false, true) != modeLearn) {
        state.SkipWithError("learn mode could not be entered");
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
}
BENCHMARK(BM_NextWordInLearnMode)->Unit(benchmark::kMicrosecond)->Iterations(60000);

} // namespace
