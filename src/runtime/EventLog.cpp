/*
 * Composes timestamped log lines and appends them to files. EscribirLog always builds the line
 * with LogLine, but passes it to AgregarLineaArchivo only when PControl's switch is on or the call
 * is forced. The target file name comes from PControl.
 */
#include "runtime/EventLog.h"

#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"

#include <QFile>

namespace corvel {

QString LogLine(const QDateTime& moment, const QString& text)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Every part is zero-padded: 9:07:03 and 45 ms read "09:07:03.045".
    return QStringLiteral("%1-%2-%3 %4:%5:%6.%7 - %8")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.msec(), 3, 10, QLatin1Char('0'))
        .arg(text);
}

void EscribirLog(const QString& text, bool forced)
{
    const QString line = LogLine(QDateTime::currentDateTime(), text);
    if (PControl.GrabarLog || forced)
        AgregarLineaArchivo(PControl.ArchivoLog, line);
}

void AgregarLineaArchivo(const QString& fileName, const QString& text)
{
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    // Existence is checked before opening, because append mode creates the file; only a newly
    // created file gets owner-only permissions.
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (!existed)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Lines always end in CR LF, whatever the platform.
    const QByteArray bytes = text.toUtf8() + "\r\n";
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        const QString reason = file.errorString();
        file.close();
        // The file is closed before raising, so the handle is released together with the error.
        throw CorvelError(QStringLiteral("No se pudo escribir %1: %2").arg(fileName, reason));
    }
    file.close();
}

} // namespace corvel
