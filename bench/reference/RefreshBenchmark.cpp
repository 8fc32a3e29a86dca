// The ten reference windows following a word change, as the main window drives them: one
// queued refresh per window in group order, run on the interface thread, each looking the word
// up in its own database of 50,000 words and writing its page; beside the same ten transforms
// and page writes done in a plain loop over data made beforehand. Needs a display.
#include <benchmark/benchmark.h>

#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/CRegistrySection.h"
#include "foundation/xml/CViewRenderer.h"
#include "foundation/xml/IHtmlTarget.h"
#include "foundation/xml/CXmlDocument.h"
#include "foundation/xml/RecordsetToXml.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Transaction.h"
#include "reference/CReferenceWindows.h"
#include "reference/CReferenceWnd.h"
#include "shell/CGroupWindow.h"
#include "shell/CWndGroup.h"
#include "support/DataDirectory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>

namespace fs = std::filesystem;

namespace {

constexpr int kCopies = 17; // 17 x 3,000 words: the 50,000 of a heavy user
const char* const kWords[] = {"audacious", "laconic", "abandon", "obdurate", "ephemeral", "abscond", "abhor",
                              "garrulous"};

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Keeps the active event loop going for about this long, waiting at most 5 ms at a time. A loop
// has to be active already, and a slow handler can stretch the time.
void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
        wxEventLoopBase::GetActive()->DispatchTimeout(5);
}

/// Every row of the table again, kCopies - 1 times, under words that no lookup asks for.
void Grow(const ado::ConnectionPtr& connection, const std::string& table)
{
    // The column names come from the database itself, so one function serves every table that has
    // a Word column.
    std::vector<std::string> columns;
    auto info = connection->Prepare("SELECT name FROM pragma_table_info(?1)");
    info.Bind(1, ado::Variant(table));
    while (info.Step())
        columns.emplace_back(info.Column(0).text);
    std::string list, values;
    // Builds two lists in the same column order. In copy 3 "abandon" becomes "abandon~3", and an
    // ID or RootNo of 42 becomes 3000042, which keeps the copies apart from one another and from
    // the original rows. Other columns are copied unchanged.
    for (const std::string& column : columns) {
        list += (list.empty() ? "\"" : ", \"") + column + "\"";
        values += std::string(values.empty() ? "" : ", ") +
                  (column == "Word" ? "\"Word\" || '~' || ?1" : column == "ID" || column == "RootNo"
                                                                     ? "\"" + column + "\" + 1000000 * ?1"
                                                                     : "\"" + column + "\"");
    }
    // Copies 1 to 16 join the original rows, so 3,000 rows become 51,000. Rows with '~' in the
    // word are left out as a source; otherwise each pass would also copy the earlier copies. The
    // number is bound as text, which SQLite's arithmetic turns into a number.
    for (int copy = 1; copy < kCopies; ++copy)
        connection->Execute("INSERT INTO \"" + table + "\" (" + list + ") SELECT " + values + " FROM \"" + table +
                                "\" WHERE instr(\"Word\", '~') = 0",
                            {ado::Variant(std::to_string(copy))});
}

struct GeneratedData {
    fs::path folder = fs::temp_directory_path() / ("lw-reference-bench-" + std::to_string(getpid()));

    GeneratedData()
    {
        fs::create_directories(folder / "data");
        const fs::path sample(LW_SAMPLE_DATA_DIR);
        // Works on a copy, so the sample data itself is not changed. Subfolders are left out.
        for (const auto& entry : fs::directory_iterator(sample))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), folder / "data" / entry.path().filename());
        // Each database with the tables to enlarge.
        const std::vector<std::pair<const char*, std::vector<const char*>>> tables = {
            {"MWDict.mdb", {"MWDict"}},         {"MWThes.mdb", {"MWThesEntry", "MWThesText"}},
            {"DrEye.mdb", {"DrEye"}},           {"Barron.mdb", {"Barron"}},
            {"RedBook.mdb", {"RedBook"}},       {"Frequence.mdb", {"Frequence"}},
            {"Rainbow.mdb", {"Rainbow"}},       {"Taisha.mdb", {"TaishaEntry", "TaishaJijing"}},
            {"MemAid.mdb", {"MemWord"}},        {"PaperTests.mdb", {"PaperTestsIndex"}}};
        for (const auto& [database, names] : tables) {
            const ado::ConnectionPtr connection = ado::Connection::Open(folder / "data" / database);
            // One transaction covers all tables of a database, committed after the last of them.
            ado::Transaction transaction(*connection);
            for (const char* table : names)
                Grow(connection, table);
            transaction.Commit();
        }
        std::string flags = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Output Filter\\Paper-based "
                            "Test Questions]\n";
        // Switches on every source of test questions, so that none is filtered out by a missing
        // setting.
        for (const std::string& name : CPaperTestFilterSection::SourceNames())
            flags += "\"" + name + "\"=dword:00000001\n";
        // The 1 replaces any value already set, so the settings come from the generated folder and
        // not from the user's own.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        fs::create_directories(folder / "Tarsk Software");
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk before ResetRoot is called.
        std::ofstream(folder / "Tarsk Software" / "Kestrone.reg") << test::ApplicationRootText(folder / "data", flags);
        CRegistrySection::ResetRoot();
    }
    ~GeneratedData()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The main frame, the group and the reference windows for both benchmarks. The object has to stay
// at one address, because the word sources keep a pointer to it.
struct Windows {
    wxFrame* frame = nullptr;
    CWndGroup group;
    std::unique_ptr<CGroupWindow> frameLink;
    std::string word = kWords[0];

    Windows()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(900, 700), wxSize(300, 200));
        frameLink = std::make_unique<CGroupWindow>(frame, group, 0, true);
        frame->Show();
        wxTheApp->SetTopWindow(frame);
        for (const auto& entry : CReferenceCatalog::All()) {
            CReferenceWnd* window = CReferenceWindows::Open(entry.kind, &group, frame);
            // The window asks for the word when it needs it, so a benchmark changes the word for
            // all windows by assigning the one member.
            window->SetWordSource([this] { return word; });
        }
        // Gives the new windows time to appear and finish their first work before anything is
        // measured.
        Pump(1500);
    }
    // The reference windows go first, then the frame's link to the group, then the frame. The last
    // pump lets deferred deletions happen while the group still exists.
    ~Windows()
    {
        for (const auto& entry : CReferenceCatalog::All())
            if (CLookupWnd* window = CLookupWnd::FindOpen(entry.kind))
                window->Destroy();
        frameLink.reset();
        frame->Destroy();
        Pump(200);
    }
    /// The open reference windows in group order, as the main window refreshes them.
    std::vector<CLookupWnd*> InGroupOrder() const
    {
        // Pairs compare by their first part, so the sort puts the windows in the order of their
        // index. A window with index -1 is not in the group and is left out, which the check for
        // ten windows then notices.
        std::vector<std::pair<int, CLookupWnd*>> placed;
        for (const auto& entry : CReferenceCatalog::All())
            if (CLookupWnd* window = CLookupWnd::FindOpen(entry.kind))
                if (group.IndexOfId(entry.kind) != -1)
                    placed.emplace_back(group.IndexOfId(entry.kind), window);
        std::sort(placed.begin(), placed.end());
        std::vector<CLookupWnd*> windows;
        for (const auto& [index, window] : placed)
            windows.push_back(window);
        return windows;
    }
};

// Benchmark functions receive only their state, so they reach the windows through this pointer.
// main fills it after wxWidgets has started and empties it before the library is shut down.
std::unique_ptr<Windows> s_windows;

/// Milliseconds of each iteration, by benchmark.
struct Times {
    std::vector<double> ms;
    // Sorts a copy and cuts p * n down to an index: 20 values and p = 0.5 give index 10, while p =
    // 1 gives 20, which is held to 19, the largest. No values give 0.
    double Percentile(double p) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
    }
};
// Every call of a benchmark function adds to these, so they cover all repetitions as well as the
// runs in which the library looks for a suitable number of iterations.
Times s_project, s_baseline;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Handling one event may queue another, so this goes on until nothing is pending.
void RunQueued()
{
    while (wxTheApp->HasPendingEvents())
        wxTheApp->ProcessPendingEvents();
}

void BM_TenWindowsFollowTheWord(benchmark::State& state)
{
    Windows& windows = *s_windows;
    const std::vector<CLookupWnd*> open = windows.InGroupOrder();
    // The baseline and the printed table speak of ten windows, so a smaller number ends the
    // benchmark with an error.
    if (open.size() != 10) {
        state.SkipWithError("not every window is in the group");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Goes round the eight words; the ninth pass takes the first again. Within a run the word
        // therefore changes on every pass.
        windows.word = kWords[next++ % std::size(kWords)];
        // All refreshes are queued before the first one runs, so each is handled as an event of
        // its own.
        for (CLookupWnd* window : open)
            window->PostRefresh();
        RunQueued();
        s_project.ms.push_back(Since(start));
        state.PauseTiming();
        // Lets the window system's own events through between passes, outside both the library's
        // timing and the recorded time.
        wxEventLoopBase::GetActive()->DispatchTimeout(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenWindowsFollowTheWord)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same ten style sheets and page writes, from data documents made from the same rows once.
void BM_TenTransformsAndWritesInALoop(benchmark::State& state)
{
    Windows& windows = *s_windows;
    const std::vector<CLookupWnd*> open = windows.InGroupOrder();
    // Indexed by window and then by word, in the order of kWords.
    std::vector<std::vector<std::unique_ptr<CXmlDocument>>> data(open.size());
    // The rows each window shows for each word, captured through the window's own lookup.
    for (size_t w = 0; w < open.size(); ++w) {
        for (const char* word : kWords) {
            auto document = std::make_unique<CXmlDocument>();
            CXmlDocument* target = document.get();
            // Copies the whole tree into a document that this function owns, so it can be used
            // after the lookup is over. A document without a root leaves the copy empty.
            open[w]->GetRenderer().SetDataFilter([target](CXmlDocument& made) {
                if (xmlNodePtr root = made.GetDocumentElement())
                    xmlDocSetRootElement(target->GetDocument(), xmlDocCopyNode(root, target->GetDocument(), 1));
            });
            windows.word = word;
            // Called directly and not queued, after both the filter and the word have been set for
            // this lookup.
            open[w]->Refresh();
            data[w].push_back(std::move(document));
        }
        // The filter holds a pointer to a document that goes when this function returns, so it is
        // removed here.
        open[w]->GetRenderer().SetDataFilter({});
    }
    size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const size_t word = next++ % std::size(kWords);
        // Only the transform and the page write are timed. The lookups were done above, so the
        // difference from the other benchmark is the cost of the lookup and the queue.
        for (size_t w = 0; w < open.size(); ++w) {
            CViewRenderer& renderer = open[w]->GetRenderer();
            const auto page = renderer.GetStyleSheet().TransformToBrowser(*data[w][word]);
            // A transform without a result still writes the blank page, so each pass makes one
            // write per window.
            renderer.GetBrowser()->WriteHTML(page ? *page : std::string(CViewRenderer::kBlankPage));
        }
        s_baseline.ms.push_back(Since(start));
        state.PauseTiming();
        wxEventLoopBase::GetActive()->DispatchTimeout(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenTransformsAndWritesInALoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // Comes first because it prepares the settings and databases that the windows use. As the
    // first local it is also the last to go, after the windows are closed.
    GeneratedData data;
    setenv("GDK_BACKEND", "x11", 0);
    // wxEntryStart uses an app that is already set, so no app macro is needed. wxEntryCleanup
    // deletes it.
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxEventLoop loop;
    // Pump and the benchmarks ask for the active loop, so it has to be set before the windows are
    // created, whose constructor already pumps.
    wxEventLoopBase::SetActive(&loop);
    wxTheApp->CallOnInit();
    s_windows = std::make_unique<Windows>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // These figures come from the times recorded in s_project and s_baseline, because the
    // library's own summary has no percentiles here.
    std::printf("\nword change to the last of ten pages written (ms)     p50      p95      max\n");
    std::printf("  ten windows, one queued refresh each          %8.2f %8.2f %8.2f\n", s_project.Percentile(0.5),
                s_project.Percentile(0.95), s_project.Percentile(1));
    std::printf("  same transforms and writes in a plain loop    %8.2f %8.2f %8.2f\n", s_baseline.Percentile(0.5),
                s_baseline.Percentile(0.95), s_baseline.Percentile(1));
    std::printf("  ratio                                         %8.2f %8.2f %8.2f\n",
                s_project.Percentile(0.5) / s_baseline.Percentile(0.5),
                s_project.Percentile(0.95) / s_baseline.Percentile(0.95), s_project.Percentile(1) / s_baseline.Percentile(1));
    // The goal is judged at the 95th percentile, so a few slower passes don't fail it. The exit
    // code does not depend on it.
    std::printf("  goal: under 50 ms: %s\n", s_project.Percentile(0.95) < 50 ? "met (p95)" : "NOT met (p95)");
    // The destructor of Windows pumps events, so it has to run while the loop is still active and
    // before wxWidgets is shut down.
    s_windows.reset();
    wxEventLoopBase::SetActive(nullptr);
    wxEntryCleanup();
    return 0;
}
