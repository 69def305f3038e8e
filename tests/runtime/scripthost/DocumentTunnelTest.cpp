/*
 * Exercises DocumentTunnel::ShowDocument against a local HTTP server that answers as the document
 * archive. Each call trims two parts and joins them into a ".pdf" file name, then posts it with
 * fixed form fields to the configured host. A PDF answer is opened through the installed
 * ShellService. Any other outcome is reported as one message through a callback, and every outcome
 * comes back as a Result. The fixture points the tunnel at the server through an environment
 * variable, installs a shell that records what it opens, and resets PControl around each test.
 */
#include "support/LoopbackServer.h"

#include "runtime/CorvelConfig.h"
#include "runtime/DocumentTunnel.h"
#include "runtime/PControl.h"
#include "runtime/ShellService.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

using namespace corvel;
using corvel::test::LoopbackServer;
using corvel::test::ProxyStub;

namespace {

const char* const kPath = "/Vantix/tunel_Vantix_mysql_2.3.php";
const std::string kPdf = "%PDF-1.4\n1 0 obj\n<< >>\nendobj\n%%EOF\n";

// The archive: answers by file name; records the fields of the last request.
class ArchiveStandIn : public LoopbackServer {
public:
    // Holds the multipart fields of the most recent request, cleared as each request arrives.
    std::map<std::string, std::string> fields;

    ArchiveStandIn()
    {
        server().Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
            fields.clear();
            for (const auto& [name, part] : req.files)
                fields[name] = part.content;
            // The answer depends only on nombre_archivo. F001.pdf gets a PDF, CAIDO.pdf a 500 with
            // HTML, AVISO.pdf a 200 with HTML, and any other name an empty 200.
            const std::string name = req.get_file_value("nombre_archivo").content;
            if (name == "F001.pdf")
                res.set_content(kPdf, "application/pdf");
            else if (name == "CAIDO.pdf") {
                res.status = 500;
                res.set_content("<html>Fatal error</html>", "text/html");
            } else if (name == "AVISO.pdf")
                res.set_content("<html>Sesion expirada</html>", "text/html");
            else
                res.set_content("", "text/html");
        });
    }
};

class RecordingShell : public ShellService {
public:
    bool answer = true;
    QStringList opened;
    QByteArray content;
    // The file is read during the call because TearDown deletes every opened path. Returning
    // answer lets a test make the open fail.
    bool open(const QString& target, const QString&, const QString&) override
    {
        opened << target;
        QFile f(target);
        if (f.open(QIODevice::ReadOnly))
            content = f.readAll();
        return answer;
    }
};

class DocumentTunnelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server is started before its URL is put in the environment, and resetPControl clears
        // any proxy settings left over.
        m_archive.start();
        useHost(m_archive.url());
        ShellService::install(m_shell);
        resetPControl();
    }
    void TearDown() override
    {
        // The variable is removed and the configuration reloaded so later tests don't reach this
        // test's server.
        qunsetenv("CORVEL_SERVICES_DOCUMENT_TUNNEL");
        CorvelConfig::reload();
        ShellService::install({});
        for (const QString& f : m_shell->opened)
            QFile::remove(f);
        resetPControl();
    }
    static void useHost(const QString& host)
    {
        qputenv("CORVEL_SERVICES_DOCUMENT_TUNNEL", host.toUtf8());
        CorvelConfig::setFiles({});
    }
    DocumentTunnel::Result show(const QString& a, const QString& b)
    {
        m_messages.clear();
        return DocumentTunnel::ShowDocument(a, b, [this](const QString& m) { m_messages << m; });
    }

    ArchiveStandIn m_archive;
    std::shared_ptr<RecordingShell> m_shell = std::make_shared<RecordingShell>();
    QStringList m_messages;
};

} // namespace

TEST_F(DocumentTunnelTest, PostsTheFixedFieldsAndOpensAPdfAnswer)
{
    // " F0" and "01  " are trimmed and joined into F001.pdf, the one name the server answers with
    // a PDF.
    EXPECT_EQ(show(QStringLiteral(" F0"), QStringLiteral("01  ")), DocumentTunnel::Result::Opened);
    EXPECT_EQ(m_archive.fields,
        (std::map<std::string, std::string> {
            { "accion", "4" }, { "ruta", "adjuntos" }, { "nombre_archivo", "F001.pdf" } }));
    ASSERT_EQ(m_shell->opened.size(), 1);
    EXPECT_TRUE(m_shell->opened.front().endsWith(QLatin1String(".pdf")));
    EXPECT_EQ(m_shell->content.toStdString(), kPdf);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DocumentTunnelTest, EveryOtherOutcomeIsToldAndNothingElseIsOpened)
{
    struct Case {
        const char* a;
        const char* b;
        DocumentTunnel::Result result;
        const char* messageStart;
        const char* messageHas;
    };
    // An empty 200 gives NotFound. A 500, or a 200 that isn't a PDF, gives Error with the status
    // or content type in the message.
    const Case cases[] = {
        { "F", "999", DocumentTunnel::Result::NotFound, "No existe archivo digital para el documento F999",
            "" },
        { "CAI", "DO", DocumentTunnel::Result::Error, "No se pudo obtener el documento CAIDO.pdf: ", "500" },
        { "AVI", "SO", DocumentTunnel::Result::Error,
            "No se pudo obtener el documento AVISO.pdf: ", "text/html" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.result) << c.a << c.b;
        ASSERT_EQ(m_messages.size(), 1) << c.a << c.b;
        EXPECT_TRUE(m_messages.front().startsWith(QString::fromUtf8(c.messageStart)))
            << m_messages.front().toStdString();
        EXPECT_TRUE(m_messages.front().contains(QString::fromUtf8(c.messageHas)))
            << m_messages.front().toStdString();
    }
    EXPECT_EQ(m_messages.front(),
        QStringLiteral("No se pudo obtener el documento AVISO.pdf: la respuesta no es un documento PDF (HTTP "
                       "200, text/html)"));
    EXPECT_TRUE(m_shell->opened.isEmpty());
}

TEST_F(DocumentTunnelTest, ShellFailureNamesTheFile)
{
    m_shell->answer = false;
    EXPECT_EQ(show(QStringLiteral("F0"), QStringLiteral("01")), DocumentTunnel::Result::CouldNotOpen);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.front(),
        QStringLiteral(
            "Se ha producido un error al intentar abrir archivo F001.pdf, es posible que no tenga una "
            "aplicacion instalada para manejar este tipo de archivos"));
}

TEST_F(DocumentTunnelTest, TransportFailureAndMissingHostAreToldNotSwallowed)
{
    // A server started and then stopped leaves an address nobody listens on. The fixed part "No se
    // pudo obtener el documento F001.pdf: " is 42 characters, so a length over 45 means some
    // detail follows it.
    LoopbackServer gone;
    gone.start();
    const QString closed = gone.url();
    gone.stop();
    useHost(closed);
    EXPECT_EQ(show(QStringLiteral("F0"), QStringLiteral("01")), DocumentTunnel::Result::Error);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().startsWith(QLatin1String("No se pudo obtener el documento F001.pdf: ")));
    EXPECT_GT(m_messages.front().size(), 45);

    // With an empty host, URL() is empty, the call returns Error and nothing is opened.
    useHost(QString());
    EXPECT_EQ(DocumentTunnel::URL(), QString());
    EXPECT_EQ(show(QStringLiteral("F0"), QStringLiteral("01")), DocumentTunnel::Result::Error);
    EXPECT_TRUE(m_shell->opened.isEmpty());
    // Without anyone to tell, nothing raises.
    EXPECT_NO_THROW(DocumentTunnel::ShowDocument(QStringLiteral("F0"), QStringLiteral("01"), {}));
}

TEST_F(DocumentTunnelTest, GoesThroughTheSessionProxyWithBasicAuthentication)
{
    ProxyStub proxy;
    proxy.start();
    // Proxy settings come from PControl. The stub must see exactly one request whose target is the
    // archive's full URL and whose Proxy-Authorization is Basic with "user:password" in base64.
    PControl.ProxyActivo = true;
    PControl.ProxyServidor = QStringLiteral("127.0.0.1");
    PControl.ProxyPuerto = proxy.port();
    PControl.ProxyUsuario = QStringLiteral("proxyuser");
    PControl.ProxyClave = QStringLiteral("clave");
    EXPECT_EQ(show(QStringLiteral("F0"), QStringLiteral("01")), DocumentTunnel::Result::Opened);
    const auto seen = proxy.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().target, m_archive.url(kPath).toStdString());
    EXPECT_EQ(
        seen.front().proxyAuthorization, "Basic " + QByteArray("proxyuser:clave").toBase64().toStdString());
}
