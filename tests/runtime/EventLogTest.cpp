/*
 * Tests the event log and the stopwatch. LogLine stamps a line day first, with milliseconds.
 * EscribirLog writes to PControl.ArchivoLog only when GrabarLog is on or the call forces the line,
 * and AgregarLineaArchivo appends CRLF-ended UTF-8 lines to a file only its owner can read and
 * write. A target that cannot be opened drops the line silently, but a write that fails throws
 * CorvelError. The fixture resets the global PControl before and after each test and points its
 * log into a fresh temporary folder, so no test sees another's flags.
 */
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/Stopwatch.h"

#include "platform/core/CorvelError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Returns an empty array when the file cannot be opened, so a log that was never created reads as
// empty.
QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // PControl is process-wide, so it is reset before the log name is set; otherwise a
        // GrabarLog left on by another test would carry over.
        PControl = TPControl();
        PControl.ArchivoLog = m_dir.filePath(QStringLiteral("corvel 20230304 10.05.07.0042.log"));
    }
    void TearDown() override { PControl = TPControl(); }

    QTemporaryDir m_dir;
};

} // namespace

TEST(EventLogLine, DayFirstStampWithMilliseconds)
{
    EXPECT_EQ(LogLine(QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 42)),
                  QStringLiteral("Ejecutando sentencia [select * from usuario where 1=1 and Id = 1  ]")),
        "04-03-2023 10:05:07.042 - Ejecutando sentencia [select * from usuario where 1=1 and Id = 1  ]");
    // Year 987 is padded to four digits and 5 ms to three. An empty message still keeps the " - "
    // separator.
    EXPECT_EQ(
        LogLine(QDateTime(QDate(987, 12, 31), QTime(0, 0, 0, 5)), QString()), "31-12-0987 00:00:00.005 - ");
}

TEST_F(EventLogTest, OffWritesOnlyForcedLines)
{
    // GrabarLog is false after the reset, so this unforced line must not even create the file.
    EscribirLog(QStringLiteral("Inicio: Mostrar Conjunto de Datos"));
    EXPECT_FALSE(QFile::exists(PControl.ArchivoLog));

    // The second argument forces the line whatever GrabarLog holds.
    EscribirLog(QStringLiteral("Error: No se ha podido crear el registro"), true);
    const QByteArray forced = readAll(PControl.ArchivoLog);
    EXPECT_TRUE(forced.endsWith(" - Error: No se ha podido crear el registro\r\n")) << forced.constData();

    PControl.GrabarLog = true;
    EscribirLog(QStringLiteral("Fin: Mostrar Conjunto de Datos"));
    const QList<QByteArray> lines = readAll(PControl.ArchivoLog).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last break
    EXPECT_TRUE(lines[1].endsWith(" - Fin: Mostrar Conjunto de Datos\r"));
}

TEST_F(EventLogTest, AppendCreatesOwnerOnlyFileThenAppends)
{
    const QString name = m_dir.filePath(QStringLiteral("export.csv"));
    AgregarLineaArchivo(name, QStringLiteral("Nombre;Año"));
    AgregarLineaArchivo(name, QStringLiteral("Ana;2023"));
    // The expected bytes are the UTF-8 form of the two lines, each ended by CRLF.
    EXPECT_EQ(readAll(name), QByteArray("Nombre;A\xc3\xb1o\r\nAna;2023\r\n"));
    // None of the group or other read/write bits may be set on the created file.
    EXPECT_EQ(QFileInfo(name).permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

TEST_F(EventLogTest, UnopenableTargetsDropTheLineSilently)
{
    const QString targets[] = {
        QString(), // no name
        m_dir.filePath(QStringLiteral("missing/folder/x.log")), // parent missing
        m_dir.path(), // a directory
    };
    for (const QString& target : targets) {
        EXPECT_NO_THROW(AgregarLineaArchivo(target, QStringLiteral("x"))) << target.toStdString();
        PControl.ArchivoLog = target;
        // The line is forced, so nothing is written only because the open fails, not because
        // logging is off.
        EXPECT_NO_THROW(EscribirLog(QStringLiteral("x"), true)) << target.toStdString();
    }
    // The missing parent folders are not created on the way.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
}

TEST_F(EventLogTest, FailedWriteReachesTheCaller)
{
    // On Linux, /dev/full opens but every write to it fails, so it is the one target here that
    // gets past the open.
    if (!QFile::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Unlike the unopenable targets above, a failed write is not swallowed and reaches the caller.
    EXPECT_THROW(
        AgregarLineaArchivo(QStringLiteral("/dev/full"), QString(5000, QLatin1Char('x'))), CorvelError);
    PControl.ArchivoLog = QStringLiteral("/dev/full");
    EXPECT_THROW(EscribirLog(QStringLiteral("x"), true), CorvelError);
}

TEST(StopwatchFormat, DropsWholeDays)
{
    struct Case {
        qint64 ms;
        const char* text;
    };
    // 3723004 ms is 1 h 2 min 3 s 4 ms, giving 01:02:03.004. 25 h drops its whole day and shows
    // 01:00:00.000. A negative span shows as zero.
    for (const Case& c : { Case { 1500, "00:00:01.500" }, { 0, "00:00:00.000" }, { 3723004, "01:02:03.004" },
             { 25LL * 3600 * 1000, "01:00:00.000" }, { 86399999, "23:59:59.999" }, { -5, "00:00:00.000" } }) {
        EXPECT_EQ(Stopwatch::format(c.ms), c.text) << c.ms;
    }
}

TEST(StopwatchGlobal, MeasuresFromTheLastStartOnTheMonotonicClock)
{
    qint64 now = 1000;
    // The fake clock returns `now`, so each elapsed time is exact rather than measured.
    Stopwatch::global().setClock([&now] { return now; });
    IniciarCronometro();
    now += 1500;
    EXPECT_EQ(DetenerCronometro(), "00:00:01.500");
    EXPECT_EQ(Stopwatch::global().lastElapsedMs(), 1500);
    IniciarCronometro(); // every start overwrites the previous one
    now += 250;
    EXPECT_EQ(DetenerCronometro(), "00:00:00.250");
    EXPECT_TRUE(Stopwatch::global().startTime().isValid());
    // An empty function puts the default clock back, so later code does not read the captured
    // local.
    Stopwatch::global().setClock({});

    // TiempoTranscurrido measures from a wall-clock start 2 h 3 s back. The run may add time, so
    // only the "02:00:0" prefix is checked.
    const QString elapsed = TiempoTranscurrido(QDateTime::currentDateTime().addSecs(-2 * 3600 - 3));
    EXPECT_TRUE(elapsed.startsWith(QStringLiteral("02:00:0"))) << elapsed.toStdString();
}
