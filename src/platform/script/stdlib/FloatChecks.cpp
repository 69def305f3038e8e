/*
 * Turns floating point faults into script errors. Each raiser passes an error class and message to
 * raiseError on the host it was built with. checked and toInteger test a computed value and raise
 * before returning it.
 */
#include "platform/script/stdlib/FloatChecks.h"

#include "platform/script/stdlib/StandardLibrary.h"

#include <cmath>

namespace corvel::script::stdlib {

void FloatChecks::invalid() const
{
    raiseError(*m_host, QStringLiteral("EInvalidOp"), QStringLiteral("Invalid floating point operation"));
}

void FloatChecks::zeroDivide() const
{
    raiseError(*m_host, QStringLiteral("EZeroDivide"), QStringLiteral("Floating point division by zero"));
}

void FloatChecks::overflow() const
{
    raiseError(*m_host, QStringLiteral("EOverflow"), QStringLiteral("Floating point overflow"));
}

void FloatChecks::invalidArgument(const QString& routine) const
{
    raiseError(*m_host, QStringLiteral("EInvalidArgument"), routine);
}

double FloatChecks::checked(double result) const
{
    if (std::isnan(result))
        invalid();
    if (std::isinf(result))
        overflow();
    return result;
}

qint64 FloatChecks::toInteger(double value) const
{
    // 9.2e18 lies just below 2^63, about 9.22e18, so any value that passes fits a qint64. For
    // example, 1e19, NaN and infinity all raise EInvalidOp.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        invalid();
    return qint64(value);
}

} // namespace corvel::script::stdlib
