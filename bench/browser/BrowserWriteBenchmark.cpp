// Page writes of the browser control in a real web view; needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>

#include "foundation/browser/CHtmlBrowserCtrl.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The last entry, "Review", is the one the batch benchmark reads back, so it must stay in the
// list.
const char* const kElements[] = {"Word", "Phonetic", "Meaning", "Example", "Synonym", "Antonym",
                                 "Derivation", "Memo", "Difficulty", "Frequency", "Book", "Review"};

std::string WordPage()
{
    std::string page = "<html><head><style>.k{font-family:serif}</style></head><body>";
    for (const char* id : kElements)
        page += std::string("<div class='k' id='") + id + "'>" + id + "</div>";
    return page + "</body></html>";
}

struct Browser {
    Browser()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
        browser = new CHtmlBrowserCtrl(frame, 102);
        frame->Show();
        browser->WriteHTML(WordPage());
        // One script makes the round trip here, so the first one does not fall into a timed loop.
        std::string ignored;
        browser->ExecScript("1", "JAVASCRIPT", &ignored);
    }
    // Destroying the frame takes the browser control, its child, with it. wxWidgets puts off
    // deleting a top-level window, which is why main keeps dispatching events afterwards.
    ~Browser() { frame->Destroy(); }
    wxFrame* frame;
    CHtmlBrowserCtrl* browser;
};

// Created on first use, once wxWidgets is running, and reset by main before the clean-up instead
// of being left to static destruction.
std::unique_ptr<Browser> s_browser;

Browser& Shared()
{
    if (!s_browser)
        s_browser = std::make_unique<Browser>();
    return *s_browser;
}

void BM_TwelveElementWritesAsOneScript(benchmark::State& state)
{
    CHtmlBrowserCtrl& browser = *Shared().browser;
    long round = 0;
    for (auto _ : state) {
        // A new number each pass, so text left from the pass before cannot be taken for the new
        // write.
        const std::string stamp = std::to_string(++round);
        {
            // The block ends the batch before the page is read back. The text carries an
            // apostrophe, double quotes and a non-ASCII letter, so the escaping is exercised too.
            CHtmlBrowserCtrl::ScriptBatch batch(browser);
            for (const char* id : kElements)
                browser.SetInnerHTML(id, "<b>" + std::string(id) + " " + stamp + "</b> o'clock \"naïve\"");
        }
        std::string seen;
        browser.ExecScript("document.getElementById('Review').textContent", "JAVASCRIPT", &seen);
        if (seen.find(stamp) == std::string::npos)
            state.SkipWithError("the page did not show the writes");
    }
}
BENCHMARK(BM_TwelveElementWritesAsOneScript)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WholePageWrite(benchmark::State& state)
{
    CHtmlBrowserCtrl& browser = *Shared().browser;
    std::string page = WordPage();
    // The closing body and html tags are 14 characters together, so the filler lands just inside
    // the end of the body.
    page.insert(page.size() - 14, std::string(20000, 'x'));
    long round = 0;
    for (auto _ : state) {
        const std::string stamp = std::to_string(++round);
        browser.WriteHTML(page + "<p id='stamp'>" + stamp + "</p>");
        std::string seen;
        browser.ExecScript("document.getElementById('stamp').textContent", "JAVASCRIPT", &seen);
        if (seen != stamp)
            state.SkipWithError("the page did not show the write");
    }
}
BENCHMARK(BM_WholePageWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    if (!wxEntryStart(argc, argv))
        return 1;
    // SetActiveTarget returns the previous target, which the caller then owns.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_browser.reset();
    // Gives the deferred deletion of the frame time to happen while the loop still exists.
    for (int i = 0; i < 20; ++i)
        loop.DispatchTimeout(5);
    wxTheApp->ProcessIdle();
    // The loop is a local of main, so it must not stay registered as the active one.
    wxEventLoopBase::SetActive(nullptr);
    wxEntryCleanup();
    return 0;
}
