#pragma once

#include "platform/script/api/ScriptServices.h"
#include "platform/script/interpreter/HostRegistry.h"
#include "platform/script/interpreter/ScriptRaise.h"
#include "platform/script/value/CellBudget.h"

#include <atomic>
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

    // Stop requests: the watch is asked every kStepsPerCheck steps, and sooner when the stop
    // ticker zeroes the count (a watched run is enrolled there); once it answers, the stop holds
    // until the outermost run ends.
    static constexpr int kStepsPerCheck = 4096;
    ScriptWatch* watch = nullptr; // not owned
    std::atomic<int> stepsLeft = kStepsPerCheck;
    bool stopping = false;
    ScriptStop stop;

    // Counts one step down; true when the watch is due.
    bool countStep() noexcept
    {
        // A load and a store rather than an atomic decrement: a tick lost between them is
        // repeated by the next one, and the hot loops keep their plain arithmetic.
        const int left = stepsLeft.load(std::memory_order_relaxed) - 1;
        stepsLeft.store(left, std::memory_order_relaxed);
        return left <= 0;
    }
    // Asks the watch and starts the next count. A stop raises ScriptStop, located by the
    // interpreter that catches it.
    void checkWatch();
    // For routines that work long on one call (large texts and lists): looks at the watch of the
    // run in progress on this thread when it is due.
    static void poll()
    {
        if (EngineContext* c = s_running; c && c->stepsLeft.load(std::memory_order_relaxed) <= 0)
            c->checkWatch();
    }
    // Before a string of `chars` characters is made: "Out of memory" past what a string holds
    // or the budget has left, and a look at the watch when it is due.
    static void makingText(qint64 chars)
    {
        CellBudget::checkText(chars);
        poll();
    }
    // The context whose run is in progress on this thread; a run sets it and puts back the one
    // before when it ends.
    static thread_local EngineContext* s_running;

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
