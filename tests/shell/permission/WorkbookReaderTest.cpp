/*
 * Tests that the workbook reader runs as a separate program, so a crash, hang, flood of output,
 * malformed answer or bad exit code only fails the read. Each failure is a CorvelError that starts
 * with WorkbookReader::message(path, "") and ends with the reason. fakeReader writes shell scripts
 * that act as misbehaving readers and are selected through the CORVEL_WORKBOOK_READER variable.
 * RecordingWait records the begin, polling and end calls of a WorkbookWait. processGone checks
 * that a cancelled reader process was killed. The last test drives the same path from the
 * PermissionTools button, its busy cursor and its wait window.
 */
#include "shell/permission/tools/WorkbookReader.h"
#include "WorkbookFixtures.h"
#include "platform/core/CorvelError.h"
#include "platform/text/WorkbookSheet.h"
#include "shell/permission/PermissionTools.h"
#include "shell/permission/tools/BudgetTools.h"
#include "support/RecordedMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>

using namespace corvel;
using corvel::test::fixture;
using corvel::test::RecordedMessages;
using corvel::test::WorkbookReading;

namespace {

// The failure of a read, or the empty text when it did not fail.
QString failure(const QString& path, const WorkbookReader::Limits& limits = {})
{
    // Only CorvelError is caught; any other exception still propagates out of the test.
    try {
        WorkbookReader::read(path, limits);
    } catch (const CorvelError& e) {
        return e.message();
    }
    return {};
}

// A reader program that does what the shell text says.
QString fakeReader(const QTemporaryDir& dir, const char* name, const char* script)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script gets a /bin/sh first line, and the owner execute bit is set below so it can be
    // started directly as a program.
    f.write(QByteArrayLiteral("#!/bin/sh\n") + script + '\n');
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A wait that cancels when asked for the `cancelAt`-th time (0: never), and counts.
struct RecordingWait : WorkbookWait {
    explicit RecordingWait(int call = 0)
        : cancelAt(call)
    {
    }
    void begin(const QString& path) override { begun << path; }
    // asked is incremented before the comparison, so with cancelAt 3 the third poll returns true.
    // With cancelAt 0 it never returns true, because asked is already 1 on the first poll.
    bool cancelled() override { return ++asked == cancelAt; }
    void end() override { ++ended; }

    int cancelAt;
    QStringList begun;
    int asked = 0;
    int ended = 0;
};

bool processGone(const QString& pidFile)
{
    // A missing pid file returns false, so a reader that never wrote its pid counts as still
    // running.
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
    // Signal 0 is never delivered; kill only checks whether the process exists, and ESRCH means it
    // does not.
    return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
}

} // namespace

TEST_F(WorkbookReading, AWorkbookThatCrashesTheReaderOnlyFailsTheLoad)
{
    // The damaged file takes down the library that reads the format, and with it any process
    // that reads it in place.
    const QString damaged = fixture("planilla-danada.xls");
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("carga.sql"));
    try {
        BudgetTools().CargarPlanillaRenta(damaged, output);
        FAIL() << "the damaged workbook was read";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith(WorkbookReader::message(damaged, QString())))
            << e.message().toStdString();
    }
    // The output file is never created, so no statement is written before the read succeeds.
    EXPECT_FALSE(QFile::exists(output));

    // From the tools' button: the user is told, and the client goes on.
    qputenv("CORVEL_PRESUPUESTO_PAYROLL_PLANILLA", damaged.toUtf8());
    qputenv("CORVEL_PRESUPUESTO_PAYROLL_SQL", output.toUtf8());
    auto messages = std::make_shared<RecordedMessages>();
    PermissionTools tools(messages);
    auto* button = tools.findChild<QPushButton*>(QStringLiteral("Button17"));
    ASSERT_TRUE(button);
    button->setEnabled(true); // the tool is kept disabled in the window
    button->click();
    qunsetenv("CORVEL_PRESUPUESTO_PAYROLL_PLANILLA");
    qunsetenv("CORVEL_PRESUPUESTO_PAYROLL_SQL");
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("No se pudo leer la planilla ")))
        << messages->errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(output));
    // A sound workbook reads after it.
    EXPECT_EQ(WorkbookReader::read(fixture("planilla-renta.xls")).text(1, 1), QStringLiteral("Id"));
}

TEST_F(WorkbookReading, AReaderThatFailsInAnyWayGivesTheUserOneMessage)
{
    QTemporaryDir dir;
    const QString workbook = fixture("planilla-renta.xls");
    const struct {
        const char* name;
        const char* script;
        const char* reason;
    } cases[] = {
        { "crash", "kill -SEGV $$", "el lector de planillas terminó de forma anormal" },
        { "hang", "exec sleep 600", "el lector de planillas no terminó a tiempo" },
        { "flood", "exec yes", "la planilla es demasiado grande" },
        { "garbage", "echo basura", "Respuesta del lector de planillas no válida: encabezado" },
        { "cut", "printf 'CORVEL-WORKBOOK 1 2 2\\n1 1 t 5\\nab'",
            "Respuesta del lector de planillas no válida" },
        { "unreadable", "exit 3", "el archivo no es una planilla que se pueda leer" },
        { "exit", "printf 'CORVEL-WORKBOOK 1 0 0\\nEND\\n'; exit 7",
            "el lector de planillas terminó con el código 7" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("CORVEL_WORKBOOK_READER", fakeReader(dir, c.name, c.script).toUtf8());
        WorkbookReader::Limits limits; // only the reader that hangs meets the short time
        // The time limit is given in milliseconds; 500 ms for the hanging reader, 120 s for the
        // others.
        limits.timeoutMs = QLatin1String(c.name) == QLatin1String("hang") ? 500 : 120000;
        // A 1 MiB cap makes the flooding reader fail quickly.
        limits.maxAnswerBytes = 1 << 20;
        const QString text = failure(workbook, limits);
        EXPECT_TRUE(text.startsWith(WorkbookReader::message(workbook, QString()))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
    }
    // A reader path that does not exist fails at start-up with its own message.
    qputenv("CORVEL_WORKBOOK_READER", dir.filePath(QStringLiteral("missing")).toUtf8());
    EXPECT_TRUE(failure(workbook).contains(QStringLiteral("no se pudo iniciar el lector de planillas")));
    qputenv("CORVEL_WORKBOOK_READER",
        fakeReader(dir, "empty", "printf 'CORVEL-WORKBOOK 1 0 0\\nEND\\n'").toUtf8());
    // A valid answer with no cells gives an empty sheet, not an error.
    EXPECT_EQ(WorkbookReader::read(workbook).rows(), 0);
}

TEST(WorkbookReader, TheReaderLiesBesideTheProgram)
{
    // This test does not use the fixture, so it saves and restores the variable itself. Unset, the
    // program is the one beside the application; set, the variable's path is used as it is.
    const QByteArray saved = qgetenv("CORVEL_WORKBOOK_READER");
    qunsetenv("CORVEL_WORKBOOK_READER");
    EXPECT_EQ(WorkbookReader::program(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/corvel-workbook-reader"));
    qputenv("CORVEL_WORKBOOK_READER", "/opt/corvel/lector");
    EXPECT_EQ(WorkbookReader::program(), QStringLiteral("/opt/corvel/lector"));
    if (saved.isEmpty())
        qunsetenv("CORVEL_WORKBOOK_READER");
    else
        qputenv("CORVEL_WORKBOOK_READER", saved);
}

TEST_F(WorkbookReading, AnAnswerPastTheLimitIsRefusedWithTheLimitInTheMessage)
{
    QTemporaryDir dir;
    const QString workbook = fixture("planilla-renta.xls");
    qputenv("CORVEL_WORKBOOK_READER", fakeReader(dir, "flood", "exec yes").toUtf8());
    // With default limits the cap is 64 MB, and the message names it.
    const QString text = failure(workbook);
    EXPECT_TRUE(text.startsWith(WorkbookReader::message(workbook, QString()))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("la planilla es demasiado grande: su lectura pasa de 64 MB")))
        << text.toStdString();

    // The largest sheet a load reads fits: every row an .xls sheet holds, the columns the loads
    // read, each cell a number.
    qputenv("CORVEL_WORKBOOK_READER",
        fakeReader(dir, "largest",
            "awk 'BEGIN { print \"CORVEL-WORKBOOK 1 65536 29\"; for (r = 1; r <= 65536; r++)"
            " for (c = 1; c <= 29; c++) printf \"%d %d d 12\\n123456789.25\\n\", r, c; print \"END\" }'")
            .toUtf8());
    // Each cell takes about 27 bytes ("65536 29 d 12\n" plus "123456789.25\n"). Times 1,900,544
    // cells, that is about 51 million bytes, under the 64 MB cap.
    const WorkbookSheet largest = WorkbookReader::read(workbook);
    EXPECT_EQ(largest.rows(), 65536);
    EXPECT_EQ(largest.cellCount(), 65536 * 29);
    EXPECT_EQ(largest.text(65536, 29), QStringLiteral("123456789.25"));
}

TEST_F(WorkbookReading, ACancelledReadStopsItsReaderAtOnce)
{
    QTemporaryDir dir;
    const QString workbook = fixture("planilla-renta.xls");
    const QString pidFile = dir.filePath(QStringLiteral("lector.pid"));
    qputenv("CORVEL_WORKBOOK_READER",
        fakeReader(dir, "hang", qPrintable(QStringLiteral("echo $$ > '%1'; exec sleep 600").arg(pidFile)))
            .toUtf8());
    // The third poll cancels. Taking under 10 s, against the script's 600 s sleep, shows the
    // reader was stopped and not waited for.
    RecordingWait wait(3);
    QElapsedTimer clock;
    clock.start();
    try {
        WorkbookReader::read(workbook, &wait);
        FAIL() << "the hanging reader was not stopped";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), WorkbookReader::message(workbook, QStringLiteral("la lectura fue cancelada")));
    }
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(wait.asked, 3);
    // begin runs once with the workbook path and end runs once, even though the read ended by
    // cancellation.
    EXPECT_EQ(wait.begun, QStringList { workbook });
    EXPECT_EQ(wait.ended, 1);
    EXPECT_TRUE(processGone(pidFile)) << "the reader is still running";

    // A read that ends by itself, well or not, ends its wait too.
    qputenv("CORVEL_WORKBOOK_READER", CORVEL_WORKBOOK_READER);
    RecordingWait sound;
    EXPECT_EQ(WorkbookReader::read(workbook, &sound).text(1, 1), QStringLiteral("Id"));
    EXPECT_EQ(sound.ended, 1);
    RecordingWait damaged;
    // end runs exactly once whether the read succeeds or throws.
    EXPECT_THROW(WorkbookReader::read(fixture("planilla-danada.xls"), &damaged), CorvelError);
    EXPECT_EQ(damaged.ended, 1);
}

TEST_F(WorkbookReading, TheUserCancelsAHangingReaderFromTheWaitWindow)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("lector.pid"));
    qputenv("CORVEL_WORKBOOK_READER",
        fakeReader(dir, "hang", qPrintable(QStringLiteral("echo $$ > '%1'; exec sleep 600").arg(pidFile)))
            .toUtf8());
    const QString output = dir.filePath(QStringLiteral("carga.sql"));
    qputenv("CORVEL_PRESUPUESTO_PAYROLL_PLANILLA", fixture("planilla-payroll.xls").toUtf8());
    qputenv("CORVEL_PRESUPUESTO_PAYROLL_SQL", output.toUtf8());
    auto messages = std::make_shared<RecordedMessages>();
    PermissionTools tools(messages);
    auto* button = tools.findChild<QPushButton*>(QStringLiteral("Button17"));
    ASSERT_TRUE(button);
    button->setEnabled(true);

    // While the reader runs: the busy cursor, then the window; Escape in it cancels.
    bool busy = false;
    QString shown;
    // button->click() does not return until the load ends, so these 50 ms polls can only fire
    // while the wait processes events.
    QTimer watcher;
    watcher.setInterval(50);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // busy latches: once the wait cursor has been seen, later polls keep it true.
        busy = busy
            || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<QProgressDialog*>(w);
            if (!window || !window->isVisible() || window->objectName() != QLatin1String("LecturaPlanilla"))
                continue;
            shown = window->labelText();
            QWidget* focused = QApplication::focusWidget();
            // Escape goes to the focused widget if it is inside the dialog, otherwise to the
            // dialog itself. Stopping the timer makes sure only one Escape is sent.
            QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Escape);
            watcher.stop();
        }
    });
    watcher.start();
    QElapsedTimer clock;
    clock.start();
    button->click();
    watcher.stop();
    qunsetenv("CORVEL_PRESUPUESTO_PAYROLL_PLANILLA");
    qunsetenv("CORVEL_PRESUPUESTO_PAYROLL_SQL");

    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(busy);
    EXPECT_EQ(shown, QStringLiteral("Leyendo la planilla planilla-payroll.xls..."));
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("la lectura fue cancelada")))
        << messages->errors[0].toStdString();
    EXPECT_TRUE(processGone(pidFile)) << "the reader is still running";
    EXPECT_FALSE(QFile::exists(output));
    // After the cancel, the override cursor is gone and no progress dialog stays visible.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible()) << "the wait window stayed open";
}
