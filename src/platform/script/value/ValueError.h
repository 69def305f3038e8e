#pragma once

#include <QString>

namespace corvel::script {

// A run-time fault found while operating on values; the interpreter turns it into a script
// exception of the matching class, so scripts catch it like any raised exception.
struct ValueError {
    enum class Kind { Convert, DivByZero, ZeroDivide, InvalidOp, Range, Invalid, Access, Memory };
    Kind kind;
    QString message;
};

[[noreturn]] inline void throwValueError(ValueError::Kind kind, const QString& message)
{
    throw ValueError { kind, message };
}

} // namespace corvel::script
