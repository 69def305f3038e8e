/*
 * Turns field values into the texts editors show and reads typed numbers back, both through the
 * user's ValueLocale. display switches on the field kind and passes numbers, with any mask, to the
 * locale's formatting. parseNumber first removes well-placed group separators that stand before
 * the user's decimal separator. It then checks every character itself before letting the C locale
 * convert the rest, so the C locale never sees separators or exponents.
 */
#include "platform/model/FieldValueText.h"

#include "platform/text/NumberMask.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace corvel {

namespace {

bool isInteger(FieldKind kind)
{
    return kind == FieldKind::Int32 || kind == FieldKind::Int64;
}

// Digits in groups of three after a first group of one to three ("-1.234.567").
bool wellGrouped(const QString& whole, QChar group)
{
    const QStringList parts = whole.split(group);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString digits = parts[i];
        // Only the first group may carry a sign: "-12.345" splits into "-12" and "345", and both
        // pass the size check.
        if (i == 0 && (digits.startsWith(u'-') || digits.startsWith(u'+')))
            digits.remove(0, 1);
        const bool sized = i == 0 ? digits.size() >= 1 && digits.size() <= 3 : digits.size() == 3;
        if (!sized)
            return false;
        for (QChar d : digits)
            if (!d.isDigit())
                return false;
    }
    return true;
}

} // namespace

QString FieldValueText::display(const QVariant& value, FieldKind kind, const QString& mask)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const ValueLocale& locale = ValueLocale::user();
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        // Without a mask an integer is written from toLongLong, keeping every digit; with a mask
        // it goes through the locale's double formatting like any number.
        return mask.isEmpty() ? QString::number(value.toLongLong()) : locale.number(value.toDouble(), mask);
    case FieldKind::Double:
        return locale.number(value.toDouble(), mask);
    case FieldKind::Bool:
        return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case FieldKind::Date:
        return locale.date(value.toDate());
    case FieldKind::Time:
        return value.toTime().toString(timeFormat());
    case FieldKind::DateTime:
        return value.toDateTime().toString(dateTimeFormat());
    case FieldKind::Blob:
        return QString();
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return value.toString();
}

QVariant FieldValueText::parseNumber(const QString& text, FieldKind kind, bool* ok)
{
    *ok = true;
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const ValueLocale& locale = ValueLocale::user();
    // Grouped digits count only before the user's own decimal separator: "1.234" alone stays
    // a decimal point where the user's group separator is "."
    const qsizetype decimal = t.lastIndexOf(locale.decimal());
    // decimal > 0 ignores a separator in the first place, and nothing is stripped where group and
    // decimal are the same character. With group "." and decimal ",", "1.234,5" has the decimal at
    // 5, "1.234" is well grouped, and the text becomes "1234,5".
    if (decimal > 0 && locale.group() != locale.decimal()) {
        const QString whole = t.left(decimal);
        if (whole.contains(locale.group())) {
            if (!wellGrouped(whole, locale.group())) {
                *ok = false;
                return {};
            }
            t = QString(whole).remove(locale.group()) + t.mid(decimal);
        }
    }
    const QLocale c = QLocale::c();
    // QLocale::c() would take group separators and exponents; a typed value has neither.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        const bool sign = i == 0 && (ch == u'-' || ch == u'+');
        // Both "." and "," pass this check, but only for non-integer kinds; the count further down
        // admits just one of them.
        const bool point = !isInteger(kind) && (ch == u'.' || ch == u',');
        if (!(ch.isDigit() || sign || point)) {
            *ok = false;
            return {};
        }
    }
    if (isInteger(kind)) {
        const qlonglong v = c.toLongLong(t, ok);
        // toLongLong accepts the whole 64-bit range, so Int32 needs its own range check:
        // "3000000000" is read but fails here.
        if (*ok && kind == FieldKind::Int32 && (v < INT_MIN || v > INT_MAX))
            *ok = false;
        return *ok ? QVariant(v) : QVariant();
    }
    if (t.count(u'.') + t.count(u',') > 1) {
        *ok = false;
        return {};
    }
    // The C locale reads only "." as the decimal point, so "12,5" becomes "12.5" and then 12.5.
    t.replace(u',', u'.');
    const double v = c.toDouble(t, ok);
    return *ok ? QVariant(v) : QVariant();
}

} // namespace corvel
