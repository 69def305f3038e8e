#pragma once

#include "platform/script/interpreter/EngineContext.h"

namespace corvel::script::stdlib {

// Registers the standard routines, constants, classes and objects into a new engine.
void install(EngineContext& ctx);

void installSystem(EngineContext& ctx);
void installStrings(HostRegistry& host);
void installStringUtils(HostRegistry& host);
void installConversions(HostRegistry& host);
void installNumbers(HostRegistry& host);
void installMath(HostRegistry& host);
void installFinance(HostRegistry& host);
void installDates(HostRegistry& host);
void installDateUtils(HostRegistry& host);
void installDateSpans(HostRegistry& host);
void installDialogs(EngineContext& ctx);
void installStringList(HostRegistry& host);
void installExceptions(EngineContext& ctx);

inline void define(HostRegistry& host, const QString& name, int minArgs, int maxArgs, bool hasResult,
    NativeFn fn, quint32 varArgs = 0)
{
    NativeFunction& f = host.function(name);
    f.minArgs = minArgs;
    f.maxArgs = maxArgs;
    f.hasResult = hasResult;
    f.varArgs = varArgs;
    f.fn = std::move(fn);
}

[[noreturn]] void convertError(const QString& message);
// Raises a script exception of a standard class, such as "EInvalidOp".
[[noreturn]] void raiseError(const HostRegistry& host, const QString& className, const QString& message);
// Before `s` has `from` replaced by `to` (every one or the first): checks the room for the result.
void checkReplacing(
    const QString& s, const QString& from, const QString& to, Qt::CaseSensitivity cs, bool all);
// The items of an array argument (`[a, b]`), or the argument alone.
std::vector<Value> listOf(const Value& v);

} // namespace corvel::script::stdlib
