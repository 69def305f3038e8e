#pragma once

#include "platform/core/CorvelError.h"

namespace corvel {

// A failed HTTP request: message() is the transfer's own message (libcurl's text, or the
// status line of an error answer such as "HTTP/1.1 503 Service Unavailable"), url() the
// address asked for, status() the HTTP status (0 when no answer arrived).
class HttpError : public CorvelError {
public:
    HttpError(const QString& message, const QString& url, int status = 0)
        : CorvelError(message)
        , m_url(url)
        , m_status(status)
    {
    }

    const QString& url() const noexcept { return m_url; }
    int status() const noexcept { return m_status; }

private:
    QString m_url;
    int m_status;
};

} // namespace corvel
