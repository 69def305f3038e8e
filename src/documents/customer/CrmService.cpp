/*
 * Sends the create-record command to the CRM's HTTP service and reads the new record's id from the
 * reply. CrearRegistroPivotal builds the document with CrmCommands and posts it with the
 * configured timeout, credentials and optional CA file. It passes the reply body to readReply.
 * Each CorvelError along the way is caught, logged through log() and turned into 0. readReply is
 * static, so a reply can be checked on its own.
 */
#include "documents/customer/CrmService.h"

#include "documents/customer/CrmCommands.h"
#include "platform/core/CorvelError.h"
#include "platform/data/HttpClient.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/EventLog.h"

#include <QDomDocument>

namespace corvel {

CrmService::CrmService(CrmSettings settings)
    : m_settings(std::move(settings))
{
}

void CrmService::log(const QString& line) const
{
    // A function given to setLog replaces the program's log entirely.
    if (m_log)
        m_log(line);
    else
        EscribirLog(line, true);
}

qint64 CrmService::CrearRegistroPivotal(const QString& tabla)
{
    if (tabla.isEmpty())
        return 0;
    try {
        const QString document = CrmCommands::document(tabla, m_settings.systemName);
        if (document.isEmpty())
            throw CorvelError(QStringLiteral("no hay comando para la tabla %1").arg(tabla));
        const QString url = m_settings.url();
        if (url.isEmpty())
            throw CorvelError(
                QStringLiteral("falta la direccion del servicio en corvel.ini ([crm] address)"));
        HttpClient http;
        // The setting is in seconds, e.g. 60 -> 60000 ms.
        http.setTimeoutMs(m_settings.timeoutSeconds * 1000);
        http.setServerCredentials(m_settings.account, m_settings.password);
        if (!m_settings.caFile.isEmpty())
            http.setCaFile(m_settings.caFile);
        const qint64 id
            = readReply(http.post(url, document.toUtf8(), QByteArrayLiteral("text/xml; charset=utf-8")).body);
        // A well-formed reply without an id raises no exception, so it is logged here on its own.
        if (id == 0)
            log(QStringLiteral("Excepcion en integracion Pivotal: [sin newRecordId]"));
        return id;
    } catch (const CorvelError& e) {
        log(QStringLiteral("Excepcion en integracion Pivotal: [%1]").arg(e.message()));
        return 0;
    }
}

qint64 CrmService::readReply(const QByteArray& reply)
{
    QDomDocument document;
    try {
        document = XmlHelpers::parse(reply);
    } catch (const CorvelError& e) {
        throw CorvelError(QStringLiteral("la respuesta no es XML: %1").arg(e.message()));
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("commandResult"))
        return 0;
    const QDomElement id
        = root.firstChildElement(QStringLiteral("data")).firstChildElement(QStringLiteral("newRecordId"));
    if (id.isNull())
        return 0;
    const QString digits = id.text().trimmed();
    bool ok = false;
    // The id is hexadecimal, e.g. "1A" -> 26.
    const qint64 value = digits.toLongLong(&ok, 16);
    // An empty id counts as missing and is checked before ok, which would be false for it.
    if (digits.isEmpty())
        return 0;
    // toLongLong accepts a leading sign, so explicit signs are rejected here, together with
    // unparsable, overflowing and non-positive values.
    if (!ok || value <= 0 || digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        throw CorvelError(QStringLiteral("newRecordId no valido: %1").arg(digits));
    return value;
}

} // namespace corvel
