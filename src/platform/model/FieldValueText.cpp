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

} // namespace

QString FieldValueText::display(const QVariant& value, FieldKind kind, const QString& mask)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const QLocale c = QLocale::c();
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        return mask.isEmpty() ? c.toString(value.toLongLong()) : NumberMask::format(value.toDouble(), mask);
    case FieldKind::Double:
        return mask.isEmpty() ? c.toString(value.toDouble(), 'g', 15)
                              : NumberMask::format(value.toDouble(), mask);
    case FieldKind::Bool:
        return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case FieldKind::Date:
        return value.toDate().toString(dateFormat());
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
    const QLocale c = QLocale::c();
    // QLocale::c() would take group separators and exponents; a typed value has neither.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        const bool sign = i == 0 && (ch == u'-' || ch == u'+');
        const bool point = !isInteger(kind) && (ch == u'.' || ch == u',');
        if (!(ch.isDigit() || sign || point)) {
            *ok = false;
            return {};
        }
    }
    if (isInteger(kind)) {
        const qlonglong v = c.toLongLong(t, ok);
        if (*ok && kind == FieldKind::Int32 && (v < INT_MIN || v > INT_MAX))
            *ok = false;
        return *ok ? QVariant(v) : QVariant();
    }
    if (t.count(u'.') + t.count(u',') > 1) {
        *ok = false;
        return {};
    }
    t.replace(u',', u'.');
    const double v = c.toDouble(t, ok);
    return *ok ? QVariant(v) : QVariant();
}

} // namespace corvel
