#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace corvel::tools {

// The HTTP server with bounds a client cannot stretch: reading a request, or writing its answer,
// ends after `phaseTimeout` however slowly the bytes come, and a request is read only up to
// `maxRequestBytes`, chunked or not, its line and headers only up to MaxHeadBytes; past any of
// these the connection is closed. The time a handler
// takes to answer does not count. A connection costs a thread that mostly waits, so there are
// many of them; work that holds memory or an engine (statements, large bodies) first takes one
// of a few Workers, so that however many such requests come, small ones like a login still find
// a thread.
class GuardedServer : public httplib::Server {
public:
    static constexpr std::size_t Threads = 192;
    static constexpr int Workers = 24;
    static constexpr std::size_t MaxHeadBytes = 64 * 1024;

    explicit GuardedServer(std::size_t maxRequestBytes);

    // From a handler: holds a worker until the request's answer is sent, waiting at most `wait`
    // for one; false when none came free.
    bool holdWorker(std::chrono::milliseconds wait);
    // From a handler: the connection closes once the answer is sent, as after a refusal that
    // left the body unread.
    static void closeAfterAnswer();

    void setPhaseTimeout(std::chrono::milliseconds timeout) { m_phaseTimeout = timeout; }
    std::chrono::milliseconds phaseTimeout() const { return m_phaseTimeout; }
    std::size_t maxRequestBytes() const { return m_maxRequestBytes; }
    // After binding: lets as many connections wait to be accepted as the system allows. The
    // library's own queue of 5 turns a burst of clients into reset connections.
    void widenBacklog();
    // Whether stop() was called: a connection waiting for bytes gives up.
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

private:
    bool process_and_close_socket(socket_t sock) override;
    void releaseWorker();

    std::size_t m_maxRequestBytes;
    std::mutex m_workerMutex;
    std::condition_variable m_workerFreed;
    int m_busyWorkers = 0;
    std::atomic<std::chrono::milliseconds> m_phaseTimeout { std::chrono::seconds(20) };
};

} // namespace corvel::tools
