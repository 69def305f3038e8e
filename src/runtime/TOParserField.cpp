/*
 * Converts the text of one looked-up value to and from integers, floats, booleans and date-times;
 * getters read the trimmed text and every setter replaces the whole text.
 */
#include "runtime/TOParserField.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"

namespace corvel {

qint64 TOParserField::AsInteger() const
{
    bool ok = false;
    // Base 10 on the whole trimmed text: " 42 " gives 42, "12abc" gives 0.
    const qint64 v = FString.trimmed().toLongLong(&ok, 10);
    return ok ? v : 0;
}

void TOParserField::setAsInteger(qint64 value)
{
    FString = QString::number(value);
}

double TOParserField::AsFloat() const
{
    bool ok = false;
    const double v = FString.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

void TOParserField::setAsFloat(double value)
{
    // Fifteen significant digits, so 0.1 is written "0.1" and not a long binary tail.
    FString = QString::number(value, 'g', 15);
}

bool TOParserField::AsBoolean() const
{
    // Goes through AsInteger, so "true" or "si" reads as false.
    return AsInteger() != 0;
}

void TOParserField::setAsBoolean(bool value)
{
    FString = value ? QStringLiteral("1") : QStringLiteral("0");
}

QDateTime TOParserField::AsDateTime() const
{
    const QString text = FString.trimmed();
    if (text.isEmpty())
        return WallClock::now();
    // Tried in order and the first valid parse wins; day-first forms come before ISO ones.
    static const char* const formats[] = { "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy H:mm:ss", "dd-MM-yyyy",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" };
    for (const char* format : formats) {
        const QDateTime dt = WallClock::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    throw CorvelError(QStringLiteral("'%1' is not a valid date and time").arg(FString));
}

void TOParserField::setAsDateTime(const QDateTime& value)
{
    FString = value.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

} // namespace corvel
