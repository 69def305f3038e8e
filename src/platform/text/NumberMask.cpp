/*
 * Formats numbers through display masks in three steps: sections splits the mask at unquoted ";",
 * shapeOf counts a section's digit placeholders, and render walks the section again, writing
 * digits, separators and literals. formatted picks the section for the sign and for zero and pulls
 * the digits through a callback, so doubles rounded in decimal by roundedDigits and 64-bit
 * integers share the same rendering. Digits travel as unsigned ASCII strings, the integer part
 * without leading zeros.
 */
#include "platform/text/NumberMask.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace corvel {

// Quote characters stay in each section for shapeOf and render to read. A ";" inside quotes is
// kept, so "0;'a;b'" gives "0" and "'a;b'"; a quote left open runs to the end of the mask.
QStringList NumberMask::sections(const QString& mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

namespace {

// Placeholder counts of one section: the int fields count before the point and the frac fields
// after it; the MinDigits fields give how many digits must be written even when they are zero.
struct SectionShape {
    int intPlaceholders = 0;
    int intMinDigits = 0;
    int fracPlaceholders = 0;
    int fracMinDigits = 0;
    bool grouping = false;
};

// For "#,##0.0#" this gives 4 integer placeholders, 1 required integer digit (from the first "0"
// up to the point), 2 fraction placeholders and 1 required fraction digit (up to the last "0"). A
// "," after the point does not turn on grouping.
SectionShape shapeOf(const QString& section)
{
    SectionShape s;
    bool afterPoint = false;
    int firstZero = -1;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            s.grouping = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++s.fracPlaceholders;
                if (c == u'0')
                    s.fracMinDigits = s.fracPlaceholders;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
        }
    }
    if (firstZero >= 0)
        s.intMinDigits = s.intPlaceholders - firstZero;
    return s;
}

// |value| rounded half away from zero to `decimals` places, as integer and fraction digits.
// Works on the 15 significant digits a double holds, so 0.125 -> "0.13" and 2.675 -> "2.68".
void roundedDigits(double value, int decimals, std::string& intDigits, std::string& fracDigits)
{
    char buf[64];
    // Scientific form with precision 14 gives 15 significant digits as "d.dddddddddddddde±XX"; the
    // mantissa drops the point, and the exponent places it again.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::stoi(text.substr(ePos + 1));
    int point = exponent + 1; // digits before the decimal point
    std::string digits = mantissa;
    // For values below 1, zeros go in front so that one integer digit exists: 0.125 gives
    // "1.25...e-01" with point 0, which becomes the digits "0125..." with point 1.
    if (point <= 0) {
        digits.insert(0, std::size_t(1 - point), '0');
        point = 1;
    }
    if (int(digits.size()) < point + decimals)
        digits.append(std::size_t(point + decimals - int(digits.size())), '0');
    // Rounds on the first dropped digit. Continuing 0.125 to 2 places, the digit at index 3 is
    // "5", so "012" becomes "013", returned as "" and "13".
    const bool roundUp
        = int(digits.size()) > point + decimals && digits[std::size_t(point + decimals)] >= '5';
    digits.resize(std::size_t(point + decimals));
    if (roundUp) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
            } else {
                ++digits[std::size_t(i)];
                break;
            }
        }
        // A carry out of every digit adds a new leading one: 9.995 to 2 places turns "999" into
        // "000", then into "1000" with point 2, giving "10" and "00".
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    intDigits = digits.substr(0, std::size_t(point));
    fracDigits = digits.substr(std::size_t(point));
    const auto firstNonZero = intDigits.find_first_not_of('0');
    // Leading zeros are dropped, so a zero integer part is the empty string; render pads it back
    // to the mask's minimum.
    intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);
}

bool isZero(const std::string& intDigits, const std::string& fracDigits)
{
    return intDigits.find_first_not_of('0') == std::string::npos
        && fracDigits.find_first_not_of('0') == std::string::npos;
}

QString generalForm(double value, QChar decimal)
{
    char buf[64];
    // The general form follows printf's %g with precision 15: trailing zeros are dropped, and very
    // large or small values use exponent form. Only the "." is localized.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    if (decimal != u'.')
        text.replace(u'.', decimal);
    return text;
}

QString render(const QString& section, const SectionShape& shape, std::string intDigits,
    std::string fracDigits, NumberMask::Separators seps)
{
    // Zeros are added in front up to the mask's required integer digits, and trailing fraction
    // zeros are dropped down to its required ones: "0.0#" shows 1.5 as "1.5" and 1.25 as "1.25".
    if (int(intDigits.size()) < shape.intMinDigits)
        intDigits.insert(0, std::size_t(shape.intMinDigits - int(intDigits.size())), '0');
    while (int(fracDigits.size()) > shape.fracMinDigits && fracDigits.back() == '0')
        fracDigits.pop_back();

    const int len = int(intDigits.size());
    const int placeholders = shape.intPlaceholders;
    QString out;
    // Grouping follows each digit's place in the number, not the commas of the mask, which are
    // skipped: a separator follows every digit that has a non-zero multiple of three digits to its
    // right.
    auto emitDigit = [&](int j) {
        out += QChar::fromLatin1(intDigits[std::size_t(j)]);
        const int fromRight = len - 1 - j;
        if (shape.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += seps.group;
    };
    auto emitAllInt = [&] {
        for (int j = 0; j < len; ++j)
            emitDigit(j);
    };

    bool afterPoint = false;
    int intSeen = 0;
    int fracSeen = 0;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'.') {
            if (afterPoint)
                continue;
            // With no integer placeholders, the integer digits are written where the point stands,
            // or at the end when there is no point.
            if (placeholders == 0)
                emitAllInt();
            afterPoint = true;
            // The decimal separator is written only when fraction digits remain after trimming.
            if (!fracDigits.empty())
                out += seps.decimal;
        } else if (c == u',') {
            continue;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                // Fraction placeholders beyond the trimmed digits write nothing.
                if (fracSeen < int(fracDigits.size()))
                    out += QChar::fromLatin1(fracDigits[std::size_t(fracSeen)]);
                ++fracSeen;
            } else {
                // Digits align right against the placeholders, and the first placeholder also
                // writes every surplus leading digit. For "#,##0" with 1234567 there are 7 digits
                // and 4 placeholders, so the first "#" writes digits 0 to 3 as "1,234," and the
                // others write "5", "6" and "7". A later placeholder with no digit (j < 0) writes
                // nothing.
                const int j = len - placeholders + intSeen;
                if (intSeen == 0) {
                    for (int k = 0; k <= j; ++k)
                        emitDigit(k);
                } else if (j >= 0) {
                    emitDigit(j);
                }
                ++intSeen;
            }
        } else {
            out += c;
        }
    }
    if (!afterPoint && placeholders == 0)
        emitAllInt();
    return out;
}

// The mask's section for the value's sign (and for zero) filled with the value's digits:
// `digits`(false, decimals, ...) gives them rounded to the section's decimals, `digits`(true,
// ...) those of zero.
template <typename Digits>
QString formatted(const QString& mask, bool negative, NumberMask::Separators separators, Digits digits)
{
    const QStringList sections = NumberMask::sections(mask);
    int chosen = 0;
    // An empty negative section falls back to the first one, which then gets a minus sign.
    if (negative && sections.size() >= 2 && !sections[1].isEmpty())
        chosen = 1;

    SectionShape shape = shapeOf(sections[chosen]);
    std::string intDigits, fracDigits;
    digits(false, shape.fracPlaceholders, intDigits, fracDigits);

    // The zero section is chosen on the rounded digits, so 0.004 with "0.00;;'nil'" shows "nil".
    // Its digits are produced again with that section's decimals.
    if (isZero(intDigits, fracDigits) && sections.size() >= 3 && !sections[2].isEmpty()) {
        chosen = 2;
        shape = shapeOf(sections[chosen]);
        digits(true, shape.fracPlaceholders, intDigits, fracDigits);
    }

    QString out = render(sections[chosen], shape, intDigits, fracDigits, separators);
    // A value that rounds to zero gets no sign, so -0.001 with "0.00" is "0.00", not "-0.00".
    if (negative && chosen == 0 && !isZero(intDigits, fracDigits))
        out.prepend(u'-');
    return out;
}

} // namespace

QString NumberMask::format(double value, const QString& mask)
{
    return format(value, mask, Separators {});
}

QString NumberMask::format(double value, const QString& mask, Separators separators)
{
    // NaN and infinities have no digits and give an empty string.
    if (std::isnan(value) || std::isinf(value))
        return QString();
    if (mask.isEmpty())
        return generalForm(value, separators.decimal);
    return formatted(
        mask, value < 0, separators, [&](bool zero, int decimals, std::string& i, std::string& f) {
            roundedDigits(zero ? 0.0 : value, decimals, i, f);
        });
}

QString NumberMask::formatInteger(qint64 value, const QString& mask)
{
    return formatInteger(value, mask, Separators {});
}

QString NumberMask::formatInteger(qint64 value, const QString& mask, Separators separators)
{
    if (mask.isEmpty())
        return QString::number(value);
    // The magnitude is taken in unsigned arithmetic, so the lowest qint64, whose negation does not
    // fit, still gives its digits.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    return formatted(
        mask, value < 0, separators, [&](bool zero, int decimals, std::string& i, std::string& f) {
            // Zero is the empty integer part, as roundedDigits gives it, and the fraction is all
            // zeros for render to trim.
            i = zero || magnitude == 0 ? std::string() : std::to_string(magnitude);
            f.assign(std::size_t(decimals), '0');
        });
}

} // namespace corvel
