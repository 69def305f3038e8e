/*
 * Turns a MailMessage into SMTP wire text and sends it through libcurl. compose builds the headers
 * and body as bytes. perform checks the host and builds a MailTransfer from url() and the
 * connection settings. For a message it then sets the envelope and an upload of the composed text;
 * for probe it sets only a NOOP command. isRefusal lets the transfer keep the server's last 4xx or
 * 5xx line for the error, and address checks throw CorvelError before anything is sent.
 */
#include "platform/data/MailClient.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MailTransfer.h"

#include <QLocale>
#include <QSysInfo>
#include <QTimeZone>

#include <memory>

namespace corvel {

namespace {

// Printable ASCII and tab pass. DEL (0x7f), anything above it and any other control character
// fail, so CR or LF also make text non-plain.
bool isPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x7f || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            return false;
    return true;
}

QString singleLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// An encoded word per chunk, so no encoded line grows past the limit.
QByteArray headerText(const QString& value)
{
    const QString line = singleLine(value);
    if (isPlainAscii(line))
        return line.toLatin1();
    QByteArray out;
    const QByteArray utf8 = line.toUtf8();
    // Each chunk takes up to 45 UTF-8 bytes, which base64 turns into 60 characters inside the
    // encoded word.
    for (qsizetype at = 0; at < utf8.size();) {
        qsizetype take = qMin<qsizetype>(45, utf8.size() - at);
        // Steps back while the byte just after the chunk is a continuation byte (10xxxxxx). For
        // example, with a two-byte character at bytes 44 and 45, take drops from 45 to 44, so that
        // character starts the next chunk.
        while (at + take < utf8.size() && (quint8(utf8.at(at + take)) & 0xC0) == 0x80)
            --take; // never cut a character in two
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(at, take).toBase64() + "?=";
        at += take;
    }
    return out;
}

QByteArray address(const QString& text)
{
    const QString bare = text.trimmed();
    // Angle brackets and line breaks are refused because the address is placed inside <...> in
    // headers and the envelope, and a break there could start a new header or command.
    if (bare.contains(QLatin1Char('\r')) || bare.contains(QLatin1Char('\n'))
        || bare.contains(QLatin1Char('<')) || bare.contains(QLatin1Char('>')))
        throw CorvelError(QStringLiteral("Dirección de correo no válida: %1").arg(singleLine(bare)));
    return bare.toUtf8();
}

QByteArray addressList(const QStringList& list)
{
    QByteArray out;
    for (const QString& a : list) {
        // Blank entries are skipped, so a list of only blanks gives an empty result and compose
        // leaves that header out.
        if (a.trimmed().isEmpty())
            continue;
        if (!out.isEmpty())
            out += ", ";
        out += address(a);
    }
    return out;
}

QByteArray dateHeader(QDateTime when)
{
    if (!when.isValid())
        when = QDateTime::currentDateTime();
    // The offset is in minutes; for example, UTC-3:30 gives -210, written as "-0330".
    const int offset = when.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (
        QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QLatin1Char(' ') + zone)
        .toLatin1();
}

QByteArray crlfLines(const QString& body)
{
    QString text = body;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8().replace("\n", "\r\n");
}

struct Upload {
    QByteArray data;
    qsizetype sent = 0;

    // libcurl read callback. It copies as much of the remaining message as fits in the buffer, and
    // returns 0 once everything has been sent, which ends the upload.
    static size_t read(char* buffer, size_t size, size_t count, void* user)
    {
        auto* u = static_cast<Upload*>(user);
        const size_t room = size * count;
        const size_t left = size_t(u->data.size() - u->sent);
        const size_t n = qMin(room, left);
        memcpy(buffer, u->data.constData() + u->sent, n);
        u->sent += qsizetype(n);
        return n;
    }
};

// A 4xx or 5xx reply.
bool isRefusal(const QByteArray& line)
{
    // A line of fewer than three characters is never counted as a refusal.
    return line.size() >= 3 && (line.at(0) == '4' || line.at(0) == '5');
}

} // namespace

QByteArray MailClient::compose(const MailMessage& m)
{
    QByteArray out;
    out += "Date: " + dateHeader(m.date) + "\r\n";
    QByteArray from = address(m.fromAddress);
    if (!m.fromName.trimmed().isEmpty()) {
        const QString name = singleLine(m.fromName.trimmed());
        // A plain name is quoted with its backslashes and quotes escaped, so Ana "A" becomes "Ana
        // \"A\""; any other name becomes encoded words.
        const QByteArray shown = isPlainAscii(name)
            ? "\"" + name.toLatin1().replace("\\", "\\\\").replace("\"", "\\\"") + "\""
            : headerText(name);
        from = shown + " <" + from + ">";
    }
    out += "From: " + from + "\r\n";
    // Bcc recipients are never written here; they join only the envelope in perform.
    if (const QByteArray to = addressList(m.to); !to.isEmpty())
        out += "To: " + to + "\r\n";
    if (const QByteArray cc = addressList(m.cc); !cc.isEmpty())
        out += "Cc: " + cc + "\r\n";
    out += "Subject: " + headerText(m.subject) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    // Only the type comes from the message; the charset is always UTF-8 because the body is
    // encoded as UTF-8.
    const QString type
        = m.contentType.trimmed().isEmpty() ? QStringLiteral("text/plain") : singleLine(m.contentType);
    out += "Content-Type: " + type.toLatin1() + "; charset=UTF-8\r\n";

    const QByteArray body = crlfLines(m.body);
    // 7bit is chosen only when the body is plain ASCII once line breaks are removed and no line
    // exceeds 998 bytes. Otherwise the whole body is sent as base64 in 76-character lines.
    bool sevenBit = isPlainAscii(QString(m.body).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    for (const QByteArray& line : body.split('\n'))
        sevenBit = sevenBit && line.size() <= 998;
    if (sevenBit) {
        out += "Content-Transfer-Encoding: 7bit\r\n\r\n";
        out += body;
    } else {
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        const QByteArray encoded = body.toBase64();
        for (qsizetype at = 0; at < encoded.size(); at += 76)
            out += encoded.mid(at, 76) + "\r\n";
    }
    // Makes sure the data ends with CRLF, including when the body is empty.
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

QString MailClient::url() const
{
    const bool implicitTls = m_security == Security::Implicit;
    const int port = m_port > 0 ? m_port : (implicitTls ? 465 : 25);
    QString helo = m_heloName.isEmpty() ? QSysInfo::machineHostName() : m_heloName;
    if (helo.isEmpty())
        helo = QStringLiteral("localhost");
    return QStringLiteral("%1://%2:%3/%4")
        .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_host)
        .arg(port)
        .arg(helo);
}

void MailClient::probe() const
{
    perform(nullptr);
}

void MailClient::send(const MailMessage& message) const
{
    perform(&message);
}

void MailClient::perform(const MailMessage* message) const
{
    if (m_host.trimmed().isEmpty())
        throw CorvelError(QStringLiteral("Falta el servidor de correo"));
    MailTransfer transfer(url(), isRefusal);
    CURL* c = transfer.handle();
    transfer.setTimeouts(m_connectTimeoutMs, m_timeoutMs);
    transfer.setSecurity(m_security, m_verifyPeer);
    if (!m_username.isEmpty())
        transfer.setLogin(m_username, m_password);

    // Owns the recipient list. Each append receives the released head and returns the new one, and
    // the deleter frees the whole list when perform returns or throws.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(nullptr, curl_slist_free_all);
    Upload upload;
    QByteArray from;
    if (message) {
        from = "<" + address(message->fromAddress) + ">";
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
        for (const QString& r : message->allRecipients()) {
            if (r.trimmed().isEmpty())
                continue;
            const QByteArray rcpt = "<" + address(r) + ">";
            recipients.reset(curl_slist_append(recipients.release(), rcpt.constData()));
        }
        // Every recipient was blank, so there is no envelope to send to.
        if (!recipients)
            throw CorvelError(QStringLiteral("El mensaje no tiene destinatario"));
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
        // upload must outlive transfer.perform, because libcurl reads from it through READDATA.
        upload.data = compose(*message);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &Upload::read);
        curl_easy_setopt(c, CURLOPT_READDATA, &upload);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    } else {
        // Without a message, the session only greets, logs in and sends NOOP.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
    }

    transfer.perform(url().section(QLatin1Char('/'), 0, 2));
}

} // namespace corvel
