#pragma once

#include "documents/customer/CrmSettings.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace corvel {

// The CRM's command service: has the CRM create a record and hands back its Id. Every failure
// (no server configured, no connection, refused credentials, an answer without the Id) is
// written to the log and ends as Id 0. A class used from one thread.
class CrmService {
public:
    explicit CrmService(CrmSettings settings = CrmSettings::fromConfig());

    // Where failures are written; by default the program's log, forced.
    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

    // The new record's Id, whole (never cut to 32 bits); 0 on any failure.
    qint64 CrearRegistroPivotal(const QString& tabla);

    // commandResult/data/newRecordId read as hexadecimal digits; 0 when missing. Raises
    // CorvelError for an answer that is no XML or an Id that is not a positive 64-bit number.
    static qint64 readReply(const QByteArray& reply);

private:
    void log(const QString& line) const;

    CrmSettings m_settings;
    std::function<void(const QString&)> m_log;
};

} // namespace corvel
