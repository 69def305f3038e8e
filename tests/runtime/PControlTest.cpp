/*
 * Tests TPControl::logFileName, the empty state and release of a TPControl, and CorvelConfig.
 * CorvelConfig reads INI files in order, with later files winning. Section and key names match
 * without case, and an environment variable beats every file. URLEspacioTrabajo and
 * SecondaryWorkspaceUrl add a fixed service path to the configured address. The fixture clears the
 * override variables so that only each test's own files count.
 */
#include "runtime/PControl.h"
#include "runtime/CorvelConfig.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

TEST(PControlLogName, OneFilePerStartInTheGivenFolder)
{
    const QDateTime started(QDate(2023, 3, 4), QTime(10, 5, 7, 42));
    EXPECT_EQ(TPControl::logFileName(QStringLiteral("/home/ana/.local/share/Corvel"),
                  QStringLiteral("/usr/bin/corvel"), started),
        "/home/ana/.local/share/Corvel/corvel 20230304 10.05.07.0042.log");
    // A Windows path with ".exe" still gives the bare base name "cliente".
    EXPECT_EQ(TPControl::logFileName(QStringLiteral("/data"), QStringLiteral("C:/Apps/cliente.exe"), started),
        "/data/cliente 20230304 10.05.07.0042.log");
    // Two starts in the same second differ only by their milliseconds.
    EXPECT_NE(TPControl::logFileName(QStringLiteral("/d"), QStringLiteral("corvel"), started),
        TPControl::logFileName(QStringLiteral("/d"), QStringLiteral("corvel"), started.addMSecs(1)));
}

TEST(PControlRecord, FreshRecordHoldsTheEmptyValues)
{
    TPControl c;
    EXPECT_TRUE(c.DecimalSeparatorInicial.isNull());
    EXPECT_FALSE(c.GrabarLog);
    EXPECT_EQ(c.TotalBytesEnviados, 0);
    EXPECT_FALSE(c.Permisos);

    c.Variables = QStringLiteral("IdRegistro=0");
    c.Parametros = std::make_unique<TOParser>(QStringLiteral("-GRABARLOG;"));
    // release frees the parser and also empties Variables.
    c.release();
    EXPECT_TRUE(c.Variables.isEmpty());
    EXPECT_FALSE(c.Parametros);
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Only the files of each test count, whatever the environment of the run holds.
        qunsetenv("CORVEL_SERVICES_WORKSPACE");
        qunsetenv("CORVEL_SERVICES_UPDATE");
    }
    void TearDown() override
    {
        qunsetenv("CORVEL_SERVICES_WORKSPACE");
        // Reloads once the variable is gone, so the configuration read from this test's files is
        // not kept.
        CorvelConfig::reload();
    }
    QString write(const QString& name, const QByteArray& text)
    {
        QFile f(m_dir.filePath(name));
        // The open result is not checked; the full path is returned for setFiles.
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    }
    QTemporaryDir m_dir;
};

TEST_F(ConfigTest, LaterFilesAndThenTheEnvironmentOverride)
{
    const QString system = write(QStringLiteral("system.ini"),
        "[services]\nworkspace = http://central.example:80/\nupdate=http://upd\n");
    // This file differs in the case of section and key and has a ';' comment line; it still
    // overrides system.ini's workspace.
    const QString user
        = write(QStringLiteral("user.ini"), "; mine\n[Services]\nWorkspace=https://mine.example\n");
    // A missing file in the list is skipped without an error.
    CorvelConfig::setFiles({ system, user, m_dir.filePath(QStringLiteral("missing.ini")) });
    EXPECT_EQ(CorvelConfig::value(QStringLiteral("services/workspace")), "https://mine.example");
    EXPECT_EQ(CorvelConfig::value(QStringLiteral("SERVICES/update")), "http://upd");
    EXPECT_EQ(CorvelConfig::value(QStringLiteral("services/none"), QStringLiteral("x")), "x");
    EXPECT_EQ(URLEspacioTrabajo(), "https://mine.example/servicios/Corvel_espacio_trabajo.php");
    // With no workspace_secondary set, the secondary URL falls back to the primary one.
    EXPECT_EQ(SecondaryWorkspaceUrl(), URLEspacioTrabajo());

    qputenv("CORVEL_SERVICES_WORKSPACE", "http://127.0.0.1:9999/");
    // The environment wins over both files. Its trailing slash does not double the '/' before
    // "servicios".
    EXPECT_EQ(URLEspacioTrabajo(), "http://127.0.0.1:9999/servicios/Corvel_espacio_trabajo.php");
    // The variable name is CORVEL_ plus the key in upper case, with '/' turned into '_'.
    EXPECT_EQ(CorvelConfig::environmentName(QStringLiteral("services/workspace_secondary")),
        "CORVEL_SERVICES_WORKSPACE_SECONDARY");
}

TEST_F(ConfigTest, SecondaryAddressMayBeConfiguredApart)
{
    CorvelConfig::setFiles(
        { write(QStringLiteral("c.ini"), "[services]\nworkspace=http://a\nworkspace_secondary=http://b\n") });
    EXPECT_EQ(URLEspacioTrabajo(), "http://a/servicios/Corvel_espacio_trabajo.php");
    // Once workspace_secondary is set, each URL is built from its own address.
    EXPECT_EQ(SecondaryWorkspaceUrl(), "http://b/servicios/Corvel_espacio_trabajo.php");
}
