#pragma once

// A mail server on 127.0.0.1 for tests: speaks enough SMTP (EHLO with AUTH PLAIN,
// MAIL, RCPT, DATA, NOOP, RSET, QUIT) to accept messages and records them. One connection
// at a time, on a thread of its own. Header-only.

#include "LoopbackLineServer.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace corvel::test {

class SmtpSink : public LoopbackLineServer {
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

    std::vector<Mail> mails() const
    {
        std::lock_guard lock(m_mutex);
        return m_mails;
    }

private:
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

    void session(int fd) override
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
                say(fd, "502 command not recognized"); // the sink speaks only what the client sends
            }
        }
    }

    std::string m_authReply = "235 authenticated";
    mutable std::mutex m_mutex;
    std::vector<Mail> m_mails;
};

} // namespace corvel::test
