/*
 * Pop3Sink implements session(), which the base class calls on its own thread for each accepted
 * connection. Each session keeps its own deleted flags, sized when the connection opens, and
 * answers one line at a time until QUIT or until readLine fails. Every command locks m_mutex, the
 * same mutex addMessage and messageCount use from the test thread. Message numbers are positions
 * in m_messages counted from 1, and they stay fixed until QUIT erases the flagged ones.
 */
#pragma once

// A mail box on 127.0.0.1 for tests: speaks enough POP3 (CAPA, USER, PASS, STAT, LIST, RETR,
// DELE, NOOP, QUIT) to hand out the messages it holds; deletions apply at QUIT. One connection
// at a time, on a thread of its own. Header-only.

#include "LoopbackLineServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace corvel::test {

class Pop3Sink : public LoopbackLineServer {
public:
    Pop3Sink(std::string user, std::string password)
        : m_user(std::move(user))
        , m_password(std::move(password))
    {
    }
    // Joins the thread here, while m_messages and m_mutex still exist, because a session may still
    // be using them.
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

private:
    // Prefixes "." to lines that start with "." and ends every line with CRLF: "a\r\n.b" becomes
    // "a\r\n..b\r\n".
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

    void session(int fd) override
    {
        std::string buffer, line, user;
        bool in = false;
        std::vector<bool> deleted;
        {
            std::lock_guard lock(m_mutex);
            // The flags belong to this connection, so a session that closes without QUIT leaves
            // every message in place.
            deleted.assign(m_messages.size(), false);
        }
        say(fd, "+OK sink.test ready");
        while (readLine(fd, buffer, line)) {
            // Command names are compared exactly, so "quit" in lower case gets "-ERR unknown
            // command".
            const std::string cmd = line.substr(0, line.find(' '));
            const std::string arg
                = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            // The lock is held while the reply is sent, so the test thread's calls wait for it.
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
                // Before a successful PASS, only CAPA, USER, PASS and QUIT get through the
                // branches above.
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
                // atoi returns 0 for text that is not a number, and the n < 1 test rejects it.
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
                // Erasing from the back keeps the indices of the messages still to be erased
                // valid.
                for (size_t i = deleted.size(); i-- > 0;)
                    if (deleted[i])
                        m_messages.erase(m_messages.begin() + long(i));
                say(fd, "+OK bye");
                // Returning ends the session; the base class then closes the socket.
                return;
            } else {
                say(fd, "-ERR unknown command");
            }
        }
    }

    std::string m_user, m_password;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
};

} // namespace corvel::test
