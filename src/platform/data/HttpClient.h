#pragma once

// A blocking HTTP(S) client on libcurl for the login, the update check, the HTTP query
// service, the customer tunnel and the CRM service.
//
// Requests run synchronously on the caller's thread. Certificates are verified for https.
// An answer with status 400 or above raises HttpError unless setFailOnHttpError(false) was
// called; a transfer failure always raises HttpError (message and address). Each request names the
// largest answer body it takes: reading stops there with an HttpError, so no server can make
// the client hold more than that. No compression is asked for, so bytesReceived is the size of
// the answer body as it came.
//
// Cookies are kept for the life of the object. A class used from one thread.

#include "platform/data/HttpForm.h"
#include "platform/data/HttpProxy.h"
#include "platform/data/HttpResponse.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace corvel {

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setProxy(const HttpProxy& proxy) { m_proxy = proxy; }
    const HttpProxy& proxy() const { return m_proxy; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; } // 0: libcurl's default
    void setTimeoutMs(int ms) { m_timeoutMs = ms; } // whole transfer; 0: none
    void setVerifyPeer(bool on) { m_verifyPeer = on; }
    void setCaFile(const QString& path) { m_caFile = path; }
    void setFailOnHttpError(bool on) { m_failOnHttpError = on; }
    void setUserAgent(const QString& agent) { m_userAgent = agent; }
    // Extra request headers ("Accept", "text/html, */*"), sent with every request.
    void setHeader(const QByteArray& name, const QByteArray& value);

    // Credentials the server asks for ("DOMAIN\\user" for a domain account); libcurl
    // negotiates the scheme the server offers (NTLM, Negotiate, Digest or Basic). An empty
    // user sends none.
    void setServerCredentials(const QString& user, const QString& password);

    // Answer limits (bytes): a short text (a version, a login answer, a command's result) and
    // bulk data (query results, documents, the setup program).
    static constexpr qint64 kSmallAnswer = qint64(1) << 20;
    static constexpr qint64 kLargeAnswer = qint64(1) << 30;

    HttpResponse get(const QString& url, qint64 maxAnswer = kSmallAnswer);
    HttpResponse post(const QString& url, const HttpForm& form, qint64 maxAnswer = kSmallAnswer);
    // A raw body with its content type ("text/xml; charset=utf-8").
    HttpResponse post(const QString& url, const QByteArray& body, const QByteArray& contentType,
        qint64 maxAnswer = kSmallAnswer);
    // The message of an answer refused for its size.
    static QString tooLargeText(qint64 maxAnswer);

    // Sums over every request of this object.
    qint64 totalBytesSent() const { return m_totalSent; }
    qint64 totalBytesReceived() const { return m_totalReceived; }

private:
    struct Transfer;
    struct RawBody {
        QByteArray data;
        QByteArray contentType;
    };
    HttpResponse perform(
        const QString& url, qint64 maxAnswer, const HttpForm* form, const RawBody* raw = nullptr);
    void applyOptions(Transfer& t, const QString& url);

    void* m_curl = nullptr; // CURL*, owned
    QByteArray m_defaultCaFile; // libcurl's own certificate bundle
    HttpProxy m_proxy;
    int m_connectTimeoutMs = 15000;
    int m_timeoutMs = 300000;
    bool m_verifyPeer = true;
    bool m_failOnHttpError = true;
    QString m_caFile;
    QString m_userAgent;
    QString m_serverUser;
    QString m_serverPassword;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    qint64 m_totalSent = 0;
    qint64 m_totalReceived = 0;
};

} // namespace corvel
