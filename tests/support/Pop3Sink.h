#pragma once

// A mail box on 127.0.0.1 for tests: speaks enough POP3 (CAPA, USER, PASS, STAT, LIST, RETR,
// DELE, NOOP, QUIT) to hand out the messages it holds; deletions apply at QUIT. One connection
// at a time, on a thread of its own. Header-only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace corvel::test {

class Pop3Sink {
public:
    Pop3Sink(std::string user, std::string password)
        : m_user(std::move(user))
        , m_password(std::move(password))
    {
    }
    ~Pop3Sink() { stop(); }

    // A message as stored: CRLF lines, without dot-stuffing.
    void addMessage(std::string message)
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
    }
    size_t messageCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages.size();
    }

    int start()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
            || ::listen(m_listen, 4) != 0)
            throw std::runtime_error("cannot bind 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
        return m_port;
    }

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
        m_listen = -1;
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd p { m_listen, POLLIN, 0 };
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            session(fd);
            ::close(fd);
        }
    }

    static bool readLine(int fd, std::string& buffer, std::string& line)
    {
        for (;;) {
            const size_t eol = buffer.find("\r\n");
            if (eol != std::string::npos) {
                line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                return true;
            }
            pollfd p { fd, POLLIN, 0 };
            if (::poll(&p, 1, 5000) <= 0)
                return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            buffer.append(chunk, size_t(n));
        }
    }

    static void say(int fd, const std::string& text)
    {
        const std::string out = text + "\r\n";
        ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }

    static std::string stuffed(const std::string& message)
    {
        std::string out;
        size_t at = 0;
        while (at < message.size()) {
            size_t eol = message.find("\r\n", at);
            const std::string line
                = message.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
            out += (line.rfind('.', 0) == 0 ? "." : "") + line + "\r\n";
            if (eol == std::string::npos)
                break;
            at = eol + 2;
        }
        return out;
    }

    void session(int fd)
    {
        std::string buffer, line, user;
        bool in = false;
        std::vector<bool> deleted;
        {
            std::lock_guard lock(m_mutex);
            deleted.assign(m_messages.size(), false);
        }
        say(fd, "+OK sink.test ready");
        while (readLine(fd, buffer, line)) {
            const std::string cmd = line.substr(0, line.find(' '));
            const std::string arg
                = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            std::lock_guard lock(m_mutex);
            if (cmd == "CAPA") {
                say(fd, "+OK\r\nUSER\r\n.");
            } else if (cmd == "USER") {
                user = arg;
                say(fd, "+OK");
            } else if (cmd == "PASS") {
                in = user == m_user && arg == m_password;
                say(fd, in ? "+OK logged in" : "-ERR [AUTH] invalid credentials");
            } else if (!in && cmd != "QUIT") {
                say(fd, "-ERR log in first");
            } else if (cmd == "NOOP") {
                say(fd, "+OK");
            } else if (cmd == "STAT" || (cmd == "LIST" && arg.empty())) {
                std::string listing;
                size_t count = 0, octets = 0;
                for (size_t i = 0; i < m_messages.size(); ++i)
                    if (!deleted[i]) {
                        ++count;
                        octets += m_messages[i].size();
                        listing
                            += std::to_string(i + 1) + " " + std::to_string(m_messages[i].size()) + "\r\n";
                    }
                if (cmd == "STAT")
                    say(fd, "+OK " + std::to_string(count) + " " + std::to_string(octets));
                else
                    say(fd, "+OK\r\n" + listing + ".");
            } else if (cmd == "RETR" || cmd == "DELE") {
                const size_t n = size_t(std::atoi(arg.c_str()));
                if (n < 1 || n > m_messages.size() || deleted[n - 1]) {
                    say(fd, "-ERR no such message");
                } else if (cmd == "RETR") {
                    say(fd, "+OK\r\n" + stuffed(m_messages[n - 1]) + ".");
                } else {
                    deleted[n - 1] = true;
                    say(fd, "+OK deleted");
                }
            } else if (cmd == "QUIT") {
                for (size_t i = deleted.size(); i-- > 0;)
                    if (deleted[i])
                        m_messages.erase(m_messages.begin() + long(i));
                say(fd, "+OK bye");
                return;
            } else {
                say(fd, "-ERR unknown command");
            }
        }
    }

    std::string m_user, m_password;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
};

} // namespace corvel::test
