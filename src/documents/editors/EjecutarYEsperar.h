#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// Runs `program` with `parameters` and waits for it to end while the application keeps
// handling its events; returns the exit code (any value, 259 included). Raises CorvelError when
// the program cannot start, crashes or the application quits during the wait.
int EjecutarYEsperar(const QString& program, const QStringList& parameters);

} // namespace corvel
