/*
 * Registers the comparison, integer and statistics routines and a set of numeric constants with a
 * HostRegistry. Each routine is a lambda over CallArgs. Routines that store results into their
 * arguments pass false and a bit mask whose set bits are the argument indices they write, as
 * 0b1100 does for DivMod's third and fourth. The statistics routines read an array as doubles
 * through numbers and share momentsOf. Through FloatChecks they raise EInvalidOp when given too
 * few values.
 */
#include "platform/script/stdlib/FloatChecks.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ValueError.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>

namespace corvel::script::stdlib {

namespace {

constexpr double kResolution = 1e-12; // what SameValue and IsZero take as equal by default

std::vector<double> numbers(const Value& v)
{
    std::vector<double> out;
    for (const Value& item : listOf(v))
        out.push_back(item.toDouble());
    return out;
}

// An epsilon of 0 means relative: the smaller magnitude times 1e-12, but never below 1e-12. For
// example, 1000 and 1000.0000000005 differ by 5e-10, which is within 1e-9, so they count as equal.
bool sameValue(double a, double b, double epsilon)
{
    if (epsilon == 0)
        epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kResolution, kResolution);
    // The a == b test comes first, so equal infinities match even though their difference is NaN.
    return a == b || std::fabs(a - b) <= epsilon;
}

Value signOf(const Value& v)
{
    // Integers are compared directly, keeping full 64-bit precision. A NaN double gives 0, since
    // both comparisons are false.
    if (v.isInt())
        return Value(qint64(v.asInt() > 0) - qint64(v.asInt() < 0));
    double d = v.toDouble();
    return Value(qint64(d > 0) - qint64(d < 0));
}

void installComparisons(HostRegistry& h)
{
    define(h, QStringLiteral("Sign"), 1, 1, true, [](CallArgs& a) { return signOf(a[0]); });
    define(h, QStringLiteral("InRange"), 3, 3, true, [](CallArgs& a) {
        double v = a.number(0);
        return Value(v >= a.number(1) && v <= a.number(2));
    });
    define(h, QStringLiteral("EnsureRange"), 3, 3, true, [](CallArgs& a) {
        // Returns the bound argument itself, so the result keeps that argument's int or double
        // kind.
        if (a.number(0) < a.number(1))
            return a[1];
        if (a.number(0) > a.number(2))
            return a[2];
        return a[0];
    });
    // IfThen(condition, then[, else]): without else, the empty value of the then's kind.
    define(h, QStringLiteral("IfThen"), 2, 3, true, [](CallArgs& a) {
        if (a.boolean(0))
            return a[1];
        if (a.count() > 2)
            return a[2];
        return a[1].isString() ? Value(QString()) : (a[1].isInt() ? Value(qint64(0)) : Value(0.0));
    });
    define(h, QStringLiteral("CompareValue"), 2, 3, true, [](CallArgs& a) {
        // Two integers are ordered exactly, with no tolerance. Any double among the arguments
        // switches to the sameValue comparison.
        if (a[0].isInt() && a[1].isInt())
            return signOf(Value(qint64(a[0].asInt() > a[1].asInt()) - qint64(a[0].asInt() < a[1].asInt())));
        double x = a.number(0), y = a.number(1);
        if (sameValue(x, y, a.count() > 2 ? a.number(2) : 0))
            return Value(qint64(0));
        return Value(qint64(x < y ? -1 : 1));
    });
    define(h, QStringLiteral("SameValue"), 2, 3, true, [](CallArgs& a) {
        return Value(sameValue(a.number(0), a.number(1), a.count() > 2 ? a.number(2) : 0));
    });
    define(h, QStringLiteral("IsZero"), 1, 2, true, [](CallArgs& a) {
        // A missing or zero epsilon falls back to an absolute 1e-12, unlike SameValue's relative
        // default.
        double epsilon = a.count() > 1 && a.number(1) != 0 ? a.number(1) : kResolution;
        return Value(std::fabs(a.number(0)) <= epsilon);
    });
    define(
        h, QStringLiteral("IsNan"), 1, 1, true, [](CallArgs& a) { return Value(std::isnan(a.number(0))); });
    define(h, QStringLiteral("IsInfinite"), 1, 1, true,
        [](CallArgs& a) { return Value(std::isinf(a.number(0))); });
    h.setConstant(QStringLiteral("NaN"), Value(std::numeric_limits<double>::quiet_NaN()));
    h.setConstant(QStringLiteral("Infinity"), Value(std::numeric_limits<double>::infinity()));
    h.setConstant(QStringLiteral("NegInfinity"), Value(-std::numeric_limits<double>::infinity()));
    h.setConstant(QStringLiteral("MaxDouble"), Value(std::numeric_limits<double>::max()));
    // MinDouble is the smallest positive denormal value.
    h.setConstant(QStringLiteral("MinDouble"), Value(std::numeric_limits<double>::denorm_min()));
    // MaxLongInt is the 32-bit maximum, stored as a 64-bit integer.
    h.setConstant(QStringLiteral("MaxLongInt"), Value(qint64(INT32_MAX)));
    h.setConstant(QStringLiteral("MaxInt64"), Value(qint64(INT64_MAX)));
}

void installIntegers(HostRegistry& h)
{
    define(
        h, QStringLiteral("DivMod"), 4, 4, false,
        [](CallArgs& a) {
            // Division truncates toward zero and the remainder takes the dividend's sign, so -7
            // and 2 give -3 and -1. A divisor of -1 is negated through unsigned arithmetic,
            // because dividing INT64_MIN by -1 overflows.
            qint64 dividend = a.integer(0), divisor = a.integer(1);
            if (divisor == 0)
                throwValueError(ValueError::Kind::DivByZero, QStringLiteral("Division by zero"));
            a[2] = Value(divisor == -1 ? qint64(0 - quint64(dividend)) : dividend / divisor);
            a[3] = Value(divisor == -1 ? qint64(0) : dividend % divisor);
            return Value();
        },
        0b1100);
    // A whole number from the lower bound up to, not including, the upper one.
    define(h, QStringLiteral("RandomRange"), 2, 2, true, [](CallArgs& a) {
        // The bounds may arrive in either order. Equal bounds return that bound.
        qint64 low = std::min(a.integer(0), a.integer(1)), high = std::max(a.integer(0), a.integer(1));
        if (low == high)
            return Value(low);
        // The span is computed unsigned, so the full 64-bit range fits. Bounds -5 and 5 give span
        // 10 and results from -5 to 4, added back through unsigned arithmetic.
        quint64 span = quint64(high) - quint64(low), v = 0;
        // Full 64-bit draws at or above span are discarded, which keeps the result uniform.
        if (span >> 63) // wider than the generator's bounded range
            do
                v = QRandomGenerator::global()->generate64();
            while (v >= span);
        else
            v = QRandomGenerator::global()->bounded(span);
        return Value(qint64(quint64(low) + v));
    });
    define(h, QStringLiteral("RandG"), 2, 2, true, [](CallArgs& a) {
        // Uses the Box-Muller transform with mean a[0] and standard deviation a[1]. Subtracting
        // from 1 maps [0,1) to (0,1], so log never sees zero.
        double u1 = 1.0 - QRandomGenerator::global()->generateDouble();
        double u2 = QRandomGenerator::global()->generateDouble();
        return Value(a.number(0) + a.number(1) * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2));
    });
}

// Holds the sum, the sum of squares, the mean and the sum of squared deviations from the mean.
struct Moments {
    double sum = 0, squares = 0, mean = 0, totalVariance = 0;
    size_t n = 0;
};

Moments momentsOf(const std::vector<double>& data)
{
    Moments m;
    m.n = data.size();
    for (double d : data) {
        m.sum += d;
        m.squares += d * d;
    }
    // Empty data gives mean 0 instead of dividing by zero.
    m.mean = m.n ? m.sum / double(m.n) : 0;
    // Deviations are taken from the mean in a second pass, which is more accurate than squares
    // minus sum squared over n.
    for (double d : data)
        m.totalVariance += (d - m.mean) * (d - m.mean);
    return m;
}

void installStatistics(HostRegistry& h, FloatChecks check)
{
    // Each takes an array; `need` is how many values it must have at least.
    auto stat = [&h, check](const char* name, size_t need, auto fn) {
        define(h, QLatin1String(name), 1, 1, true, [check, need, fn](CallArgs& a) {
            std::vector<double> data = numbers(a[0]);
            // need is checked before fn runs, so Variance divides by at least 1 and MaxValue never
            // reads an empty range. Sum of an empty array returns 0.
            if (data.size() < need)
                check.invalid();
            return Value(fn(data, momentsOf(data)));
        });
    };
    using Data = const std::vector<double>&;
    stat("Sum", 0, [](Data, const Moments& m) { return m.sum; });
    stat("SumOfSquares", 0, [](Data, const Moments& m) { return m.squares; });
    stat("Mean", 1, [](Data, const Moments& m) { return m.mean; });
    stat("TotalVariance", 0, [](Data, const Moments& m) { return m.totalVariance; });
    stat("Variance", 2, [](Data, const Moments& m) { return m.totalVariance / double(m.n - 1); });
    stat("StdDev", 2, [](Data, const Moments& m) { return std::sqrt(m.totalVariance / double(m.n - 1)); });
    stat("PopnVariance", 1, [](Data, const Moments& m) { return m.totalVariance / double(m.n); });
    stat("PopnStdDev", 1, [](Data, const Moments& m) { return std::sqrt(m.totalVariance / double(m.n)); });
    stat("Norm", 0, [](Data, const Moments& m) { return std::sqrt(m.squares); });
    stat("MaxValue", 1, [](Data d, const Moments&) { return *std::max_element(d.begin(), d.end()); });
    stat("MinValue", 1, [](Data d, const Moments&) { return *std::min_element(d.begin(), d.end()); });
    auto integers = [&h, check](const char* name, bool wantMax) {
        define(h, QLatin1String(name), 1, 1, true, [check, wantMax](CallArgs& a) {
            std::vector<Value> items = listOf(a[0]);
            if (items.empty())
                check.invalid();
            // Items are compared as whole numbers through toInt, starting from the first item.
            qint64 best = items[0].toInt();
            for (const Value& v : items)
                best = wantMax ? std::max(best, v.toInt()) : std::min(best, v.toInt());
            return Value(best);
        });
    };
    integers("MaxIntValue", true);
    integers("MinIntValue", false);
    define(h, QStringLiteral("SumInt"), 1, 1, true, [](CallArgs& a) {
        // The sum runs in unsigned arithmetic, so overflow wraps in two's complement.
        quint64 sum = 0;
        for (const Value& v : listOf(a[0]))
            sum += quint64(v.toInt());
        return Value(qint64(sum));
    });
    define(
        h, QStringLiteral("MeanAndStdDev"), 3, 3, false,
        [check](CallArgs& a) {
            Moments m = momentsOf(numbers(a[0]));
            // Gives the sample standard deviation, dividing by n - 1, so at least two values are
            // needed.
            if (m.n < 2)
                check.invalid();
            a[1] = Value(m.mean);
            a[2] = Value(std::sqrt(m.totalVariance / double(m.n - 1)));
            return Value();
        },
        0b110);
    // The mean, the central moments 2 to 4 (over n), skew and kurtosis.
    define(
        h, QStringLiteral("MomentSkewKurtosis"), 7, 7, false,
        [check](CallArgs& a) {
            std::vector<double> data = numbers(a[0]);
            Moments m = momentsOf(data);
            if (m.n < 1)
                check.invalid();
            double m3 = 0, m4 = 0;
            for (double d : data) {
                m3 += std::pow(d - m.mean, 3);
                m4 += std::pow(d - m.mean, 4);
            }
            double n = double(m.n), m2 = m.totalVariance / n;
            m3 /= n;
            m4 /= n;
            // All-equal data has m2 of zero and raises here instead of dividing. [1, 2, 3] gives
            // mean 2, m2 2/3, m3 0, m4 2/3, skew 0 and kurtosis 1.5.
            if (m2 == 0)
                check.invalid();
            a[1] = Value(m.mean);
            a[2] = Value(m2);
            a[3] = Value(m3);
            a[4] = Value(m4);
            a[5] = Value(m3 / std::pow(m2, 1.5));
            a[6] = Value(m4 / (m2 * m2));
            return Value();
        },
        0b1111110);
    define(
        h, QStringLiteral("SumsAndSquares"), 3, 3, false,
        [](CallArgs& a) {
            // There is no minimum count, so an empty array writes 0 and 0.
            Moments m = momentsOf(numbers(a[0]));
            a[1] = Value(m.sum);
            a[2] = Value(m.squares);
            return Value();
        },
        0b110);
}

} // namespace

void installMath(HostRegistry& h)
{
    installComparisons(h);
    installIntegers(h);
    // The FloatChecks keeps a pointer to h and is copied into the statistics routines, so h must
    // outlive them.
    installStatistics(h, FloatChecks(h));
}

} // namespace corvel::script::stdlib
