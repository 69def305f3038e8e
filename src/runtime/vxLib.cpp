/*
 * Sends one SQL request to the HTTP query service from the stored parameters, and records the
 * answer body and the bytes this request moved.
 */
#include "runtime/vxLib.h"

#include "runtime/PControl.h"

namespace corvel {

void vxLib::AsignarParametro(const QString& name, const QString& value)
{
    m_parameters.insert(name, value);
}

void vxLib::EjecutaSQL()
{
    // Cleared first, so a failed request leaves an empty result and not the previous one.
    m_result.clear();
    m_sent = m_received = 0;
    HttpProxy proxy;
    proxy.active = m_useProxy;
    // A parameter never assigned reads as an empty string, and a non-numeric port as 0.
    proxy.server = Parameter(QStringLiteral("proxy_servidor"));
    proxy.port = Parameter(QStringLiteral("proxy_puerto")).toInt();
    proxy.user = Parameter(QStringLiteral("proxy_usuario"));
    proxy.password = Parameter(QStringLiteral("proxy_clave"));
    m_client.setProxy(proxy);

    HttpForm form;
    for (const char* name : { "servidor", "puerto", "usuario", "clave", "nombre_base", "sentencia" })
        form.addField(QLatin1String(name), Parameter(QLatin1String(name)));
    // The service answers only the sessions it gave out.
    form.addField(QStringLiteral("sesion"), PControl.PHPSesionCadena);
    // The client keeps running totals; the totals taken before the request let the differences
    // below give this request's bytes alone, also when it throws.
    const qint64 sentBefore = m_client.totalBytesSent();
    const qint64 receivedBefore = m_client.totalBytesReceived();
    try {
        const HttpResponse answer
            = m_client.post(Parameter(QStringLiteral("url")), form, HttpClient::kLargeAnswer);
        m_result = answer.body;
    } catch (...) {
        m_sent = m_client.totalBytesSent() - sentBefore;
        m_received = m_client.totalBytesReceived() - receivedBefore;
        throw;
    }
    m_sent = m_client.totalBytesSent() - sentBefore;
    m_received = m_client.totalBytesReceived() - receivedBefore;
}

} // namespace corvel
