/*
 * Builds tagged parameter values: each factory sets one kind and its payload, and leaves the other
 * members at their defaults. debugText and operator== switch on that kind to decide which payload
 * to read.
 */
#include "platform/data/SqlValue.h"

#include "platform/core/WallClock.h"

#include <QLocale>

namespace corvel {

SqlValue SqlValue::text(const QString& v)
{
    SqlValue s;
    s.m_kind = SqlValueKind::Text;
    s.m_text = v;
    return s;
}

SqlValue SqlValue::int64(qint64 v)
{
    SqlValue s;
    s.m_kind = SqlValueKind::Int64;
    s.m_int = v;
    return s;
}

SqlValue SqlValue::real(double v)
{
    SqlValue s;
    s.m_kind = SqlValueKind::Double;
    s.m_real = v;
    return s;
}

SqlValue SqlValue::date(const QDate& v)
{
    SqlValue s;
    if (!v.isValid())
        return s;
    s.m_kind = SqlValueKind::Date;
    // Date and DateTime share m_dateTime: a date is stored as the date-time WallClock::at gives,
    // and dateValue reads back only its date part.
    s.m_dateTime = WallClock::at(v);
    return s;
}

SqlValue SqlValue::dateTime(const QDateTime& v)
{
    SqlValue s;
    // Validity is checked after the WallClock::of conversion, so a conversion that yields an
    // invalid value also leaves the kind Null.
    const QDateTime wall = WallClock::of(v);
    if (!wall.isValid())
        return s;
    s.m_kind = SqlValueKind::DateTime;
    s.m_dateTime = wall;
    return s;
}

SqlValue SqlValue::blob(const QByteArray& v)
{
    SqlValue s;
    s.m_kind = SqlValueKind::Blob;
    // A null array becomes an empty, non-null one, so the value keeps the Blob kind with zero
    // bytes.
    s.m_blob = v.isNull() ? QByteArray("") : v;
    return s;
}

QString SqlValue::debugText() const
{
    switch (m_kind) {
    case SqlValueKind::Null:
        return QStringLiteral("null");
    case SqlValueKind::Text:
        return QLatin1Char('\'') + m_text + QLatin1Char('\'');
    case SqlValueKind::Int64:
        return QString::number(m_int);
    case SqlValueKind::Double:
        // The C locale and 15 significant digits keep the output independent of the user's locale,
        // so 0.1 prints as "0.1" and never as "0,1".
        return QLocale::c().toString(m_real, 'g', 15);
    case SqlValueKind::Date:
        return m_dateTime.date().toString(Qt::ISODate);
    case SqlValueKind::DateTime:
        return m_dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case SqlValueKind::Blob:
        return QStringLiteral("<%1 bytes>").arg(m_blob.size());
    }
    return {};
}

bool SqlValue::operator==(const SqlValue& o) const
{
    // The kinds must match first, so Int64 1 and Double 1.0 compare unequal.
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case SqlValueKind::Null:
        return true;
    case SqlValueKind::Text:
        return m_text == o.m_text;
    case SqlValueKind::Int64:
        return m_int == o.m_int;
    case SqlValueKind::Double:
        // This is a plain double comparison, so a NaN value never equals another value, itself
        // included.
        return m_real == o.m_real;
    case SqlValueKind::Date:
    case SqlValueKind::DateTime:
        return m_dateTime == o.m_dateTime;
    case SqlValueKind::Blob:
        return m_blob == o.m_blob;
    }
    return false;
}

} // namespace corvel
