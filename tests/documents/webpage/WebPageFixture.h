#pragma once

#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"

#include <QString>
#include <QTemporaryDir>

namespace corvel::test {

// Data source 1 as an encrypted SQLCipher file holding a pagina_web table.
class WebPageFixture {
public:
    WebPageFixture()
    {
        resetPControl();
        PControl.ParametrosConexionOD = parameters(QStringLiteral("k-web1"));
        execute(PControl.ParametrosConexionOD,
            QStringLiteral("create table pagina_web (Id integer, Nombre text, URL text)"));
        // data source 1 is looked up like any other: its row points at this same file
        execute(PControl.ParametrosConexionOD,
            QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        registerDataSource(PControl.ParametrosConexionOD, 1, PControl.ParametrosConexionOD);
    }
    ~WebPageFixture() { resetPControl(); }

    QString file() const { return m_dir.filePath(QStringLiteral("central.db")); }

    QString parameters(const QString& key) const { return sqliteParameters(file(), {}, key); }

    void addPage(int id, const QString& name, const QString& url)
    {
        TvxQuery q;
        q.setParametrosConexion(PControl.ParametrosConexionOD);
        q.setTableName(QStringLiteral("pagina_web"));
        q.AddField(QStringLiteral("Id"), id);
        q.AddField(QStringLiteral("Nombre"), name);
        q.AddField(QStringLiteral("URL"), url);
        q.Insert();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace corvel::test
