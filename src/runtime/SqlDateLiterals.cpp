/*
 * Formats dates and date-times as SQL text, chosen by engine name, in two layers. Fecha2SQLString
 * and FechaHora2SQLString give forms that leave quoting to the statement's author and answer empty
 * text for names they do not handle. SqlDateLiteral and SqlDateTimeLiteral wrap or reuse those
 * forms as complete literals and raise CorvelError for unknown names. Date-times are first passed
 * through WallClock::of, and small padding helpers build the digit groups.
 */
#include "runtime/SqlDateLiterals.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"

namespace corvel {

namespace {

// Zero-pads to at least `width` digits and never cuts: pad(7, 2) gives "07" and pad(2023, 4) gives
// "2023".
QString pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString digits(const QDate& d)
{
    return pad(d.year(), 4) + pad(d.month(), 2) + pad(d.day(), 2);
}

QString clock(const QTime& t)
{
    return pad(t.hour(), 2) + QLatin1Char(':') + pad(t.minute(), 2) + QLatin1Char(':') + pad(t.second(), 2);
}

// The fields are not padded: 4 March 2023 gives "2023-3-4".
QString mysqlDate(const QDate& d)
{
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

// Day first, to match the 'dd-mm-yyyy' mask given to to_date: 4 March 2023 gives "04-03-2023".
QString oracleDate(const QDate& d)
{
    return pad(d.day(), 2) + QLatin1Char('-') + pad(d.month(), 2) + QLatin1Char('-') + pad(d.year(), 4);
}

// The empty engine name is read as SQL Server in each public function below.
bool isMsSql(const QString& engine)
{
    return engine.isEmpty() || engine == QLatin1String("MSSQL");
}

QString iso(const QDate& d)
{
    return pad(d.year(), 4) + QLatin1Char('-') + pad(d.month(), 2) + QLatin1Char('-') + pad(d.day(), 2);
}

} // namespace

QString Fecha2SQLString(const QString& engine, const QDate& d)
{
    // SQLITE shares the bare-digit form only for dates; FechaHora2SQLString has no SQLITE branch.
    if (isMsSql(engine) || engine == QLatin1String("SQLITE"))
        return d.isValid() ? digits(d) : QStringLiteral("NULL");
    if (engine == QLatin1String("MYSQL"))
        return d.isValid() ? QStringLiteral("str_to_date('%1', '%Y-%m-%d')").arg(mysqlDate(d))
                           : QStringLiteral("NULL");
    if (engine == QLatin1String("ORACLE"))
        return d.isValid() ? QStringLiteral("to_date('%1','dd-mm-yyyy')").arg(oracleDate(d))
                           : QStringLiteral("NULL");
    // ACCESS and unrecognised names fall through to empty text here, not to an error.
    return QString();
}

QString Fecha2SQLString(const QString& engine, const QDateTime& date)
{
    // Only the date part of the WallClock reading is kept; the time of day is dropped.
    return Fecha2SQLString(engine, WallClock::of(date).date());
}

QString FechaHora2SQLString(const QString& engine, const QDateTime& value)
{
    const QDateTime dt = WallClock::of(value);
    // The engine is checked before validity, so an unknown engine gives empty text even for an
    // invalid value.
    const bool known
        = isMsSql(engine) || engine == QLatin1String("MYSQL") || engine == QLatin1String("ORACLE");
    if (!known)
        return QString();
    if (!dt.isValid())
        return QStringLiteral("NULL");
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (isMsSql(engine))
        return digits(d) + QLatin1Char(' ') + clock(t) + QLatin1Char('.') + pad(t.msec(), 3);
    if (engine == QLatin1String("MYSQL"))
        return QStringLiteral("str_to_date('%1 %2:%3:%4', '%Y-%m-%d %H:%i:%s')")
            .arg(mysqlDate(d))
            .arg(t.hour())
            .arg(t.minute())
            .arg(t.second());
    // 4 March 2023 10:05:07 gives to_date('04-03-2023 10:05:07','dd-mm-yyyy hh24:mi:ss'); the
    // milliseconds are dropped.
    return QStringLiteral("to_date('%1 %2','dd-mm-yyyy hh24:mi:ss')").arg(oracleDate(d), clock(t));
}

QString SqlDateLiteral(const QString& engine, const QDate& d)
{
    // Validity is checked before the engine, so an invalid date gives NULL even for an unknown
    // engine name.
    if (!d.isValid())
        return QStringLiteral("NULL");
    if (isMsSql(engine))
        return QLatin1Char('\'') + digits(d) + QLatin1Char('\'');
    if (engine == QLatin1String("MYSQL") || engine == QLatin1String("ORACLE"))
        return Fecha2SQLString(engine, d);
    if (engine == QLatin1String("SQLITE"))
        return QLatin1Char('\'') + iso(d) + QLatin1Char('\'');
    if (engine == QLatin1String("ACCESS"))
        return QLatin1Char('#') + iso(d) + QLatin1Char('#');
    throw CorvelError(QStringLiteral("Motor de base de datos desconocido: '%1'").arg(engine));
}

QString SqlDateTimeLiteral(const QString& engine, const QDateTime& value)
{
    const QDateTime dt = WallClock::of(value);
    if (!dt.isValid())
        return QStringLiteral("NULL");
    if (isMsSql(engine))
        return QLatin1Char('\'') + FechaHora2SQLString(engine, dt) + QLatin1Char('\'');
    if (engine == QLatin1String("MYSQL") || engine == QLatin1String("ORACLE"))
        return FechaHora2SQLString(engine, dt);
    const QTime t = dt.time();
    if (engine == QLatin1String("SQLITE"))
        return QLatin1Char('\'') + iso(dt.date()) + QLatin1Char(' ') + clock(t) + QLatin1Char('.')
            + pad(t.msec(), 3) + QLatin1Char('\'');
    if (engine == QLatin1String("ACCESS"))
        return QLatin1Char('#') + iso(dt.date()) + QLatin1Char(' ') + clock(t) + QLatin1Char('#');
    throw CorvelError(QStringLiteral("Motor de base de datos desconocido: '%1'").arg(engine));
}

} // namespace corvel
