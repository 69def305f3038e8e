/*
 * Reads the [crm] settings from the program's configuration and turns the address into the command
 * service's URL.
 */
#include "documents/customer/CrmSettings.h"

#include "runtime/CorvelConfig.h"

namespace corvel {

CrmSettings CrmSettings::fromConfig()
{
    CrmSettings s;
    s.address = CorvelConfig::value(QStringLiteral("crm/address")).trimmed();
    s.systemName = CorvelConfig::value(QStringLiteral("crm/system_name"));
    s.account = CorvelConfig::value(QStringLiteral("crm/account"));
    s.password = CorvelConfig::value(QStringLiteral("crm/password"));
    s.caFile = CorvelConfig::value(QStringLiteral("crm/ca_file"));
    const int timeout = CorvelConfig::value(QStringLiteral("crm/timeout_seconds")).toInt();
    // A missing, zero, negative or non-numeric timeout keeps the default of 60 seconds.
    if (timeout > 0)
        s.timeoutSeconds = timeout;
    return s;
}

QString CrmSettings::url() const
{
    if (address.isEmpty())
        return {};
    QString base = address;
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("https://"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1String("/epower/xmlservices.asp");
}

} // namespace corvel
