/*
 * Runs an httplib server on a thread of its own, so that a test can download from it in the same
 * process. The constructor registers the routes, binds a free port, starts the thread and returns
 * once the server is running; the destructor stops it and joins. Handlers run on the server's
 * threads while the test calls SetPage and Targets, so the pages and recorded targets are guarded
 * by m_mutex and the request count is atomic.
 */
#include "LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

std::string LoopbackServer::FileContent()
{
    std::string content(kFileSize, '\0');
    // The product alone would repeat every 256 bytes; i / 977 shifts the pattern so that misplaced
    // blocks show up. Byte 977 is (127987 + 1) & 0xFF = 244, where the product alone gives 243.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char((i * 131 + i / 977) & 0xFF);
    return content;
}

LoopbackServer::RefusingPort::RefusingPort() : m_socket(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, so the system picks a free one, which getsockname then
    // reads back. Without a call to listen, connections to it are refused.
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
}

LoopbackServer::RefusingPort::~RefusingPort()
{
    close(m_socket);
}

std::string LoopbackServer::RefusingPort::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

LoopbackServer::LoopbackServer() : m_server(std::make_unique<httplib::Server>())
{
    auto& server = *m_server;
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        // Counts before routing, so a request that ends in 404 counts too, and a followed redirect
        // counts twice. Unhandled lets the routes below go on to answer.
        ++m_requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(FileContent(), "application/octet-stream");
    });
    server.Get("/nolength", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
            [](size_t offset, httplib::DataSink& sink) {
                static const std::string content = FileContent();
                if (offset >= content.size()) {
                    sink.done();
                    return true;
                }
                // 300000 bytes go out as 18 pieces of 16384 and one of 5088; the call after that
                // finds offset at the end and finishes the response.
                const size_t n = std::min<size_t>(16384, content.size() - offset);
                return sink.write(content.data() + offset, n);
            });
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(size_t(1000000), "application/octet-stream",
            [](size_t offset, size_t, httplib::DataSink& sink) {
                // Offsets 0 to 2000 give 201 pieces, about ten seconds; then false breaks off the
                // response, far short of its declared length.
                if (offset > 2000)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.write("0123456789", 10);
            });
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>not here</html>", "text/html");
    });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/file");
    });
    server.Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    server.Get("/(sound|cgi-bin|dict)/.*", [this](const httplib::Request& req, httplib::Response& res) {
        std::pair<std::string, int> page;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the lookup, so targets without a page are listed as well.
            m_targets.push_back(req.target);
            const auto it = m_pages.find(req.target);
            if (it == m_pages.end()) {
                res.status = 404;
                res.set_content("<html>not here</html>", "text/html");
                return;
            }
            // Copied so that the lock is released before the slow sending starts, and a later
            // SetPage cannot change a response under way.
            page = it->second;
        }
        if (page.second == 0) {
            res.set_content(page.first, "text/html");
            return;
        }
        const int dripMs = page.second;
        res.set_content_provider(page.first.size(), "text/html",
            [body = page.first, dripMs](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(dripMs));
                return sink.write(body.data() + offset, std::min<size_t>(10, body.size() - offset));
            });
    });
    m_port = server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits because stop() has an effect only on a running server; a destructor that came too
    // early would hang in join.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    m_server->stop();
    m_thread.join();
}

void LoopbackServer::SetPage(const std::string& target, std::string body, int dripMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages[target] = {std::move(body), dripMs};
}

std::vector<std::string> LoopbackServer::Targets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_targets;
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

} // namespace test
