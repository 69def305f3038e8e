/*
 * Tests the start-up life of the global PControl. initPControl sets defaults, builds a sorted
 * Parametros and an empty Permisos table, and clears GrabarLog and the byte counter. It also names
 * the log after the program and the start time, and creates the log folder. releasePControl drops
 * the shared objects and the log name, while resetPControl puts the defaults back. Each test ends
 * by assigning a fresh TPControl, so later tests start from the empty record.
 */
#include "runtime/EventLog.h"
#include "runtime/PControl.h"

#include "platform/data/MemTable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

TEST(PControlStart, StartValuesAndRelease)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two levels below the temporary folder, so initPControl has to create the missing parents
    // too.
    const QString folder = dir.filePath(QStringLiteral("datos/Corvel"));
    PControl = TPControl();
    // Set to non-default values first, to prove that initPControl clears them.
    PControl.TotalBytesEnviados = 5;
    PControl.GrabarLog = true;
    initPControl(
        QStringLiteral("/usr/bin/corvel"), folder, QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 42)));
    EXPECT_EQ(PControl.TamanoLetra, 10);
    ASSERT_TRUE(PControl.Parametros);
    EXPECT_TRUE(PControl.Parametros->Sorted());
    ASSERT_TRUE(PControl.Permisos);
    EXPECT_EQ(PControl.Permisos->recordCount(), 0);
    EXPECT_FALSE(PControl.GrabarLog);
    EXPECT_EQ(PControl.TotalBytesEnviados, 0);
    // The name is the folder, then the program's base name, then yyyyMMdd and the time with
    // four-digit milliseconds: 42 ms becomes 0042.
    EXPECT_EQ(PControl.ArchivoLog, folder + QStringLiteral("/corvel 20230304 10.05.07.0042.log"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
        QFile::Permissions());
    EXPECT_TRUE(PControl.DecimalSeparatorInicial.isNull());

    // The weak_ptr observes the table without owning it, so its expiry shows that release gave up
    // PControl's hold.
    std::weak_ptr<MemTable> permissions = PControl.Permisos;
    releasePControl();
    EXPECT_TRUE(permissions.expired());
    EXPECT_FALSE(PControl.Parametros);
    EXPECT_TRUE(PControl.ArchivoLog.isEmpty());

    PControl.IdUsuario = 4;
    // The reset zeroes IdUsuario and brings back TamanoLetra 10 and a Permisos table, unlike the
    // release just before.
    resetPControl();
    EXPECT_EQ(PControl.IdUsuario, 0);
    EXPECT_EQ(PControl.TamanoLetra, 10);
    EXPECT_TRUE(PControl.Permisos);
    PControl = TPControl();
}

// The log's folder and its missing parents are made private; a folder that exists (the per-user
// data folder, which other programs share) keeps its mode.
TEST(PControlStart, OnlyTheFoldersItCreatesBecomePrivate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString share = dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(share));
    // rwx for the owner, plus read and execute for group and other, as a shared folder would have.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(share, shared));
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The mask covers all nine permission bits, so each comparison checks the exact mode.
    const QFile::Permissions mask = owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QDateTime started(QDate(2024, 1, 2), QTime(3, 4, 5, 6));

    initPControl(QStringLiteral("/usr/bin/corvel"), share, started);
    EXPECT_EQ(PControl.ArchivoLog, share + QStringLiteral("/corvel 20240102 03.04.05.0006.log"));
    // The folder already existed, so initPControl leaves its mode untouched.
    EXPECT_EQ(QFileInfo(share).permissions() & mask, shared);

    // Neither Corvel nor registro exists yet, so both are created.
    const QString own = share + QStringLiteral("/Corvel/registro");
    initPControl(QStringLiteral("/usr/bin/corvel"), own, started);
    EXPECT_EQ(QFileInfo(share).permissions() & mask, shared);
    // Every folder that initPControl creates gets owner-only rwx.
    EXPECT_EQ(QFileInfo(share + QStringLiteral("/Corvel")).permissions() & mask, owner);
    EXPECT_EQ(QFileInfo(own).permissions() & mask, owner);
    PControl = TPControl();
}

TEST(PControlStart, FormRecordReferenceDiesWithItsForm)
{
    auto record = std::make_shared<MemTable>();
    // ConjuntoDeDatosAnterior is weak: it refers to the table but does not keep it alive.
    PControl.ConjuntoDeDatosAnterior = record;
    EXPECT_EQ(PControl.ConjuntoDeDatosAnterior.lock(), record);
    record.reset(); // the form closed
    // Once the last shared owner lets go, lock() returns null instead of a dangling table.
    EXPECT_FALSE(PControl.ConjuntoDeDatosAnterior.lock());
    PControl = TPControl();
}

TEST(PControlStart, LogLinesReachTheFileNamedAtStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the base name of the program path goes into the log name; its folder plays no part.
    initPControl(QStringLiteral("/opt/corvel/bin/corvel"), dir.path(),
        QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)));
    EscribirLog(QStringLiteral("Inicio: Mostrar Conjunto de Datos"));
    EXPECT_FALSE(QFile::exists(PControl.ArchivoLog)); // logging is off at start
    PControl.GrabarLog = true;
    EscribirLog(QStringLiteral("Inicio: Mostrar Conjunto de Datos"));
    // The file is opened by a name built here, so this also checks that ArchivoLog pointed at it.
    QFile log(dir.filePath(QStringLiteral("corvel 20240102 03.04.05.0006.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(" - Inicio: Mostrar Conjunto de Datos\r\n"));
    PControl = TPControl();
}
