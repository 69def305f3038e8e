/*
 * Unit tests for three login helpers, each called directly without a service. They cover
 * LoginSettings reading and saving an INI file through QSettings, ProxyResolver filling the proxy
 * fields of a TPControl and matching hosts against a no_proxy list, and WorkspaceAnswer parsing
 * the workspace service's reply body. Table-driven cases print their name when an expectation
 * fails.
 */
#include "runtime/TPControl.h"
#include "shell/LoginSettings.h"
#include "shell/ProxyResolver.h"
#include "shell/WorkspaceAnswer.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

TEST(LoginSettings, AFirstRunProposesTheDefaults)
{
    QTemporaryDir dir;
    QSettings empty(dir.filePath("nuevo.ini"), QSettings::IniFormat);
    const LoginSettings s = LoginSettings::read(empty);
    EXPECT_EQ(s.securityType, 1);
    EXPECT_EQ(s.workspace, "");
    EXPECT_EQ(s.usuario, "");
    EXPECT_EQ(s.proxyType, 2);
    EXPECT_EQ(s.proxyPort, 0);
    EXPECT_EQ(s.language, QStringLiteral("Español"));
}

TEST(LoginSettings, ValuesThatDoNotReadTakeTheDefaults)
{
    QTemporaryDir dir;
    QSettings s(dir.filePath("acceso.ini"), QSettings::IniFormat);
    // Values that are not numbers, or are empty, fall back to the defaults, while a readable text
    // value such as the workspace is kept.
    s.setValue("Tipo de Seguridad", "x");
    s.setValue("Proxy Tipo", "");
    s.setValue("Proxy Puerto", "80a");
    s.setValue("Idioma", "");
    s.setValue("Espacio de trabajo", "DEMO");
    const LoginSettings r = LoginSettings::read(s);
    EXPECT_EQ(r.securityType, 1);
    EXPECT_EQ(r.proxyType, 2);
    EXPECT_EQ(r.proxyPort, 0);
    EXPECT_EQ(r.language, QStringLiteral("Español"));
    EXPECT_EQ(r.workspace, "DEMO");

    // After a save, the proxy fields and the language read back unchanged.
    LoginSettings w { 1, "QUENDA-CHILE", "Ana", 3, "proxy", 8080, "pu", "pc", "Português" };
    w.save(s);
    const LoginSettings back = LoginSettings::read(s);
    EXPECT_EQ(back.proxyType, 3);
    EXPECT_EQ(back.proxyPort, 8080);
    EXPECT_EQ(back.proxyPassword, "pc");
    EXPECT_EQ(back.language, QStringLiteral("Português"));
}

TEST(ProxyResolver, EachTypeTakesItsOwnSource)
{
    struct Case {
        const char* name;
        int type;
        const char* system;
        bool active;
        const char* server;
        int port;
        const char* usuario;
    };
    // Every case starts from the same earlier proxy state, so a field the type does not set keeps
    // previo, 1 or u0. Type 1 only turns the proxy off, type 2 parses the system text and leaves
    // the user alone, type 3 copies the stored settings with the server trimmed, and an unknown
    // type changes nothing.
    const Case cases[] = {
        { "none", 1, "proxy.lan:8080", false, "previo", 1, "u0" },
        { "system host:port", 2, "proxy.lan:8080", true, "proxy.lan", 8080, "u0" },
        { "system URL", 2, "http://user:pw@proxy.lan:3128/", true, "proxy.lan", 3128, "u0" },
        { "system URL without port", 2, "http://proxy.lan", true, "proxy.lan", 0, "u0" },
        { "system port not a number", 2, "proxy.lan:abc", true, "proxy.lan", 0, "u0" },
        { "system per protocol", 2, "http=proxy.lan:8080;https=otro:443", true, "http=proxy.lan", 0, "u0" },
        { "system without colon keeps the server", 2, "proxy.lan", true, "previo", 1, "u0" },
        { "system not set", 2, "", false, "previo", 1, "u0" },
        { "own settings", 3, "proxy.lan:8080", true, "mio", 9090, "yo" },
        { "unknown type", 7, "proxy.lan:8080", true, "previo", 1, "u0" },
    };
    LoginSettings s;
    s.proxyServer = " mio ";
    s.proxyPort = 9090;
    s.proxyUser = "yo";
    s.proxyPassword = "clave";
    for (const Case& c : cases) {
        TPControl pc;
        pc.ProxyActivo = true;
        pc.ProxyServidor = "previo";
        pc.ProxyPuerto = 1;
        pc.ProxyUsuario = "u0";
        s.proxyType = c.type;
        // For system text that is not a URL, the part before the first colon becomes the server
        // and a port that is not a number becomes 0, which is why the per-protocol form yields
        // http=proxy.lan and 0.
        ProxyResolver::resolver(pc, s, QString::fromLatin1(c.system));
        EXPECT_EQ(pc.ProxyActivo, c.active) << c.name;
        EXPECT_EQ(pc.ProxyServidor, c.server) << c.name;
        EXPECT_EQ(pc.ProxyPuerto, c.port) << c.name;
        EXPECT_EQ(pc.ProxyUsuario, c.usuario) << c.name;
    }
}

TEST(ProxyResolver, TheNoProxyListExemptsHostsAndDomains)
{
    // Entries are comma-separated and trimmed. A name matches itself or any subdomain, ignoring
    // case, but not a longer name that merely ends with the same letters, and * exempts every
    // host.
    const QString list = " 127.0.0.1, .interno.lan,example.org ";
    EXPECT_TRUE(ProxyResolver::exempt("127.0.0.1", list));
    EXPECT_TRUE(ProxyResolver::exempt("srv.interno.lan", list));
    EXPECT_TRUE(ProxyResolver::exempt("www.EXAMPLE.org", list));
    EXPECT_FALSE(ProxyResolver::exempt("badexample.org", list));
    EXPECT_FALSE(ProxyResolver::exempt("127.0.0.2", list));
    EXPECT_TRUE(ProxyResolver::exempt("cualquiera", "*"));
    EXPECT_FALSE(ProxyResolver::exempt("cualquiera", ""));
}

TEST(WorkspaceAnswer, ReadsTheTwoItemsOfAnUnsortedLine)
{
    struct Case {
        const char* name;
        QByteArray body;
        QString sesion;
        QString parameters;
    };
    // The body is a list of name=value items, each ended by a semicolon, in any order. Values are
    // percent-decoded with + read as a blank, bytes that are not valid UTF-8 are read as
    // single-byte ANSI, and a missing item gives an empty string.
    const Case cases[] = {
        { "both", "Sesion=abc;ParametrosConexionMN=%3CA%3Ex%3D1%3By%3C%2FA%3E;", "abc", "<A>x=1;y</A>" },
        { "order and other items", "Otro=1;ParametrosConexionMN=a;Sesion=s;", "s", "a" },
        { "plus is a blank, %2B a plus", "ParametrosConexionMN=Provider+Name%3DSQLite+%2B+x;", "",
            "Provider Name=SQLite + x" },
        { "UTF-8 bytes", "ParametrosConexionMN=Concepci%C3%B3n;", "", QStringLiteral("Concepción") },
        { "ANSI bytes", "ParametrosConexionMN=Concepci%F3n;", "", QStringLiteral("Concepción") },
        { "no parameters", "Sesion=abc;", "abc", "" },
        { "empty answer", "", "", "" },
        { "names ignore case", "sesion=q;parametrosconexionmn=p;", "q", "p" },
    };
    for (const Case& c : cases) {
        const auto r = WorkspaceAnswer::read(c.body);
        EXPECT_EQ(r.sesion, c.sesion) << c.name;
        EXPECT_EQ(r.connectionParameters, c.parameters) << c.name;
    }
}

} // namespace
