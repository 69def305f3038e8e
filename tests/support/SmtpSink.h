#pragma once

// A mail server on 127.0.0.1 for tests: speaks enough SMTP (EHLO with AUTH PLAIN,
// MAIL, RCPT, DATA, NOOP, RSET, QUIT) to accept messages and records them. One connection
// at a time, on a thread of its own. Header-only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace corvel::test {

class SmtpSink {
public:
    struct Mail {
        std::string from;
        std::vector<std::string> recipients;
        std::string data; // as received, dot-stuffing undone, without the final "."
        std::string auth; // the AUTH line's arguments, empty without authentication
    };

    SmtpSink() = default;
    ~SmtpSink() { stop(); }

    // Answer to the AUTH command ("235 ok" or an error such as "535 bad credentials").
    void setAuthReply(std::string reply) { m_authReply = std::move(reply); }

    int start()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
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

    int port() const { return m_port; }
    int connections() const { return m_connections; }

    std::vector<Mail> mails() const
    {
        std::lock_guard lock(m_mutex);
        return m_mails;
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
            ++m_connections;
            session(fd);
            ::close(fd);
        }
    }

    bool readLine(int fd, std::string& buffer, std::string& line)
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
        const std::string line = text + "\r\n";
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    }

    static bool starts(const std::string& line, const char* word)
    {
        const std::string w(word);
        if (line.size() < w.size())
            return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(line[i])) != w[i])
                return false;
        return true;
    }

    static std::string between(const std::string& line)
    {
        const size_t open = line.find('<');
        const size_t close = line.find('>', open);
        return open == std::string::npos || close == std::string::npos
            ? std::string()
            : line.substr(open + 1, close - open - 1);
    }

    void session(int fd)
    {
        std::string buffer, line;
        Mail mail;
        std::string auth;
        say(fd, "220 sink.test ESMTP");
        while (readLine(fd, buffer, line)) {
            if (starts(line, "EHLO")) {
                say(fd, "250-sink.test");
                say(fd, "250-AUTH PLAIN");
                say(fd, "250 8BITMIME");
            } else if (starts(line, "HELO")) {
                say(fd, "250 sink.test");
            } else if (starts(line, "AUTH")) {
                auth = line.substr(std::min<size_t>(5, line.size()));
                if (auth.find(' ') == std::string::npos) { // the credentials follow on a line of their own
                    say(fd, "334 ");
                    std::string answer;
                    if (!readLine(fd, buffer, answer))
                        return;
                    auth += " " + answer;
                }
                say(fd, m_authReply);
            } else if (starts(line, "MAIL FROM")) {
                mail = Mail {};
                mail.from = between(line);
                mail.auth = auth;
                say(fd, "250 sender ok");
            } else if (starts(line, "RCPT TO")) {
                mail.recipients.push_back(between(line));
                say(fd, "250 recipient ok");
            } else if (starts(line, "DATA")) {
                say(fd, "354 end with .");
                std::string data;
                while (readLine(fd, buffer, line) && line != ".")
                    data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                {
                    std::lock_guard lock(m_mutex);
                    m_mails.push_back(mail);
                    m_mails.back().data = data;
                }
                say(fd, "250 queued");
            } else if (starts(line, "NOOP") || starts(line, "RSET")) {
                say(fd, "250 ok");
            } else if (starts(line, "QUIT")) {
                say(fd, "221 bye");
                return;
            } else {
                say(fd, "502 not implemented");
            }
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::string m_authReply = "235 authenticated";
    mutable std::mutex m_mutex;
    std::vector<Mail> m_mails;
};

} // namespace corvel::test
