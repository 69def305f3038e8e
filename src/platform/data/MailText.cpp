/*
 * Parses stored mail text into a MailMessage. split separates the header block from the body and
 * unfolds continued lines into lower-cased name/value pairs. parse reads the addresses, subject
 * and date from those pairs, then takes the body from the first text part that firstTextPart
 * finds, or from the whole message. bodyText undoes base64 or quoted-printable, and textIn turns
 * the bytes into text by charset. decodeWords handles encoded words in headers and shares
 * quotedPrintable with bodies.
 */
#include "platform/data/MailText.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace corvel {

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

QString textIn(const QByteArray& bytes, const QByteArray& charset)
{
    const QByteArray cs = charset.toLower();
    // Only these four names are read as Latin-1; any other or missing charset is read as UTF-8.
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "windows-1252" || cs == "us-ascii")
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}

QByteArray quotedPrintable(const QByteArray& in, bool underscoreIsBlank)
{
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char ch = in.at(i);
        // An '=' at the end of a line is a soft break: it is dropped together with the CR, LF or
        // CRLF after it.
        if (ch == '=' && i + 1 < in.size() && (in.at(i + 1) == '\r' || in.at(i + 1) == '\n')) {
            i += (in.at(i + 1) == '\r' && i + 2 < in.size() && in.at(i + 2) == '\n') ? 2 : 1; // soft break
        } else if (ch == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
            } else {
                out += ch;
            }
        } else if (ch == '_' && underscoreIsBlank) {
            out += ' ';
        } else {
            out += ch;
        }
    }
    return out;
}

// Splits the header block from the body and unfolds continued header lines.
void split(const QByteArray& wire, Headers& headers, QByteArray& body)
{
    QByteArray text = wire;
    text.replace("\r\n", "\n");
    // Once CRLF has become LF, the first empty line ends the headers. If there is none, everything
    // is headers and the body is empty.
    qsizetype end = text.indexOf("\n\n");
    const QByteArray head = end < 0 ? text : text.left(end);
    body = end < 0 ? QByteArray() : text.mid(end + 2);
    for (const QByteArray& line : head.split('\n')) {
        // A line starting with a blank or tab is appended to the previous header's value after one
        // space.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
            headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or starting with one, are skipped.
        if (colon > 0)
            headers.append({ line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
    }
}

QByteArray header(const Headers& headers, const char* name)
{
    // Names must be given in lower case, since split lowered them; the first match wins.
    for (const auto& h : headers)
        if (h.first == name)
            return h.second;
    return {};
}

QByteArray parameter(const QByteArray& value, const char* name)
{
    // Matches name=value with an optional quote, stopping at a quote or semicolon; for example,
    // charset="utf-8"; format=flowed gives utf-8.
    const QRegularExpression re(QStringLiteral("%1\\s*=\\s*\"?([^\";]*)\"?").arg(QLatin1String(name)),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(value));
    return m.hasMatch() ? m.captured(1).trimmed().toLatin1() : QByteArray();
}

QString bodyText(const Headers& headers, const QByteArray& body)
{
    const QByteArray encoding = header(headers, "content-transfer-encoding").toLower();
    QByteArray bytes = body;
    if (encoding == "base64")
        bytes = QByteArray::fromBase64(QByteArray(body).replace("\n", ""));
    else if (encoding == "quoted-printable")
        bytes = quotedPrintable(body, false);
    // A missing charset gives an empty name, so the text is read as UTF-8.
    return textIn(bytes, parameter(header(headers, "content-type"), "charset"));
}

// The first text part of a multipart body, with its own headers.
bool firstTextPart(const QByteArray& type, const QByteArray& body, Headers& partHeaders, QByteArray& partBody)
{
    const QByteArray boundary = parameter(type, "boundary");
    if (boundary.isEmpty())
        return false;
    // Walks the body line by line. A delimiter line closes the part collected so far and opens the
    // next one; text before the first delimiter is ignored.
    const QList<QByteArray> parts = body.split('\n');
    QByteArray current;
    bool inside = false;
    for (const QByteArray& line : parts) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed == "--" + boundary || trimmed == "--" + boundary + "--") {
            if (inside) {
                Headers h;
                QByteArray b;
                // A collected part is itself headers, a blank line and a body, so split reads it
                // the same way as a whole message.
                split(current, h, b);
                const QByteArray t = header(h, "content-type").toLower();
                // A part without Content-Type counts as text, as does any text/ type; the first
                // such part wins.
                if (t.isEmpty() || t.startsWith("text/")) {
                    partHeaders = h;
                    partBody = b;
                    return true;
                }
                // Nested multipart parts are searched recursively with their own boundary, so a
                // text part inside a nested multipart is still found.
                if (t.startsWith("multipart/")
                    && firstTextPart(header(h, "content-type"), b, partHeaders, partBody))
                    return true;
            }
            inside = true;
            current.clear();
            continue;
        }
        if (inside)
            current += line + '\n';
    }
    return false;
}

void addresses(const QByteArray& value, QStringList& out, QString* firstName = nullptr)
{
    // Encoded words are decoded before the value is split on commas, and empty items are dropped.
    for (const QString& item : MailText::decodeWords(value).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
        const qsizetype close = t.lastIndexOf(QLatin1Char('>'));
        if (open >= 0 && close > open) {
            out << t.mid(open + 1, close - open - 1).trimmed();
            if (firstName && out.size() == 1) {
                QString name = t.left(open).trimmed();
                if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
                    name = name.mid(1, name.size() - 2);
                *firstName = name;
            }
        } else if (!t.isEmpty()) {
            // Without angle brackets, the whole trimmed item is taken as the address.
            out << t;
        }
    }
}

} // namespace

QString MailText::decodeWords(const QByteArray& header)
{
    static const QRegularExpression word(
        QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?=(\\s+(?==\\?))?"));
    const QString text = QString::fromLatin1(header);
    QString out;
    qsizetype at = 0;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        const QByteArray data = m.captured(3).toLatin1();
        const QByteArray bytes = m.captured(2).toUpper() == QLatin1String("B") ? QByteArray::fromBase64(data)
                                                                               : quotedPrintable(data, true);
        out += textIn(bytes, m.captured(1).toLatin1());
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

MailMessage MailText::parse(const QByteArray& wire)
{
    Headers headers;
    QByteArray body;
    split(wire, headers, body);
    MailMessage m;
    QStringList from;
    addresses(header(headers, "from"), from, &m.fromName);
    m.fromAddress = from.value(0);
    addresses(header(headers, "to"), m.to);
    addresses(header(headers, "cc"), m.cc);
    m.subject = decodeWords(header(headers, "subject"));
    m.date = QDateTime::fromString(QString::fromLatin1(header(headers, "date")), Qt::RFC2822Date);
    const QByteArray type = header(headers, "content-type");
    m.contentType = type.isEmpty() ? QStringLiteral("text/plain")
                                   : QString::fromLatin1(type.split(';').first().trimmed());
    Headers partHeaders;
    QByteArray partBody;
    // A multipart mail with no text part falls back to reading the whole body as text.
    if (type.toLower().startsWith("multipart/") && firstTextPart(type, body, partHeaders, partBody))
        m.body = bodyText(partHeaders, partBody);
    else
        m.body = bodyText(headers, body);
    return m;
}

} // namespace corvel
