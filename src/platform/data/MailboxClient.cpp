/*
 * Runs each POP3 operation as its own libcurl session, built by perform from the box's settings.
 * The URL path selects the message, command overrides the request, and noBody asks for no data.
 * The reply data collected through keepBody is returned.
 */
#include "platform/data/MailboxClient.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MailTransfer.h"

namespace corvel {

namespace {

// A "-ERR" reply.
bool isRefusal(const QByteArray& line)
{
    return line.startsWith("-ERR");
}

} // namespace

void MailboxClient::probe() const
{
    perform(QString(), "NOOP", true);
}

int MailboxClient::messageCount() const
{
    int count = 0;
    // With no path and no command, libcurl lists the messages one per line, so counting the
    // non-blank lines gives the message count.
    for (const QByteArray& line : perform(QString(), nullptr, false).split('\n'))
        if (!line.trimmed().isEmpty())
            ++count;
    return count;
}

QByteArray MailboxClient::retrieve(int number) const
{
    return perform(QString::number(number), nullptr, false);
}

void MailboxClient::remove(int number) const
{
    perform(QString::number(number), "DELE", true);
}

QByteArray MailboxClient::perform(const QString& path, const char* command, bool noBody) const
{
    if (m_host.trimmed().isEmpty())
        throw CorvelError(QStringLiteral("Falta el servidor de correo"));
    const bool implicitTls = m_security == MailClient::Security::Implicit;
    // Port 0 selects 995 for pop3s and 110 otherwise.
    const int port = m_port > 0 ? m_port : (implicitTls ? 995 : 110);
    const QString server = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("pop3s") : QStringLiteral("pop3"), m_host)
                               .arg(port);
    MailTransfer transfer(server + QLatin1Char('/') + path, isRefusal);
    CURL* c = transfer.handle();
    QByteArray body;
    transfer.keepBody(&body);
    transfer.setTimeouts(0, m_timeoutMs);
    transfer.setSecurity(m_security, m_verifyPeer);
    transfer.setLogin(m_username, m_password);
    if (command)
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, command);
    // NOOP and DELE return no message data, so no body is awaited.
    if (noBody)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    transfer.perform(server);
    return body;
}

} // namespace corvel
