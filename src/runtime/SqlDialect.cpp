/*
 * Keeps one fixed table of literal rules per engine, built on first use, and answers lookups by
 * exact engine name. The struct's methods then write texts, blobs, dates and reals from the chosen
 * row. The date methods map the zero date to null and otherwise pass the row's engine string
 * straight to SqlDateLiterals, which then chooses the format or raises.
 */
#include "runtime/SqlDialect.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "runtime/SqlDateLiterals.h"

#include <array>
#include <charconv>

namespace corvel {

namespace {

// Every row quotes texts with a single quote; only the escape style and the blob spellings vary.
SqlDialect make(
    const char* engine, SqlDialect::Escape escape, const char* prefix, const char* suffix, const char* empty)
{
    SqlDialect d;
    d.engine = QString::fromLatin1(engine);
    d.quote = QLatin1Char('\'');
    d.escape = escape;
    d.blobPrefix = QString::fromLatin1(prefix);
    d.blobSuffix = QString::fromLatin1(suffix);
    d.emptyBlob = QString::fromLatin1(empty);
    return d;
}

const std::array<SqlDialect, 6>& dialects()
{
    using E = SqlDialect::Escape;
    // The empty name comes first and copies the SQL Server row except for its AnyEngine escape.
    // ACCESS also reuses the SQL Server blob spellings.
    static const std::array<SqlDialect, 6> all {
        make("", E::AnyEngine, "cast(0x", " as image)", "cast(0x as image)"),
        make("MSSQL", E::DoubledQuote, "cast(0x", " as image)", "cast(0x as image)"),
        make("MYSQL", E::Backslash, "0x", "", "X''"),
        make("ORACLE", E::DoubledQuote, "hextoraw('", "')", "empty_blob()"),
        make("ACCESS", E::DoubledQuote, "cast(0x", " as image)", "cast(0x as image)"),
        make("SQLITE", E::DoubledQuote, "X'", "'", "X''"),
    };
    return all;
}

} // namespace

bool SqlDialect::isKnownEngine(const QString& engine)
{
    for (const SqlDialect& d : dialects()) {
        // The match is exact and case-sensitive, so "mssql" is not a known engine.
        if (d.engine == engine)
            return true;
    }
    return false;
}

const SqlDialect& SqlDialect::forEngine(const QString& engine)
{
    for (const SqlDialect& d : dialects()) {
        if (d.engine == engine)
            return d;
    }
    throw CorvelError(QStringLiteral("Motor de base de datos desconocido: '%1'").arg(engine));
}

QString SqlDialect::escapeText(const QString& text) const
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // Under AnyEngine the first backslash aborts the whole call, so no partly escaped text is
        // returned.
        if (escape == Escape::AnyEngine && c == u'\\')
            throw CorvelError(backslashMessage());
        // DoubledQuote and AnyEngine only double the quote character: it's becomes it''s.
        if (escape != Escape::Backslash) {
            out += c;
            if (c == quote)
                out += c;
            continue;
        }
        // The Backslash style escapes the backslash, both quote kinds, tab, newline and carriage
        // return: it's becomes it\'s and a\b becomes a\\b.
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString SqlDialect::backslashMessage()
{
    return QStringLiteral("Un texto con \\ no se puede enviar sin saber el motor de base de datos del origen "
                          "de datos (Tipo_base_datos)");
}

QString SqlDialect::blobLiteral(const QByteArray& bytes) const
{
    // An empty array gets the row's own spelling instead of a prefix and suffix around no digits.
    if (bytes.isEmpty())
        return emptyBlob;
    // The bytes 0A FF give "cast(0x0AFF as image)" for MSSQL, "hextoraw('0AFF')" for ORACLE and
    // "X'0AFF'" for SQLITE.
    return blobPrefix + QString::fromLatin1(bytes.toHex().toUpper()) + blobSuffix;
}

bool SqlDialect::isZeroDate(const QDateTime& value)
{
    // by the reading alone: a skipped local midnight is still a date
    return !value.date().isValid() || (value.date() == QDate(1899, 12, 30) && value.time() == QTime(0, 0));
}

QString SqlDialect::dateLiteral(const QDateTime& value) const
{
    // The time of day is dropped. A zero date gives lowercase null before the engine name is ever
    // looked at.
    return isZeroDate(value) ? QStringLiteral("null") : SqlDateLiteral(engine, value.date());
}

QString SqlDialect::dateTimeLiteral(const QDateTime& value) const
{
    return isZeroDate(value) ? QStringLiteral("null") : SqlDateTimeLiteral(engine, value);
}

QString SqlDialect::realText(double value)
{
    char buf[64];
    // General format with 15 significant digits, from to_chars rather than the locale: 0.1 gives
    // "0.1" and 1e20 gives "1e+20".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return QString::fromLatin1(buf, r.ptr - buf);
}

} // namespace corvel
