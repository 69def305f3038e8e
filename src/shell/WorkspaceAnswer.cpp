/*
 * Parses the workspace service's answer. Each item's bytes are recovered and turned into text:
 * UTF-8 first, then windows-1252, then Latin-1 when that codec is missing.
 */
#include "shell/WorkspaceAnswer.h"

#include "runtime/TOParser.h"

#include <QStringDecoder>

namespace corvel {

QString WorkspaceAnswer::ansiText(const QByteArray& bytes)
{
    // Stateless, so each call decodes its bytes alone; hasError then tells whether the whole input
    // was valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    // Latin-1 maps every byte, so this last step always yields text.
    return QString::fromLatin1(bytes);
}

QString WorkspaceAnswer::decodeUrl(const QByteArray& text)
{
    QByteArray plus = text;
    // "+" is replaced before the percent-decoding, so an encoded "%2B" stays a literal plus.
    plus.replace('+', ' ');
    return ansiText(QByteArray::fromPercentEncoding(plus));
}

WorkspaceAnswer WorkspaceAnswer::read(const QByteArray& body)
{
    // Latin-1 keeps every byte as one character, so the items give their bytes back whole.
    TOParser line(QString::fromLatin1(body), false);
    WorkspaceAnswer r;
    r.sesion = ansiText(line.Value(QStringLiteral("Sesion")).toLatin1());
    r.connectionParameters = decodeUrl(line.Value(QStringLiteral("ParametrosConexionMN")).toLatin1());
    return r;
}

} // namespace corvel
