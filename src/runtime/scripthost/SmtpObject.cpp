/*
 * Holds a script's SMTP settings: setUseTls maps the script's UseTLS number to a client security
 * mode, and session hands out a copy of the client with the credentials cleared when AuthType is
 * satNone.
 */
#include "runtime/scripthost/SmtpObject.h"

#include "platform/core/CorvelError.h"

namespace corvel {

void SmtpObject::setUseTls(int value)
{
    switch (value) {
    case NoTlsSupport:
        client.setSecurity(MailClient::Security::None);
        break;
    case UseImplicitTls:
        client.setSecurity(MailClient::Security::Implicit);
        break;
    case UseRequireTls:
        client.setSecurity(MailClient::Security::Required);
        break;
    case UseExplicitTls:
        client.setSecurity(MailClient::Security::Try);
        break;
    default:
        // An unknown value raises before m_useTls changes, so the setting keeps its last accepted
        // value.
        throw CorvelError(QStringLiteral("Valor de UseTLS no válido: %1").arg(value));
    }
    m_useTls = value;
}

MailClient SmtpObject::session() const
{
    MailClient c = client;
    if (authType == SatNone) {
        c.setUsername(QString());
        c.setPassword(QString());
    }
    return c;
}

} // namespace corvel
