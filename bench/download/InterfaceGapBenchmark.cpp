// The interface thread during a download: a 1 ms timer on the event loop records the time between
// its ticks while the real download window fetches a 100-word book from a loopback site, and the
// same loop with the window open and nothing running gives the baseline. Needs a display.
#include "LoopbackServer.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Connection.h"
#include "platform/text/StringTable.h"
#include "reference/download/CDownloadManager.h"
#include "reference/download/CDownloadWnd.h"
#include "shell/CWndGroup.h"
#include "support/DataDirectory.h"
#include "support/TempDir.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWords = 100;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

std::string Fixture(const std::string& name)
{
    return test::ReadFile(std::string(LW_BENCH_FIXTURES) + "/download/" + name);
}

/// The gaps between the ticks of a 1 ms timer, in milliseconds.
class GapRecorder : public wxTimer {
public:
    /// Runs an event loop until `done` holds (checked on every tick) or the time is up.
    std::vector<double> Run(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        m_gaps.clear();
        m_done = done;
        m_end = Clock::now() + limit;
        // The first gap is counted from here, so it also holds the time needed to build the loop
        // and start the timer.
        m_last = Clock::now();
        wxEventLoop loop;
        // Notify ends the run through this pointer. It is cleared once the run is over, because
        // the loop is a local and is gone after the return.
        m_loop = &loop;
        Start(1);
        loop.Run();
        Stop();
        m_loop = nullptr;
        return m_gaps;
    }

    // Ticks are delivered by the event loop, so a handler that holds the thread for 20 ms shows up
    // as one gap of about 20 ms.
    void Notify() override
    {
        const auto now = Clock::now();
        // The gap is stored before the end is tested, so the tick that ends the run is counted
        // too.
        m_gaps.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
        // The time limit is looked at only on a tick, so a blocked loop can overrun it by the
        // length of the block.
        if (m_loop && (m_done() || now > m_end))
            m_loop->Exit();
    }

private:
    std::vector<double> m_gaps;
    std::function<bool()> m_done;
    Clock::time_point m_end, m_last;
    wxEventLoop* m_loop = nullptr;
};

// Nearest rank on a sorted copy; the caller's order is kept. For 10 values and p = 0.99 the rank
// is 0.99 * 9 + 0.5 = 9.41, cut to index 9, the largest. An empty list gives 0.
double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// The number is padded to three digits, so 7 gives "word007"; the same name keys the table row and
// the page addresses.
std::string WordName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "word%03d", i);
    return name;
}

/// A data directory with the three dictionaries empty and a current book of 100 words, and the
/// loopback site serving each word's dictionary, sound, thesaurus and DrEye pages.
struct Site {
    Site()
    {
        test::CopyTestData(data.Path(), {"Kestrone.MDB", "MWDict.mdb", "MWThes.mdb", "DrEye.mdb"});
        ado::Connection::Open(data / "MWDict.mdb")->Execute("DELETE FROM MWDict");
        auto thes = ado::Connection::Open(data / "MWThes.mdb");
        thes->Execute("DELETE FROM MWThesEntry");
        thes->Execute("DELETE FROM MWThesText");
        ado::Connection::Open(data / "DrEye.mdb")->Execute("DELETE FROM DrEye");
        auto words = ado::Connection::Open(data / "Kestrone.MDB");
        // WHERE 0 takes over the columns without any row.
        words->Execute("CREATE TABLE BenchWords AS SELECT * FROM Kestrone WHERE 0");
        // Every word starts at 0, the value Downloaded() leaves out of its count. The names are
        // letters and digits only, so they need no quoting.
        for (int i = 0; i < kWords; ++i)
            words->Execute("INSERT INTO BenchWords (Word, Downloaded) VALUES ('" + WordName(i) + "', 0)");
        // The key 'Bench' has to match "Current Book" in the settings below, and 'BenchWords' the
        // table just filled.
        words->Execute("INSERT INTO Books VALUES ('Bench', 'A hundred words', 'BenchWords', '0')");
        // Both sites get the same base address, so the one loopback server answers for both.
        const std::string url = server.Url("");
        test::WriteFile(config.SettingsFile(),
                        test::ApplicationRootText(data.Path(),
                                                  "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n"
                                                  "\"Current Book\"=\"Bench\"\n\n"
                                                  "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Download]\n"
                                                  "\"MW Site\"=\"" + url + "\"\n\"DrEye Site\"=\"" + url + "\"\n"));
        server.SetPage("/sound/a/abacus02.wav", "RIFF probe");
        server.SetPage("/sound/a/abando01.wav", "RIFF abandon");
        const std::string dictionary = Fixture("mwdict-abandon.htm");
        const std::string thesaurus = Fixture("mwthes-abandon.htm");
        const std::string dreye = Fixture("dreye-abacus.htm");
        // Every word gets the same three pages under an address of its own, so the content is
        // alike from word to word.
        for (int i = 0; i < kWords; ++i) {
            server.SetPage("/cgi-bin/dictionary?" + WordName(i), dictionary);
            server.SetPage("/cgi-bin/thesaurus?book=Thesaurus&va=" + WordName(i), thesaurus);
            server.SetPage("/dict/dict.phtml?account=907184&ver=gb&w=" + WordName(i), dreye);
        }
    }
    // Reads the result back from the database file through a connection of its own. COUNT gives
    // one row even for an empty table.
    long Downloaded() const
    {
        auto rs = ado::Connection::Open(data / "Kestrone.MDB")->Prepare("SELECT COUNT(*) FROM BenchWords WHERE Downloaded <> 0");
        rs.Step();
        return long(rs.Column(0).integer);
    }

    // Members go in reverse order: the server first, then the data folder, then the settings.
    test::ScopedConfigHome config;
    test::TempDir data;
    test::LoopbackServer server;
};

void PrintRow(const char* name, const std::vector<double>& gaps)
{
    std::printf("  %-36s %8zu %8.2f %8.2f %8.2f\n", name, gaps.size(), Percentile(gaps, 0.5), Percentile(gaps, 0.99),
                Percentile(gaps, 1));
}

// Opens the window, waits for its manager, clicks the button, then records the download and the
// baseline. The result is 0 only if every word was marked downloaded; the 16 ms goal is printed
// and does not change it.
int Measure()
{
    Site site;
    int boxes = 0;
    // Boxes are answered with their default result and counted, so none waits for a user in the
    // middle of a measurement.
    msgbox::SetHandler([&boxes](const std::string& text, const std::string&, unsigned style) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        ++boxes;
        return msgbox::DefaultResult(style);
    });
    CWndGroup group;
    CDownloadWnd* window = CDownloadWnd::Open(&group, nullptr, WordName(0));
    GapRecorder recorder;
    if (!window)
        return 1;
    // The manager may appear only after events have been handled, so the loop runs until it is
    // there, for 10 seconds at most.
    recorder.Run([window] { return window->GetManager() != nullptr; }, std::chrono::seconds(10));
    if (!window->GetManager())
        return 1;

    wxCommandEvent click(wxEVT_BUTTON, CDownloadWnd::kButtonId);
    click.SetEventObject(window->GetButton());
    // The clock starts before the click, so the total also covers what the button's handler does
    // before it returns.
    const auto start = Clock::now();
    window->GetButton()->ProcessWindowEvent(click);
    const std::vector<double> download = recorder.Run(
        [window] { return !window->IsRunning() && !window->GetManager()->IsBusy(); }, std::chrono::minutes(5));
    const auto took = Clock::now() - start;
    // The condition never holds, so this run ends by time alone and lasts as long as the download
    // did.
    const std::vector<double> baseline =
        recorder.Run([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(took));

    std::printf("interface thread: gaps between ticks of a 1 ms timer (ms)\n");
    std::printf("  %-36s %8s %8s %8s %8s\n", "", "ticks", "p50", "p99", "max");
    PrintRow("baseline: window open, no download", baseline);
    PrintRow("download of a 100-word book", download);
    std::printf("  %-36s %8s %8.2f %8.2f %8.2f\n", "ratio", "", Percentile(download, 0.5) / Percentile(baseline, 0.5),
                Percentile(download, 0.99) / Percentile(baseline, 0.99), Percentile(download, 1) / Percentile(baseline, 1));
    const long downloaded = site.Downloaded();
    std::printf("  %ld of %d words marked downloaded, %d requests, %.2f s, %d message boxes\n", downloaded, kWords,
                site.server.Requests(), std::chrono::duration<double>(took).count(), boxes);
    std::printf("  goal: no gap over 16 ms: %s\n", Percentile(download, 1) <= 16 ? "met" : "NOT met");
    window->Destroy();
    // Destroy can leave the deletion to the event loop, so the loop runs a little longer while the
    // group and the site still exist.
    recorder.Run([] { return false; }, std::chrono::milliseconds(50));
    msgbox::SetHandler({});
    return downloaded == kWords ? 0 : 1;
}

} // namespace

// Defines what wxWidgets needs to create the app but no main, since the one below starts the
// library step by step.
wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    strings::SetLanguage(strings::Language::English);
    // The last argument 0 keeps a value the caller has already set. GTK reads the variable while
    // starting, so it is set before wxEntryStart.
    setenv("GDK_BACKEND", "x11", 0);
    if (!wxEntryStart(argc, argv))
        return 1;
    // SetActiveTarget hands back the previous target, which the caller then owns. Messages go to
    // stderr and open no log window.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    wxEventLoop loop;
    // Gives code that asks for the active loop one outside the recorder's runs as well. It is
    // taken back before this local goes out of scope.
    wxEventLoopBase::SetActive(&loop);
    const int result = Measure();
    wxEventLoopBase::SetActive(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
