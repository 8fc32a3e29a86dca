/*
 * Fetches a URL into a file through a temporary file in the same directory, so the target name
 * changes only by a rename. DownloadToFile opens a PartFile, passes its stream to WriteData by way
 * of SetOptions, runs the blocking transfer and commits on success. On an abort or a failure it
 * just returns, and the destructors remove the temporary file and free the curl handle.
 */
#include "platform/http/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace http {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The temporary file beside the target; removed by the destructor unless committed.
class PartFile {
public:
    explicit PartFile(const std::string& target)
    {
        // mkstemp overwrites the six X characters in place, so it needs a writable buffer ending
        // in a zero byte. A target a.zip gives a name such as a.zip.part-k3Xz9Q.
        std::vector<char> name(target.begin(), target.end());
        const std::string suffix = ".part-XXXXXX";
        name.insert(name.end(), suffix.begin(), suffix.end());
        name.push_back('\0');
        const int fd = mkstemp(name.data());
        if (fd < 0)
            return;
        m_path = name.data();
        // mkstemp creates the file readable by its owner alone, and a rename keeps the mode, so it
        // is widened here.
        fchmod(fd, 0644);
        m_file.reset(fdopen(fd, "wb"));
        // Without a stream nothing owns the descriptor, so it is closed by hand. m_path stays set,
        // and the destructor still removes the file.
        if (!m_file)
            close(fd);
    }
    ~PartFile()
    {
        m_file.reset();
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    std::FILE* File() const { return m_file.get(); }

    bool Commit(const std::string& target)
    {
        // A full disk may show up only when buffered data is flushed or the file is closed, so
        // both must succeed before the rename. release() keeps the destructor from closing the
        // stream twice.
        const bool written = std::fflush(m_file.get()) == 0 && std::fclose(m_file.release()) == 0;
        if (!written || std::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        // An empty path tells the destructor that there is nothing left to remove.
        m_path.clear();
        return true;
    }

private:
    std::string m_path;
    FileHandle m_file;
};

size_t WriteData(char* data, size_t size, size_t count, void* file)
{
    // curl compares the returned byte count with what it handed over; a short write ends the
    // transfer with an error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

int OnProgress(void* function, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    const auto& progress = *static_cast<const ProgressFunction*>(function);
    if (!progress)
        return 0;
    // A non-zero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which DownloadToFile
    // reports as Aborted rather than Failed.
    return progress(std::uint64_t(received), std::uint64_t(total)) ? 0 : 1;
}

void SetOptions(CURL* curl, const std::string& url, std::FILE* file, const ProgressFunction* progress,
                char* errorBuffer)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    // Together with the next option this ends a stalled transfer: under 1 byte per second for 60
    // seconds counts as a timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, progress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
}

DownloadResult Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return DownloadResult::Failed;
}

} // namespace

DownloadResult DownloadToFile(const std::string& url, const std::string& path,
                              const ProgressFunction& progress, std::string* error)
{
    InitialiseOnce();
    CurlHandle curl(curl_easy_init());
    if (!curl)
        return Fail(error, "The transfer could not be set up.");
    PartFile part(path);
    if (!part.File())
        return Fail(error, "Cannot write beside " + path + ".");
    // It starts empty so that the failure branch can tell whether curl wrote a message; if not,
    // the general text for the code is used.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    SetOptions(curl.get(), url, part.File(), &progress, errorBuffer);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return DownloadResult::Aborted;
    if (code != CURLE_OK)
        return Fail(error, errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    if (!part.Commit(path))
        return Fail(error, "Cannot write " + path + ".");
    return DownloadResult::Completed;
}

} // namespace http
