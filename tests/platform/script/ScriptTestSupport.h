/*
 * Wraps a ScriptEngine so each WriteLn line is appended to `lines`. runMain clears the lines,
 * loads a source, runs its main block and returns what it wrote.
 */
#pragma once

#include "platform/script/api/ScriptEngine.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <ostream>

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
