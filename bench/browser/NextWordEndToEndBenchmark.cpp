// Next word end to end, in the real main window over 50,000 generated words: the command is sent
// as the menu sends it and the page is read back until it holds the new word. Each step alternates
// with the plain baseline: a bare web view showing the same page, making the same edit as one
// script and read back the same way. Needs a display (run under xvfb-run).
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/JsonString.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/commands/CommandIds.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Transaction.h"
#include "shell/CMainFrame.h"
#include "shell/CTrainerApp.h"
#include "study/CWordView.h"
#include "support/DataDirectory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/webview.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWords = 50000;

// A data folder with the test database, its main style sheet and kWords more words, and a settings
// root naming it: browsing the book "All", pronunciation and the start-up tasks off.
struct GeneratedData {
    fs::path folder = fs::temp_directory_path() / ("lw-nextword-bench-" + std::to_string(getpid()));

    // The database is filled first, then the environment variable and the settings file are put in
    // place, and the settings root is reset last, so that nothing is looked up from the earlier
    // location.
    GeneratedData()
    {
        fs::create_directories(folder / "data");
        test::CopyTestData(folder / "data", {"Kestrone.MDB", "Kestrone.xslt"});
        const ado::ConnectionPtr connection = ado::Connection::Open(folder / "data" / "Kestrone.MDB");
        ado::Transaction transaction(*connection);
        for (int i = 0; i < kWords; ++i)
            connection->Execute(R"(INSERT INTO "Kestrone" ("Word", "Phone", "Explanation") VALUES (?, ?, ?))",
                                {"word" + std::to_string(100000 + i), "ˈwɜːd",
                                 "n. 单词, 字, 话语, 消息, 诺言\nv. 用言语表达"});
        transaction.Commit();
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        fs::create_directories(folder / "Tarsk Software");
        std::ofstream(folder / "Tarsk Software" / "Kestrone.reg") << test::ApplicationRootText(
            folder / "data",
            "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n"
            "\"Current Book\"=\"All\"\n\"Current Word In Browse Mode\"=\"word100000\"\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Pronounce]\n"
            "\"Pronounce\"=dword:00000000\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Startup]\n"
            "\"Ebbinghaus Reminder\"=dword:00000000\n\"Direct To LEARN Mode\"=dword:00000000\n");
        CRegistrySection::ResetRoot();
    }
    ~GeneratedData()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// Dispatches events for at least the given time. Each call waits 5 ms at most, so the overrun is
// small unless a handler takes long. An active event loop must be set.
void Pump(int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end)
        wxEventLoopBase::GetActive()->DispatchTimeout(5);
}

/// A web view with nothing of the program: the page is set once, edits are scripts, and a value
/// is waited for with the loop running, as the program's own read-back does.
class BareView {
public:
    explicit BareView(const std::string& page)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(720, 420));
        m_view = wxWebView::New(m_frame, wxID_ANY);
        m_frame->Show();
        // Scripts started by Run carry no client data, while a token is never null, so their
        // results are ignored here, as is a late answer to an earlier question. Only the answer to
        // the latest Value call ends its wait.
        m_view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, [this](wxWebViewEvent& event) {
            if (event.GetClientData() == m_token) {
                m_done = true;
                m_value = event.GetString().ToStdString(wxConvUTF8);
            }
        });
        Pump(300);
        m_view->SetPage(wxString::FromUTF8(page), "about:blank");
        // Setting a page is asynchronous, so the view is asked until the word element exists. The
        // ten-second limit is checked between questions.
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Value("String(document.getElementById('word') !== null)") != "true" && Clock::now() < end)
            Pump(20);
    }
    ~BareView() { m_frame->Destroy(); }

    void Run(const std::string& script) { m_view->RunScriptAsync(wxString::FromUTF8(script)); }
    std::string Value(const std::string& script)
    {
        // Counting up from 1 gives each question a token of its own. It is only compared and never
        // used as an address.
        m_token = reinterpret_cast<void*>(++m_count);
        m_done = false;
        m_view->RunScriptAsync(wxString::FromUTF8(script), m_token);
        while (!m_done)
            wxEventLoopBase::GetActive()->DispatchTimeout(1);
        return m_value;
    }

private:
    wxFrame* m_frame;
    wxWebView* m_view;
    bool m_done = false;
    std::string m_value;
    void* m_token = nullptr;
    std::uintptr_t m_count = 0;
};

// What the word page sends for one word filled in place, written out by hand.
std::string SameEdit(const std::string& word, int position)
{
    // Each statement has its own try block, so an element the page lacks does not stop the edits
    // after it. Values go through json::Quote, which matters for the line break in the
    // explanation: a raw one would break the script's string literal.
    std::string script;
    auto text = [&](const char* id, const std::string& value) {
        script += std::string("try{document.getElementById('") + id + "').textContent=" + json::Quote(value) + ";}catch(e){}\n";
    };
    text("word", word);
    text("word_upper", word);
    text("phone", "ˈwɜːd");
    text("explanation", "n. 单词, 字, 话语, 消息, 诺言\nv. 用言语表达");
    script += "try{document.getElementById('newwordsymbol').setAttribute('class','new_gray');}catch(e){}\n";
    text("times", "0");
    text("listno", "");
    script += "try{document.getElementById('Difficulty').selectedIndex=0;}catch(e){}\n";
    script += "try{var e=document.getElementById('searchsymbol');e.width=0;e.height=0;}catch(e){}\n";
    text("book", "All");
    text("wordno", std::to_string(position));
    text("wordcount", std::to_string(kWords));
    script += "try{document.getElementById('status').innerHTML='**********';}catch(e){}\n";
    return script;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

struct Figures {
    double p50, p95, max;
};
Figures Of(const std::vector<double>& ms) { return {Percentile(ms, 0.5), Percentile(ms, 0.95), Percentile(ms, 1.0)}; }

// Set at the end of a complete run and read by main for its table.
Figures s_project{}, s_baseline{};

void BM_NextWordEndToEnd(benchmark::State& state)
{
    auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    if (!frame || !frame->GetView()) {
        state.SkipWithError("no main window");
        return;
    }
    CWordView& view = *frame->GetView();
    CHtmlBrowserCtrl& browser = *view.GetBrowser();
    // The event is handled before ProcessWindowEvent returns, so the time of the command's handler
    // counts in full.
    auto command = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, cmd::WxId(id));
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    auto shown = [&] {
        std::string value;
        browser.ExecScript("document.getElementById('word').textContent", "JAVASCRIPT", &value);
        return value;
    };
    // Browsing is started and checked before anything is measured. The markup of the page now
    // showing is then handed to the bare view, so both sides start from the same content.
    command(cmd::ID_BROWSE_WORDS);
    if (shown() != view.GetCurrentWord()) {
        state.SkipWithError("the page does not show the current word");
        return;
    }
    std::string page;
    browser.ExecScript("document.documentElement.outerHTML", "JAVASCRIPT", &page);
    BareView bare(page);

    std::vector<double> project, baseline;
    // The settings start at word100000, which is position 1. The first pass therefore writes
    // word100001 into the bare view with position 2, the second word100002 with position 3.
    int position = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        command(cmd::ID_NEXT_WORD);
        const std::string expected = view.GetCurrentWord();
        const std::string seen = shown();
        // This one reading ends the program's share and starts the bare view's. The benchmark's
        // own time covers both, so the separate figures come only from these clock readings.
        const auto middle = Clock::now();
        const std::string word = "word" + std::to_string(100000 + position);
        bare.Run(SameEdit(word, ++position));
        const std::string bareSeen = bare.Value("document.getElementById('word').textContent");
        const auto end = Clock::now();
        // A mismatch on either side ends the run before the pair is recorded, so the percentiles
        // are never computed from a run that failed.
        if (seen != expected || bareSeen != word) {
            std::fprintf(stderr, "shown \"%s\" for \"%s\", bare view \"%s\" for \"%s\"\n", seen.c_str(),
                         expected.c_str(), bareSeen.c_str(), word.c_str());
            state.SkipWithError("a page did not show the new word");
            return;
        }
        project.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        baseline.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
    s_project = Of(project);
    s_baseline = Of(baseline);
    state.counters["project_p50_ms"] = s_project.p50;
    state.counters["project_p95_ms"] = s_project.p95;
    state.counters["baseline_p50_ms"] = s_baseline.p50;
    state.counters["baseline_p95_ms"] = s_baseline.p95;
}
// A fixed count makes the framework run the function once, without trial runs to find a count, and
// gives the percentiles 400 samples each.
BENCHMARK(BM_NextWordEndToEnd)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes first so that the environment and settings are ready before the application starts.
    // Being the first local, it is also destroyed last, after the windows and their connections
    // have been dealt with.
    GeneratedData data;
    // The final 0 keeps a value already set in the environment. It has to come before
    // wxEntryStart, where GTK picks its backend.
    setenv("GDK_BACKEND", "x11", 0);
    // With an instance already set, wxEntryStart uses it instead of asking for an application
    // factory.
    wxApp::SetInstance(new CTrainerApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    if (!wxTheApp->CallOnInit())
        return 1;
    // Lets the main window finish its first events, so they do not fall into the first
    // measurement.
    Pump(500);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nnext word, command to page read back (ms)   p50      p95      max\n");
    std::printf("  program's main window                  %7.2f  %7.2f  %7.2f\n", s_project.p50, s_project.p95, s_project.max);
    std::printf("  bare web view, same edit               %7.2f  %7.2f  %7.2f\n", s_baseline.p50, s_baseline.p95, s_baseline.max);
    std::printf("  ratio                                  %7.2f  %7.2f  %7.2f\n", s_project.p50 / s_baseline.p50,
                s_project.p95 / s_baseline.p95, s_project.max / s_baseline.max);
    // The forced close cannot be vetoed. The pumping after it carries out the deferred deletion,
    // and OnExit is called by hand because this main does not go through wxEntry.
    if (wxWindow* top = wxTheApp->GetTopWindow())
        top->Close(true);
    Pump(300);
    wxTheApp->OnExit();
    wxEventLoopBase::SetActive(nullptr);
    wxEntryCleanup();
    return 0;
}
