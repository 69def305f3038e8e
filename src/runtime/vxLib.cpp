#include "runtime/vxLib.h"

#include "runtime/PControl.h"

namespace corvel {

void vxLib::AsignarParametro(const QString& nombre, const QString& valor)
{
    m_parametros.insert(nombre, valor);
}

void vxLib::EjecutaSQL()
{
    m_resultado.clear();
    m_enviados = m_recibidos = 0;
    HttpProxy proxy;
    proxy.active = m_usarProxy;
    proxy.server = Parametro(QStringLiteral("proxy_servidor"));
    proxy.port = Parametro(QStringLiteral("proxy_puerto")).toInt();
    proxy.user = Parametro(QStringLiteral("proxy_usuario"));
    proxy.password = Parametro(QStringLiteral("proxy_clave"));
    m_cliente.setProxy(proxy);

    HttpForm form;
    for (const char* name : { "servidor", "puerto", "usuario", "clave", "nombre_base", "sentencia" })
        form.addField(QLatin1String(name), Parametro(QLatin1String(name)));
    // The service answers only the sessions it gave out.
    form.addField(QStringLiteral("sesion"), PControl.PHPSesionCadena);
    const qint64 sentBefore = m_cliente.totalBytesSent();
    const qint64 receivedBefore = m_cliente.totalBytesReceived();
    try {
        const HttpResponse answer
            = m_cliente.post(Parametro(QStringLiteral("url")), form, HttpClient::kLargeAnswer);
        m_resultado = answer.body;
    } catch (...) {
        m_enviados = m_cliente.totalBytesSent() - sentBefore;
        m_recibidos = m_cliente.totalBytesReceived() - receivedBefore;
        throw;
    }
    m_enviados = m_cliente.totalBytesSent() - sentBefore;
    m_recibidos = m_cliente.totalBytesReceived() - receivedBefore;
}

} // namespace corvel
