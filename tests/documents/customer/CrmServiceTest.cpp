#include "documents/customer/CrmService.h"
#include "documents/customer/CrmCommands.h"
#include "documents/customer/CustomerWorkspaces.h"

#include "WorkspaceService.h"
#include "platform/core/CorvelError.h"
#include "platform/text/XmlHelpers.h"
#include "support/SelfSignedCertificate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace corvel::test {
namespace {

using tools::WorkspaceService;

// Builds the expected command for form %1 with the segment updates %2. Elements are separated by
// tabs, and the system name is already escaped to match the name used in the test below.
QString golden(const char* formulario, const QString& segments)
{
    return QStringLiteral(
        "<?xml version=\"1.0\" ?>\t<command xmlns = "
        "\"urn:schemas-pivotal-com/LifecycleServer60\">\t<systemName>Ventas &amp; "
        "Servicio</systemName>\t<loginType>Client</loginType>\t<saveFormData>\t<formUpdate>\t"
        "<formName>%1</formName>\t%2</formUpdate>\t</saveFormData>\t</command>\t")
        .arg(QLatin1String(formulario), segments);
}

// One segment update holding a single field update, followed by the tab that separates it from the
// next.
QString segment(const char* name, const char* campo, const char* value)
{
    return QStringLiteral(
        "<segmentUpdate><segmentName>%1</segmentName><primaryUpdate><fieldUpdate><fieldName>"
        "%2</fieldName><value>%3</value></fieldUpdate></primaryUpdate></segmentUpdate>\t")
        .arg(QLatin1String(name), QLatin1String(campo), QLatin1String(value));
}

// Table names match by exact case: Company yields a document, while company yields an empty
// string, as does any unknown table. Opportunity has two segments and the support tables none.
TEST(CrmCommands, EachTableHasItsDocument)
{
    const QString systemName = QStringLiteral("Ventas & Servicio");
    const struct {
        const char* tabla;
        QString expected;
    } cases[] = {
        { "Company",
            golden("Company_Dravik", segment("Company Information", "Company_Name", "Creado por XML")) },
        { "Contact",
            golden("Contact_Dravik", segment("Contact Information", "First_Name", "Creado por XML")) },
        { "Opportunity",
            golden("Opportunity_Dravik",
                segment("Opportunity Information", "Opportunity_Name", "Creado por XML")
                    + segment("Opportunity Status", "Probability_To_Close", "0")) },
        { "Marketing_Campaign",
            golden("Marketing Campaign",
                segment("Marketing Campaign Information", "Marketing_Campaign_Name", "Creado por XML")) },
        { "Marketing_Project",
            golden("Marketing Project",
                segment("Marketing Project Information", "Marketing_Project_Name", "Creado por XML")) },
        { "Support_Incident", golden("Support_Incident_Dravik", QString()) },
        { "Support_Step", golden("Support_Step_Dravik", QString()) },
        { "company", QString() },
        { "Empleado", QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrmCommands::document(QString::fromLatin1(c.tabla), systemName), c.expected) << c.tabla;
}

// Markup and quotes are escaped and read back intact. Characters XML 1.0 cannot hold (a control
// character, U+FFFF, a lone surrogate) are dropped. A carriage return must be escaped to survive,
// because a parser turns a raw \r\n into \n.
TEST(CrmCommands, TheSystemNameReadsBackFromTheDocument)
{
    const struct {
        const char* what;
        QString systemName;
        QString readBack;
    } cases[] = {
        { "markup and quotes", QStringLiteral("<a> & \"b\" 'c'"), QStringLiteral("<a> & \"b\" 'c'") },
        { "a control character", QStringLiteral("Ventas\x04"), QStringLiteral("Ventas") },
        { "U+FFFF", QStringLiteral("Ventas") + QChar(0xFFFF), QStringLiteral("Ventas") },
        { "a lone surrogate", QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b"),
            QStringLiteral("ab") },
        { "a carriage return", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb") },
        { "beyond the basic plane", QStringLiteral("Se\u00f1or \U0001F600"),
            QStringLiteral("Se\u00f1or \U0001F600") },
    };
    for (const auto& c : cases) {
        const QString document = CrmCommands::document(QStringLiteral("Contact"), c.systemName);
        // A parse error is caught so the failure names the case instead of ending the loop.
        try {
            const QDomElement root = XmlHelpers::parse(document).documentElement();
            EXPECT_EQ(root.firstChildElement(QStringLiteral("systemName")).text(), c.readBack) << c.what;
        } catch (const CorvelError& e) {
            ADD_FAILURE() << c.what << ": " << e.message().toStdString();
        }
    }
}

// Insert and update use separate lists of workspace names, compared without regard to case. A name
// can be on one list only, and an empty name is on neither.
TEST(CustomerWorkspaces, InsertsAndUpdatesHaveTheirOwnLists)
{
    const struct {
        const char* workspace;
        bool insert;
        bool modify;
    } cases[] = {
        { "QUENDA-CHILE", true, true },
        { "quenda-chile", true, true },
        { "QCH_QA", true, false },
        { "QUENDA-CHILE-DESA", false, true },
        { "", false, false },
        { "DEMO", false, false },
        { "QUENDA-ARGENTINA", false, false },
        { "QUENDA-CHILE-QA", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CustomerWorkspaces::crmOnInsert(QString::fromLatin1(c.workspace)), c.insert) << c.workspace;
        EXPECT_EQ(CustomerWorkspaces::crmOnModify(QString::fromLatin1(c.workspace)), c.modify) << c.workspace;
    }
    EXPECT_TRUE(CustomerWorkspaces::chilean(QStringLiteral("Quenda-Chile")));
    // QCH_QA calls the CRM on insert yet is not chilean, so being on the insert list does not make
    // a workspace chilean.
    EXPECT_FALSE(CustomerWorkspaces::chilean(QStringLiteral("QCH_QA")));
    EXPECT_TRUE(CustomerWorkspaces::argentine(QStringLiteral("QUENDA-ARGENTINA-QA")));
    EXPECT_FALSE(CustomerWorkspaces::argentine(QStringLiteral("QUENDA-CHILE")));
}

TEST(CrmService, AnswersAreReadWhole)
{
    // Wraps an id in the reply shape the service reads.
    const auto reply = [](const char* id) {
        return QByteArray("<commandResult><data><newRecordId>") + id
            + "</newRecordId></data></commandResult>";
    };
    // The id is read as hexadecimal: 1f is 31, nine digits give 2^32, and sixteen digits with
    // leading zeros still fit in 64 bits. Seventeen F digits overflow and throw, as do non-hex
    // text and a reply that is not XML. A reply without newRecordId, or with another root, gives
    // 0.
    EXPECT_EQ(CrmService::readReply(reply("1f")), 31);
    EXPECT_EQ(CrmService::readReply(reply("100000000")), Q_INT64_C(0x100000000));
    EXPECT_EQ(CrmService::readReply(reply("00000000800001A3")), Q_INT64_C(0x800001A3));
    EXPECT_EQ(CrmService::readReply("<commandResult><data/></commandResult>"), 0);
    EXPECT_EQ(CrmService::readReply("<otra><data><newRecordId>5</newRecordId></data></otra>"), 0);
    EXPECT_THROW(CrmService::readReply(reply("xyz")), CorvelError);
    EXPECT_THROW(CrmService::readReply(reply("FFFFFFFFFFFFFFFFF")), CorvelError);
    EXPECT_THROW(CrmService::readReply("Server Error"), CorvelError);
    // 300 nested elements after the id are refused even though the id comes first, so the depth
    // limit covers the whole reply.
    const QByteArray deep = "<commandResult><data><newRecordId>1f</newRecordId></data>"
        + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</commandResult>";
    EXPECT_THROW(CrmService::readReply(deep), CorvelError);
}

// Runs a local WorkspaceService for each test, started in SetUp on a port it picks and stopped in
// TearDown. service() builds a client aimed at a given address, and its log lines are gathered in
// m_log.
class CrmServiceStandIn : public ::testing::Test {
protected:
    void SetUp() override { m_port = m_service.start(); }
    void TearDown() override { m_service.stop(); }

    CrmService service(const QString& address)
    {
        CrmSettings s;
        s.address = address;
        s.systemName = QStringLiteral("CRM de prueba");
        s.account = QStringLiteral("DOMINIO\\integracion");
        s.password = QStringLiteral("clave-de-prueba");
        s.timeoutSeconds = 5;
        CrmService crm(s);
        // The lambda captures this, so the returned client must not outlive the fixture.
        crm.setLog([this](const QString& l) { m_log << l; });
        return crm;
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    WorkspaceService m_service { {} };
    int m_port = 0;
    QStringList m_log;
};

TEST_F(CrmServiceStandIn, CreatesARecordAndSendsTheTablesDocument)
{
    // An id above 32 bits checks that the whole 64-bit value comes back.
    m_service.setCrmNextId(Q_INT64_C(0x1A0000000B));
    EXPECT_EQ(service(address()).CrearRegistroPivotal(QStringLiteral("Company")), Q_INT64_C(0x1A0000000B));
    const auto received = m_service.requests();
    // Exactly one request is made, to the fixed path, with the UTF-8 XML content type and the
    // table's document as its body. Success writes no log.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, QStringLiteral("/epower/xmlservices.asp"));
    EXPECT_EQ(received[0].header(QStringLiteral("Content-Type")), QStringLiteral("text/xml; charset=utf-8"));
    EXPECT_EQ(QString::fromUtf8(received[0].body),
        CrmCommands::document(QStringLiteral("Company"), QStringLiteral("CRM de prueba")));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(CrmServiceStandIn, EachFailureIsLoggedAndGivesNoId)
{
    struct Case {
        const char* name;
        int state;
        QByteArray body;
        const char* tabla;
        bool withAddress;
        const char* log;
        size_t requests;
    };
    const Case cases[] = {
        { "server error", 500, "falla", "Contact", true, "500", 1 },
        { "no Id", 200, "<commandResult><data/></commandResult>", "Contact", true, "sin newRecordId", 1 },
        { "not XML", 200, "<html", "Contact", true, "no es XML", 1 },
        // Refused before any tree is built, rather than blocking the window and overflowing.
        // Small enough to pass the answer's size limit.
        { "nested 100,000 levels", 200,
            QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000), "Contact", true,
            "no es XML: XML: el documento anida m", 1 },
        { "unknown table", 0, {}, "Empleado", true, "Empleado", 0 },
        { "no server configured", 0, {}, "Contact", false, "[crm] address", 0 },
    };
    // Each case returns 0 and logs exactly one line carrying the common prefix and its own
    // fragment. The request count shows that an unknown table and a missing address fail before
    // anything is sent.
    for (const Case& c : cases) {
        m_service.clearRequests();
        m_log.clear();
        m_service.setCrmAnswer(c.state, c.body);
        EXPECT_EQ(
            service(c.withAddress ? address() : QString()).CrearRegistroPivotal(QString::fromLatin1(c.tabla)),
            0)
            << c.name;
        ASSERT_EQ(m_log.size(), 1) << c.name;
        EXPECT_TRUE(m_log[0].startsWith(QLatin1String("Excepcion en integracion Pivotal: ["))) << c.name;
        EXPECT_TRUE(m_log[0].contains(QLatin1String(c.log))) << c.name << " " << m_log[0].toStdString();
        EXPECT_EQ(m_service.requests().size(), c.requests) << c.name;
    }
    // An empty table name asks nothing and logs nothing.
    m_log.clear();
    EXPECT_EQ(service(address()).CrearRegistroPivotal(QString()), 0);
    EXPECT_TRUE(m_log.isEmpty());
}

TEST(CrmSettings, HttpsUnlessTheAddressSaysOtherwise)
{
    CrmSettings s;
    EXPECT_EQ(s.url(), QString());
    s.address = QStringLiteral("crm.example.org");
    EXPECT_EQ(s.url(), QStringLiteral("https://crm.example.org/epower/xmlservices.asp"));
    s.address = QStringLiteral("http://10.0.0.5:8080/");
    EXPECT_EQ(s.url(), QStringLiteral("http://10.0.0.5:8080/epower/xmlservices.asp"));
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

TEST(CrmServiceHttps, TheServersCertificateIsChecked)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    ASSERT_TRUE(makeSelfSignedCertificate(cert, key));
    httplib::SSLServer tls(cert.toUtf8().constData(), key.toUtf8().constData());
    tls.Post("/epower/xmlservices.asp", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<commandResult><data><newRecordId>2A</newRecordId></data></commandResult>", "text/xml");
    });
    // Binds to a free port first so the address is known, then serves on another thread. The loop
    // waits until the server accepts connections.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    CrmSettings s;
    s.address = QStringLiteral("https://127.0.0.1:%1").arg(port);
    QStringList log;
    CrmService untrusted(s);
    untrusted.setLog([&](const QString& l) { log << l; });
    // Without caFile the self-signed certificate is rejected: no id, and one logged line.
    EXPECT_EQ(untrusted.CrearRegistroPivotal(QStringLiteral("Contact")), 0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QLatin1String("Excepcion en integracion Pivotal: [")));

    s.caFile = cert;
    CrmService trusted(s);
    trusted.setLog([&](const QString& l) { log << l; });
    // With the certificate as caFile the same server is accepted, returning 0x2A with nothing more
    // logged.
    EXPECT_EQ(trusted.CrearRegistroPivotal(QStringLiteral("Contact")), 0x2A);
    EXPECT_EQ(log.size(), 1);
    // The server is stopped and the thread joined before the test returns, because the thread
    // refers to tls on this stack.
    tls.stop();
    thread.join();
}

} // namespace
} // namespace corvel::test
