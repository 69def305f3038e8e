/*
 * Registers rounding, power, logarithm and trigonometric routines, plus Max and Min, with a
 * HostRegistry. Most one-argument routines are built by unary or logarithm. These wrap a plain
 * double function so a NaN argument passes through unchanged, while a NaN or infinite result from
 * any other argument raises EInvalidOp or EOverflow through FloatChecks. installNumbers builds one
 * FloatChecks on the registry and hands it to each installer. The routines that check keep their
 * own copy.
 */
#include "platform/script/stdlib/FloatChecks.h"
#include "platform/script/stdlib/StandardLibrary.h"

#include <cmath>

namespace corvel::script::stdlib {

namespace {

using Fn = double (*)(double);

// A routine of one real argument; a NaN argument passes through.
NativeFn unary(FloatChecks check, Fn fn)
{
    // Sqrt(-1) gets NaN from sqrt and raises EInvalidOp. Exp(1000) overflows to infinity and
    // raises EOverflow.
    return [check, fn](CallArgs& a) {
        double x = a.number(0);
        return Value(std::isnan(x) ? x : check.checked(fn(x)));
    };
}

// Ln and the logarithms: zero is a division by zero, a negative an invalid operation.
NativeFn logarithm(FloatChecks check, Fn fn)
{
    return [check, fn](CallArgs& a) {
        double x = a.number(0);
        // The zero test comes before the NaN pass-through. A negative argument gives NaN from the
        // log function, which checked reports as EInvalidOp.
        if (x == 0)
            check.zeroDivide();
        return Value(std::isnan(x) ? x : check.checked(fn(x)));
    };
}

void installRounding(HostRegistry& h, FloatChecks check)
{
    define(h, QStringLiteral("Abs"), 1, 1, true, [](CallArgs& a) {
        // Integers stay integers and are negated through unsigned arithmetic. Anything else is
        // returned as a double.
        if (a[0].isInt())
            return Value(a[0].asInt() < 0 ? qint64(0 - quint64(a[0].asInt()))
                                          : a[0].asInt()); // wraps, as negation does
        return Value(std::fabs(a.number(0)));
    });
    // Round halves to the even neighbour, as the dialect does.
    define(h, QStringLiteral("Round"), 1, 1, true,
        [check](CallArgs& a) { return Value(check.toInteger(std::nearbyint(a.number(0)))); });
    // Trunc, Ceil and Floor, like Round, return integers and raise EInvalidOp on NaN, infinity or
    // magnitudes past 9.2e18. Int and Frac below stay doubles and never raise.
    define(h, QStringLiteral("Trunc"), 1, 1, true,
        [check](CallArgs& a) { return Value(check.toInteger(std::trunc(a.number(0)))); });
    define(h, QStringLiteral("Ceil"), 1, 1, true,
        [check](CallArgs& a) { return Value(check.toInteger(std::ceil(a.number(0)))); });
    define(h, QStringLiteral("Floor"), 1, 1, true,
        [check](CallArgs& a) { return Value(check.toInteger(std::floor(a.number(0)))); });
    define(h, QStringLiteral("Int"), 1, 1, true, [](CallArgs& a) { return Value(std::trunc(a.number(0))); });
    define(h, QStringLiteral("Frac"), 1, 1, true, [](CallArgs& a) {
        // The fraction keeps the sign of the argument, so Frac(-2.75) is -0.75.
        double d = a.number(0);
        return Value(d - std::trunc(d));
    });
    // RoundTo(value, -2) rounds to hundredths, halves to even as Round does; SimpleRoundTo
    // rounds halves away from zero.
    define(h, QStringLiteral("RoundTo"), 2, 2, true, [](CallArgs& a) {
        // The scale is 10 to the negated digits. RoundTo(1234.5678, -2) scales by 100 to get
        // 123456.78, rounds to 123457 and gives 1234.57. RoundTo(1234, 2) gives 1200.
        double scale = std::pow(10.0, double(-a.integer(1)));
        return Value(std::nearbyint(a.number(0) * scale) / scale);
    });
    define(h, QStringLiteral("SimpleRoundTo"), 1, 2, true, [](CallArgs& a) {
        // Without a second argument it rounds to two decimals. std::round sends halves away from
        // zero, so SimpleRoundTo(-2.5, 0) gives -3.
        double scale = std::pow(10.0, double(a.count() > 1 ? -a.integer(1) : 2));
        return Value(std::round(a.number(0) * scale) / scale);
    });
}

void installPowers(HostRegistry& h, FloatChecks check)
{
    define(h, QStringLiteral("Sqrt"), 1, 1, true, unary(check, [](double x) { return std::sqrt(x); }));
    define(h, QStringLiteral("Sqr"), 1, 1, true, [check](CallArgs& a) {
        // Integer squares wrap modulo 2^64 through unsigned multiplication. Double squares are
        // checked for overflow.
        if (a[0].isInt())
            return Value(qint64(quint64(a[0].asInt()) * quint64(a[0].asInt())));
        return Value(check.checked(a.number(0) * a.number(0)));
    });
    // Power and IntPower: zero to a negative power divides by zero.
    auto power = [check](CallArgs& a) {
        double base = a.number(0), exponent = a.number(1);
        // The zero test comes first, so zero to -1 raises EZeroDivide. A NaN input returns NaN
        // without raising. A negative base with a fractional exponent gets NaN from pow and raises
        // EInvalidOp.
        if (base == 0 && exponent < 0)
            check.zeroDivide();
        if (std::isnan(base) || std::isnan(exponent))
            return Value(std::nan(""));
        return Value(check.checked(std::pow(base, exponent)));
    };
    define(h, QStringLiteral("Power"), 2, 2, true, power);
    define(h, QStringLiteral("IntPower"), 2, 2, true, power);
    define(h, QStringLiteral("Exp"), 1, 1, true, unary(check, [](double x) { return std::exp(x); }));
    define(h, QStringLiteral("Ln"), 1, 1, true, logarithm(check, [](double x) { return std::log(x); }));
    define(h, QStringLiteral("Log10"), 1, 1, true, logarithm(check, [](double x) { return std::log10(x); }));
    define(h, QStringLiteral("Log2"), 1, 1, true, logarithm(check, [](double x) { return std::log2(x); }));
    define(h, QStringLiteral("LnXP1"), 1, 1, true, unary(check, [](double x) { return std::log1p(x); }));
    define(h, QStringLiteral("LogN"), 2, 2, true, [check](CallArgs& a) {
        double base = a.number(0), x = a.number(1);
        // Computes log(x) / log(base), so LogN(2, 8) is 3. A base of 1 makes the divisor zero.
        if (x == 0 || base == 1)
            check.zeroDivide();
        return Value(check.checked(std::log(x) / std::log(base)));
    });
    define(h, QStringLiteral("Ldexp"), 2, 2, true, [check](CallArgs& a) {
        // Clamping the exponent to plus or minus 100000 keeps the int cast in range. Results that
        // overflow to infinity still raise EOverflow.
        return Value(
            check.checked(std::ldexp(a.number(0), int(std::clamp<qint64>(a.integer(1), -100000, 100000)))));
    });
    define(
        h, QStringLiteral("Frexp"), 3, 3, false,
        [](CallArgs& a) {
            int exponent = 0;
            // Writes a mantissa in [0.5, 1) and an exponent with x = mantissa times 2 to the
            // exponent, so 8 gives 0.5 and 4. Zero gives 0 and 0.
            a[1] = Value(std::frexp(a.number(0), &exponent));
            a[2] = Value(qint64(exponent));
            return Value();
        },
        0b110);
    // Poly(x, [c0, c1, ...]) is c0 + c1 x + c2 x^2 + ...
    define(h, QStringLiteral("Poly"), 2, 2, true, [check](CallArgs& a) {
        std::vector<Value> c = listOf(a[1]);
        double x = a.number(0), sum = 0;
        // Horner's rule from the highest coefficient. Poly(2, [1, 0, 3]) runs 3, then 6, then 13,
        // which equals 1 + 0*2 + 3*4. An empty list gives 0.
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            sum = sum * x + it->toDouble();
        return Value(check.checked(sum));
    });
    define(h, QStringLiteral("Hypot"), 2, 2, true,
        [check](CallArgs& a) { return Value(check.checked(std::hypot(a.number(0), a.number(1)))); });
}

void installTrigonometry(HostRegistry& h, FloatChecks check)
{
    // Every entry is wrapped by unary. Reciprocal forms such as Csc(0) give infinity and raise
    // EOverflow, and ArcSin(2) gives NaN and raises EInvalidOp.
    const std::pair<const char*, Fn> functions[] = { { "Sin", [](double x) { return std::sin(x); } },
        { "Cos", [](double x) { return std::cos(x); } }, { "Tan", [](double x) { return std::tan(x); } },
        { "Cotan", [](double x) { return 1 / std::tan(x); } },
        { "Cot", [](double x) { return 1 / std::tan(x); } },
        { "Sec", [](double x) { return 1 / std::cos(x); } },
        { "Csc", [](double x) { return 1 / std::sin(x); } },
        { "ArcSin", [](double x) { return std::asin(x); } },
        { "ArcCos", [](double x) { return std::acos(x); } },
        { "ArcTan", [](double x) { return std::atan(x); } },
        { "Sinh", [](double x) { return std::sinh(x); } }, { "Cosh", [](double x) { return std::cosh(x); } },
        { "Tanh", [](double x) { return std::tanh(x); } },
        { "ArcSinh", [](double x) { return std::asinh(x); } },
        { "ArcCosh", [](double x) { return std::acosh(x); } },
        { "ArcTanh", [](double x) { return std::atanh(x); } },
        { "DegToRad", [](double x) { return x * M_PI / 180; } },
        { "RadToDeg", [](double x) { return x * 180 / M_PI; } },
        { "GradToRad", [](double x) { return x * M_PI / 200; } },
        { "RadToGrad", [](double x) { return x * 200 / M_PI; } },
        { "CycleToRad", [](double x) { return x * 2 * M_PI; } },
        { "RadToCycle", [](double x) { return x / (2 * M_PI); } },
        { "ArcSec", [](double x) { return std::acos(1 / x); } },
        { "ArcCsc", [](double x) { return std::asin(1 / x); } },
        { "ArcCot", [](double x) { return x == 0 ? M_PI / 2 : std::atan(1 / x); } },
        { "SecH", [](double x) { return 1 / std::cosh(x); } },
        { "CscH", [](double x) { return 1 / std::sinh(x); } },
        { "CotH", [](double x) { return 1 / std::tanh(x); } },
        { "ArcSecH", [](double x) { return std::acosh(1 / x); } },
        { "ArcCscH", [](double x) { return std::asinh(1 / x); } },
        { "ArcCotH", [](double x) { return std::atanh(1 / x); } } };
    // The captureless lambdas convert to the Fn function pointer type.
    for (const auto& [name, fn] : functions)
        define(h, QLatin1String(name), 1, 1, true, unary(check, fn));
    // The first argument is y and the second is x. ArcTan2 and SinCos bypass FloatChecks.
    define(h, QStringLiteral("ArcTan2"), 2, 2, true,
        [](CallArgs& a) { return Value(std::atan2(a.number(0), a.number(1))); });
    define(
        h, QStringLiteral("SinCos"), 3, 3, false,
        [](CallArgs& a) {
            double x = a.number(0);
            a[1] = Value(std::sin(x));
            a[2] = Value(std::cos(x));
            return Value();
        },
        0b110);
    define(h, QStringLiteral("Pi"), 0, 0, true, [](CallArgs&) { return Value(M_PI); });
}

} // namespace

void installNumbers(HostRegistry& h)
{
    FloatChecks check(h);
    installRounding(h, check);
    installPowers(h, check);
    installTrigonometry(h, check);
    auto pick = [](bool wantMax) {
        return [wantMax](CallArgs& a) {
            // Two integers are compared as integers and return an integer. Any double among them
            // compares both as doubles.
            if (a[0].isInt() && a[1].isInt())
                return Value(
                    wantMax ? std::max(a[0].asInt(), a[1].asInt()) : std::min(a[0].asInt(), a[1].asInt()));
            double x = a.number(0), y = a.number(1);
            return Value(wantMax ? std::max(x, y) : std::min(x, y));
        };
    };
    define(h, QStringLiteral("Max"), 2, 2, true, pick(true));
    define(h, QStringLiteral("Min"), 2, 2, true, pick(false));
}

} // namespace corvel::script::stdlib
