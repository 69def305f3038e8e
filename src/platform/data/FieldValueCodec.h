#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace corvel {

class MemTableColumn;

// Converts between a MemTable cell and the values the API hands around. Texts use "." as the
// decimal separator and ISO dates whatever the process locale; a value that cannot become the
// field's kind raises CorvelError naming the value and the field. Date and time fields also
// convert to and from day numbers (whole days since 1899-12-30, the time as the fraction), the
// date arithmetic scripts count with.
class FieldValueCodec {
public:
    static QVariant read(const MemTableColumn& col, int row);
    static QString toText(const MemTableColumn& col, int row);
    static qint64 toInteger(const MemTableColumn& col, int row);
    static double toFloat(const MemTableColumn& col, int row);
    static bool toBoolean(const MemTableColumn& col, int row);
    static QDateTime toDateTime(const MemTableColumn& col, int row);
    static QByteArray toBytes(const MemTableColumn& col, int row);

    static void write(MemTableColumn& col, int row, const QVariant& v);
    static void writeText(MemTableColumn& col, int row, QStringView text);
    // Date, Time and DateTime fields only; an invalid part the kind needs stores NULL.
    static void writeDateTime(MemTableColumn& col, int row, QDate date, QTime time);

    // Locale-independent text forms shared with the rest of the table.
    static QString variantText(const QVariant& v); // the text a Text field stores for v
    static QString formatDouble(double v);
    static bool parseInteger(QStringView text, qint64& out);
    static bool parseDouble(QStringView text, double& out);
    static bool parseBoolean(QStringView text, bool& out);
    static QDateTime parseDateTime(QStringView text); // invalid when not ISO
    static QDate parseDate(QStringView text); // the date part of a date-time text too
    // "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" (or "T" between) and other ISO forms; false when invalid.
    static bool splitDateTime(QStringView text, QDate& date, QTime& time);
    static QTime parseTime(QStringView text);
    static QString formatDate(const QDate& d);
    static QString formatTime(const QTime& t);
    static QString formatDateTime(const QDateTime& dt);
    static double toDayNumber(const QDateTime& dt);
    static QDateTime fromDayNumber(double days);
};

} // namespace corvel
