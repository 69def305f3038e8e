#pragma once

#include "platform/core/CorvelError.h"

namespace corvel::script {

// Every error of the engine, at compile or run time: the message (as a host function raised it,
// or the engine's own), the routine it happened in (empty for the main block or a compile
// error outside routines) and the line:column.
class ScriptError : public CorvelError {
public:
    ScriptError(const QString& message, const QString& routine, int line, int column)
        : CorvelError(message)
        , m_routine(routine)
        , m_line(line)
        , m_column(column)
    {
    }

    const QString& routine() const { return m_routine; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    // "message (in ROUTINE, line L:C)", for logs and the script editor.
    QString fullText() const
    {
        QString where = m_routine.isEmpty() ? QString() : QStringLiteral("in %1, ").arg(m_routine);
        return QStringLiteral("%1 (%2line %3:%4)").arg(message(), where).arg(m_line).arg(m_column);
    }

private:
    QString m_routine;
    int m_line;
    int m_column;
};

} // namespace corvel::script
