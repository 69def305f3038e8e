#pragma once

#include "platform/data/ConnectionCache.h"
#include "runtime/MessageService.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/RecordedMessages.h"
#include "support/TestEnvironment.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvel::test {

// Connection documents for an encrypted SQLite file or a scratch database on the private
// MariaDB server.
class PermissionDatabases {
public:
    explicit PermissionDatabases(bool mariadb)
        : m_mariadb(mariadb)
    {
    }
    // Empty when the server is missing.
    QString parameters(const QString& name, const QString& prefix)
    {
        if (!m_mariadb) {
            const QString connectString = QStringLiteral(
                "Provider Name=SQLite;Database=\"%1\";Encryption Key='clave';Force Create Database=True")
                                              .arg(m_dir.filePath(name + QStringLiteral(".db")));
            return unidacParameters(QStringLiteral("SQLITE"), connectString, prefix);
        }
        return scratchMariaDbParameters(QStringLiteral("corvel_perm_") + name, prefix);
    }
    bool mariadb() const { return m_mariadb; }
    QString autoId() const
    {
        return m_mariadb ? QStringLiteral("Id integer auto_increment primary key")
                         : QStringLiteral("Id integer primary key autoincrement");
    }

private:
    bool m_mariadb;
    QTemporaryDir m_dir;
};

// Registers data sources in the main database's origen_dato (the main database is data source
// 1 and 2 unless given).
inline void registerSources(const QString& principal, const QList<std::pair<int, QString>>& sources)
{
    execute(principal, QStringLiteral("create table mn_origen_dato (Id int, Parametros text)"));
    for (const auto& [id, parameters] : sources)
        registerDataSource(principal, id, parameters);
}

} // namespace corvel::test
