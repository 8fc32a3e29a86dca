#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace test {

/// An HTTP server on 127.0.0.1 with an ephemeral port, serving a few fixed resources:
///   /file       kFileSize bytes with a length
///   /nolength   the same bytes, chunked (no length)
///   /slow       a few bytes every 50 ms until the client goes (or ten seconds pass)
///   /missing    404
///   /redirect   302 to /file;  /tofile  302 to a file: URL
/// and, under /sound/, /cgi-bin/ and /dict/, the pages set with SetPage (404 for any other).
class LoopbackServer {
public:
    static constexpr size_t kFileSize = 300000;

    LoopbackServer();
    ~LoopbackServer();

    std::string Url(const std::string& path) const;
    int Requests() const { return m_requests; }
    /// Serves body for exactly this request target (path and query as the client sent them);
    /// with dripMs, ten bytes at a time every dripMs until the client goes.
    void SetPage(const std::string& target, std::string body, int dripMs = 0);
    /// The targets asked for under the page folders, in order.
    std::vector<std::string> Targets() const;
    /// The content /file and /nolength serve.
    static std::string FileContent();
    /// A loopback port held bound but not listening, so that connections to it are refused.
    class RefusingPort {
    public:
        RefusingPort();
        ~RefusingPort();
        RefusingPort(const RefusingPort&) = delete;
        RefusingPort& operator=(const RefusingPort&) = delete;
        std::string Url(const std::string& path) const;

    private:
        int m_socket = -1;
        int m_port = 0;
    };

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<std::string, int>> m_pages;
    std::vector<std::string> m_targets;
};

} // namespace test
