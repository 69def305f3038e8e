#include "runtime/EventLog.h"
#include "runtime/PControl.h"

#include "platform/data/MemTable.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

TEST(PControlStart, StartValuesAndRelease)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("datos/Corvel"));
    PControl = TPControl();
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
    EXPECT_EQ(PControl.ArchivoLog, folder + QStringLiteral("/corvel 20230304 10.05.07.0042.log"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
        QFile::Permissions());
    EXPECT_TRUE(PControl.DecimalSeparatorInicial.isNull());

    std::weak_ptr<MemTable> permisos = PControl.Permisos;
    releasePControl();
    EXPECT_TRUE(permisos.expired());
    EXPECT_FALSE(PControl.Parametros);
    EXPECT_TRUE(PControl.ArchivoLog.isEmpty());

    PControl.IdUsuario = 4;
    resetPControl();
    EXPECT_EQ(PControl.IdUsuario, 0);
    EXPECT_EQ(PControl.TamanoLetra, 10);
    EXPECT_TRUE(PControl.Permisos);
    PControl = TPControl();
}

TEST(PControlStart, FormRecordReferenceDiesWithItsForm)
{
    auto record = std::make_shared<MemTable>();
    PControl.ConjuntoDeDatosAnterior = record;
    EXPECT_EQ(PControl.ConjuntoDeDatosAnterior.lock(), record);
    record.reset(); // the form closed
    EXPECT_FALSE(PControl.ConjuntoDeDatosAnterior.lock());
    PControl = TPControl();
}

TEST(PControlStart, LogLinesReachTheFileNamedAtStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    initPControl(QStringLiteral("/opt/corvel/bin/corvel"), dir.path(),
        QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)));
    EscribirLog(QStringLiteral("Inicio: Mostrar Conjunto de Datos"));
    EXPECT_FALSE(QFile::exists(PControl.ArchivoLog)); // logging is off at start
    PControl.GrabarLog = true;
    EscribirLog(QStringLiteral("Inicio: Mostrar Conjunto de Datos"));
    QFile log(dir.filePath(QStringLiteral("corvel 20240102 03.04.05.0006.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(" - Inicio: Mostrar Conjunto de Datos\r\n"));
    PControl = TPControl();
}
