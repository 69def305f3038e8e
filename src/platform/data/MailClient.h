#pragma once

// A blocking SMTP sender on libcurl for the mail classes scripts use.
//
// Each send opens its own connection, says EHLO, authenticates when a user is given (the
// mechanisms the server offers), sends the envelope and the message and quits. STARTTLS is
// used when the server offers it unless the security is None; Required fails without it;
// Implicit speaks TLS from the start (smtps). Failures raise CorvelError with the
// transfer's own message. A class used from one thread.

#include "platform/data/MailMessage.h"

#include <QByteArray>
#include <QString>

namespace corvel {

class MailClient {
public:
    enum class Security { None, Try, Required, Implicit };

    void setHost(const QString& host) { m_host = host; }
    const QString& host() const { return m_host; }
    void setPort(int port) { m_port = port; } // 0: 25, or 465 for Implicit
    int port() const { return m_port; }
    void setUsername(const QString& user) { m_username = user; }
    const QString& username() const { return m_username; }
    void setPassword(const QString& password) { m_password = password; }
    const QString& password() const { return m_password; }
    void setSecurity(Security security) { m_security = security; }
    Security security() const { return m_security; }
    void setVerifyPeer(bool on) { m_verifyPeer = on; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // The name given in EHLO; empty: the computer's name.
    void setHeloName(const QString& name) { m_heloName = name; }

    // Reaches the server, greets it and authenticates, then hangs up; raises what a send would.
    void probe() const;
    // Sends one message; the envelope is the sender and every recipient (to, cc and bcc).
    void send(const MailMessage& message) const;

    // The message as it goes over the wire: headers, a blank line and the body, lines ended by
    // CRLF. Headers that would not be plain ASCII are encoded (RFC 2047); line breaks in
    // header values become blanks so no header can be slipped in.
    static QByteArray compose(const MailMessage& message);

private:
    QString url() const;
    void perform(const MailMessage* message) const;

    QString m_host;
    int m_port = 0;
    QString m_username;
    QString m_password;
    QString m_heloName;
    Security m_security = Security::Try;
    bool m_verifyPeer = true;
    int m_connectTimeoutMs = 15000;
    int m_timeoutMs = 120000;
};

} // namespace corvel
