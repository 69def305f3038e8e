/*
 * Registers the conversion routines of the script standard library in a HostRegistry. Each define
 * call takes a name, a minimum and a maximum argument count, a flag, a lambda over CallArgs and,
 * for routines that write back through arguments, a bitmask in which bit i marks argument i.
 * Integer, real, currency and boolean readers come in threes: one that raises a conversion error,
 * one that returns a default and a Try form that fills its second argument. Currency values are
 * rounded to four decimals by one shared helper before they are read, printed or formatted.
 */
#include "platform/script/stdlib/DecimalDigits.h"
#include "platform/script/stdlib/FormatText.h"
#include "platform/script/stdlib/NumberScan.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/NumberText.h"

#include <cmath>

namespace corvel::script::stdlib {

namespace {

// Bit i marks argument i as written back; 0b10 is the second argument.
constexpr quint32 kSecondIsOut = 0b10;

QString textArg(CallArgs& a, int i)
{
    // A null argument is passed on as an empty QString instead of being converted by a.string.
    return a[i].isNull() ? QString() : a.string(i);
}

QString invalidInteger(const QString& s)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(s);
}

QString invalidFloat(const QString& s)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(s);
}

// Currency keeps four decimals.
double currency(double v)
{
    // nearbyint follows the current rounding mode, which defaults to round half to even: 1.23456
    // becomes 12345.6, then 12346, then 1.2346.
    return std::nearbyint(v * 10000.0) / 10000.0;
}

// StrToInt, StrToIntDef and TryStrToInt for one integer width.
void defineIntegerReaders(HostRegistry& h, const QString& suffix, int bits)
{
    // The same bits width reaches all three readers, 32 for the Int names and 64 for the Int64
    // ones.
    define(h, QStringLiteral("StrTo%1").arg(suffix), 1, 1, true, [bits](CallArgs& a) {
        QString s = a.string(0);
        auto v = NumberScan::toInteger(s, bits);
        if (!v)
            convertError(invalidInteger(s));
        return Value(*v);
    });
    define(h, QStringLiteral("StrTo%1Def").arg(suffix), 2, 2, true, [bits](CallArgs& a) {
        auto v = NumberScan::toInteger(textArg(a, 0), bits);
        // The default in the second argument is only used when the text does not parse.
        return Value(v ? *v : a.integer(1));
    });
    define(
        h, QStringLiteral("TryStrTo%1").arg(suffix), 2, 2, true,
        [bits](CallArgs& a) {
            auto v = NumberScan::toInteger(textArg(a, 0), bits);
            // The out argument is written only on success; on failure it keeps its earlier value.
            if (v)
                a[1] = Value(*v);
            return Value(v.has_value());
        },
        kSecondIsOut);
}

// StrToFloat, StrToFloatDef and TryStrToFloat, or the Curr ones that keep four decimals.
void defineRealReaders(HostRegistry& h, const QString& suffix, bool isCurrency)
{
    auto read = [isCurrency](const QString& s) -> std::optional<double> {
        auto v = NumberScan::toReal(s);
        // Rounding is applied only to a read that succeeded.
        return v && isCurrency ? std::optional<double>(currency(*v)) : v;
    };
    define(h, QStringLiteral("StrTo%1").arg(suffix), 1, 1, true, [read](CallArgs& a) {
        QString s = a.string(0);
        auto v = read(s);
        if (!v)
            convertError(invalidFloat(s));
        return Value(*v);
    });
    define(h, QStringLiteral("StrTo%1Def").arg(suffix), 2, 2, true, [read](CallArgs& a) {
        auto v = read(textArg(a, 0));
        return Value(v ? *v : a.number(1));
    });
    define(
        h, QStringLiteral("TryStrTo%1").arg(suffix), 2, 2, true,
        [read](CallArgs& a) {
            auto v = read(textArg(a, 0));
            if (v)
                a[1] = Value(*v);
            return Value(v.has_value());
        },
        kSecondIsOut);
}

// A number, else "True" or "False" in any letter case.
std::optional<bool> readBool(const QString& s)
{
    // Numbers are tried first, so "0" gives false and "2.5" gives true; "yes" gives nullopt.
    if (auto v = NumberScan::toReal(s))
        return *v != 0;
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

void installBooleans(HostRegistry& h)
{
    define(h, QStringLiteral("BoolToStr"), 1, 2, true, [](CallArgs& a) {
        bool b = a.boolean(0);
        // With a true second argument the words are returned; otherwise the result is "-1" or "0".
        if (a.count() > 1 && a.boolean(1))
            return Value(b ? QStringLiteral("True") : QStringLiteral("False"));
        return Value(b ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    define(h, QStringLiteral("StrToBool"), 1, 1, true, [](CallArgs& a) {
        QString s = a.string(0);
        auto v = readBool(s);
        if (!v)
            convertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
        return Value(*v);
    });
    define(h, QStringLiteral("StrToBoolDef"), 2, 2, true, [](CallArgs& a) {
        auto v = readBool(textArg(a, 0));
        return Value(v ? *v : a.boolean(1));
    });
    define(
        h, QStringLiteral("TryStrToBool"), 2, 2, true,
        [](CallArgs& a) {
            auto v = readBool(textArg(a, 0));
            if (v)
                a[1] = Value(*v);
            return Value(v.has_value());
        },
        kSecondIsOut);
}

// Val(S, V, Code): V an integer or a real after the variable's kind; Code the position of the
// first character that does not fit, 0 when none.
void installVal(HostRegistry& h)
{
    define(
        h, QStringLiteral("Val"), 3, 3, false,
        [](CallArgs& a) {
            QString s = a.string(0);
            NumberScan::Scan scan;
            // The kind of read depends on the value V holds at run time: a Double asks for a real
            // scan and is set to 0.0 on error.
            if (a[1].type() == ValueType::Double) {
                scan = NumberScan::real(s, false);
                a[1] = Value(scan.errorAt ? 0.0 : scan.real);
            } else {
                scan = NumberScan::integer(s, 64);
                // A failed integer scan is retried as a real when V is not an integer and the text
                // reads as one, so Val('2.5', V, C) with a variant V gives 2.5.
                if (scan.errorAt && !a[1].isInt() && !NumberScan::real(s, false).errorAt)
                    scan = NumberScan::real(s, false);
                else
                    scan.real = double(scan.integer);
                // An error gives 0; an integer V or a whole number gives an integer, so "3.0" into
                // a variant gives 3; anything else stays real.
                a[1] = scan.errorAt                                      ? Value(qint64(0))
                    : a[1].isInt() || scan.real == std::trunc(scan.real) ? Value(qint64(scan.real))
                                                                         : Value(scan.real);
            }
            // Code is the position of the first misfit character, 0 when the whole text fits.
            a[2] = Value(qint64(scan.errorAt));
            return Value();
        },
        0b110);
    define(
        h, QStringLiteral("Str"), 2, 2, false,
        [](CallArgs& a) {
            if (a[0].type() == ValueType::Double) {
                double v = a.number(0);
                QString text = DecimalDigits::scientific(v, 15, 4);
                // Non-negative reals get a leading space, while a negative one keeps its minus
                // sign in that place.
                a[1] = Value(text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text);
            } else {
                a[1] = Value(QString::number(a.integer(0)));
            }
            return Value();
        },
        0b10);
}

// Currency holds four decimals within +-922337203685477.5807.
std::optional<double> toCurrency(double v)
{
    // Written as a negated comparison so that NaN and infinities are refused too; 1e15 gives
    // nullopt.
    if (!(std::fabs(v) < 922337203685477.5))
        return std::nullopt;
    return currency(v);
}

void installCurrency(HostRegistry& h)
{
    define(h, QStringLiteral("FloatToCurr"), 1, 1, true, [](CallArgs& a) {
        auto v = toCurrency(a.number(0));
        if (!v)
            convertError(QStringLiteral("'%1' is not a valid currency value")
                             .arg(DecimalDigits::general(a.number(0), 15, 0)));
        return Value(*v);
    });
    define(
        h, QStringLiteral("TryFloatToCurr"), 2, 2, true,
        [](CallArgs& a) {
            auto v = toCurrency(a.number(0));
            if (v)
                a[1] = Value(*v);
            return Value(v.has_value());
        },
        kSecondIsOut);
}

void installTexts(HostRegistry& h)
{
    define(h, QStringLiteral("IntToStr"), 1, 1, true,
        [](CallArgs& a) { return Value(QString::number(a.integer(0))); });
    // A negative Integer shows its 32 bits, a negative Int64 its 64.
    define(h, QStringLiteral("IntToHex"), 1, 2, true, [](CallArgs& a) {
        qint64 v = a.integer(0);
        // -1 is within 32 bits and shows as FFFFFFFF; a value below INT32_MIN keeps all 64 bits.
        quint64 bits = v < 0 && v >= INT32_MIN ? quint64(quint32(v)) : quint64(v);
        // 255 has no bits above 32, so the default width is 8 and it shows as 000000FF.
        int width = bits >> 32 ? 16 : 8; // IntToHex(v) writes every digit of its type
        // An explicit width is clamped to 0..32; rightJustified only pads, so a wider number is
        // never cut.
        int digits = a.count() > 1 ? int(std::clamp<qint64>(a.integer(1), 0, 32)) : width;
        return Value(QString::number(bits, 16).toUpper().rightJustified(digits, QLatin1Char('0')));
    });
    define(h, QStringLiteral("FloatToStr"), 1, 1, true,
        [](CallArgs& a) { return Value(DecimalDigits::general(a.number(0), 15, 0)); });
    define(h, QStringLiteral("CurrToStr"), 1, 1, true,
        [](CallArgs& a) { return Value(DecimalDigits::general(currency(a.number(0)), 19, 0)); });
    define(h, QStringLiteral("FormatFloat"), 2, 2, true,
        [](CallArgs& a) { return Value(FormatText::formatFloat(a.string(0), a.number(1))); });
    define(h, QStringLiteral("FormatCurr"), 2, 2, true,
        [](CallArgs& a) { return Value(FormatText::formatFloat(a.string(0), currency(a.number(1)))); });
    define(h, QStringLiteral("Format"), 2, 2, true,
        [](CallArgs& a) { return Value(FormatText::format(a.string(0), listOf(a[1]))); });
    define(
        h, QStringLiteral("FmtStr"), 3, 3, false,
        [](CallArgs& a) {
            // FmtStr writes the formatted text into its first argument, the one marked by mask
            // 0b1.
            a[0] = Value(FormatText::format(a.string(1), listOf(a[2])));
            return Value();
        },
        0b1);
    // FloatToStrF(value, format, precision, digits): ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency.
    auto floatToStrF = [](double v, CallArgs& a) {
        // Precision is clamped to 1..18 and digits to 0..18. The format codes match the constants
        // registered below, and any other code falls back to general.
        int precision = int(std::clamp<qint64>(a.integer(2), 1, 18));
        int digits = int(std::clamp<qint64>(a.integer(3), 0, 18));
        switch (a.integer(1)) {
        case 1:
            return Value(DecimalDigits::scientific(v, precision, std::min(digits, 4)));
        case 2:
            return Value(DecimalDigits::fixed(v, digits));
        case 3:
        case 4:
            return Value(FormatText::withThousands(v, digits));
        default:
            return Value(DecimalDigits::general(v, precision, std::min(digits, 4)));
        }
    };
    define(h, QStringLiteral("FloatToStrF"), 4, 4, true,
        [floatToStrF](CallArgs& a) { return floatToStrF(a.number(0), a); });
    define(h, QStringLiteral("CurrToStrF"), 3, 3, true, [floatToStrF](CallArgs& a) {
        // CurrToStrF takes (value, format, digits); a four-argument view with precision 19 is
        // built so that floatToStrF finds format at 1, precision at 2 and digits at 3.
        Value precision(qint64(19)), format = a[1], digits = a[2];
        Value* args[] = { &a[0], &format, &precision, &digits };
        CallArgs forwarded(args, 4);
        return floatToStrF(currency(a.number(0)), forwarded);
    });
    const std::pair<const char*, int> floatFormats[] = { { "ffGeneral", 0 }, { "ffExponent", 1 },
        { "ffFixed", 2 }, { "ffNumber", 3 }, { "ffCurrency", 4 } };
    // The names are registered as constants so scripts can pass ffFixed and the others instead of
    // plain numbers.
    for (const auto& [name, value] : floatFormats)
        h.setConstant(QLatin1String(name), Value(qint64(value)));
}

} // namespace

void installConversions(HostRegistry& h)
{
    // Int names read 32-bit integers and Int64 names 64-bit ones; the Curr readers round their
    // result to four decimals.
    defineIntegerReaders(h, QStringLiteral("Int"), 32);
    defineIntegerReaders(h, QStringLiteral("Int64"), 64);
    defineRealReaders(h, QStringLiteral("Float"), false);
    defineRealReaders(h, QStringLiteral("Curr"), true);
    installBooleans(h);
    installVal(h);
    installCurrency(h);
    installTexts(h);
}

} // namespace corvel::script::stdlib
