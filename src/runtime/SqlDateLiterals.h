#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace corvel {

// Dates as text for one database engine: "MSSQL" (also the empty name), "MYSQL", "ORACLE",
// "ACCESS", "SQLITE", compared exactly.
//
// Fecha2SQLString / FechaHora2SQLString give the forms stored statements, scripts and the
// published variables are written against: MSSQL and SQLITE as bare digits ("20230304",
// "20230304 10:05:07.042") that the author encloses in quotes; empty text for ACCESS and any
// other name (SQLITE has no date-time form). An invalid value gives "NULL".
QString Fecha2SQLString(const QString& engine, const QDateTime& date);
QString Fecha2SQLString(const QString& engine, const QDate& date);
QString FechaHora2SQLString(const QString& engine, const QDateTime& dateTime);

// Complete literals for statements the program writes itself: the MSSQL forms quoted, SQLITE
// in ISO form, ACCESS between "#", "NULL" for an invalid value. An unknown engine raises
// CorvelError instead of leaving a hole in the statement.
QString SqlDateLiteral(const QString& engine, const QDate& date);
QString SqlDateTimeLiteral(const QString& engine, const QDateTime& dateTime);

} // namespace corvel
