/*
 * Exercises HttpClient against servers running in the same process, checking both the response it
 * returns and what the server actually received. EchoServer and AuthServer register their routes
 * and start in their constructors, so a test can send requests as soon as one exists. Most tests
 * post through EchoServer, which records the request headers and multipart parts and replies with
 * a fixed 9-byte body. The tests cover byte counts, cookies kept per client, failures raised as
 * HttpError, routing through a proxy, certificate checks, authentication schemes and per-request
 * size limits on answers.
 */
#include "support/LoopbackServer.h"
#include "support/SelfSignedCertificate.h"

#include "platform/data/HttpClient.h"
#include "platform/data/HttpError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::LoopbackServer;
using corvel::test::makeSelfSignedCertificate;
using corvel::test::ProxyStub;

namespace {

// One multipart part as the server parsed it: name, filename and type come from the part header,
// and data is filled in afterwards as content chunks arrive.
struct Part {
    std::string name, filename, contentType, data;
};

// A server that echoes what it received: parts in order, headers, and a fixed answer.
class EchoServer : public LoopbackServer {
public:
    // Cleared at the start of every /form request, then filled in arrival order, so a test sees
    // only the latest form and can check that field order was kept.
    std::vector<Part> parts;
    // Only /texto and /form overwrite this, so after a request to /pone it still holds the headers
    // of an earlier request.
    httplib::Headers headers;
    // Nine bytes long, which is where the tests' expected received counts of 9 and 2 * 9 come
    // from.
    std::string body = "respuesta";

    EchoServer()
    {
        server().Get("/texto", [this](const httplib::Request& req, httplib::Response& res) {
            headers = req.headers;
            res.set_content(body, "text/html");
        });
        // The content-reader overload streams multipart data: the first callback opens a new part
        // and the second appends bytes to the most recently opened one. Returning true from each
        // callback keeps the reader going.
        server().Post("/form",
            [this](
                const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                headers = req.headers;
                parts.clear();
                reader(
                    [&](const httplib::MultipartFormData& f) {
                        parts.push_back({ f.name, f.filename, f.content_type, {} });
                        return true;
                    },
                    [&](const char* d, size_t n) {
                        // Relies on the part-header callback having already run for this part, so
                        // back() is the part these bytes belong to.
                        parts.back().data.append(d, n);
                        return true;
                    });
                res.set_content(body, "text/plain");
            });
        // Sleeps 1000 ms, longer than the 300 ms timeout set in the failure test, so that request
        // fails by timeout rather than by status.
        server().Get("/lento", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            res.set_content("tarde", "text/plain");
        });
        server().Get("/pone", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sesion=abc123; Path=/");
            res.set_content("ok", "text/plain");
        });
        server().Get("/falla", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("no", "text/plain");
        });
        // Starts listening only after every route is registered, so no request can reach a
        // half-configured server.
        start();
    }
};

// The GET has no body, so bytesSent is 0. bytesReceived counts only the 9 body bytes of
// "respuesta", not the headers. The headers set on the client must reach the server unchanged.
TEST(HttpClient, getReturnsBodyStatusHeadersAndCountsBytes)
{
    EchoServer server;
    HttpClient client;
    client.setHeader("Accept", "text/html, */*");
    client.setUserAgent("Corvel-prueba");
    const HttpResponse r = client.get(server.url("/texto"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "respuesta");
    EXPECT_EQ(r.contentType, "text/html");
    EXPECT_EQ(r.bytesReceived, 9);
    EXPECT_EQ(r.bytesSent, 0);
    EXPECT_EQ(server.headers.find("Accept")->second, "text/html, */*");
    EXPECT_EQ(server.headers.find("User-Agent")->second, "Corvel-prueba");
}

TEST(HttpClient, postSendsFieldsAndFilesInOrder)
{
    EchoServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("desde disco");
    }
    HttpForm form;
    // The PNG bytes carry an explicit length of 7 because the literal contains a NUL that would
    // otherwise end the array. The clave field mixes non-ASCII text, a semicolon, quotes and CR LF
    // to check that such a value survives unchanged inside a part.
    form.addField("accion", "2")
        .addFile("foto", "a.png", QByteArray("\x89PNG\0\r\n", 7), "image/png")
        .addField("clave", QString::fromUtf8("ñandú; \"x\"\r\n"))
        .addFileFromDisk("nota", path, "text/plain")
        .addField("vacio", QString());
    HttpClient client;
    const HttpResponse r = client.post(server.url("/form"), form);
    ASSERT_EQ(server.parts.size(), 5u);
    const std::vector<std::string> names { "accion", "foto", "clave", "nota", "vacio" };
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(server.parts[i].name, names[i]);
    EXPECT_EQ(server.parts[0].data, "2");
    EXPECT_EQ(server.parts[1].filename, "a.png");
    EXPECT_EQ(server.parts[1].contentType, "image/png");
    EXPECT_EQ(server.parts[1].data, std::string("\x89PNG\0\r\n", 7));
    EXPECT_EQ(server.parts[2].data, "ñandú; \"x\"\r\n");
    // A part read from disk is sent under the file's base name, not its full temporary path.
    EXPECT_EQ(server.parts[3].filename, "nota.txt");
    EXPECT_EQ(server.parts[3].data, "desde disco");
    EXPECT_EQ(server.parts[4].data, "");
    // bytesSent is the body size the server announced as Content-Length, so it excludes the
    // request headers.
    EXPECT_EQ(r.bytesSent, std::stoll(server.headers.find("Content-Length")->second));
}

// Posting the same form twice must give equal per-request counts. The client totals must be their
// exact sums, so no request is counted twice or skipped.
TEST(HttpClient, totalsCountEachRequestOnce)
{
    EchoServer server;
    HttpClient client;
    HttpForm form;
    form.addField("a", "1");
    const HttpResponse first = client.post(server.url("/form"), form);
    const HttpResponse second = client.post(server.url("/form"), form);
    EXPECT_EQ(first.bytesSent, second.bytesSent);
    EXPECT_EQ(client.totalBytesSent(), first.bytesSent + second.bytesSent);
    EXPECT_EQ(client.totalBytesReceived(), 2 * 9);
}

// /pone sets a cookie, and later requests from the same client send it back, including a post. A
// second client sends none, so the stored cookies belong to one HttpClient instance.
TEST(HttpClient, keepsCookiesForItsOwnLifeOnly)
{
    EchoServer server;
    HttpClient client;
    client.get(server.url("/pone"));
    client.get(server.url("/texto"));
    ASSERT_TRUE(server.headers.count("Cookie"));
    EXPECT_EQ(server.headers.find("Cookie")->second, "sesion=abc123");
    HttpForm form;
    form.addField("a", "1");
    client.post(server.url("/form"), form); // a post after a get still carries it
    EXPECT_EQ(server.headers.find("Cookie")->second, "sesion=abc123");

    HttpClient other;
    other.get(server.url("/texto"));
    EXPECT_FALSE(server.headers.count("Cookie"));
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__. Both
// set the same macro, so the leak test is compiled only in sanitizer builds.
#define CORVEL_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_LEAK_CHECK 1
#endif

#ifdef CORVEL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>

// Creates and destroys several clients, including ones that received cookies and one that was
// never used. The recoverable check reports leaks as a nonzero result without ending the process.
TEST(HttpClient, leavesNothingBehindAfterConstructionAndRequests)
{
    EchoServer server;
    for (int i = 0; i < 3; ++i) {
        HttpClient client;
        client.get(server.url("/pone"));
        client.get(server.url("/texto"));
    }
    {
        HttpClient unused;
    }
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
#endif

TEST(HttpClient, failuresRaiseWithMessageAndAddress)
{
    EchoServer server;
    // Started only to get a free port and then stopped, so its URL points at a port where
    // connections are refused.
    LoopbackServer closed;
    closed.start();
    const QString closedUrl = closed.url("/x");
    closed.stop();

    HttpClient client;
    client.setTimeoutMs(300);
    struct Case {
        const char* name;
        QString url;
        int status;
        QString message;
    };
    // A status of 0 marks transport failures such as a refused connection or a timeout. An empty
    // expected message means only that some detail exists is checked, because its wording comes
    // from outside the client.
    const Case cases[] = {
        { "errorStatus", server.url("/falla"), 503, "HTTP/1.1 503 Service Unavailable" },
        { "notFound", server.url("/nada"), 404, "HTTP/1.1 404 Not Found" },
        { "refused", closedUrl, 0, {} },
        { "timeout", server.url("/lento"), 0, {} },
    };
    for (const Case& c : cases) {
        try {
            client.get(c.url);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.url(), c.url) << c.name;
            EXPECT_EQ(e.status(), c.status) << c.name;
            EXPECT_FALSE(e.detail().isEmpty()) << c.name;
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.detail(), c.message) << c.name;
            }
            // The user reads the outside text once, inside a sentence that names the address.
            EXPECT_TRUE(
                e.message().startsWith(c.status ? "El servicio (" + c.url + ") respondió con un error: "
                                                : "No se pudo conectar con el servicio (" + c.url + "): "))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(e.detail())) << c.name;
            // Counting occurrences ensures the detail text appears exactly once, at the end, and
            // is not also repeated inside the lead sentence.
            EXPECT_EQ(e.message().count(e.detail()), 1) << c.name;
        }
    }
    // With failing on HTTP errors turned off, the same 503 comes back as an ordinary response
    // instead of being thrown.
    client.setFailOnHttpError(false);
    EXPECT_EQ(client.get(server.url("/falla")).status, 503);
}

// The proxy stub records each request it forwards. The client must send it the absolute target URL
// and a Basic Proxy-Authorization header built from user:password. The password contains an @, so
// the credentials must be encoded as given.
TEST(HttpClient, goesThroughAnActiveProxyWithBasicAuthentication)
{
    EchoServer server;
    ProxyStub proxy;
    proxy.start();
    HttpClient client;
    // The leading true makes the proxy active. The next test passes false with the same fields and
    // expects no traffic through the proxy.
    client.setProxy({ true, "127.0.0.1", proxy.port(), "usuario", "cl@ve" });
    HttpForm form;
    form.addField("sentencia", "select 1");
    const HttpResponse r = client.post(server.url("/form"), form);
    EXPECT_EQ(r.body, "respuesta");
    ASSERT_EQ(proxy.seen().size(), 1u);
    EXPECT_EQ(proxy.seen()[0].target, server.url("/form").toStdString());
    EXPECT_EQ(
        proxy.seen()[0].proxyAuthorization, "Basic " + QByteArray("usuario:cl@ve").toBase64().toStdString());
    ASSERT_EQ(server.parts.size(), 1u);
    EXPECT_EQ(server.parts[0].data, "select 1");
}

// The http_proxy environment variable points at a live proxy while the client is built and used.
// An inactive proxy setting must still send the request directly, so the stub sees nothing.
TEST(HttpClient, inactiveProxyMeansDirectEvenWithEnvironmentProxy)
{
    EchoServer server;
    ProxyStub proxy;
    proxy.start();
    const QByteArray proxyUrl = QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toUtf8();
    qputenv("http_proxy", proxyUrl);
    HttpClient client;
    client.setProxy({ false, "127.0.0.1", proxy.port(), "u", "p" });
    const HttpResponse r = client.get(server.url("/texto"));
    // Removed right after the request so that later tests in the same process do not inherit the
    // proxy setting.
    qunsetenv("http_proxy");
    EXPECT_EQ(r.body, "respuesta");
    EXPECT_TRUE(proxy.seen().empty());
}

TEST(HttpClient, httpsVerifiesTheCertificate)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    ASSERT_TRUE(makeSelfSignedCertificate(cert, key));

    httplib::SSLServer tls(cert.toUtf8().constData(), key.toUtf8().constData());
    // A short keep-alive timeout limits how long an idle connection keeps the listener busy, so
    // stop() and join() return promptly.
    tls.set_keep_alive_timeout(1);
    tls.Get("/seguro",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread t([&] { tls.listen_after_bind(); });
    // Spins until the listener thread is accepting connections, so the first request cannot race
    // the server start.
    while (!tls.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const QString url = QStringLiteral("https://127.0.0.1:%1/seguro").arg(port);

    HttpClient client;
    // The first request fails certificate verification. After setCaFile with the server's own
    // certificate, the same client accepts it.
    EXPECT_THROW(client.get(url), HttpError); // self-signed: not trusted
    client.setCaFile(cert);
    EXPECT_EQ(client.get(url).body, "ok");
    tls.stop();
    t.join();
}

} // namespace

namespace {

// Asks for credentials with the scheme it is given, then echoes the body and what came with it.
class AuthServer : public LoopbackServer {
public:
    // The Authorization value of every request is recorded, including an empty string when none
    // was sent. This lets tests see each attempt of a handshake.
    std::string scheme;
    std::vector<std::string> authorizations;
    std::string body, contentType;

    explicit AuthServer(std::string s)
        : scheme(std::move(s))
    {
        server().Post("/xml", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string auth = req.get_header_value("Authorization");
            authorizations.push_back(auth);
            // rfind with position 0 tests whether the header starts with the scheme and a space.
            // Any request without that prefix gets a 401 challenge naming the scheme, with a realm
            // added only for Basic.
            if (auth.rfind(scheme + " ", 0) != 0) {
                res.status = 401;
                res.set_header("WWW-Authenticate", scheme == "Basic" ? "Basic realm=\"crm\"" : scheme);
                res.set_content("credenciales", "text/plain");
                return;
            }
            body = req.body;
            contentType = req.get_header_value("Content-Type");
            res.set_content("<ok/>", "text/xml");
        });
        start();
    }
};

TEST(HttpClient, rawBodyGoesWithItsTypeAndTheSchemeTheServerAsksFor)
{
    AuthServer basic("Basic");
    HttpClient client;
    client.setServerCredentials(QStringLiteral("DOMINIO\\ventas"), QStringLiteral("secreto"));
    const QByteArray xml = "<?xml version=\"1.0\" ?><command>\xc3\xb1</command>";
    EXPECT_EQ(client.post(basic.url("/xml"), xml, "text/xml; charset=utf-8").body, "<ok/>");
    EXPECT_EQ(basic.body, xml.toStdString());
    EXPECT_EQ(basic.contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(basic.authorizations.back(),
        "Basic " + QByteArray("DOMINIO\\ventas:secreto").toBase64().toStdString());

    // NTLM: the client opens the handshake with its first message for the domain account.
    AuthServer ntlm("NTLM");
    HttpClient domain;
    domain.setServerCredentials(QStringLiteral("DOMINIO\\ventas"), QStringLiteral("secreto"));
    // The NTLM exchange may end on a 401, so errors are not thrown. The test only checks that some
    // recorded attempt starts with the expected NTLM prefix.
    domain.setFailOnHttpError(false);
    domain.post(ntlm.url("/xml"), xml, "text/xml");
    const bool negotiated = std::any_of(ntlm.authorizations.begin(), ntlm.authorizations.end(),
        [](const std::string& a) { return a.rfind("NTLM TlRMTVNTUAAB", 0) == 0; });
    EXPECT_TRUE(negotiated);
}

TEST(HttpClient, noCredentialsAndAFormAfterARawBody)
{
    EchoServer server;
    HttpClient client;
    client.setFailOnHttpError(false);
    AuthServer basic("Basic");
    EXPECT_EQ(client.post(basic.url("/xml"), "x", "text/plain").status, 401);
    // A client without credentials does not retry after the challenge, so exactly one attempt is
    // recorded. Its empty value is what get_header_value returns when the header is absent.
    EXPECT_EQ(basic.authorizations, std::vector<std::string>({ "" }));
    HttpForm form;
    form.addField("a", "1");
    // The same client then posts a form to another server, which must arrive as a proper one-field
    // multipart body, unaffected by the earlier raw post.
    EXPECT_EQ(client.post(server.url("/form"), form).body, "respuesta");
    ASSERT_EQ(server.parts.size(), 1u);
    EXPECT_EQ(server.parts[0].data, "1");
}

} // namespace

// An answer larger than its request takes: one whose length is announced is refused before its
// body is read; one sent without a length is cut at the limit.
TEST(HttpClient, anAnswerPastItsRequestsLimitIsRefused)
{
    LoopbackServer server;
    // Registers a GET that returns a fixed body with a known length. The body is captured by
    // value, so each handler keeps its own copy after this lambda returns.
    const auto fixed = [&](const char* path, std::string body) {
        server.server().Get(path,
            [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    };
    fixed("/diez", "0123456789");
    fixed("/once", "0123456789A");
    // Judging by the expected results, serveChunked sends the piece the given number of times
    // without announcing a length. For example, "01234" sent twice gives "0123401234".
    test::serveChunked(server.server(), "/diez-a-trozos", "01234", 2);
    test::serveChunked(server.server(), "/once-a-trozos", "0123456789A", 1);
    // 64 MB, far past a short text's limit
    test::serveChunked(server.server(), "/grande", std::string(64 * 1024, '9'), 1024);
    server.start();

    HttpClient client;
    // The long timeout ensures the large answer is stopped by the size limit, not by the clock.
    client.setTimeoutMs(30000);
    // Exactly 10 bytes pass a limit of 10, so the limit is inclusive, whether the length is
    // announced or the body is chunked.
    EXPECT_EQ(client.get(server.url("/diez"), 10).body, "0123456789");
    EXPECT_EQ(client.get(server.url("/diez-a-trozos"), 10).body, "0123401234");
    const struct {
        const char* path;
        qint64 limit;
    } refused[] = { { "/once", 10 }, { "/once-a-trozos", 10 }, { "/grande", HttpClient::kSmallAnswer } };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        try {
            client.get(server.url(c.path), c.limit);
            ADD_FAILURE() << "the answer was taken";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.message(), HttpClient::tooLargeText(c.limit));
            EXPECT_EQ(e.url(), server.url(c.path));
        }
    }
    EXPECT_TRUE(HttpClient::tooLargeText(10).startsWith(
        QStringLiteral("La respuesta del servidor supera el máximo de 10 bytes")));
    // The client is still good for the next request.
    EXPECT_EQ(client.get(server.url("/diez"), 10).body, "0123456789");
}
