#pragma once

#include "platform/text/NumberMask.h"

#include <QChar>
#include <QString>

class QDate;
class QDateTime;
class QLocale;
class QTime;

namespace corvel {

// How values are written for a reader: the decimal and group separators and the date form.
// The user's (what grids, totals, charts and editors show and read) is decided once, from the
// locale the program starts in; files, statements, scripts and the wire keep c().
class ValueLocale {
public:
    // The user's: QLocale() on first use, or what setUser chose.
    static const ValueLocale& user();
    // Start-up and tests choose the user's locale; call it before any window shows a value.
    static void setUser(const QLocale& locale);
    static void setUser(const ValueLocale& locale);
    // "." decimals, "," groups, ISO dates: the texts of files and of the wire.
    static const ValueLocale& c();
    // The separators of `locale` and its short date with numeric day and month and a
    // four-digit year ("dd/MM/yyyy" where the locale writes month names).
    static ValueLocale of(const QLocale& locale);

    QChar decimal() const { return m_separators.decimal; }
    QChar group() const { return m_separators.group; }
    NumberMask::Separators separators() const { return m_separators; }
    QString dateFormat() const { return m_dateFormat; }
    QString timeFormat() const { return QStringLiteral("HH:mm:ss"); }
    QString dateTimeFormat() const { return m_dateFormat + u' ' + timeFormat(); }

    // The shortest form with at most 15 significant digits, no grouping, no "-0"; empty for NaN.
    QString number(double value) const;
    QString number(double value, const QString& mask) const;
    QString integer(qint64 value, const QString& mask = QString()) const;
    // Empty for an invalid value. Times show their milliseconds when there are any.
    QString date(const QDate& date) const;
    QString time(const QTime& time) const;
    QString dateTime(const QDateTime& dateTime) const;

    bool operator==(const ValueLocale& other) const = default;

private:
    NumberMask::Separators m_separators;
    QString m_dateFormat = QStringLiteral("yyyy-MM-dd");
};

} // namespace corvel
