#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace corvel::tools {

// The HTTP server with bounds a client cannot stretch: reading a request, or writing its answer,
// ends after `phaseTimeout` however slowly the bytes come, and a request is read only up to
// `maxRequestBytes`, chunked or not; past either the connection is closed. The time a handler
// takes to answer does not count. Enough threads that a few stalled clients leave the rest
// served.
class GuardedServer : public httplib::Server {
public:
    static constexpr std::size_t Threads = 32;

    explicit GuardedServer(std::size_t maxRequestBytes);

    void setPhaseTimeout(std::chrono::milliseconds timeout) { m_phaseTimeout = timeout; }
    std::chrono::milliseconds phaseTimeout() const { return m_phaseTimeout; }
    std::size_t maxRequestBytes() const { return m_maxRequestBytes; }
    // Whether stop() was called: a connection waiting for bytes gives up.
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

private:
    bool process_and_close_socket(socket_t sock) override;

    std::size_t m_maxRequestBytes;
    std::atomic<std::chrono::milliseconds> m_phaseTimeout { std::chrono::seconds(20) };
};

} // namespace corvel::tools
