/*
 * Small text helpers: random codes, an MD5 of ASCII text, Chilean RUT check digits, month
 * boundaries in wall-clock time, and a case-insensitive lookup in a ";" list.
 */
#include "runtime/TextRoutines.h"

#include "platform/core/WallClock.h"
#include "runtime/TOParser.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace corvel {

QString TextoAleatorio(int count)
{
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX"; // 34 characters
    QString text;
    // qMax keeps reserve from getting a negative count; the loop then adds nothing.
    text.reserve(qMax(count, 0));
    QRandomGenerator* generator = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(alphabet[generator->bounded(34)]);
    return text;
}

QString CalcularMD5(const QString& text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    for (char32_t c : text.toUcs4())
        ascii += c < 128 ? char(c) : '?';
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex());
}

QChar CalcularDigitoRUT(const QString& number)
{
    const QString digits = number.trimmed();
    if (digits.isEmpty())
        return QLatin1Char(' ');
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QLatin1Char(' ');
    }
    int sum = 0;
    int factor = 2;
    // Weights run 2, 3 … 7, 2 … from the rightmost digit. For "12345678":
    // 8*2+7*3+6*4+5*5+4*6+3*7+2*2+1*3 = 138, 138 % 11 = 6, r = 5, so the digit is "5".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * factor;
        factor = factor == 7 ? 2 : factor + 1;
    }
    // r falls in 1..11: 11 maps to "0" and 10 to "K".
    const int r = 11 - sum % 11;
    if (r == 11)
        return QLatin1Char('0');
    if (r == 10)
        return QLatin1Char('K');
    return QLatin1Char(char('0' + r));
}

bool ValidarRUT(const QString& text)
{
    const QString rut = text.trimmed();
    const qsizetype dash = rut.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return false;
    // Everything after the first dash is compared, so "1-9-" fails, and a lower-case "k" never
    // matches.
    const QString digit = rut.mid(dash + 1, 10);
    return digit == QString(CalcularDigitoRUT(rut.left(dash)));
}

QDateTime PrimerDiaDelMes(const QDateTime& value)
{
    const QDate d = WallClock::of(value).date();
    if (!d.isValid())
        return {};
    return WallClock::at(QDate(d.year(), d.month(), 1));
}

QDateTime UltimoDiaDelMes(const QDateTime& value)
{
    const QDateTime wall = WallClock::of(value);
    const QDate d = wall.date();
    if (!d.isValid() || d.day() == d.daysInMonth())
        return wall;
    return WallClock::at(QDate(d.year(), d.month(), d.daysInMonth()));
}

bool EstaEnLista(const QString& value, const QString& list)
{
    const QString wanted = value.toUpper();
    for (const QString& item : TOParser::Split(list))
        if (item.toUpper() == wanted)
            return true;
    return false;
}

} // namespace corvel
