/*
 * Runs HTTP requests over one reused libcurl easy handle. Each request builds a Transfer on the
 * stack, and applyOptions sets every option for it. perform then picks the body (none, raw or a
 * multipart form), runs the transfer while the two static callbacks fill the Transfer's response,
 * adds the byte counts to the totals, and turns failures and, by default, error statuses into
 * HttpError. The handle is never reset, so each request must set again every option an earlier one
 * may have changed.
 */
#include "platform/data/HttpClient.h"

#include "platform/data/CurlGlobal.h"
#include "platform/data/HttpError.h"

#include <QLocale>
#include <curl/curl.h>

namespace corvel {

namespace {

// Prefers the text libcurl wrote into the error buffer, and falls back to the generic message of
// the code when that buffer is empty.
QString curlText(CURLcode code, const char* detail)
{
    if (detail && *detail)
        return QString::fromUtf8(detail);
    return QString::fromUtf8(curl_easy_strerror(code));
}

} // namespace

// A case-insensitive search where the first match wins; a missing header gives an empty array.
QByteArray HttpResponse::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Per-request state the callbacks and libcurl lists point into.
struct HttpClient::Transfer {
    HttpResponse response;
    qint64 maxAnswer = 0;
    bool tooLarge = false;
    QByteArray statusLine;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    QByteArray urlBytes, proxyUrl, proxyUser, proxyPassword, caFile, agent, serverUser, serverPassword;

    ~Transfer()
    {
        curl_slist_free_all(headerList);
        curl_mime_free(mime);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        const qsizetype n = qsizetype(size * count);
        // Answers without a length announced are cut here; a short count stops the transfer.
        if (t->response.body.size() + n > t->maxAnswer) {
            // The flag lets perform report the size, since libcurl ends this abort with a write
            // error. With a limit of 1048576, 1048000 bytes held and a 1000-byte chunk, 1049000 is
            // over the limit and the transfer stops.
            t->tooLarge = true;
            return 0;
        }
        t->response.body.append(data, n);
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        QByteArray line(data, qsizetype(size * count));
        line = line.trimmed();
        if (line.startsWith("HTTP/")) {
            // A new answer (after a redirect or a proxy's 100-continue): start over.
            t->statusLine = line;
            t->response.headers.clear();
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            t->response.headers.push_back({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
        }
        return size * count;
    }
};

HttpClient::HttpClient()
{
    // libcurl's global setup runs before the first handle. A failed handle throws, so m_curl is
    // never null after construction.
    initCurlOnce();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw CorvelError(QStringLiteral("No se pudo iniciar libcurl"));
    CURL* c = static_cast<CURL*>(m_curl);
    // Cookies in memory for the life of the handle. The handle is never reset: a reset drops
    // (and leaks) the cookie-file list that keeps the cookie engine on, so every option one
    // request may change is set again by the next.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    // libcurl's own bundle is remembered so that applyOptions can set it again after a request
    // that used setCaFile's path.
    char* defaultCa = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CAINFO, &defaultCa) == CURLE_OK && defaultCa)
        m_defaultCaFile = QByteArray(defaultCa);
}

HttpClient::~HttpClient()
{
    curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value)
{
    // A name already set, in any case, keeps its first spelling and place and takes the new value.
    for (auto& h : m_headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    m_headers.push_back({ name, value });
}

void HttpClient::setServerCredentials(const QString& user, const QString& password)
{
    m_serverUser = user;
    m_serverPassword = password;
}

HttpResponse HttpClient::get(const QString& url, qint64 maxAnswer)
{
    return perform(url, maxAnswer, nullptr);
}

HttpResponse HttpClient::post(
    const QString& url, const QByteArray& body, const QByteArray& contentType, qint64 maxAnswer)
{
    const RawBody raw { body, contentType };
    return perform(url, maxAnswer, nullptr, &raw);
}

HttpResponse HttpClient::post(const QString& url, const HttpForm& form, qint64 maxAnswer)
{
    return perform(url, maxAnswer, &form);
}

QString HttpClient::tooLargeText(qint64 maxAnswer)
{
    return QStringLiteral("La respuesta del servidor supera el máximo de %1 bytes")
        .arg(QLocale().toString(maxAnswer));
}

void HttpClient::applyOptions(Transfer& t, const QString& url)
{
    CURL* c = static_cast<CURL*>(m_curl);
    t.urlBytes = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, t.urlBytes.constData());
    // Keeps libcurl from using signals for its timeouts, which a program with several threads
    // needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // An answer announced larger than the limit is refused before its body is read.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxAnswer));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, m_verifyPeer ? 1L : 0L);
    // Host check 2 requires the certificate to match the host name; both checks go off together.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, m_verifyPeer ? 2L : 0L);
    t.caFile = m_caFile.isEmpty() ? m_defaultCaFile : m_caFile.toLocal8Bit();
    curl_easy_setopt(c, CURLOPT_CAINFO, t.caFile.isEmpty() ? nullptr : t.caFile.constData());
    t.agent = m_userAgent.toUtf8();
    curl_easy_setopt(c, CURLOPT_USERAGENT, t.agent.isEmpty() ? nullptr : t.agent.constData());
    // Cleared first so that an earlier request's proxy credentials never reach a proxy set up
    // without a user.
    curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, nullptr);
    curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, nullptr);
    // An empty proxy also keeps libcurl from taking one from the environment.
    if (m_proxy.active) {
        t.proxyUrl = QStringLiteral("http://%1:%2").arg(m_proxy.server).arg(m_proxy.port).toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, t.proxyUrl.constData());
        if (!m_proxy.user.isEmpty()) {
            t.proxyUser = m_proxy.user.toUtf8();
            t.proxyPassword = m_proxy.password.toUtf8();
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, t.proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, t.proxyPassword.constData());
        }
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }
    // Without a user, the credentials and the scheme go back to Basic. With one, CURLAUTH_ANY lets
    // libcurl pick among the schemes the server offers.
    if (m_serverUser.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(c, CURLOPT_PASSWORD, nullptr);
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    } else {
        t.serverUser = m_serverUser.toUtf8();
        t.serverPassword = m_serverPassword.toUtf8();
        curl_easy_setopt(c, CURLOPT_USERNAME, t.serverUser.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, t.serverPassword.constData());
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    }
    for (const auto& h : m_headers)
        t.headerList = curl_slist_append(t.headerList, (h.first + ": " + h.second).constData());
    // No "Expect: 100-continue" round trip for forms.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headerList);
}

HttpResponse HttpClient::perform(
    const QString& url, qint64 maxAnswer, const HttpForm* form, const RawBody* raw)
{
    CURL* c = static_cast<CURL*>(m_curl);
    Transfer t;
    t.maxAnswer = maxAnswer;
    applyOptions(t, url);

    // Cleared first, or a raw body from an earlier request would be sent again.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(-1));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, nullptr);
    if (raw) {
        if (!raw->contentType.isEmpty())
            t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + raw->contentType).constData());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headerList);
        // Drops the form of an earlier request in favour of the raw body.
        curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The size is set before the copy so that libcurl copies exactly that many bytes, zero
        // bytes included, instead of stopping at the first zero.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(raw->data.size()));
        // Copied: a negotiated scheme may send the body more than once.
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, raw->data.constData());
    } else if (form) {
        t.mime = curl_mime_init(c);
        for (const HttpForm::Part& p : form->parts()) {
            curl_mimepart* part = curl_mime_addpart(t.mime);
            curl_mime_name(part, p.name.toUtf8().constData());
            // A file part with a path streams the file, and an unreadable one throws before
            // anything is sent. Any other part sends its data bytes.
            if (p.isFile && !p.filePath.isEmpty()) {
                if (curl_mime_filedata(part, p.filePath.toLocal8Bit().constData()) != CURLE_OK)
                    throw HttpError(QStringLiteral("No se puede leer %1").arg(p.filePath), url);
            } else {
                curl_mime_data(part, p.data.constData(), size_t(p.data.size()));
            }
            if (p.isFile) {
                curl_mime_filename(part, p.fileName.toUtf8().constData());
                if (!p.contentType.isEmpty())
                    curl_mime_type(part, p.contentType.toUtf8().constData());
            }
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, t.mime);
    } else {
        curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
        // HTTPGET also turns off any post mode an earlier request set.
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode rc = curl_easy_perform(c);

    // The byte counts are read before any error check, so the totals include failed and refused
    // transfers.
    curl_off_t up = 0, down = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &down);
    t.response.bytesSent = qint64(up);
    t.response.bytesReceived = qint64(down);
    m_totalSent += t.response.bytesSent;
    m_totalReceived += t.response.bytesReceived;

    // Checked before rc, because a limit hit in onBody ends as a write error that would otherwise
    // read as an unreachable service.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        throw HttpError(tooLargeText(maxAnswer), url);
    if (rc != CURLE_OK)
        throw HttpError::unreachable(curlText(rc, t.error), url);

    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = int(status);
    t.response.contentType = t.response.header("Content-Type");
    // With setFailOnHttpError(false), an error status such as 404 comes back as a normal response
    // for the caller to test.
    if (m_failOnHttpError && status >= 400) {
        // The status line is the last answer's, taken from onHeader; an answer without one gets a
        // line built from the number.
        const QString line = t.statusLine.isEmpty() ? QStringLiteral("HTTP status %1").arg(status)
                                                    : QString::fromLatin1(t.statusLine);
        throw HttpError::errorAnswer(line, url, int(status));
    }
    return std::move(t.response);
}

} // namespace corvel
