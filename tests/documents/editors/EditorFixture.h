/*
 * Gives each test a temporary directory with a central definitions database, its cache copy and an
 * ini path, plus a DefinitionRow over both databases. SetUp fills identical tables and rows into
 * both, and TearDown resets the global configuration, the connection cache and PControl so tests
 * do not see each other's state.
 */
#pragma once

#include "documents/editors/DefinitionRow.h"
#include "platform/data/ConnectionCache.h"
#include "runtime/CorvelConfig.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/CorvelIni.h"
#include "support/FixtureDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvel::test {

// A central definitions database and the cache's copy of it, each with a data set (Id 1), a
// deleted data set (Id 2), a form (Id 3) and a chart (Id 4).
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetPControl();
        ASSERT_TRUE(m_dir.isValid());
        // 7 differs from the user 3 stored in every fixture row, so tests can tell whether a save
        // stamped the current user.
        PControl.IdUsuario = 7;
        m_central = sqliteParameters(m_dir.filePath(QStringLiteral("central.db")));
        m_cache = sqliteParameters(m_dir.filePath(QStringLiteral("cache.db")));
        for (const QString& p : { m_central, m_cache }) {
            // The same audit columns close every table; vx_Estado 0 marks the deleted data set.
            const QString audit = QStringLiteral(", vx_Estado integer, vx_Usuario_modificacion integer, "
                                                 "vx_Fecha_modificacion datetime)");
            execute(p,
                QStringLiteral("create table conjunto_dato (Id integer, Sentencias text, Codigo_script text")
                    + audit);
            execute(p, QStringLiteral("create table formulario (Id integer, Codigo_script text") + audit);
            execute(p,
                QStringLiteral("create table grafico (Id integer, Datos text, Codigo_script text") + audit);
            execute(p,
                QStringLiteral("insert into conjunto_dato values (1, 'select 1', 'begin end.', 1, 3, "
                               "'2020-01-01 00:00:00'), (2, 'select 2', '', 0, 3, '2020-01-01 00:00:00')"));
            execute(p,
                QStringLiteral("insert into formulario values (3, 'procedure A; begin end;', 1, 3, "
                               "'2020-01-01 00:00:00')"));
            execute(p,
                QStringLiteral(
                    "insert into grafico values (4, '<Datos/>', '', 1, 3, '2020-01-01 00:00:00')"));
        }
        // Points the configuration at an ini inside the temporary directory; writeIni and
        // configureEditor write it only when a test needs one.
        CorvelConfig::setFiles({ m_dir.filePath(QStringLiteral("corvel.ini")) });
    }

    void TearDown() override
    {
        // The file list is emptied before the reload so the reload reads no test ini.
        CorvelConfig::setFiles({});
        CorvelConfig::reload();
        // Drops connections kept by the session, since the databases they reach live in this
        // test's temporary directory.
        ConnectionCache::session().clear();
        resetPControl();
    }

    void configureEditor(const QString& body) { configureExternalEditor(m_dir.path(), body); }
    void writeIni(const QString& text) { writeCorvelIni(m_dir.path(), text); }

    // A fresh DefinitionRow each call, reading and writing both databases.
    DefinitionRow source() const { return DefinitionRow(m_central, m_cache); }

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_central;
    QString m_cache;
};

} // namespace corvel::test
