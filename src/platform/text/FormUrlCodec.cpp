/*
 * Encodes text as form URL data and decodes it back, through its Windows-1252 bytes. Encoding maps
 * a space to "+", keeps letters, digits and "*-._@", and writes every other byte as lower-case
 * %xx; decoding reverses this and reports a malformed escape with a CorvelError.
 */
#include "platform/text/FormUrlCodec.h"

#include "platform/core/CorvelError.h"
#include "platform/text/Windows1252.h"

#include <QByteArray>

namespace corvel {

namespace {

bool keptAsIs(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
        || c == '.' || c == '_' || c == '@';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString FormUrlCodec::encode(const QString& text)
{
    static const char digits[] = "0123456789abcdef";
    QString out;
    for (const char b : Windows1252::fromUnicode(text)) {
        // A literal "+" is not kept as is, so "a b+" encodes as "a+b%2b" and decodes back
        // unchanged.
        if (b == ' ') {
            out.append(QLatin1Char('+'));
        } else if (keptAsIs(b)) {
            out.append(QLatin1Char(b));
        } else {
            const auto u = static_cast<unsigned char>(b);
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(digits[u >> 4]));
            out.append(QLatin1Char(digits[u & 0xF]));
        }
    }
    return out;
}

QString FormUrlCodec::decode(const QString& text)
{
    QString out;
    QByteArray pending;
    // Escaped bytes gather in pending and are turned into text together at the next unescaped
    // character or at the end.
    const auto flush = [&] {
        out.append(Windows1252::toUnicode(pending));
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%')) {
            const int high = i + 1 < text.size() ? hexValue(text.at(i + 1)) : -1;
            const int low = i + 2 < text.size() ? hexValue(text.at(i + 2)) : -1;
            // A "%" without two hex digits after it fails; the position in the message counts from
            // 1.
            if (high < 0 || low < 0)
                throw CorvelError(QStringLiteral("Codificación inválida en la posición %1: %2")
                                      .arg(i + 1)
                                      .arg(text.mid(i, 3)));
            pending.append(static_cast<char>(high * 16 + low));
            i += 2;
            continue;
        }
        flush();
        out.append(c == QLatin1Char('+') ? QChar(QLatin1Char(' ')) : c);
    }
    flush();
    return out;
}

} // namespace corvel
