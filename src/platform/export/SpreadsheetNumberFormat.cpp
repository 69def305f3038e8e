/*
 * Turns a grid display mask into a spreadsheet number format. fromMask splits the mask into at
 * most three sections (positive, negative, zero). translateSection reads each section into leading
 * literal text, digit placeholders and trailing literal text, then rebuilds it in a fixed form
 * with its literals quoted. Empty negative and zero sections are then filled in or dropped, so
 * they are not read as hidden values.
 */
#include "platform/export/SpreadsheetNumberFormat.h"

#include "platform/text/NumberMask.h"

#include <QStringList>

namespace corvel {

namespace {

// Wraps each run of literal characters in double quotes and writes each double quote as a
// backslash-escaped quote. For example, ab"c becomes "ab" then \" then "c", all joined. Empty text
// gives an empty result.
QString quoteLiteral(const QString& text)
{
    QString out;
    QString run;
    auto closeRun = [&] {
        if (!run.isEmpty())
            out += u'"' + run + u'"';
        run.clear();
    };
    for (QChar c : text) {
        if (c == u'"') {
            closeRun();
            out += QStringLiteral("\\\"");
        } else {
            run += c;
        }
    }
    closeRun();
    return out;
}

// Quoted text, in single or double quotes, runs up to the same quote character. Text goes to
// prefix until the first digit placeholder and to suffix after it. The mask "0.0 'kg'" gives an
// empty prefix, one integer zero, one fraction zero and the suffix " kg", so the result is 0.0"
// kg".
std::optional<QString> translateSection(const QString& section)
{
    QString prefix, suffix;
    int intPlaceholders = 0, intMin = 0, fracPlaceholders = 0, fracMin = 0;
    int firstZero = -1;
    bool grouping = false, afterPoint = false, seenDigit = false, textAfterDigits = false;
    QChar quote;
    auto literal = [&](QChar c) {
        if (seenDigit)
            textAfterDigits = true;
        (seenDigit ? suffix : prefix) += c;
    };
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal(c);
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'.' || c == u',' || c == u'0' || c == u'#') {
            // Once text has followed the digits, another digit or decimal point cannot be shown by
            // a spreadsheet format. Commas are let through there.
            if (textAfterDigits && c != u',')
                return std::nullopt; // text between digits
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                // A comma counts as grouping only before the decimal point; commas after it are
                // ignored.
                grouping = grouping || !afterPoint;
            } else {
                seenDigit = true;
                if (afterPoint) {
                    ++fracPlaceholders;
                    if (c == u'0')
                        fracMin = fracPlaceholders;
                } else {
                    if (c == u'0' && firstZero < 0)
                        firstZero = intPlaceholders;
                    ++intPlaceholders;
                }
            }
        } else {
            literal(c);
        }
    }
    // A section with no digits, such as 'cero', shows only its text.
    if (!seenDigit)
        return quoteLiteral(prefix);
    if (firstZero >= 0)
        intMin = intPlaceholders - firstZero;

    QString integer;
    if (grouping) {
        // The pattern is at least four wide so a full group of three sits right of the comma. For
        // intMin 1 this gives "###0", then "#,##0"; for intMin 5 it gives "00000", then "00,000".
        const int width = std::max(4, intMin);
        QString digits = QString(width - intMin, u'#') + QString(intMin, u'0');
        for (int i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u',');
        integer = digits;
    } else {
        integer = intMin == 0 ? QStringLiteral("#") : QString(intMin, u'0');
    }
    QString fraction;
    if (fracPlaceholders > 0)
        fraction = u'.' + QString(fracMin, u'0') + QString(fracPlaceholders - fracMin, u'#');
    return quoteLiteral(prefix) + integer + fraction + quoteLiteral(suffix);
}

} // namespace

std::optional<QString> SpreadsheetNumberFormat::fromMask(const QString& mask)
{
    if (mask.isEmpty())
        return QString();
    QStringList sections = NumberMask::sections(mask);
    // Sections past the third are dropped.
    while (sections.size() > 3)
        sections.removeLast();
    QStringList out;
    for (const QString& s : sections) {
        if (s.isEmpty()) {
            out << QString();
            continue;
        }
        const std::optional<QString> t = translateSection(s);
        // A single section that cannot be translated makes the whole mask untranslatable.
        if (!t)
            return std::nullopt;
        out << *t;
    }
    // An empty negative section means "the positive one with a sign"; an empty zero section
    // means "as the positive or negative one". A spreadsheet reads empty sections as "hide".
    if (out.size() >= 2 && out[1].isEmpty())
        out[1] = QStringLiteral("\"-\"") + out[0];
    if (out.size() == 3 && out[2].isEmpty())
        out.removeLast();
    // A mask whose only section came out empty falls back to the general format.
    if (out.size() == 1 && out[0].isEmpty())
        return QString();
    return out.join(u';');
}

} // namespace corvel
