#include "GuardedServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace corvel::tools {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waiting for the peer is done in short slices so that a stop is seen at once.
constexpr int SliceMs = 50;

// What the request this thread is handling holds, and whether its connection ends with it.
struct Handling {
    bool worker = false;
    bool close = false;
};
thread_local Handling t_handling;

void addressOf(int (*get)(int, sockaddr*, socklen_t*), socket_t sock, std::string& ip, int& port)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = {}, service[NI_MAXSERV] = {};
    if (get(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
               sizeof service, NI_NUMERICHOST | NI_NUMERICSERV)
            != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

// One connection. Reading and writing alternate; each change of direction starts a phase with
// its own deadline and, for reading, its own byte count.
class GuardedStream : public httplib::Stream {
public:
    GuardedStream(socket_t sock, const GuardedServer& server)
        : m_sock(sock)
        , m_server(server)
    {
    }

    bool is_readable() const override { return m_begin < m_end || wait(POLLIN, deadline(Phase::Reading)); }
    bool is_writable() const override { return wait(POLLOUT, deadline(Phase::Writing)); }

    ssize_t read(char* ptr, size_t size) override
    {
        enter(Phase::Reading);
        if (m_begin == m_end) {
            if (!wait(POLLIN, m_deadline))
                return -1;
            ssize_t n;
            do
                n = ::recv(m_sock, m_buffer, sizeof m_buffer, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0)
                return n;
            m_begin = 0;
            m_end = size_t(n);
        }
        const size_t limit = m_inHead ? GuardedServer::MaxHeadBytes : m_server.maxRequestBytes();
        const size_t n = std::min({ size, m_end - m_begin, limit - std::min(limit, m_count) });
        if (n == 0)
            return -1; // the request is larger than any the service reads
        std::memcpy(ptr, m_buffer + m_begin, n);
        if (m_inHead)
            findHeadEnd(m_buffer + m_begin, n);
        m_begin += n;
        m_count += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        enter(Phase::Writing);
        if (!wait(POLLOUT, m_deadline))
            return -1;
        ssize_t n;
        do
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(::getpeername, m_sock, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(::getsockname, m_sock, ip, port);
    }

    socket_t socket() const override { return m_sock; }

    // Reads and drops what the peer sends, until it closes or `time` has passed.
    void drain(std::chrono::milliseconds time)
    {
        const auto until = Clock::now() + time;
        while (wait(POLLIN, until) && ::recv(m_sock, m_buffer, sizeof m_buffer, 0) > 0) { }
    }

    // The next bytes start a request: its line and headers come first.
    void beginRequest()
    {
        m_inHead = true;
        m_headMatched = 0;
    }

    // Waits for the first byte of the next request, as long as a kept-alive connection may idle.
    bool waitForRequest(std::chrono::seconds idle) const
    {
        return m_begin < m_end || wait(POLLIN, Clock::now() + idle);
    }

private:
    enum class Phase { None, Reading, Writing };

    void enter(Phase phase)
    {
        if (m_phase == phase)
            return;
        m_phase = phase;
        m_deadline = Clock::now() + m_server.phaseTimeout();
        m_count = 0;
    }

    // Follows the bytes of the head to the blank line that ends it; what follows is the body.
    void findHeadEnd(const char* bytes, size_t n)
    {
        static constexpr char End[] = "\r\n\r\n";
        for (size_t i = 0; i < n && m_inHead; ++i) {
            m_headMatched = bytes[i] == End[m_headMatched] ? m_headMatched + 1 : (bytes[i] == '\r' ? 1 : 0);
            if (m_headMatched == 4) {
                m_inHead = false;
                m_count = 0;
            }
        }
    }

    Clock::time_point deadline(Phase phase) const
    {
        return m_phase == phase ? m_deadline : Clock::now() + m_server.phaseTimeout();
    }

    // Until the socket is ready (or has failed: the call that follows reports it); false at
    // the deadline, and for reading when the server stops.
    bool wait(short events, Clock::time_point until) const
    {
        for (;;) {
            if (events == POLLIN && m_server.stopping())
                return false;
            const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p { m_sock, events, 0 };
            const int ready = ::poll(&p, 1, int(std::min<long long>(left, SliceMs)));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    socket_t m_sock;
    const GuardedServer& m_server;
    char m_buffer[4096];
    size_t m_begin = 0, m_end = 0;
    Phase m_phase = Phase::None;
    Clock::time_point m_deadline;
    size_t m_count = 0;
    bool m_inHead = true;
    int m_headMatched = 0;
};

} // namespace

GuardedServer::GuardedServer(std::size_t maxRequestBytes)
    : m_maxRequestBytes(maxRequestBytes)
{
    new_task_queue = [] { return new httplib::ThreadPool(Threads); };
}

void GuardedServer::widenBacklog()
{
    ::listen(svr_sock_, SOMAXCONN);
}

bool GuardedServer::holdWorker(std::chrono::milliseconds wait)
{
    if (t_handling.worker)
        return true;
    std::unique_lock lock(m_workerMutex);
    if (!m_workerFreed.wait_for(lock, wait, [this] { return m_busyWorkers < Workers; }))
        return false;
    ++m_busyWorkers;
    t_handling.worker = true;
    return true;
}

void GuardedServer::releaseWorker()
{
    {
        std::lock_guard lock(m_workerMutex);
        --m_busyWorkers;
    }
    m_workerFreed.notify_one();
}

void GuardedServer::closeAfterAnswer()
{
    t_handling.close = true;
}

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    GuardedStream stream(sock, *this);
    bool ok = false;
    for (std::size_t left = keep_alive_max_count_;
         left > 0 && stream.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_)); --left) {
        bool closed = false;
        stream.beginRequest();
        ok = process_request(stream, left == 1, closed, {});
        const Handling handled = std::exchange(t_handling, {});
        if (handled.worker)
            releaseWorker();
        if (handled.close) {
            // The client may still be sending what was refused: closing on unread bytes would
            // reset the connection and lose the answer, so it gets a moment to read it first.
            ::shutdown(sock, SHUT_WR);
            stream.drain(std::chrono::milliseconds(500));
            break;
        }
        if (!ok || closed)
            break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace corvel::tools
