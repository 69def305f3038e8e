#include "platform/data/MailboxClient.h"

#include "platform/core/CorvelError.h"

#include <curl/curl.h>

#include <memory>

namespace corvel {

namespace {

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
    return size * count;
}

// Keeps the server's last "-ERR" reply to name it in the error.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    if (line.startsWith("-ERR"))
        *static_cast<QByteArray*>(user) = line;
    return 0;
}

} // namespace

void MailboxClient::probe() const
{
    perform(QString(), "NOOP", true);
}

int MailboxClient::messageCount() const
{
    int count = 0;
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
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle)
        throw CorvelError(QStringLiteral("No se pudo iniciar libcurl"));
    CURL* c = handle.get();
    const bool implicitTls = m_security == MailClient::Security::Implicit;
    const int port = m_port > 0 ? m_port : (implicitTls ? 995 : 110);
    const QString server = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("pop3s") : QStringLiteral("pop3"), m_host)
                               .arg(port);
    const QByteArray url = (server + QLatin1Char('/') + path).toUtf8();
    const QByteArray user = m_username.toUtf8();
    const QByteArray password = m_password.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    QByteArray body;
    QByteArray refusal;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, m_verifyPeer ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, m_verifyPeer ? 2L : 0L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &refusal);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    if (m_security == MailClient::Security::Try)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    else if (m_security == MailClient::Security::Required)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    if (command)
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, command);
    if (noBody)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        QString detail = *error ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(rc));
        if (!refusal.isEmpty())
            detail += QStringLiteral(": ") + QString::fromUtf8(refusal);
        throw CorvelError(QStringLiteral("%1 (%2)").arg(detail, server));
    }
    return body;
}

} // namespace corvel
