#pragma once

#include "platform/script/api/ScriptEngine.h"

#include <QStringList>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace corvel::script::test {

// An engine whose WriteLn lines are collected.
struct RecordingEngine {
    ScriptEngine engine;
    QStringList lines;

    RecordingEngine()
    {
        engine.setOutput([this](const QString& line) { lines << line; });
    }

    QStringList runMain(const QString& source)
    {
        lines.clear();
        engine.setSource(source);
        engine.run();
        return lines;
    }
};

} // namespace corvel::script::test
