/*
 * Runs a downloader against a local server and records what a download window would see: progress
 * calls on one side, end messages on the other. Fixture connects the downloader to both recorders.
 * The end message arrives through the event loop, so a test starts a download, pumps until the
 * expected number of messages is in, and then compares the recorded calls, the message values and
 * the file on disk. The value is 1 for a completed or skipped download and 0 for a failed or
 * stopped one.
 */
#include "reference/download/CUrlDownloader.h"

#include "LoopbackServer.h"
#include "platform/commands/PrivateMessages.h"
#include "reference/download/IDownloadProgress.h"
#include "support/Pump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns every call into one line of text, kind first, then the style as a decimal number, then the
// format. One list for all three kinds keeps their relative order. The format is stored
// unexpanded, so a doubled percent sign stays doubled.
struct ProgressRecorder : IDownloadProgress {
    std::vector<std::string> calls;
    void SetTextFormat(const wxString& format, int style) override
    {
        calls.push_back("format " + std::to_string(style) + " " + format.ToStdString(wxConvUTF8));
    }
    void SetText(const wxString& format, int style) override
    {
        calls.push_back("text " + std::to_string(style) + " " + format.ToStdString(wxConvUTF8));
    }
    void SetPos(int position) override { calls.push_back("pos " + std::to_string(position)); }

    bool Has(const std::string& call) const { return std::count(calls.begin(), calls.end(), call) > 0; }
    bool HasPrefix(const std::string& prefix) const
    {
        // rfind() with start position 0 can match only at the beginning, which makes this a
        // starts-with test.
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    std::vector<std::string> Positions() const
    {
        std::vector<std::string> positions;
        for (const auto& c : calls)
            if (c.rfind("pos ", 0) == 0)
                positions.push_back(c);
        return positions;
    }
};

/// The download window's side: the end messages it receives and the busy flag seen then.
struct DoneRecorder : wxEvtHandler {
    std::vector<int> values;
    // Sampled inside the handler before onDone runs, because onDone may start another download and
    // make the downloader busy again.
    std::vector<bool> busyAtDone;
    // May stay null, in which case false is recorded for the busy flag.
    CUrlDownloader* downloader = nullptr;
    std::function<void()> onDone;
    DoneRecorder()
    {
        Bind(UM_DOWNLOAD_DONE, [this](wxCommandEvent& event) {
            values.push_back(event.GetInt());
            busyAtDone.push_back(downloader && downloader->IsBusy());
            if (onDone)
                onDone();
        });
    }
    // The count is the total since this recorder was built, not the number still to come: after
    // one finished download, waiting for the next takes 2.
    bool WaitForDone(size_t count = 1) { return test::PumpUntil([&] { return values.size() >= count; }); }
};

// The downloader is declared last and so destroyed first, while the server, the folder and the two
// recorders it points at still exist.
struct Fixture {
    test::LoopbackServer server;
    test::TempDir dir;
    ProgressRecorder progress;
    DoneRecorder done;
    CUrlDownloader downloader;
    Fixture()
    {
        done.downloader = &downloader;
        downloader.SetTarget(&done);
        downloader.SetProgress(&progress);
    }
    std::string Target() const { return (dir / "word.wav").string(); }
    // Force defaults to true, so an existing target file is downloaded again unless a test asks
    // otherwise. The false passed on to the downloader selects a worker instead of an inline run.
    bool Start(const std::string& path, const char* name = "abacus", bool force = true)
    {
        return downloader.Start(server.Url(path), Target(), false, force, name);
    }
};

} // namespace

TEST(CUrlDownloader, DownloadShowsStartProgressAndEndThenPostsDoneOnce)
{
    Fixture f;
    // The percent sign in the name is deliberate. Progress texts are format strings, so "100%
    // words" has to arrive as "100%% words" or the sign would be read as a placeholder.
    ASSERT_TRUE(f.Start("/file", "100% words"));
    EXPECT_TRUE(f.downloader.IsBusy());
    ASSERT_TRUE(f.done.WaitForDone());
    // Keeps pumping after the first end message, so that a second one would turn up in the values
    // and fail the comparison.
    test::PumpFor(100);

    EXPECT_EQ(f.done.values, std::vector<int>{1});
    EXPECT_EQ(f.done.busyAtDone, std::vector<bool>{false});
    EXPECT_EQ(test::ReadFile(f.Target()), test::LoopbackServer::FileContent());
    const auto& calls = f.progress.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "pos 1");
    EXPECT_EQ(calls[1], "format 768 Start downloading 100%% words...");
    EXPECT_EQ(calls[2], "pos 0");
    // The byte counts are already filled in, while %d is left for the percentage, which travels
    // separately through SetPos().
    EXPECT_TRUE(f.progress.Has("text 256 Downloading 100%% words %d%% (300000b of 300000b)"));
    EXPECT_TRUE(f.progress.Has("pos 100"));
    EXPECT_EQ(calls.back(), "text 768 Downloading 100%% words completed.");
    for (const auto& position : f.progress.Positions()) {
        const int value = std::stoi(position.substr(4));
        EXPECT_TRUE(value >= 0 && value <= 100) << position;
    }
}

TEST(CUrlDownloader, WithoutLengthTheTextEndsInZeroAndTheBarStaysEmpty)
{
    Fixture f;
    ASSERT_TRUE(f.Start("/nolength"));
    ASSERT_TRUE(f.done.WaitForDone());
    EXPECT_EQ(f.done.values, std::vector<int>{1});
    // Without a length no percentage can be worked out, so the text has no %d part and ends in
    // "(0)". The only "pos 1" comes from the start of the download; the bar never moves beyond it.
    EXPECT_TRUE(f.progress.Has("text 256 Downloading abacus. (0)"));
    EXPECT_FALSE(f.progress.HasPrefix("text 256 Downloading abacus %d"));
    for (const auto& position : f.progress.Positions())
        EXPECT_TRUE(position == "pos 0" || position == "pos 1") << position;
    EXPECT_EQ(test::ReadFile(f.Target()).size(), test::LoopbackServer::kFileSize);
}

TEST(CUrlDownloader, FailedDownloadsPostZeroAndLeaveNoFile)
{
    const test::LoopbackServer::RefusingPort refusing;
    const std::string refused = refusing.Url("/file");
    Fixture f;
    const struct {
        std::string url;
        const char* what;
    } cases[] = {{f.server.Url("/missing"), "404"}, {refused, "refused"}, {f.server.Url("/tofile"), "file: redirect"}};
    // Grows by one per case because WaitForDone() takes a running total. The same downloader
    // serves all three cases, so each also shows that a failure leaves it ready for another start.
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.progress.calls.clear();
        ASSERT_TRUE(f.downloader.Start(c.url, f.Target(), false, true, "abacus"));
        ASSERT_TRUE(f.done.WaitForDone(++expected));
        EXPECT_EQ(f.done.values.back(), 0);
        EXPECT_FALSE(fs::exists(f.Target()));
        ASSERT_GE(f.progress.calls.size(), 2u);
        // The order matters: the failure text comes next to last, and resetting the bar to 0 is
        // the final call.
        EXPECT_EQ(f.progress.calls[f.progress.calls.size() - 2], "text 768 Downloading abacus failed.");
        EXPECT_EQ(f.progress.calls.back(), "pos 0");
    }
    test::PumpFor(100);
    EXPECT_EQ(f.done.values.size(), expected) << "one end message per download";
}

TEST(CUrlDownloader, StopEndsTheTransferAndTheNextStartWorks)
{
    Fixture f;
    ASSERT_TRUE(f.Start("/slow"));
    // Waits for a progress text so that the transfer is under way before the second start and the
    // stop are tried.
    ASSERT_TRUE(test::PumpUntil([&] { return f.progress.HasPrefix("text 256 Downloading abacus"); }));
    EXPECT_FALSE(f.Start("/file")) << "a start while a worker download runs is refused";
    f.downloader.Stop();
    ASSERT_TRUE(f.done.WaitForDone());
    // Just one value: the stopped download reports 0 and the refused start has added no message of
    // its own.
    EXPECT_EQ(f.done.values, std::vector<int>{0});
    EXPECT_TRUE(f.progress.Has("text 768 Stop Downloading abacus..."));
    EXPECT_TRUE(f.progress.Has("text 768 Downloading abacus stopped."));
    EXPECT_FALSE(fs::exists(f.Target()));

    ASSERT_TRUE(f.Start("/file"));
    ASSERT_TRUE(f.done.WaitForDone(2));
    EXPECT_EQ(f.done.values, (std::vector<int>{0, 1}));
    EXPECT_EQ(test::ReadFile(f.Target()), test::LoopbackServer::FileContent());
}

TEST(CUrlDownloader, TheEndMessageHandlerCanStartTheNextDownload)
{
    Fixture f;
    const std::string second = (f.dir / "second.wav").string();
    std::vector<bool> accepted;
    f.done.onDone = [&] {
        // The guard lets only the first end message start a download. Without it the second
        // message would start a third one. The start is accepted here because the downloader is no
        // longer busy when its message is handled.
        if (accepted.empty())
            accepted.push_back(f.downloader.Start(f.server.Url("/nolength"), second, false, true, "next"));
    };
    ASSERT_TRUE(f.Start("/missing"));
    ASSERT_TRUE(f.done.WaitForDone(2));
    EXPECT_EQ(accepted, std::vector<bool>{true});
    EXPECT_EQ(f.done.values, (std::vector<int>{0, 1}));
    EXPECT_EQ(test::ReadFile(second), test::LoopbackServer::FileContent());
    EXPECT_EQ(f.progress.calls.back(), "text 768 Downloading next completed.");
}

TEST(CUrlDownloader, ExistingFileIsSkippedUnlessForced)
{
    Fixture f;
    test::WriteFile(f.Target(), "kept");
    ASSERT_TRUE(f.Start("/file", "abacus", false));
    // A skipped download still returns true and posts 1, but it is never busy, reports no progress
    // and sends no request to the server.
    EXPECT_FALSE(f.downloader.IsBusy());
    ASSERT_TRUE(f.done.WaitForDone());
    test::PumpFor(100);
    EXPECT_EQ(f.done.values, std::vector<int>{1});
    EXPECT_TRUE(f.progress.calls.empty());
    EXPECT_EQ(f.server.Requests(), 0);
    EXPECT_EQ(test::ReadFile(f.Target()), "kept");

    ASSERT_TRUE(f.Start("/file", "abacus", true));
    ASSERT_TRUE(f.done.WaitForDone(2));
    EXPECT_EQ(f.server.Requests(), 1);
    EXPECT_EQ(test::ReadFile(f.Target()), test::LoopbackServer::FileContent());
}

TEST(CUrlDownloader, InlineRunReturnsWhenTheDownloadHasEnded)
{
    Fixture f;
    ASSERT_TRUE(f.downloader.Start(f.server.Url("/file"), f.Target(), true, true, "abacus"));
    // With the third argument true, Start() returns only after the transfer, so the file can be
    // read at once. The end message still reaches the target and is collected by pumping.
    EXPECT_FALSE(f.downloader.IsBusy());
    EXPECT_EQ(test::ReadFile(f.Target()), test::LoopbackServer::FileContent());
    ASSERT_TRUE(f.done.WaitForDone());
    EXPECT_EQ(f.done.values, std::vector<int>{1});
}

TEST(CUrlDownloader, WithoutTargetOrProgressTheDownloadStillRuns)
{
    Fixture f;
    f.downloader.SetTarget(nullptr);
    f.downloader.SetProgress(nullptr);
    ASSERT_TRUE(f.Start("/file"));
    // With no target there is no end message to wait for, so the busy flag is polled instead. Both
    // recorders were attached by the Fixture constructor and must stay empty once detached.
    ASSERT_TRUE(test::PumpUntil([&] { return !f.downloader.IsBusy(); }));
    test::PumpFor(100);
    EXPECT_EQ(test::ReadFile(f.Target()), test::LoopbackServer::FileContent());
    EXPECT_TRUE(f.done.values.empty());
    EXPECT_TRUE(f.progress.calls.empty());
}

TEST(CUrlDownloader, DestroyedDuringADownloadStopsItAndPostsNothingLater)
{
    test::LoopbackServer server;
    test::TempDir dir;
    DoneRecorder done;
    {
        // The inner block destroys the downloader in the middle of the slow transfer, while the
        // recorder, folder and server outlive it. Pumping afterwards gives a late message the
        // chance to arrive, and the partial file must be gone.
        CUrlDownloader downloader;
        downloader.SetTarget(&done);
        ASSERT_TRUE(downloader.Start(server.Url("/slow"), (dir / "x.wav").string(), false, true, "x"));
        test::PumpFor(150);
    }
    test::PumpFor(200);
    EXPECT_TRUE(done.values.empty());
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
}

TEST(CUrlDownloader, TheCompletionStepRunsOnTheWorkerOnlyAfterACompletedTransfer)
{
    const struct {
        const char* path;
        bool force;
        bool stop;
        bool runs;
        const char* what;
    } cases[] = {
        {"/file", true, false, true, "completed"},
        {"/missing", true, false, false, "404"},
        {"/slow", true, true, false, "stopped"},
        {"/file", false, false, false, "skipped: the file is there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (!c.force)
            test::WriteFile(f.Target(), "kept");
        // Atomic because the worker increments it while this thread reads it. The thread id and
        // size are written before the increment, so once the count reads 1 they can be read here
        // too.
        std::atomic<int> runs{0};
        std::thread::id ranOn;
        size_t sizeThen = 0;
        f.downloader.SetCompletionStep([&] {
            ranOn = std::this_thread::get_id();
            sizeThen = size_t(fs::file_size(f.Target()));
            ++runs;
        });
        std::vector<bool> stepBeforeDone;
        // Notes, at the moment the end message is handled, whether the step has already run; true
        // proves that the step comes before the message.
        f.done.onDone = [&] { stepBeforeDone.push_back(runs > 0); };
        ASSERT_TRUE(f.Start(c.path, "abacus", c.force));
        if (c.stop) {
            ASSERT_TRUE(test::PumpUntil([&] { return f.progress.HasPrefix("text 256 Downloading abacus"); }));
            f.downloader.Stop();
        }
        ASSERT_TRUE(f.done.WaitForDone());
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_NE(ranOn, std::this_thread::get_id()) << "on the worker";
            EXPECT_EQ(sizeThen, test::LoopbackServer::kFileSize) << "after the whole file is written";
            EXPECT_EQ(stepBeforeDone, std::vector<bool>{true}) << "before the end message";
        }
        // A step is for one download only.
        ASSERT_TRUE(f.Start("/file"));
        ASSERT_TRUE(f.done.WaitForDone(2));
        // The second download completes in every case, yet the count does not change. A step that
        // ran is not repeated, and one whose download failed, was stopped or was skipped is
        // dropped instead of being kept for the next transfer.
        EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
}
