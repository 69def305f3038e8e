#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace corvel {

// How values are written as SQL literals for one engine: only the HTTP back end sends literals
// (every driver binds its values). Engine differences are data here, not branches elsewhere.
struct SqlDialect {
    // AnyEngine: the engine is not known; the quote is doubled, which every engine reads alike,
    // and a backslash, an escape to MySQL only, cannot be sent.
    enum class Escape { DoubledQuote, Backslash, AnyEngine };

    QString engine; // "MSSQL", "MYSQL", "ORACLE", "ACCESS", "SQLITE", or empty when not known
    QChar quote; // quote character of text literals
    Escape escape = Escape::DoubledQuote;
    QString blobPrefix; // before the hexadecimal digits
    QString blobSuffix; // after them
    QString emptyBlob; // a zero-length value (never one 0x00 byte)

    // The dialect of an engine name; the empty name gives SQL Server's literals but for texts,
    // escaped as AnyEngine. Raises CorvelError "Motor de base de datos desconocido: '%1'" for any
    // other name.
    static const SqlDialect& forEngine(const QString& engine);
    static bool isKnownEngine(const QString& engine);

    // Raises CorvelError (backslashMessage) for a backslash under AnyEngine.
    QString escapeText(const QString& text) const;
    static QString backslashMessage();
    QString textLiteral(const QString& text) const { return quote + escapeText(text) + quote; }
    QString blobLiteral(const QByteArray& bytes) const;
    QString dateLiteral(const QDateTime& value) const; // date 0 is null
    QString dateTimeLiteral(const QDateTime& value) const; // date-time 0 is null

    // General format, up to 15 significant digits, "." whatever the locale.
    static QString realText(double value);
    // Delphi's date 0 (30 December 1899 00:00) and an invalid value both mean no date.
    static bool isZeroDate(const QDateTime& value);
};

} // namespace corvel
