#pragma once

#include "platform/script/interpreter/HostRegistry.h"

namespace corvel::script::stdlib {

// The floating point exceptions of the math routines, raised as the dialect's classes.
class FloatChecks {
public:
    explicit FloatChecks(const HostRegistry& host)
        : m_host(&host)
    {
    }

    [[noreturn]] void invalid() const; // EInvalidOp
    [[noreturn]] void zeroDivide() const; // EZeroDivide
    [[noreturn]] void overflow() const; // EOverflow
    [[noreturn]] void invalidArgument(const QString& routine) const; // EInvalidArgument
    // A result of finite arguments: NaN is an invalid operation, infinity an overflow.
    double checked(double result) const;
    qint64 toInteger(double value) const; // Round and Trunc beyond 64 bits are invalid

private:
    const HostRegistry* m_host; // not owned
};

} // namespace corvel::script::stdlib
