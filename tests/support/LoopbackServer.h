/*
 * LoopbackServer binds a free port, runs cpp-httplib's listen loop on its own thread and returns
 * from start() only once the server is running. serveChunked adds a handler to any such server.
 * ProxyStub owns one LoopbackServer and registers catch-all GET and POST handlers that share a
 * single forward lambda. Handlers run on the server thread, and they append to m_seen under a
 * mutex so that the test thread can read seen() while requests are still coming in.
 */
#pragma once

// Small cpp-httplib servers on 127.0.0.1 for tests: a server on a thread of its own, and an
// HTTP proxy that forwards to loopback addresses only and records what it was asked.
// Header-only: include it from tests that link cpp-httplib.

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvel::test {

class LoopbackServer {
public:
    // Short keep-alive, so that stopping does not wait on an idle client connection.
    LoopbackServer() { m_server.set_keep_alive_timeout(1); }
    ~LoopbackServer() { stop(); }

    httplib::Server& server() { return m_server; }

    // Throws when no port can be bound. It then polls every millisecond until the thread's loop is
    // running, so a request sent right after start() is not refused.
    int start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw std::runtime_error("cannot bind 127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_port;
    }

    // Acts only when start() launched the thread. Server::stop ends listen_after_bind so the join
    // returns, and a second call does nothing because the thread is no longer joinable.
    void stop()
    {
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }

    int port() const { return m_port; }
    QString url(const char* path = "") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// Answers GET requests of `pattern` with `chunk` sent `times` times without a length (the
// client learns the size only by reading it all).
inline void serveChunked(httplib::Server& server, const char* pattern, const std::string& chunk, int times)
{
    // The outer lambda builds a new provider on every request, so each response starts counting
    // from sent = 0.
    server.Get(pattern, [chunk, times](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "text/plain", [chunk, times, sent = 0](size_t, httplib::DataSink& sink) mutable {
                // A failed write, such as a client that went away, returns false and ends the
                // response.
                if (!sink.write(chunk.data(), chunk.size()))
                    return false;
                // With times 3 the chunk is written three times, and done() after the third write
                // closes the chunked body.
                if (++sent == times)
                    sink.done();
                return true;
            });
    });
}

// Answers absolute-form requests ("POST http://127.0.0.1:port/path") by forwarding them to
// 127.0.0.1; any other host gets 502. Records the target and the Proxy-Authorization header.
class ProxyStub {
public:
    // One record per request, in the order the server handled them.
    struct Seen {
        std::string method, target, proxyAuthorization;
    };

    ProxyStub()
    {
        // The request is recorded before the host check, so requests refused with 502 still show
        // in seen().
        auto forward = [this](const httplib::Request& req, httplib::Response& res, const std::string& body) {
            {
                std::lock_guard lock(m_mutex);
                m_seen.push_back({ req.method, req.target, req.get_header_value("Proxy-Authorization") });
            }
            static const std::string prefix = "http://127.0.0.1:";
            // rfind with position 0 works as a starts-with test on the target.
            if (req.target.rfind(prefix, 0) != 0) {
                res.status = 502;
                return;
            }
            const std::string rest = req.target.substr(prefix.size());
            const size_t slash = rest.find('/');
            const int port = std::stoi(rest.substr(0, slash));
            const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
            httplib::Client upstream("127.0.0.1", port);
            httplib::Headers headers;
            // Only these three headers are passed on, so the upstream never receives
            // Proxy-Authorization or any other header.
            for (const auto& [k, v] : req.headers)
                if (k == "Accept" || k == "User-Agent" || k == "Cookie")
                    headers.emplace(k, v);
            // Only GET and POST handlers are registered, so every request that reaches this point
            // is one of the two.
            auto answer = req.method == "POST"
                ? upstream.Post(path, headers, body, req.get_header_value("Content-Type"))
                : upstream.Get(path, headers);
            // An unreachable upstream also answers 502.
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            // Only the status, the body and Content-Type are copied back; other upstream headers
            // are dropped.
            res.set_content(answer->body, answer->get_header_value("Content-Type"));
        };
        m_server.server().Get(
            ".*", [forward](const httplib::Request& req, httplib::Response& res) { forward(req, res, {}); });
        // The handler takes a ContentReader, so the body has to be read explicitly before it can
        // be forwarded.
        m_server.server().Post(".*",
            [forward](
                const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                std::string body;
                if (req.is_multipart_form_data()) {
                    // The server hands multipart bodies over part by part only: write them again.
                    const std::string type = req.get_header_value("Content-Type");
                    // "multipart/form-data; boundary=XyZ" gives "XyZ", so the rebuilt body uses
                    // the client's own boundary.
                    const std::string boundary = type.substr(type.find("boundary=") + 9);
                    std::vector<std::pair<std::string, std::string>> parts; // head, data
                    reader(
                        [&](const httplib::MultipartFormData& f) {
                            std::string head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\""
                                + f.name + "\"";
                            if (!f.filename.empty())
                                head += "; filename=\"" + f.filename + "\"";
                            head += "\r\n";
                            if (!f.content_type.empty())
                                head += "Content-Type: " + f.content_type + "\r\n";
                            // Each head ends with a blank line. The data callback below then
                            // appends to the most recent part.
                            parts.push_back({ head + "\r\n", {} });
                            return true;
                        },
                        [&](const char* data, size_t length) {
                            parts.back().second.append(data, length);
                            return true;
                        });
                    for (const auto& [head, data] : parts)
                        body += head + data + "\r\n";
                    // The closing delimiter, the boundary with two trailing dashes, ends the
                    // rebuilt body.
                    body += "--" + boundary + "--\r\n";
                } else {
                    reader([&](const char* data, size_t length) {
                        body.append(data, length);
                        return true;
                    });
                }
                forward(req, res, body);
            });
    }

    int start() { return m_server.start(); }
    int port() const { return m_server.port(); }

    std::vector<Seen> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    LoopbackServer m_server;
    // Mutable so that the const seen() can lock it.
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

} // namespace corvel::test
