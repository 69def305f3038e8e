#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ValueError.h"

#include <cmath>

namespace corvel::script::stdlib {

namespace {

qint64 toInt64(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throwValueError(ValueError::Kind::Invalid, QStringLiteral("Invalid floating point operation"));
    return qint64(d);
}

} // namespace

void installNumbers(HostRegistry& h)
{
    define(h, QStringLiteral("Abs"), 1, 1, true, [](CallArgs& a) {
        if (a[0].isInt())
            return Value(a[0].asInt() < 0 ? qint64(0 - quint64(a[0].asInt()))
                                          : a[0].asInt()); // wraps, as negation does
        return Value(std::fabs(a.number(0)));
    });
    // Round halves to the even neighbour, as the dialect does.
    define(h, QStringLiteral("Round"), 1, 1, true,
        [](CallArgs& a) { return Value(toInt64(std::nearbyint(a.number(0)))); });
    define(h, QStringLiteral("Trunc"), 1, 1, true,
        [](CallArgs& a) { return Value(toInt64(std::trunc(a.number(0)))); });
    define(h, QStringLiteral("Int"), 1, 1, true, [](CallArgs& a) { return Value(std::trunc(a.number(0))); });
    define(h, QStringLiteral("Frac"), 1, 1, true, [](CallArgs& a) {
        double d = a.number(0);
        return Value(d - std::trunc(d));
    });
    define(h, QStringLiteral("Sqrt"), 1, 1, true, [](CallArgs& a) {
        double d = a.number(0);
        if (d < 0)
            throwValueError(ValueError::Kind::Invalid, QStringLiteral("Invalid floating point operation"));
        return Value(std::sqrt(d));
    });
    define(h, QStringLiteral("Sqr"), 1, 1, true, [](CallArgs& a) {
        if (a[0].isInt())
            return Value(qint64(quint64(a[0].asInt()) * quint64(a[0].asInt())));
        return Value(a.number(0) * a.number(0));
    });
    define(h, QStringLiteral("Power"), 2, 2, true,
        [](CallArgs& a) { return Value(std::pow(a.number(0), a.number(1))); });
    define(h, QStringLiteral("Exp"), 1, 1, true, [](CallArgs& a) { return Value(std::exp(a.number(0))); });
    define(h, QStringLiteral("Ln"), 1, 1, true, [](CallArgs& a) { return Value(std::log(a.number(0))); });
    define(h, QStringLiteral("Pi"), 0, 0, true, [](CallArgs&) { return Value(M_PI); });
    auto pick = [](bool wantMax) {
        return [wantMax](CallArgs& a) {
            if (a[0].isInt() && a[1].isInt())
                return Value(
                    wantMax ? std::max(a[0].asInt(), a[1].asInt()) : std::min(a[0].asInt(), a[1].asInt()));
            double x = a.number(0), y = a.number(1);
            return Value(wantMax ? std::max(x, y) : std::min(x, y));
        };
    };
    define(h, QStringLiteral("Max"), 2, 2, true, pick(true));
    // RoundTo(value, -2) rounds to hundredths, halves to even as Round does; SimpleRoundTo
    // rounds halves away from zero.
    define(h, QStringLiteral("RoundTo"), 2, 2, true, [](CallArgs& a) {
        double scale = std::pow(10.0, double(-a.integer(1)));
        return Value(std::nearbyint(a.number(0) * scale) / scale);
    });
    define(h, QStringLiteral("SimpleRoundTo"), 1, 2, true, [](CallArgs& a) {
        double scale = std::pow(10.0, double(a.count() > 1 ? -a.integer(1) : 2));
        return Value(std::round(a.number(0) * scale) / scale);
    });
    define(h, QStringLiteral("Min"), 2, 2, true, pick(false));
}

} // namespace corvel::script::stdlib
