/*
 * Exercises MailClient against SmtpSink, a local SMTP server that records each delivery's envelope
 * sender, recipients, AUTH line and raw data. Some tests skip the network and inspect compose()
 * output directly. parse() and decodedWords() turn raw text back into header values and a body so
 * assertions can compare plain strings. clientFor() points a client at a sink with bounded
 * timeouts.
 */
#include "support/SmtpSink.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MailClient.h"

#include <QByteArray>
#include <QMap>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::SmtpSink;

namespace {

// Fills every recipient list, uses a non-ASCII body with a line starting with ".", and fixes a UTC
// date so the Date header has a predictable value.
MailMessage sampleMessage()
{
    MailMessage m;
    m.fromAddress = QStringLiteral("avisos@corvel.test");
    m.fromName = QStringLiteral("Avisos");
    m.to = { QStringLiteral("ana@corvel.test"), QStringLiteral("luis@corvel.test") };
    m.cc = { QStringLiteral("jefe@corvel.test") };
    m.bcc = { QStringLiteral("archivo@corvel.test") };
    m.subject = QStringLiteral("Cierre de mes");
    m.body = QStringLiteral("Hola,\nel cierre está listo.\n.una línea con punto\nFin\n");
    m.date = QDateTime(QDate(2026, 3, 4), QTime(10, 5, 7), Qt::UTC);
    return m;
}

// Short connect and overall timeouts make a stuck exchange fail the test instead of hanging it.
MailClient clientFor(const SmtpSink& sink)
{
    MailClient c;
    c.setHost(QStringLiteral("127.0.0.1"));
    c.setPort(sink.port());
    c.setHeloName(QStringLiteral("corvel.test"));
    c.setConnectTimeoutMs(3000);
    c.setTimeoutMs(10000);
    return c;
}

// The header block of a message, unfolded, and its body decoded.
struct Parsed {
    QMap<QString, QString> headers;
    QString body;
};

// The headers end at the first blank line. Folded continuation lines ("\r\n " followed by text)
// are joined with a space, and each line is split at its first colon; QMap keeps the last value if
// a header name repeats. A base64 body is decoded, and line endings are turned into LF for
// comparison.
Parsed parse(const std::string& data)
{
    Parsed p;
    const QByteArray raw = QByteArray::fromStdString(data);
    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QByteArray head = raw.left(split).replace("\r\n ", " ");
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        const qsizetype colon = l.indexOf(':');
        p.headers.insert(QString::fromLatin1(l.left(colon)), QString::fromLatin1(l.mid(colon + 1).trimmed()));
    }
    QByteArray body = raw.mid(split + 4);
    if (p.headers.value(QStringLiteral("Content-Transfer-Encoding")) == QLatin1String("base64"))
        body = QByteArray::fromBase64(body.replace("\r\n", ""));
    p.body = QString::fromUtf8(body).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return p;
}

// Splits on spaces and decodes each UTF-8 B encoded word by dropping its 10-character prefix and
// 2-character suffix. Decoded words are joined with no separator and plain words with one space,
// so "=?UTF-8?B?...?= <a@b>" becomes "Muñoz <a@b>".
QString decodedWords(QString header)
{
    QString out;
    for (const QString& word : header.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1String("=?UTF-8?B?")) && word.endsWith(QLatin1String("?=")))
            out += QString::fromUtf8(QByteArray::fromBase64(word.mid(10, word.size() - 12).toLatin1()));
        else
            out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out;
}

} // namespace

TEST(MailClient, DeliversEnvelopeHeadersAndBodyToTheServer)
{
    SmtpSink sink;
    sink.start();
    MailClient client = clientFor(sink);
    client.setUsername(QStringLiteral("avisos"));
    client.setPassword(QStringLiteral("s3creto"));
    client.send(sampleMessage());

    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails.front();
    EXPECT_EQ(mail.from, "avisos@corvel.test");
    // The envelope lists To, then Cc, then Bcc addresses, while the Bcc header must not appear in
    // the message itself.
    EXPECT_EQ(mail.recipients,
        (std::vector<std::string> {
            "ana@corvel.test", "luis@corvel.test", "jefe@corvel.test", "archivo@corvel.test" }));
    // AUTH PLAIN: authorisation id, user and password separated by NULs.
    const std::string credentials = mail.auth.substr(mail.auth.find(' ') + 1);
    EXPECT_EQ(
        QByteArray::fromBase64(QByteArray::fromStdString(credentials)), QByteArray("\0avisos\0s3creto", 15));

    const Parsed p = parse(mail.data);
    EXPECT_EQ(p.headers.value("From"), QStringLiteral("\"Avisos\" <avisos@corvel.test>"));
    EXPECT_EQ(p.headers.value("To"), QStringLiteral("ana@corvel.test, luis@corvel.test"));
    EXPECT_EQ(p.headers.value("Cc"), QStringLiteral("jefe@corvel.test"));
    EXPECT_FALSE(p.headers.contains("Bcc"));
    EXPECT_EQ(p.headers.value("Subject"), QStringLiteral("Cierre de mes"));
    // 2026-03-04 10:05:07 UTC is written with its weekday and a +0000 offset.
    EXPECT_EQ(p.headers.value("Date"), QStringLiteral("Wed, 04 Mar 2026 10:05:07 +0000"));
    // Accented text and a line that begins with "." arrive whole.
    EXPECT_EQ(p.body.toStdString(), "Hola,\nel cierre está listo.\n.una línea con punto\nFin\n");
}

TEST(MailClient, PlainAsciiBodyGoesAsSevenBitWithDotLinesStuffedOnTheWire)
{
    MailMessage m = sampleMessage();
    m.body = QStringLiteral("uno\n.\ndos");
    // compose() leaves the lone "." line as it is, so dot-stuffing happens only while sending. The
    // delivered body gains a final line break after "dos".
    const QByteArray wire = MailClient::compose(m);
    EXPECT_TRUE(wire.contains("Content-Transfer-Encoding: 7bit\r\n\r\nuno\r\n.\r\ndos\r\n"));

    SmtpSink sink;
    sink.start();
    clientFor(sink).send(m);
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_EQ(parse(sink.mails().front().data).body, QStringLiteral("uno\n.\ndos\n"));
}

// Line breaks in the subject or sender name are replaced by spaces, so they cannot start new
// headers. A recipient address containing a line break is refused with an error.
TEST(MailClient, HeaderValuesCannotAddHeaders)
{
    MailMessage m = sampleMessage();
    m.subject = QStringLiteral("Aviso\r\nBcc: intruso@otro.test");
    m.fromName = QStringLiteral("Ana\nX-Extra: 1");
    const QByteArray wire = MailClient::compose(m);
    EXPECT_FALSE(wire.contains("\r\nBcc:"));
    EXPECT_FALSE(wire.contains("\r\nX-Extra:"));
    EXPECT_TRUE(wire.contains("Subject: Aviso Bcc: intruso@otro.test\r\n"));

    m.to = { QStringLiteral("ana@corvel.test>\r\nRCPT TO:<otro@otro.test") };
    EXPECT_THROW(MailClient::compose(m), CorvelError);
}

TEST(MailClient, NonAsciiSubjectIsEncodedAndDecodesBack)
{
    MailMessage m = sampleMessage();
    // A long non-ASCII subject is sent as B encoded words that decode back to the exact text, and
    // a non-ASCII sender name is encoded in the same way.
    m.subject = QStringLiteral("Revisión de órdenes — año 2026, señor Núñez, con acentos en cada palabra");
    m.fromName = QStringLiteral("Muñoz");
    const Parsed p = parse(MailClient::compose(m).toStdString());
    EXPECT_TRUE(p.headers.value("Subject").startsWith(QLatin1String("=?UTF-8?B?")));
    EXPECT_EQ(decodedWords(p.headers.value("Subject")), m.subject);
    EXPECT_EQ(decodedWords(p.headers.value("From")), QStringLiteral("Muñoz <avisos@corvel.test>"));
}

// probe() connects once and authenticates, but the sink records no mail.
TEST(MailClient, ProbeGreetsAndAuthenticatesWithoutSending)
{
    SmtpSink sink;
    sink.start();
    MailClient client = clientFor(sink);
    client.setUsername(QStringLiteral("avisos"));
    client.setPassword(QStringLiteral("x"));
    client.probe();
    EXPECT_EQ(sink.connections(), 1);
    EXPECT_TRUE(sink.mails().empty());
}

TEST(MailClient, FailuresRaiseWithTheirCause)
{
    SmtpSink rejecting;
    // The sink answers AUTH with this reply, and both send() and probe() must include the server's
    // exact words in the error.
    rejecting.setAuthReply("535 5.7.8 bad credentials");
    rejecting.start();
    MailClient client = clientFor(rejecting);
    client.setUsername(QStringLiteral("avisos"));
    client.setPassword(QStringLiteral("mala"));
    for (const auto& attempt : { std::function<void()>([&] { client.send(sampleMessage()); }),
             std::function<void()>([&] { client.probe(); }) }) {
        try {
            attempt();
            ADD_FAILURE() << "the server's refusal went unnoticed";
        } catch (const CorvelError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("535 5.7.8 bad credentials")))
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(rejecting.mails().empty());

    // A port nobody listens on.
    SmtpSink gone;
    // start() returns the bound port. Stopping the sink leaves a port that refuses connections,
    // and the error must name host:port.
    const int port = gone.start();
    gone.stop();
    MailClient nowhere;
    nowhere.setHost(QStringLiteral("127.0.0.1"));
    nowhere.setPort(port);
    try {
        nowhere.send(sampleMessage());
        FAIL() << "sent to a closed port";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1:%1").arg(port)))
            << e.message().toStdString();
    }

    SmtpSink sink;
    sink.start();
    MailMessage noOne = sampleMessage();
    noOne.to.clear();
    noOne.cc.clear();
    // With no To or Cc and only a blank Bcc there are no recipients, so sending fails. A client
    // with no host set also fails.
    noOne.bcc = { QStringLiteral("  ") };
    EXPECT_THROW(clientFor(sink).send(noOne), CorvelError);
    MailClient noHost;
    EXPECT_THROW(noHost.send(sampleMessage()), CorvelError);
}
