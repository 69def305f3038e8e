/*
 * Drives the login controller end to end against a loopback workspace service. Each test checks
 * what the controller posts, what it leaves in PControl, which callbacks and messages it raises,
 * and what it stores. Each test signs in through Confirm or enter, then reads the service's
 * recorded requests, the shared PControl, the callbacks list and the messages sink. Callbacks,
 * messages, the error text and PControl all accumulate across calls, so tests that make several
 * attempts reset them in between. Failures are provoked by a second service answering status 500,
 * by edits to the central SQLite database, or by a settings path that cannot be written.
 */
#include "LoginFixture.h"

#include "platform/core/CorvelError.h"
#include "support/LoopbackServer.h"

#include <QRegularExpression>

using namespace corvel;
using namespace corvel::test;

namespace {

using LoginFlow = LoginFixture;

TEST_F(LoginFlow, PostsTheFieldsInOrderAndSignsTheUserIn)
{
    // The blanks around the password exercise the trimming checked below, and the lower-case
    // workspace is posted as typed while PControl later holds it in upper case.
    enter("prueba", "ana", "  secreta  ");

    const auto posts = requestsTo(tools::WorkspaceService::WorkspacePath);
    ASSERT_EQ(posts.size(), 1u);
    QStringList names;
    for (const auto& p : posts[0].parts)
        names << p.name;
    // The service must receive the multipart fields in exactly this order; a reordered, missing or
    // extra field fails the comparison.
    EXPECT_EQ(names,
        QStringList({ "accion", "tipo_seguridad", "espacio_trabajo", "usuario", "clave", "dominio_usuario",
            "dominio_nombre", "version_cliente", "nombre_computador", "usuario_computador" }));
    EXPECT_TRUE(posts[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(posts[0].field("accion"), "2");
    EXPECT_EQ(posts[0].field("tipo_seguridad"), "1");
    EXPECT_EQ(posts[0].field("espacio_trabajo"), "prueba");
    EXPECT_EQ(posts[0].field("usuario"), "ana");
    EXPECT_EQ(posts[0].field("clave"), "secreta") << "the password is trimmed before it is posted";
    EXPECT_EQ(posts[0].field("version_cliente"), "1.2.3.4");
    EXPECT_EQ(posts[0].field("usuario_computador"), "cuenta");

    // A successful sign-in calls the main callback once, with the permission-loading action as its
    // text.
    EXPECT_EQ(callbacks, QStringList({ "accion=CargarPermisos;" }));
    EXPECT_EQ(PControl.IdUsuario, 7);
    EXPECT_EQ(PControl.NombrePersona, QStringLiteral("Ana Pérez"));
    EXPECT_EQ(PControl.NombreEspacioTrabajo, "PRUEBA");
    // The session string must be exactly 50 characters taken from the digits and the letters A to
    // X; on a mismatch the actual value is printed.
    EXPECT_TRUE(QRegularExpression("^[0-9A-X]{50}$").match(PControl.CadenaSesion).hasMatch())
        << PControl.CadenaSesion.toStdString();
    EXPECT_FALSE(PControl.PHPSesionCadena.isEmpty());
    EXPECT_TRUE(PControl.ParametrosConexionOD.contains("<Tipo_conexion>HTTP</Tipo_conexion>"));
    EXPECT_EQ(login->Error(), "");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LoginFlow, RefusesWhatDoesNotMatchTheStoredNameAndDigest)
{
    struct Case {
        const char* usuario;
        const char* password;
    };
    // Each case differs from the stored user or password only in letter case, emptiness or
    // SQL-shaped text, and every one must be refused the same way: no callback, no user id and no
    // session.
    const Case cases[] = {
        { "ANA", "Secreta" }, // the digest is of the text as typed
        { "ANA", "" },
        { "NADIE", "secreta" },
        { "ANA' OR '1'='1", "x" },
        { "ANA' --", "x" },
        { "' OR 1=1 OR Usuario='", "' OR '1'='1" },
    };
    for (const Case& c : cases) {
        // Callbacks and the error text persist between attempts, so they are reset each round; a
        // stale value would hide the failure of a later case.
        callbacks.clear();
        login->setError(QString());
        enter("PRUEBA", c.usuario, c.password);
        EXPECT_EQ(login->Error(), "Error de usuario") << c.usuario;
        EXPECT_TRUE(callbacks.isEmpty()) << c.usuario;
        EXPECT_EQ(PControl.IdUsuario, 0) << c.usuario;
        EXPECT_EQ(PControl.CadenaSesion, "") << c.usuario;
    }
    // No case may raise a message box; a refusal is reported only through Error().
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(LoginFlow, AWorkspaceTheServiceDoesNotKnowIsAUserError)
{
    // The service does not know this workspace: it still returns a PHP session but no connection
    // parameters, so the controller stops before any user lookup.
    enter("OTRO", "ANA", "secreta");
    EXPECT_EQ(login->Error(), "Error de usuario");
    EXPECT_EQ(PControl.ParametrosConexionOD, "");
    EXPECT_FALSE(PControl.PHPSesionCadena.isEmpty());
    EXPECT_TRUE(requestsTo(tools::WorkspaceService::QueryPath).empty()) << "no lookup without parameters";
    EXPECT_TRUE(callbacks.isEmpty());
}

TEST_F(LoginFlow, TheSecondAddressIsTriedWhenTheFirstAnswersAnError)
{
    // A second service that answers every request with status 500 becomes the first address, and
    // the working fixture service is the second.
    tools::ServiceConfig failing;
    failing.errorStatus = 500;
    tools::WorkspaceService primary(failing);
    primary.start();
    const QString primaryUrl = primary.baseUrl() + QLatin1String(tools::WorkspaceService::WorkspacePath);

    login->setUrls(primaryUrl, workspaceUrl());
    enter("PRUEBA", "ANA", "secreta");
    EXPECT_EQ(primary.requests().size(), 1u);
    // The failing first address yields exactly one message, carrying the bracketed exception text
    // and the status, and the attempt still succeeds through the second address.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith("Excepcion: [")) << messages.messages[0].toStdString();
    EXPECT_TRUE(messages.messages[0].contains("500"));
    EXPECT_EQ(callbacks, QStringList({ "accion=CargarPermisos;" }));

    // Both addresses failing: one message each, then the user error with empty answers.
    resetPControl();
    messages.messages.clear();
    callbacks.clear();
    // Both addresses now point at the failing service, so each produces its own message and both
    // answers stay empty.
    login->setUrls(primaryUrl, primaryUrl);
    enter("PRUEBA", "ANA", "secreta");
    EXPECT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(PControl.PHPSesionCadena, "");
    EXPECT_EQ(PControl.ParametrosConexionOD, "");
    EXPECT_EQ(login->Error(), "Error de usuario");
    EXPECT_TRUE(callbacks.isEmpty());
}

TEST_F(LoginFlow, ParametersThatAreNotXmlReachTheErrorBoxWithoutALookup)
{
    // The stored parameters of the ROTO workspace are the unterminated XML fragment asserted
    // below, so parsing fails before any lookup is made.
    login->Confirm({ 1, "ROTO", "ANA" }, "secreta", "cuenta", "equipo");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Excepcion: ")))
        << "the standard error box's text";
    // Longer than the 11 characters of the prefix, so the box carries a reason after the word.
    EXPECT_GT(messages.errors[0].size(), 11);
    EXPECT_EQ(PControl.ParametrosConexionOD, "<Parametros_conexion><Tipo_conexion>");
    EXPECT_TRUE(requestsTo(tools::WorkspaceService::QueryPath).empty());
    EXPECT_TRUE(callbacks.isEmpty());
    EXPECT_EQ(login->Error(), "");
}

TEST_F(LoginFlow, ParametersThatDeclareADocumentTypeReachTheErrorBoxWithoutALookup)
{
    // The ENTIDADES workspace answers with parameters that declare a DOCTYPE, and the parser must
    // refuse them with its own sentence before any lookup.
    login->Confirm({ 1, "ENTIDADES", "ANA" }, "secreta", "cuenta", "equipo");
    // Received whole: the answer is within the client's limit.
    EXPECT_EQ(PControl.ParametrosConexionOD, entityParameters());
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral(
        "Excepcion: XML: el documento declara un tipo de documento (DOCTYPE), que no se admite")))
        << messages.errors[0].left(200).toStdString();
    EXPECT_TRUE(requestsTo(tools::WorkspaceService::QueryPath).empty());
    EXPECT_TRUE(callbacks.isEmpty());
    EXPECT_EQ(PControl.IdUsuario, 0);
}

TEST_F(LoginFlow, SettingsThatCannotBeStoredEndTheAttemptInTheErrorBox)
{
    // The settings path runs through acceso.ini, which the next lines create as an ordinary file,
    // so the directory cannot exist and saving fails before any request is sent.
    login->setSettingsFile(dir.filePath("acceso.ini/no-es-carpeta.ini"));
    QFile blocker(dir.filePath("acceso.ini"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    login->Confirm({ 1, "PRUEBA", "ANA" }, "secreta", {}, {});
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(service->requests().empty());
    EXPECT_EQ(PControl.IdUsuario, 0);
    // busy must be released even though the attempt ended in an exception.
    EXPECT_FALSE(login->busy());
}

TEST_F(LoginFlow, AFailingLookupIsShownAsAnException)
{
    // The application data source now names a provider that cannot be opened, so the user lookup
    // throws after the service has answered.
    sqlite(central(),
        "update origen_dato set Parametros='<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion>"
        "<Cadena_conexion>Provider Name=Nada</Cadena_conexion></Parametros_conexion>' where Id=2");
    enter("PRUEBA", "ANA", "secreta");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith("Excepcion: ")) << messages.messages[0].toStdString();
    EXPECT_EQ(PControl.IdUsuario, 0);
    EXPECT_TRUE(callbacks.isEmpty());
}

TEST_F(LoginFlow, ASessionStartThatFailsIsShownAndTheUserStaysFilled)
{
    // A main callback that throws is reported as one message with its text, and the user already
    // loaded into PControl is left in place.
    login->setCallBackPrincipal([](const QString&) { throw CorvelError("sin cache"); });
    enter("PRUEBA", "ANA", "secreta");
    EXPECT_EQ(messages.messages, QStringList({ "Excepcion: sin cache" }));
    EXPECT_EQ(PControl.IdUsuario, 7);
}

TEST_F(LoginFlow, NoSecondAttemptStartsWhileOneRuns)
{
    QList<bool> busy;
    login->setOnBusy([&](bool b) { busy << b; });
    tools::ServiceConfig failing;
    failing.errorStatus = 500;
    tools::WorkspaceService primary(failing);
    primary.start();
    login->setUrls(primary.baseUrl() + QLatin1String(tools::WorkspaceService::WorkspacePath), workspaceUrl());
    // The message box of the failed first address runs an event loop: an Enter there would
    // start a second attempt.
    bool refused = false;
    // This runs while the first address's failure message is shown, that is, in the middle of the
    // first attempt; the nested Confirm must return false.
    messages.onMessage = [&] {
        EXPECT_TRUE(login->busy());
        refused = !login->Confirm({ 1, "PRUEBA", "LUIS" }, "otra", {}, {});
    };
    EXPECT_TRUE(login->Confirm({ 1, "PRUEBA", "ANA" }, "secreta", {}, {}));
    EXPECT_TRUE(refused);
    // The refused nested attempt does not touch the busy signal, so only the outer attempt's start
    // and end are reported.
    EXPECT_EQ(busy, QList<bool>({ true, false }));
    EXPECT_FALSE(login->busy());
    // Only the outer attempt posted to the working service; the nested one never reached it.
    EXPECT_EQ(requestsTo(tools::WorkspaceService::WorkspacePath).size(), 1u);
    EXPECT_EQ(PControl.IdUsuario, 7);
}

TEST_F(LoginFlow, AnAttemptStoresTheSettingsButNeverThePassword)
{
    // The settings are given as security type, workspace, user, proxy type, server, port, proxy
    // user, proxy password and language.
    login->Confirm({ 1, "PRUEBA", "ANA", 1, "proxy.local", 3128, "pu", "pc", "English" }, "secreta", {}, {});
    QSettings s(dir.filePath("acceso.ini"), QSettings::IniFormat);
    QStringList keys = s.allKeys();
    keys.sort();
    EXPECT_EQ(keys,
        QStringList({ "Espacio de trabajo", "Idioma", "Proxy Clave", "Proxy Puerto", "Proxy Servidor",
            "Proxy Tipo", "Proxy Usuario", "Tipo de Seguridad", "Usuario" }));
    EXPECT_EQ(s.value("Proxy Puerto").toString(), "3128");
    QFile f(dir.filePath("acceso.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw file is searched for the password, so it cannot be hiding under any key.
    EXPECT_FALSE(f.readAll().contains("secreta"));
    // Only the owner may read the file; the read bits for group and others must both be clear.
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_FALSE(PControl.ProxyActivo) << "type 1 was stored and resolved";
    EXPECT_EQ(PControl.IdUsuario, 7);
}

// The login posts the proxy carried (the session's queries may go through it as well).
std::vector<ProxyStub::Seen> logins(const ProxyStub& proxy)
{
    std::vector<ProxyStub::Seen> out;
    // Keeps only the requests whose target contains the workspace path, so other traffic through
    // the proxy is not counted.
    for (const auto& s : proxy.seen())
        if (s.target.find(tools::WorkspaceService::WorkspacePath) != std::string::npos)
            out.push_back(s);
    return out;
}

TEST_F(LoginFlow, ThePostGoesThroughTheResolvedProxy)
{
    ProxyStub proxy;
    proxy.start();
    const QByteArray savedLower = qgetenv("no_proxy"), savedUpper = qgetenv("NO_PROXY");
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    struct Case {
        const char* name;
        int type;
        bool throughProxy;
        std::string authorization;
    };
    const Case cases[] = {
        { "the system's proxy, without credentials", 2, true, "" },
        { "the stored proxy, with basic authentication", 3, true, "Basic cHU6cGM=" }, // pu:pc
        { "no proxy", 1, false, "" },
    };
    // The system proxy is given as host:port text pointing at the stub, which proxy type 2
    // resolves.
    const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
    for (const Case& c : cases) {
        resetPControl();
        callbacks.clear();
        login->setSystemProxy(hostPort);
        // The stub keeps every request it has seen, so each case compares against the count taken
        // before its attempt.
        const auto before = logins(proxy).size();
        login->Confirm(
            { 1, "PRUEBA", "ANA", c.type, "127.0.0.1", proxy.port(), "pu", "pc" }, "secreta", {}, {});
        const auto seen = logins(proxy);
        // Type 1 must bypass the proxy, types 2 and 3 must each send exactly one login through it,
        // and only type 3 carries the stored credentials.
        ASSERT_EQ(seen.size() - before, c.throughProxy ? 1u : 0u) << c.name;
        if (c.throughProxy) {
            EXPECT_EQ(seen.back().proxyAuthorization, c.authorization) << c.name;
        }
        EXPECT_EQ(callbacks, QStringList({ "accion=CargarPermisos;" })) << c.name;
    }
    // A host the no_proxy list names is reached directly.
    qputenv("no_proxy", "localhost,127.0.0.1");
    resetPControl();
    const auto before = logins(proxy).size();
    login->Confirm({ 1, "PRUEBA", "ANA", 2 }, "secreta", {}, {});
    EXPECT_EQ(logins(proxy).size(), before);
    EXPECT_EQ(PControl.IdUsuario, 7);
    // An empty saved value is restored by unsetting, so a variable that was set but empty ends up
    // unset.
    for (const auto& [name, value] :
        { std::pair { "no_proxy", savedLower }, std::pair { "NO_PROXY", savedUpper } })
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
}

} // namespace

namespace {

// What a Spanish user reads on the login's failure roads: the standard box's word once, our
// sentence, and an outside text (libcurl's) only inside it, after the address.
TEST_F(LoginFlow, TheFailureRoadsSaySpanishSentencesOnce)
{
    // The server is started only to obtain an address and is stopped at once, so both addresses
    // refuse the connection.
    LoopbackServer stopped;
    stopped.start();
    const QString url = stopped.url(tools::WorkspaceService::WorkspacePath);
    stopped.stop();
    login->setUrls(url, url);
    enter("PRUEBA", "ANA", "secreta");
    ASSERT_EQ(messages.messages.size(), 2) << "one message per address";
    const QString sentence
        = QStringLiteral("Excepcion: [No se pudo conectar con el servicio (%1): ").arg(url);
    QStringList shown;
    for (const QString& m : std::as_const(messages.messages)) {
        EXPECT_TRUE(m.startsWith(sentence)) << m.toStdString();
        // Cuts out the outside text between the sentence and the last character. For a message
        // made of the sentence plus "abc]", it removes 4 - 1 = 3 characters and keeps the sentence
        // and "]".
        shown << QString(m).replace(sentence.size(), m.size() - sentence.size() - 1, QString());
    }

    // A parameters document that names no usable connection, and one that is no XML.
    resetPControl();
    messages.messages.clear();
    login->setUrls(workspaceUrl(), workspaceUrl());
    // An UNIDAC type with an empty connection string names no usable connection; the ROTO
    // workspace then adds a parameters text that is not XML.
    sqlite(central(),
        "update origen_dato set Parametros='<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion>"
        "<Cadena_conexion></Cadena_conexion></Parametros_conexion>' where Id=2");
    enter("PRUEBA", "ANA", "secreta");
    login->Confirm({ 1, "ROTO", "ANA" }, "secreta", "cuenta", "equipo");
    shown << messages.messages << messages.errors;
    // The two later attempts must add exactly two texts to the two connection messages.
    ASSERT_EQ(shown.size(), 4);

    // Common English words, matched whole and in any case, that must not appear in any text the
    // user is shown.
    static const QRegularExpression english(
        QStringLiteral(
            "\\b(the|not|no usable|failed|could|cannot|found|connection|parameters|line|column|error)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& m : std::as_const(shown)) {
        // The box's word must appear exactly once, so no layer adds its own prefix on top of
        // another's.
        EXPECT_EQ(m.count(QStringLiteral("Excepcion:")), 1) << m.toStdString();
        EXPECT_FALSE(english.match(m).hasMatch()) << m.toStdString();
    }
}

} // namespace
