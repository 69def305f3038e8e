/*
 * Implements the Format and FormatFloat routines of the script library, and the thousands grouping
 * they share. format walks the format string once. It copies plain characters and parses each %
 * directive into an optional argument index, alignment, width and precision, then converts the
 * next argument by its type letter. Before padding or a converted argument is appended, the new
 * length is passed to EngineContext::makingText. formatFloat picks a mask section by the value's
 * sign, reads its placeholders into a MaskLayout, builds the digits in fixed or scientific form,
 * and surrounds them with the section's literal text.
 */
#include "platform/script/stdlib/FormatText.h"

#include "platform/script/interpreter/EngineContext.h"
#include "platform/script/stdlib/DecimalDigits.h"
#include "platform/script/value/NumberText.h"
#include "platform/script/value/ValueError.h"
#include "platform/text/NumberMask.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace corvel::script::FormatText {

namespace {

[[noreturn]] void badFormat(const QString& directive)
{
    throwValueError(ValueError::Kind::Convert,
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(directive));
}

// Inserts a comma before each group of three digits counted from the right, so "1234567" gives
// "1,234,567". Strings of three digits or fewer come back unchanged.
QString groupThousands(const QString& digits)
{
    QString out;
    int n = digits.size();
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        // Counts the digits that still follow this one. A comma goes after a digit when that count
        // is a nonzero multiple of three.
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0)
            out += QLatin1Char(',');
    }
    return out;
}

} // namespace

// Formats the magnitude and groups only its integer part, keeping the fraction after the point as
// it is.
QString withThousands(double value, int decimals)
{
    QString s = DecimalDigits::fixed(std::fabs(value), decimals);
    int dot = s.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot);
    QString out = groupThousands(intPart) + frac;
    // The minus sign is restored only when a digit 1-9 is shown. A negative value whose text is
    // all zeros prints unsigned.
    bool negative = value < 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + out : out;
}

QString format(const QString& fmt, const std::vector<Value>& args)
{
    QString out;
    // next is the index of the argument the next directive consumes. An explicit index moves it,
    // and later directives continue from there.
    size_t next = 0;
    int i = 0;
    const int n = fmt.size();
    while (i < n) {
        QChar c = fmt[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        // start keeps the position of the '%', so error messages quote the whole directive.
        int start = i++;
        // "%%" emits one percent sign and uses no argument.
        if (i < n && fmt[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // Whole counts, never cut to 32 bits: digits stop growing past the longest string, which
        // the padding then refuses.
        auto number = [&](qint64& value) {
            // A '*' takes the count from the next argument and always reports a number. A digit
            // run reports one only when at least one digit was read.
            bool any = false;
            if (i < n && fmt[i] == QLatin1Char('*')) {
                ++i;
                if (next >= args.size())
                    badFormat(fmt.mid(start, i - start));
                value = args[next++].toInt();
                return true;
            }
            value = 0;
            while (i < n && fmt[i].isDigit()) {
                value = std::min(value * 10 + fmt[i].digitValue(), CellBudget::kMaxTextChars + 1);
                ++i;
                any = true;
            }
            return any;
        };
        qint64 value = 0;
        bool left = false;
        qint64 width = -1, precision = -1;
        int save = i;
        size_t saveNext = next;
        // An index is recognised only when a number is directly followed by ':', as in "%1:d". The
        // directive then takes argument 1, and the next directive takes argument 2.
        if (number(value) && i < n && fmt[i] == QLatin1Char(':')) {
            next = size_t(value);
            ++i;
        } else {
            // Otherwise the scan is rewound, so the same digits or '*' are read again as the
            // width.
            i = save;
            next = saveNext; // a width from the arguments is read again below
        }
        if (i < n && fmt[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        // width stays -1 when neither digits nor '*' follow, so no padding is applied.
        if (number(value))
            width = value;
        if (i < n && fmt[i] == QLatin1Char('.')) {
            ++i;
            // A '.' with no digits gives precision 0, because number resets value to zero before
            // reading digits.
            number(value);
            precision = value;
        }
        // A directive that reaches the end of the string before its type letter is an error
        // quoting everything from the '%'.
        if (i >= n)
            badFormat(fmt.mid(start));
        // Type letters are case-insensitive, so "%D" behaves as "%d".
        QChar type = fmt[i++].toLower();
        QString directive = fmt.mid(start, i - start);
        // Running out of arguments is an error. This includes an explicit index past the end of
        // the list.
        if (next >= args.size())
            badFormat(directive);
        const Value& arg = args[next++];
        QString text;
        switch (type.unicode()) {
        case 'd':
        case 'u': {
            qint64 v;
            // A double argument must be whole for d and u. So 3.5 is rejected, while 3.0 goes on
            // to toInt.
            if (arg.type() == ValueType::Double && arg.asDouble() != std::floor(arg.asDouble()))
                badFormat(directive);
            // Conversion failures from toInt are reported as the format error, so the message
            // names the directive.
            try {
                v = arg.toInt();
            } catch (const ValueError&) {
                badFormat(directive);
            }
            // Digits are built from the magnitude, so zero padding goes between the sign and the
            // digits. "%.5d" of -42 gives "-00042"; the +1 passed to makingText leaves room for
            // the sign.
            text = QString::number(v < 0 ? -v : v);
            if (precision > text.size()) {
                EngineContext::makingText(precision + 1);
                text = text.rightJustified(qsizetype(precision), QLatin1Char('0'));
            }
            if (v < 0)
                text.prepend(QLatin1Char('-'));
            break;
        }
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g': {
            double v;
            try {
                v = arg.toDouble();
            } catch (const ValueError&) {
                badFormat(directive);
            }
            // The digit routines take at most a few hundred decimals.
            const int digits = int(std::clamp<qint64>(precision, -1, 1000));
            // Without a precision, f, n and m show 2 decimals and e and g show 15 digits. m is
            // formatted exactly as n.
            if (type == QLatin1Char('f'))
                text = DecimalDigits::fixed(v, digits < 0 ? 2 : digits);
            else if (type == QLatin1Char('n') || type == QLatin1Char('m'))
                text = withThousands(v, digits < 0 ? 2 : digits);
            else if (type == QLatin1Char('e'))
                text = DecimalDigits::scientific(v, digits < 0 ? 15 : digits, 3);
            else
                text = DecimalDigits::general(v, digits < 0 ? 15 : digits, 0);
            break;
        }
        case 's':
            // A null argument prints as empty text. Precision here is a maximum length that cuts
            // the string.
            text = arg.isNull() ? QString() : arg.toString();
            if (precision >= 0)
                text = text.left(qsizetype(std::min(precision, CellBudget::kMaxTextChars)));
            break;
        case 'x': {
            qint64 v;
            try {
                v = arg.toInt();
            } catch (const ValueError&) {
                badFormat(directive);
            }
            // The cast to quint64 prints the 64-bit two's complement pattern, so -1 gives
            // "FFFFFFFFFFFFFFFF".
            text = QString::number(quint64(v), 16).toUpper();
            if (precision > text.size()) {
                EngineContext::makingText(precision);
                text = text.rightJustified(qsizetype(precision), QLatin1Char('0'));
            }
            break;
        }
        case 'p':
            // p always shows at least 8 upper-case hex digits and ignores the precision.
            text = QString::number(arg.toInt(), 16).toUpper().rightJustified(8, QLatin1Char('0'));
            break;
        default:
            badFormat(directive);
        }
        // Width pads with spaces, on the right when '-' was given. It never truncates, so "%3d" of
        // 12345 stays five characters.
        if (width > text.size()) {
            EngineContext::makingText(qint64(out.size()) + width);
            text = left ? text.leftJustified(qsizetype(width)) : text.rightJustified(qsizetype(width));
        }
        EngineContext::makingText(qint64(out.size()) + text.size());
        out += text;
    }
    return out;
}

namespace {

// The placeholders of one section of a FormatFloat mask.
struct MaskLayout {
    // intZeros counts the '0's before the point, which is the minimum number of integer digits.
    int intZeros = 0;
    int fracZeros = 0;
    // fracDigits counts every '0' or '#' after the point and sets the maximum decimals. fracZeros
    // is the position of the last '0' among them and sets the decimals always shown; "0.0#" gives
    // 2 and 1.
    int fracDigits = 0;
    int expZeros = 0;
    bool thousands = false;
    bool scientific = false;
    bool expSign = false;
    // firstPlace and lastPlace bound the mask positions the number replaces. They stay -1 when the
    // mask has no placeholder.
    int firstPlace = -1;
    int lastPlace = -1;
};

// Scans the mask once, skipping quoted text. Each '0' or '#' counts toward the integer or the
// fraction depending on whether the point was seen, and after E+ or E- only zeros count.
// "#,##0.00#" gives intZeros 1, fracDigits 3, fracZeros 2 and thousands true.
MaskLayout readLayout(const QString& mask)
{
    MaskLayout m;
    bool seenDot = false;
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = mask.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the mask and ends the scan.
            i = j < 0 ? mask.size() : j;
        } else if (m.scientific) {
            if (c == QLatin1Char('0')) {
                ++m.expZeros;
                m.lastPlace = i;
            }
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (m.firstPlace < 0)
                m.firstPlace = i;
            m.lastPlace = i;
            if (seenDot) {
                ++m.fracDigits;
                if (c == QLatin1Char('0'))
                    m.fracZeros = m.fracDigits;
            } else if (c == QLatin1Char('0')) {
                ++m.intZeros;
            }
        } else if (c == QLatin1Char('.') && !seenDot) {
            seenDot = true;
            if (m.firstPlace < 0)
                m.firstPlace = i;
            m.lastPlace = std::max(m.lastPlace, i);
        } else if (c == QLatin1Char(',') && !seenDot) {
            m.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < mask.size()
            && (mask[i + 1] == QLatin1Char('+') || mask[i + 1] == QLatin1Char('-'))) {
            // An 'E' counts only when followed by a sign. The sign is skipped, and lastPlace
            // covers it so it is not repeated as literal text.
            m.scientific = true;
            m.expSign = mask[i + 1] == QLatin1Char('+');
            ++i;
            m.lastPlace = i;
        }
    }
    return m;
}

// The mask's text between placeholders, quotes removed.
QString literalText(const QString& mask, int from, int to)
{
    QString s;
    for (int i = from; i < to; ++i) {
        QChar c = mask[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = mask.indexOf(c, i + 1);
            if (j < 0)
                j = mask.size();
            s += mask.mid(i + 1, j - i - 1);
            i = j;
        } else if (c != QLatin1Char(',')) {
            s += c;
        }
    }
    return s;
}

// Drops trailing zeros but keeps at least keep digits. ("5000", 1) gives "5", and ("1200", 3)
// gives "120".
QString trimFraction(QString digits, int keep)
{
    while (digits.size() > keep && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

QString scientificNumber(double v, const MaskLayout& m)
{
    // Asks for one significant digit before the point plus at most fracDigits after it.
    DecimalDigits::Digits d = DecimalDigits::significant(v, 1 + m.fracDigits);
    // Zero is given exponent 0, whatever significant reports for it.
    int exponent = v == 0 ? 0 : d.exponent;
    QString frac = trimFraction(d.digits.mid(1), m.fracZeros);
    QString text = d.digits.left(1) + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
    // The exponent is padded to expZeros digits, with at least one digit.
    QString e = QString::number(std::abs(exponent)).rightJustified(std::max(m.expZeros, 1), QLatin1Char('0'));
    // A negative exponent always shows '-'. A positive one shows '+' only for an E+ mask.
    QString sign = exponent < 0 ? QStringLiteral("-") : (m.expSign ? QStringLiteral("+") : QString());
    return text + QLatin1Char('E') + sign + e;
}

QString fixedNumber(double v, const MaskLayout& m)
{
    QString fixed = DecimalDigits::fixed(v, m.fracDigits);
    int dot = fixed.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? fixed : fixed.left(dot);
    QString frac = trimFraction(dot < 0 ? QString() : fixed.mid(dot + 1), m.fracZeros);
    // A lone "0" integer part is dropped when the mask has no '0' before the point. This lets
    // "#.##" show a value below one without a leading zero.
    if (intPart == QLatin1String("0") && m.intZeros == 0)
        intPart.clear();
    // Zero padding comes before grouping, so padded zeros are grouped too.
    if (intPart.size() < m.intZeros)
        intPart = intPart.rightJustified(m.intZeros, QLatin1Char('0'));
    if (m.thousands)
        intPart = groupThousands(intPart);
    QString number = frac.isEmpty() ? intPart : intPart + QLatin1Char('.') + frac;
    // When both parts end up empty, as for zero with mask "#", the result is "0".
    return number.isEmpty() ? QStringLiteral("0") : number;
}

} // namespace

QString formatFloat(const QString& maskIn, double value)
{
    // An empty mask falls back to the default text of the number.
    if (maskIn.isEmpty())
        return NumberText::fromDouble(value);
    QStringList sections = NumberMask::sections(maskIn);
    QString mask = sections[0];
    bool addMinus = value < 0;
    // A negative value with its own nonempty section uses that section without an added minus. An
    // empty second section falls back to the first section plus a minus.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        mask = sections[1];
        addMinus = false;
    }
    // The zero section is used when present and nonempty. Negative zero also compares equal to 0
    // here.
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        mask = sections[2];
    MaskLayout layout = readLayout(mask);
    // A section with no placeholders returns only its literal text, and the value is not shown.
    if (layout.firstPlace < 0)
        return literalText(mask, 0, mask.size());
    double v = std::fabs(value);
    QString number = layout.scientific ? scientificNumber(v, layout) : fixedNumber(v, layout);
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    QString sign = addMinus && number.contains(nonZero) ? QStringLiteral("-") : QString();
    // Output is the literal text before the first placeholder, then the sign and number, then the
    // literal text after the last placeholder. Text between the placeholders is not output.
    return literalText(mask, 0, layout.firstPlace) + sign + number
        + literalText(mask, layout.lastPlace + 1, mask.size());
}

} // namespace corvel::script::FormatText
