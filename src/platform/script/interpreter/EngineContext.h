#pragma once

#include "platform/script/api/ScriptServices.h"
#include "platform/script/interpreter/HostRegistry.h"
#include "platform/script/interpreter/ScriptRaise.h"

#include <cstdint>
#include <functional>

namespace corvel::script {

// What every run of one engine shares: the host's names, the services and the nesting depth.
struct EngineContext {
    HostRegistry host;
    ScriptDialogs* dialogs = nullptr; // not owned
    ScriptCursor* cursor = nullptr; // not owned
    std::function<void(const QString&)> output;
    std::function<void()> processMessages;
    QString pendingOutput; // text of Write waiting for the end of its line
    int defaultCursor = 0;
    int depth = 0; // routine calls in progress, for the stack limit
    int runs = 0; // top-level and host-started runs in progress
    std::uintptr_t stackLimit = 0; // calls below this native stack address are a stack overflow

    // Stop requests: the watch is asked every kStepsPerCheck steps; once it answers, the stop
    // holds until the outermost run ends.
    static constexpr int kStepsPerCheck = 4096;
    ScriptWatch* watch = nullptr; // not owned
    int stepsLeft = kStepsPerCheck;
    bool stopping = false;
    ScriptStop stop;

    struct {
        const ScriptClass* exception = nullptr;
        const ScriptClass* convertError = nullptr;
        const ScriptClass* divByZero = nullptr;
        const ScriptClass* zeroDivide = nullptr;
        const ScriptClass* invalidOp = nullptr;
        const ScriptClass* rangeError = nullptr;
        const ScriptClass* variantError = nullptr;
        const ScriptClass* accessViolation = nullptr;
        const ScriptClass* stackOverflow = nullptr;
        const ScriptClass* outOfMemory = nullptr;
        const ScriptClass* routineRef = nullptr;
    } classes;

    void writeLine(const QString& line)
    {
        if (output)
            output(line);
    }
};

} // namespace corvel::script
