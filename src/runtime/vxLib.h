#pragma once

#include "platform/data/HttpClient.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace corvel {

// The client of the HTTP query service: named parameters, one request, its result text.
//
// EjecutaSQL posts "servidor", "puerto", "usuario", "clave", "nombre_base" and "sentencia", and
// the session the workspace service gave at login as "sesion", as a multipart form to the
// parameter "url", through the proxy named by "proxy_servidor",
// "proxy_puerto", "proxy_usuario", "proxy_clave" when UseProxy is on, and keeps the answer
// body as the result text. A failure (no answer, an error status) raises HttpError.
// A class used from one thread.
class vxLib {
public:
    void AsignarParametro(const QString& name, const QString& value);
    void EjecutaSQL();
    // The result text of the last request: the answer's bytes (UTF-8 text, blobs as bytes).
    QByteArray ObtenerResultado() const { return m_result; }

    // Whether the proxy parameters are to be used (they are given also when they are not).
    void UseProxy(bool on) { m_useProxy = on; }
    QString Parameter(const QString& name) const { return m_parameters.value(name); }

    // Bytes of the last request, sent and received.
    qint64 BytesSent() const { return m_sent; }
    qint64 BytesReceived() const { return m_received; }

    HttpClient& client() { return m_client; }

private:
    HttpClient m_client;
    QHash<QString, QString> m_parameters;
    QByteArray m_result;
    bool m_useProxy = false;
    qint64 m_sent = 0;
    qint64 m_received = 0;
};

} // namespace corvel
