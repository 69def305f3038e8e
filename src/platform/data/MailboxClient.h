#pragma once

// A blocking POP3 client on libcurl for the mail-box class scripts use: count, fetch and
// delete messages. Each call is a session of its own (log in, one command, quit), so a delete
// takes effect when the call returns. STARTTLS and implicit TLS as in MailClient. Failures
// raise CorvelError naming the server's refusal. A class used from one thread.

#include "platform/data/MailClient.h"

#include <QByteArray>
#include <QString>

namespace corvel {

class MailboxClient {
public:
    void setHost(const QString& host) { m_host = host; }
    const QString& host() const { return m_host; }
    void setPort(int port) { m_port = port; } // 0: 110, or 995 for Implicit
    int port() const { return m_port; }
    void setUsername(const QString& user) { m_username = user; }
    const QString& username() const { return m_username; }
    void setPassword(const QString& password) { m_password = password; }
    const QString& password() const { return m_password; }
    void setSecurity(MailClient::Security security) { m_security = security; }
    void setVerifyPeer(bool on) { m_verifyPeer = on; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Logs in and out; raises what the other calls would.
    void probe() const;
    // The number of messages in the box.
    int messageCount() const;
    // Message `number` (from 1) as it is stored: headers, blank line, body.
    QByteArray retrieve(int number) const;
    // Marks message `number` deleted; the server removes it as the session ends.
    void remove(int number) const;

private:
    QByteArray perform(const QString& path, const char* command, bool noBody) const;

    QString m_host;
    int m_port = 0;
    QString m_username;
    QString m_password;
    MailClient::Security m_security = MailClient::Security::None;
    bool m_verifyPeer = true;
    int m_timeoutMs = 60000;
};

} // namespace corvel
