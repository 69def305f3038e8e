#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

namespace corvel {

// `count` characters drawn from "0".."9" and "A".."X" (never "Y" or "Z"), from the system's
// cryptographic generator.
QString TextoAleatorio(int count);

// MD5 of the text converted to 7-bit ASCII (every other character becomes "?"), as 32
// lower-case hexadecimal digits: the form stored passwords are kept in.
QString CalcularMD5(const QString& text);

// Check digit of a Chilean taxpayer number (modulo 11): "0".."9" or "K"; a blank when the
// trimmed text is empty or not a whole number (dots are not allowed).
QChar CalcularDigitoRUT(const QString& number);
// "number-digit", trimmed; the digit must match exactly (upper-case "K").
bool ValidarRUT(const QString& text);

// Midnight of the first day of the month; an invalid value is returned unchanged.
QDateTime PrimerDiaDelMes(const QDateTime& value);
// Midnight of the last day of the month; the value unchanged (time included) when it already
// falls on the last day.
QDateTime UltimoDiaDelMes(const QDateTime& value);

// True when the upper-cased value equals one of the upper-cased items of the ";" list (items
// are not trimmed).
bool EstaEnLista(const QString& value, const QString& list);

} // namespace corvel
