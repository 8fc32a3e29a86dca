/*
 * Checks http::DownloadToFile against a LoopbackServer running in the same process, with a fresh
 * temporary folder for each test. Besides the result code, the tests count the files in that
 * folder, so a partial or temporary file left behind fails them even when the target itself is
 * right. The server's request counter is used to show that a target which cannot be written is
 * noticed before anything is sent.
 */
#include "platform/http/HttpDownload.h"

#include "LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps the (received, total) pairs in call order. The function it hands out captures this, so the
// object must stay alive and in place until the download returns.
struct Progress {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    http::ProgressFunction Function()
    {
        return [this](std::uint64_t received, std::uint64_t total) {
            calls.emplace_back(received, total);
            return true;
        };
    }
};

size_t FilesIn(const fs::path& dir)
{
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

} // namespace

TEST(HttpDownload, WholeFileArrivesWithProgressUpToItsLength)
{
    test::LoopbackServer server;
    test::TempDir dir;
    for (const char* path : {"/file", "/redirect", "/nolength"}) {
        SCOPED_TRACE(path);
        const fs::path target = dir / "got.bin";
        // The three paths share one target; without this, content left by the previous path could
        // satisfy the checks below.
        fs::remove(target);
        Progress progress;
        std::string error;
        ASSERT_EQ(http::DownloadToFile(server.Url(path), target.string(), progress.Function(), &error),
                  http::DownloadResult::Completed) << error;
        EXPECT_EQ(test::ReadFile(target), test::LoopbackServer::FileContent());
        EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no temporary file is left";
        ASSERT_FALSE(progress.calls.empty());
        const bool hasLength = std::string(path) != "/nolength";
        const auto last = progress.calls.back();
        EXPECT_EQ(last.first, test::LoopbackServer::kFileSize);
        // Without a length in the response the total is reported as 0, while the received count
        // still ends at 300000.
        EXPECT_EQ(last.second, hasLength ? test::LoopbackServer::kFileSize : 0u);
        for (size_t i = 1; i < progress.calls.size(); ++i)
            EXPECT_LE(progress.calls[i - 1].first, progress.calls[i].first);
    }
}

TEST(HttpDownload, FailuresLeaveNoFileAndKeepAnOldOne)
{
    test::LoopbackServer server;
    test::TempDir dir;
    // Must live as long as the loop: the port is reserved only while this object holds its socket.
    const test::LoopbackServer::RefusingPort refusing;
    const std::string closed = refusing.Url("/file");
    const struct {
        std::string url;
        const char* what;
    } cases[] = {
        {server.Url("/missing"), "404"},
        {closed, "refused connection"},
        {server.Url("/tofile"), "redirect to a file: URL"},
        {"file:///etc/hostname", "file: URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path fresh = dir / "fresh.bin";
        std::string error;
        EXPECT_EQ(http::DownloadToFile(c.url, fresh.string(), {}, &error), http::DownloadResult::Failed);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(fresh));

        const fs::path old = dir / "old.bin";
        test::WriteFile(old, "earlier content");
        EXPECT_EQ(http::DownloadToFile(c.url, old.string(), {}), http::DownloadResult::Failed);
        EXPECT_EQ(test::ReadFile(old), "earlier content");
        // Only old.bin may be here, neither fresh.bin nor a temporary file. It is removed
        // afterwards so that the count is right for the next case too.
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
        fs::remove(old);
    }
}

TEST(HttpDownload, ProgressReturningFalseAbortsAndLeavesNoFile)
{
    test::LoopbackServer server;
    test::TempDir dir;
    const fs::path target = dir / "slow.bin";
    int calls = 0;
    const auto stopAfterData = [&](std::uint64_t received, std::uint64_t) {
        ++calls;
        // The limit is reached after three of the server's ten-byte pieces, about 150 ms, long
        // before /slow ends by itself.
        return received < 30;
    };
    EXPECT_EQ(http::DownloadToFile(server.Url("/slow"), target.string(), stopAfterData),
              http::DownloadResult::Aborted);
    EXPECT_GT(calls, 0);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

TEST(HttpDownload, UnwritableFolderFailsBeforeAnyRequest)
{
    test::LoopbackServer server;
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(http::DownloadToFile(server.Url("/file"), (dir / "no" / "such" / "x.bin").string(), {}, &error),
              http::DownloadResult::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(server.Requests(), 0);
}
