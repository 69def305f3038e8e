/*
 * Holds the process-wide user ValueLocale in a function-local optional that is filled on first
 * use. A ValueLocale is built from a QLocale by taking its one-character separators and rewriting
 * its short date into a fixed-width numeric form. The formatting methods pass numbers to
 * NumberMask with the stored separators, and dates and times to Qt with the stored formats.
 */
#include "platform/text/ValueLocale.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <optional>

namespace corvel {

namespace {

std::optional<ValueLocale>& chosen()
{
    // setUser assigns into this same object, so references that user() returned earlier show the
    // new choice.
    static std::optional<ValueLocale> locale;
    return locale;
}

QChar firstOf(const QString& text, QChar fallback)
{
    // A separator of more than one character, or none, cannot be a QChar, so it gives the
    // fallback.
    return text.size() == 1 ? text.at(0) : fallback;
}

// Editors type dates in fixed widths: day and month of two digits, a year of four.
QString numericDateFormat(const QString& format)
{
    const QString fallback = QStringLiteral("dd/MM/yyyy");
    QString out;
    bool day = false, month = false, year = false;
    // Each run of one letter is rewritten, so "d.M.yy" gives "dd.MM.yyyy". Three or more d or M,
    // any other letter, an unclosed quote, or a missing day, month or year gives "dd/MM/yyyy";
    // quoted text and other marks are copied.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            if (end < 0)
                return fallback;
            out += format.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == u'd' || c == u'M') {
            if (run > 2) // names of days or months
                return fallback;
            out += c == u'd' ? QStringLiteral("dd") : QStringLiteral("MM");
            (c == u'd' ? day : month) = true;
        } else if (c == u'y') {
            out += QStringLiteral("yyyy");
            year = true;
        } else if (c.isLetter()) {
            return fallback;
        } else {
            out += format.mid(i, run);
        }
        i += run;
    }
    return day && month && year ? out : fallback;
}

} // namespace

const ValueLocale& ValueLocale::user()
{
    std::optional<ValueLocale>& locale = chosen();
    if (!locale)
        locale = of(QLocale());
    return *locale;
}

void ValueLocale::setUser(const QLocale& locale)
{
    chosen() = of(locale);
}

void ValueLocale::setUser(const ValueLocale& locale)
{
    chosen() = locale;
}

const ValueLocale& ValueLocale::c()
{
    // Built from the default member values: "." and "," with "yyyy-MM-dd".
    static const ValueLocale locale;
    return locale;
}

ValueLocale ValueLocale::of(const QLocale& locale)
{
    ValueLocale out;
    out.m_separators.decimal = firstOf(locale.decimalPoint(), u'.');
    out.m_separators.group = firstOf(locale.groupSeparator(), u',');
    // Equal separators would make numbers ambiguous, so the group separator takes whichever of ","
    // and "." the decimal is not.
    if (out.m_separators.group == out.m_separators.decimal)
        out.m_separators.group = out.m_separators.decimal == u'.' ? u',' : u'.';
    out.m_dateFormat = numericDateFormat(locale.dateFormat(QLocale::ShortFormat));
    return out;
}

QString ValueLocale::number(double value) const
{
    if (std::isnan(value))
        return QString();
    if (std::isinf(value))
        return QString::fromLatin1(value > 0 ? "inf" : "-inf");
    // -0.0 compares equal to 0, so it is written as "0"; infinities are handled above because
    // NumberMask::format returns nothing for them.
    return NumberMask::format(value == 0 ? 0.0 : value, QString(), m_separators); // no "-0"
}

QString ValueLocale::number(double value, const QString& mask) const
{
    return mask.isEmpty() ? number(value) : NumberMask::format(value, mask, m_separators);
}

QString ValueLocale::integer(qint64 value, const QString& mask) const
{
    // Without a mask, the integer is written with no grouping, whatever the separators.
    return mask.isEmpty() ? QString::number(value) : NumberMask::formatInteger(value, mask, m_separators);
}

QString ValueLocale::date(const QDate& date) const
{
    return date.isValid() ? date.toString(m_dateFormat) : QString();
}

QString ValueLocale::time(const QTime& time) const
{
    if (!time.isValid())
        return QString();
    // Milliseconds are shown only when they are non-zero, so 12:00:00.000 is written as
    // "12:00:00".
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : timeFormat());
}

QString ValueLocale::dateTime(const QDateTime& dateTime) const
{
    // a local time that the zone skips is still the date and time written
    if (!dateTime.date().isValid())
        return QString();
    return date(dateTime.date()) + u' ' + time(dateTime.time());
}

} // namespace corvel
