/*
 * Wraps one libcurl easy handle for a mail session. The constructor sets the URL and the shared
 * options, and hooks onDebug to keep the last incoming line that the client's RefusalTest accepts.
 * The setters add timeouts, TLS and login. perform runs the session and turns a failure into
 * CorvelError.
 */
#include "platform/data/MailTransfer.h"

#include "platform/core/CorvelError.h"
#include "platform/data/CurlGlobal.h"

namespace corvel {

namespace {

size_t discard(char*, size_t size, size_t count, void*)
{
    // Claims every byte, so libcurl does not treat the write as failed while the reply is being
    // dropped.
    return size * count;
}

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
    return size * count;
}

CURL* newHandle()
{
    initCurlOnce();
    return curl_easy_init();
}

} // namespace

MailTransfer::MailTransfer(const QString& url, RefusalTest refused)
    : m_handle(newHandle(), curl_easy_cleanup)
    , m_refused(refused)
{
    if (!m_handle)
        throw CorvelError(QStringLiteral("No se pudo iniciar libcurl"));
    CURL* c = handle();
    // libcurl keeps its own copies of the texts it is given.
    curl_easy_setopt(c, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // m_error is a member, so the buffer stays valid for the handle's whole life.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_error);
    // An empty proxy string turns off any proxy, including ones from the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    // The debug callback is only called in verbose mode; with a callback set, libcurl sends that
    // output to it instead of stderr.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
}

void MailTransfer::setTimeouts(int connectMs, int totalMs)
{
    curl_easy_setopt(handle(), CURLOPT_CONNECTTIMEOUT_MS, long(connectMs));
    curl_easy_setopt(handle(), CURLOPT_TIMEOUT_MS, long(totalMs));
}

void MailTransfer::setSecurity(MailClient::Security security, bool verifyPeer)
{
    // VERIFYHOST 2 checks the server name against the certificate; 0 turns both checks off.
    curl_easy_setopt(handle(), CURLOPT_SSL_VERIFYPEER, verifyPeer ? 1L : 0L);
    curl_easy_setopt(handle(), CURLOPT_SSL_VERIFYHOST, verifyPeer ? 2L : 0L);
    // None sets nothing, leaving plain text. Implicit sets nothing either, because its TLS comes
    // from the smtps or pop3s scheme.
    if (security == MailClient::Security::Try)
        curl_easy_setopt(handle(), CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    else if (security == MailClient::Security::Required)
        curl_easy_setopt(handle(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
}

void MailTransfer::setLogin(const QString& user, const QString& password)
{
    curl_easy_setopt(handle(), CURLOPT_USERNAME, user.toUtf8().constData());
    curl_easy_setopt(handle(), CURLOPT_PASSWORD, password.toUtf8().constData());
}

void MailTransfer::keepBody(QByteArray* body)
{
    curl_easy_setopt(handle(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle(), CURLOPT_WRITEDATA, body);
}

void MailTransfer::perform(const QString& server)
{
    const CURLcode rc = curl_easy_perform(handle());
    if (rc == CURLE_OK)
        return;
    // Prefers libcurl's detailed message from the error buffer and falls back to the generic text
    // for the code.
    QString detail = *m_error ? QString::fromUtf8(m_error) : QString::fromUtf8(curl_easy_strerror(rc));
    if (!m_refusal.isEmpty())
        detail += QStringLiteral(": ") + QString::fromUtf8(m_refusal);
    throw CorvelError(QStringLiteral("%1 (%2)").arg(detail, server));
}

int MailTransfer::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    // Only lines the server sent are checked, and each refusal replaces the one before.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* transfer = static_cast<MailTransfer*>(user);
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    if (transfer->m_refused(line))
        transfer->m_refusal = line;
    return 0;
}

} // namespace corvel
