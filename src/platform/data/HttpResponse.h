#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace corvel {

struct HttpResponse {
    int status = 0;
    QByteArray body; // raw bytes; the caller decodes
    QByteArray contentType; // as the server sent it, empty when none
    QList<QPair<QByteArray, QByteArray>> headers; // in arrival order
    qint64 bytesSent = 0; // request body bytes (form or nothing)
    qint64 bytesReceived = 0; // answer body bytes as they came over the wire

    QByteArray header(const QByteArray& name) const; // first of that name, case ignored
};

} // namespace corvel
