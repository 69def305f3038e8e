/*
 * Exercises MailboxClient against Pop3Sink, a local POP3 server holding one account and a list of
 * stored messages. The tests count, fetch and delete messages, then check that server refusals
 * arrive as CorvelError. MailText::parse is tested by reading back what MailClient::compose
 * writes, and by reading hand-written quoted-printable, Latin-1 and multipart text.
 */
#include "support/Pop3Sink.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MailClient.h"
#include "platform/data/MailText.h"
#include "platform/data/MailboxClient.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::Pop3Sink;

namespace {

// The default password matches the one the tests give Pop3Sink, and passing any other makes the
// login fail.
MailboxClient boxFor(int port, const char* password = "clave")
{
    MailboxClient c;
    c.setHost(QStringLiteral("127.0.0.1"));
    c.setPort(port);
    c.setUsername(QStringLiteral("ana"));
    c.setPassword(QString::fromUtf8(password));
    c.setTimeoutMs(10000);
    return c;
}

} // namespace

// Messages are numbered from 1. retrieve() undoes dot-stuffing, including for a line that is only
// ".". After remove(1), the sink holds one message and the next count reports 1.
TEST(MailboxClient, CountsFetchesAndDeletesMessages)
{
    Pop3Sink sink("ana", "clave");
    sink.addMessage("Subject: uno\r\n\r\nprimero\r\n");
    sink.addMessage("Subject: dos\r\n\r\n.linea con punto\r\n.\r\nfin\r\n");
    const int port = sink.start();
    const MailboxClient box = boxFor(port);
    EXPECT_NO_THROW(box.probe());
    EXPECT_EQ(box.messageCount(), 2);
    // Lines that begin with "." arrive as they were stored.
    EXPECT_EQ(box.retrieve(2), QByteArray("Subject: dos\r\n\r\n.linea con punto\r\n.\r\nfin\r\n"));
    box.remove(1);
    EXPECT_EQ(sink.messageCount(), 1u);
    EXPECT_EQ(box.messageCount(), 1);
}

TEST(MailboxClient, RefusalsRaiseWithTheServersWords)
{
    Pop3Sink sink("ana", "clave");
    sink.addMessage("Subject: uno\r\n\r\nprimero\r\n");
    const int port = sink.start();
    try {
        boxFor(port, "mala").messageCount();
        FAIL() << "logged in with a wrong password";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("invalid credentials"))) << e.message().toStdString();
    }
    // Asking for message 5 when only one exists throws, and so does a client that has no host.
    EXPECT_THROW(boxFor(port).retrieve(5), CorvelError);
    EXPECT_THROW(MailboxClient().probe(), CorvelError);
}

TEST(MailText, ReadsWhatTheSenderWritesBack)
{
    MailMessage m;
    m.fromAddress = QStringLiteral("avisos@corvel.test");
    m.fromName = QStringLiteral("Muñoz y Cía");
    m.to = { QStringLiteral("ana@corvel.test"), QStringLiteral("luis@corvel.test") };
    m.cc = { QStringLiteral("jefe@corvel.test") };
    m.subject = QStringLiteral("Revisión de órdenes del año con una línea bastante larga para partirla");
    m.body = QStringLiteral("Línea uno\n.dos\n");
    m.date = QDateTime(QDate(2026, 3, 4), QTime(10, 5, 7), Qt::UTC);
    // Runs twice so that both the non-ASCII and the plain-ASCII body encodings are read back. Line
    // endings are normalised to LF before the bodies are compared.
    for (const QString& body : { m.body, QStringLiteral("plain ascii\n") }) {
        m.body = body;
        MailMessage back = MailText::parse(MailClient::compose(m));
        EXPECT_EQ(back.fromAddress, m.fromAddress);
        EXPECT_EQ(back.fromName, m.fromName);
        EXPECT_EQ(back.to, m.to);
        EXPECT_EQ(back.cc, m.cc);
        EXPECT_EQ(back.subject, m.subject);
        EXPECT_EQ(back.body.replace(QLatin1String("\r\n"), QLatin1String("\n")), body);
        EXPECT_EQ(back.date, m.date);
        EXPECT_EQ(back.contentType, QStringLiteral("text/plain"));
    }
}

TEST(MailText, ReadsQuotedPrintableLatin1AndTheFirstTextPart)
{
    const struct {
        const char* wire;
        const char* subject;
        const char* body;
    } cases[] = {
        { "Subject: =?iso-8859-1?Q?Caf=E9_con_leche?=\r\nContent-Type: text/plain; charset=iso-8859-1\r\n"
          "Content-Transfer-Encoding: quoted-printable\r\n\r\nAl=F1o =\r\nnuevo\r\n",
            "Café con leche", "Alño nuevo\n" },
        { "Subject: partes\r\nContent-Type: multipart/alternative; "
          "boundary=\"XYZ\"\r\n\r\npreambulo\r\n--XYZ\r\n"
          "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: "
          "base64\r\n\r\nSG9sYSDDsQ==\r\n"
          "--XYZ\r\nContent-Type: text/html\r\n\r\n<p>Hola</p>\r\n--XYZ--\r\n",
            "partes", "Hola ñ" },
        { "Subject: sin cuerpo\r\n", "sin cuerpo", "" },
    };
    for (const auto& c : cases) {
        const MailMessage m = MailText::parse(QByteArray(c.wire));
        EXPECT_EQ(m.subject, QString::fromUtf8(c.subject)) << c.wire;
        EXPECT_EQ(m.body, QString::fromUtf8(c.body)) << c.wire;
    }
}
