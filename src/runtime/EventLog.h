#pragma once

#include <QDateTime>
#include <QString>

namespace corvel {

// Appends "dd-mm-yyyy hh:nn:ss.zzz - text" to PControl.ArchivoLog when PControl.GrabarLog is
// set or the line is forced. The line is composed either way.
void EscribirLog(const QString& text, bool forced = false);

// The log line for `text` written at `moment`.
QString LogLine(const QDateTime& moment, const QString& text);

// Appends `text` and CR LF (UTF-8) to the file, creating it (owner-only) when missing. An empty
// name does nothing; a file that cannot be opened or created is skipped without a message; a
// failed write raises CorvelError.
void AgregarLineaArchivo(const QString& fileName, const QString& text);

} // namespace corvel
