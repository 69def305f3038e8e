#pragma once

#include "runtime/TPControl.h"

#include <QDateTime>
#include <QString>

namespace corvel {

// The program's one state record.
extern TPControl PControl;

// Start values, at program load: font size 10, a new parameters parser, an empty permission
// table, logging off, the log file named for this start in the per-user data folder (created
// when missing), counters 0.
void initPControl();
// The same from a given program path, log folder and start moment.
void initPControl(const QString& programPath, const QString& logFolder, const QDateTime& started);
// At program end (after the main window has dropped its connections).
void releasePControl();
// Tests: back to the state of a fresh start.
void resetPControl();

// The per-user folder of the log and other files that lay beside the program on Windows.
QString userDataFolder();

// The workspace service's address, primary and secondary (the same unless configured apart):
// the configured host ("services/workspace" in corvel.ini) with the fixed path.
QString URLEspacioTrabajo();
QString SecondaryWorkspaceUrl();

} // namespace corvel
