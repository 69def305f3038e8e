#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace corvel::script::DateText {

// Date-times are days since 30 December 1899; the fraction is the time of day.
// Texts are "dd/mm/yyyy" and "hh:nn:ss", whatever the locale.
double fromQDateTime(const QDateTime& dt);
QDateTime toQDateTime(double value);
std::optional<double> encodeDate(int year, int month, int day);
std::optional<double> encodeTime(int hour, int minute, int second, int msec);
void decodeDate(double value, int& year, int& month, int& day);
void decodeTime(double value, int& hour, int& minute, int& second, int& msec);

QString dateToStr(double value);
QString timeToStr(double value);
QString dateTimeToStr(double value); // the time is left out at midnight
QString format(const QString& mask, double value);

std::optional<double> parseDate(const QString& text);
std::optional<double> parseTime(const QString& text);
std::optional<double> parseDateTime(const QString& text);

} // namespace corvel::script::DateText
