/*
 * Runs the external reader on one path and collects its standard output while watching for
 * timeout, cancellation and size, then checks how it exited and parses the output with
 * WorkbookSheet::fromAnswer. Every failure goes through fail(), which stops a reader that is still
 * running before raising, so an error does not leave the child process running.
 */
#include "shell/permission/tools/WorkbookReader.h"

#include "platform/core/CorvelError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <algorithm>

namespace corvel {

namespace {

constexpr int kNotAWorkbook = 3; // the reader's exit code for a file it cannot open
constexpr int kSliceMs = 100; // how often a waiting user is asked whether to stop

// Ends the wait however the read ends.
class WaitScope {
public:
    // begin() and end() are paired by scope, so end() is called even when fail() throws out of the
    // read loop.
    WaitScope(WorkbookWait* wait, const QString& path)
        : m_wait(wait)
    {
        if (m_wait)
            m_wait->begin(path);
    }
    ~WaitScope()
    {
        if (m_wait)
            m_wait->end();
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

    bool cancelled() const { return m_wait && m_wait->cancelled(); }

private:
    WorkbookWait* m_wait; // not owned
};

[[noreturn]] void fail(QProcess& reader, const QString& path, const QString& reason)
{
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        // Waiting with no limit after kill() makes sure the child has gone before the error is
        // raised.
        reader.waitForFinished(-1);
    }
    throw CorvelError(WorkbookReader::message(path, reason));
}

} // namespace

QString WorkbookReader::program()
{
    const QString configured = qEnvironmentVariable("CORVEL_WORKBOOK_READER");
    if (!configured.isEmpty())
        return configured;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvel-workbook-reader"));
}

QString WorkbookReader::message(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo leer la planilla %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

WorkbookSheet WorkbookReader::read(const QString& path, const Limits& limits, WorkbookWait* wait)
{
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.start(program(), { path }, QIODevice::ReadOnly);
    if (!reader.waitForStarted(-1))
        fail(reader, path, QStringLiteral("no se pudo iniciar el lector de planillas %1").arg(program()));
    // The timeout counts from the moment the reader has started, not from the call.
    const QDeadlineTimer deadline(limits.timeoutMs);
    QByteArray answer;
    {
        const WaitScope scope(wait, path);
        while (reader.state() != QProcess::NotRunning) {
            if (deadline.hasExpired())
                fail(reader, path, QStringLiteral("el lector de planillas no terminó a tiempo"));
            if (scope.cancelled())
                fail(reader, path, QStringLiteral("la lectura fue cancelada"));
            // Waits at most 100 ms and never past the deadline: with 40 ms left the slice is 40,
            // with 5 s left it is 100; the lower bound of 1 keeps it above zero.
            const int slice = int(std::clamp<qint64>(deadline.remainingTime(), 1, kSliceMs));
            // When no output arrives within the slice, the same slice goes to waiting for the
            // exit, so the loop condition can see that the process has ended.
            if (!reader.waitForReadyRead(slice))
                reader.waitForFinished(slice);
            answer += reader.readAllStandardOutput();
            // Checked after every read, so an oversized answer stops the reader before all of it
            // is held; the default limit reports as 64 through >>20.
            if (answer.size() > limits.maxAnswerBytes)
                fail(reader, path,
                    QStringLiteral("la planilla es demasiado grande: su lectura pasa de %1 MB")
                        .arg(limits.maxAnswerBytes >> 20));
        }
    }
    // Output written between the last read in the loop and the exit is picked up here.
    answer += reader.readAllStandardOutput();
    // Checked first, because a crashed process's exit code carries no meaning.
    if (reader.exitStatus() == QProcess::CrashExit)
        fail(reader, path, QStringLiteral("el lector de planillas terminó de forma anormal"));
    if (reader.exitCode() == kNotAWorkbook)
        fail(reader, path, QStringLiteral("el archivo no es una planilla que se pueda leer"));
    if (reader.exitCode() != 0)
        fail(reader, path,
            QStringLiteral("el lector de planillas terminó con el código %1").arg(reader.exitCode()));
    try {
        return WorkbookSheet::fromAnswer(answer);
    } catch (const CorvelError& e) {
        // The parser's own reason is kept, wrapped with the path like every other failure.
        throw CorvelError(message(path, e.message()));
    }
}

} // namespace corvel
