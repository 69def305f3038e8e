#pragma once

#include <QString>

namespace corvel {

// Where the customer's CRM command service is and how it is reached, from corvel.ini:
//   [crm] address=   the server ("crm.example.org" or "https://crm.example.org:8443");
//                    https unless the address itself says http://
//         system_name=  the CRM system the commands name
//         account=      the domain account, "DOMAIN\user"
//         password=
//         timeout_seconds=  whole request (default 60)
//         ca_file=      certificates that sign the server's, when not the system's
struct CrmSettings {
    QString address;
    QString systemName;
    QString account;
    QString password;
    int timeoutSeconds = 60;
    QString caFile;

    static CrmSettings fromConfig();
    // The command service's address; empty when no server is configured.
    QString url() const;
};

} // namespace corvel
