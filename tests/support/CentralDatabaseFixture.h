#pragma once

// Header only: the tests that use it link the runtime.

#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"
#include "support/ConnectionParameters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvel::test {

// A private folder holding a central database (SQLite, no table prefix), with the program's
// settings fresh and its open connections dropped around each test. A fixture that builds on it
// calls SetUp first and stops when it failed.
class CentralDatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetPControl();
        ASSERT_TRUE(m_dir.isValid());
        m_central = sqliteParameters(m_dir.filePath(QStringLiteral("central.db")));
    }
    void TearDown() override
    {
        ConnectionCache::session().clear();
        resetPControl();
    }

    // The definitions come from the central database, on the local business model, for user 7.
    void useCentral()
    {
        PControl.ModeloNegocioLocal = true;
        PControl.ParametrosConexionOD = m_central;
        PControl.IdUsuario = 7;
    }
    // A data database beside the central one (SQLite, prefix "mn_").
    QString localDataParameters() const
    {
        return sqliteParameters(m_dir.filePath(QStringLiteral("datos.db")), QStringLiteral("mn_"));
    }

    QTemporaryDir m_dir;
    QString m_central;
};

} // namespace corvel::test
