#pragma once

#include "platform/core/CorvelError.h"

namespace corvel {

// A failed HTTP request: message() is what the user reads, detail() the transfer's own text
// (libcurl's message, or the status line of an error answer such as "HTTP/1.1 503 Service
// Unavailable"), url() the address asked for, status() the HTTP status (0 when no answer
// arrived).
class HttpError : public CorvelError {
public:
    HttpError(const QString& message, const QString& url, int status = 0)
        : HttpError(message, message, url, status)
    {
    }

    // No answer arrived: the outside text inside our sentence, once.
    static HttpError unreachable(const QString& detail, const QString& url)
    {
        return { QStringLiteral("No se pudo conectar con el servicio (%1): %2").arg(url, detail), detail, url,
            0 };
    }

    // The service answered with an error status.
    static HttpError errorAnswer(const QString& statusLine, const QString& url, int status)
    {
        return { QStringLiteral("El servicio (%1) respondió con un error: %2").arg(url, statusLine),
            statusLine, url, status };
    }

    const QString& detail() const noexcept { return m_detail; }
    const QString& url() const noexcept { return m_url; }
    int status() const noexcept { return m_status; }

private:
    HttpError(const QString& message, const QString& detail, const QString& url, int status)
        : CorvelError(message)
        , m_detail(detail)
        , m_url(url)
        , m_status(status)
    {
    }

    QString m_detail;
    QString m_url;
    int m_status;
};

} // namespace corvel
