/*
 * Tests for the pieces that edit a data source. DataSourceParameters reads the Parametros_conexion
 * XML, shows four of its elements and writes them back, keeping every other element and every odd
 * construct as it was. DataSourceEditor loads a row of origen_dato and saves it to both the
 * central and the cache database. ConnectionSettings splits a connect string into the fields of
 * one back end and joins them again, and testConnection opens a connection to check it.
 */
#include "EditorFixture.h"

#include "documents/editors/ConnectionSettings.h"
#include "documents/editors/DataSourceEditor.h"
#include "documents/editors/DataSourceParameters.h"
#include "platform/core/CorvelError.h"
#include "platform/data/ConnectString.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/TvxQuery.h"
#include "support/CanonicalXml.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <functional>

using namespace corvel;
using namespace corvel::test;
using corvel::test::EditorFixture;

namespace {

// A full HTTP/MySQL document with prefix, version and proxy elements. It serves as stored row text
// and as the reference that expected results are derived from by text replacement.
const QString kProxy = QStringLiteral(
    "<Parametros_conexion><Tipo_conexion>HTTP</Tipo_conexion><Tipo_base_datos>MYSQL</Tipo_base_datos>"
    "<Cadena_conexion>URL=http://h/q.php;Servidor=db;Puerto=3306</Cadena_conexion>"
    "<Prefijo_tablas>mn_</Prefijo_tablas><Version_base_datos>5</Version_base_datos>"
    "<Proxy_tipo>1</Proxy_tipo><Proxy_servidor>proxy.local</Proxy_servidor><Proxy_puerto>3128</Proxy_puerto>"
    "<Proxy_usuario>u</Proxy_usuario><Proxy_clave>c</Proxy_clave></Parametros_conexion>");

} // namespace

// Missing text, a different root, empty elements and names that differ only in case all fall back
// to ADO, MSSQL and empty strings. Each case must also survive a write and re-read unchanged.
TEST(DataSourceParameters, ShowsTheStoredValuesAndWritesOnlyTheFourItEdits)
{
    struct Case {
        const char* what;
        QString stored;
        QStringList shown; // back end, engine, string, prefix
    };
    const Case cases[] = {
        { "empty text", "", { "ADO", "MSSQL", "", "" } },
        { "another root", "<Otro><Tipo_conexion>HTTP</Tipo_conexion></Otro>", { "ADO", "MSSQL", "", "" } },
        { "present but empty",
            "<Parametros_conexion><Tipo_conexion></Tipo_conexion><Tipo_base_datos/>"
            "<Cadena_conexion>x</Cadena_conexion></Parametros_conexion>",
            { "ADO", "MSSQL", "x", "" } },
        { "names are exact", "<Parametros_conexion><tipo_conexion>HTTP</tipo_conexion></Parametros_conexion>",
            { "ADO", "MSSQL", "", "" } },
        { "UNIDAC and SQLITE", sqliteParameters("/tmp/a.db"),
            { "UNIDAC", "SQLITE", "Provider Name=SQLite;Database=/tmp/a.db;Force Create Database=True",
                "" } },
        { "proxy elements", kProxy,
            { "HTTP", "MYSQL", "URL=http://h/q.php;Servidor=db;Puerto=3306", "mn_" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataSourceParameters p = DataSourceParameters::CargarParametros(c.stored);
        EXPECT_EQ(
            QStringList({ p.TipoConexion, p.TipoBaseDatos, p.ConnectionString, p.PrefijoTablas }), c.shown);
        // Written back unchanged, the document says the same.
        const DataSourceParameters again = DataSourceParameters::CargarParametros(p.ObtenerParametros());
        EXPECT_EQ(QStringList({ again.TipoConexion, again.TipoBaseDatos, again.ConnectionString,
                      again.PrefijoTablas }),
            c.shown);
    }
    // The lists offered for the two choices include the values the demo uses.
    EXPECT_TRUE(DataSourceParameters::connectionTypes().contains(QStringLiteral("UNIDAC")));
    EXPECT_TRUE(DataSourceParameters::databaseTypes().contains(QStringLiteral("SQLITE")));

    // A change of the prefix changes that element and keeps the proxy and the version.
    DataSourceParameters p = DataSourceParameters::CargarParametros(kProxy);
    // Only the prefix element changes; canonical comparison ignores layout, so the proxy and
    // version elements must match exactly.
    p.PrefijoTablas = QStringLiteral("vx_");
    QString expected = kProxy;
    expected.replace(QStringLiteral(">mn_<"), QStringLiteral(">vx_<"));
    EXPECT_EQ(canonicalXml(p.ObtenerParametros()), canonicalXml(expected));

    // A new document declares ISO-8859-1; what that cannot hold is written as references.
    DataSourceParameters created;
    created.ConnectionString = QStringLiteral("Password=ñ€x");
    const QString xml = created.ObtenerParametros();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Password=ñ&#8364;x")));
    EXPECT_EQ(DataSourceParameters::CargarParametros(xml).ConnectionString, QStringLiteral("Password=ñ€x"));

    // An unclosed root cannot be parsed and throws instead of yielding defaults.
    EXPECT_THROW(
        DataSourceParameters::CargarParametros(QStringLiteral("<Parametros_conexion>")), CorvelError);
}

namespace {

// Every element's path and text, the four the editor writes left out.
QStringList elementTexts(const QString& xml)
{
    // These four are skipped only as direct children of the root (empty path), so a nested element
    // with the same name is still compared.
    static const QStringList edited { "Tipo_conexion", "Tipo_base_datos", "Cadena_conexion",
        "Prefijo_tablas" };
    QStringList out;
    // A std::function lets the lambda call itself for each child element.
    const std::function<void(const QDomElement&, const QString&)> walk
        = [&](const QDomElement& e, const QString& path) {
              for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                  if (path.isEmpty() && edited.contains(c.tagName()))
                      continue;
                  QString attributes;
                  // Attributes are appended as name=value in DOM order, so a changed attribute
                  // value changes the entry.
                  for (int i = 0; i < c.attributes().length(); ++i)
                      attributes += ' ' + c.attributes().item(i).nodeName() + '='
                          + c.attributes().item(i).nodeValue();
                  // text() joins all descendant text, so a parent's entry also reflects its
                  // children's text, while the recursion adds each child separately.
                  out << path + '/' + c.tagName() + attributes + '=' + c.text();
                  walk(c, path + '/' + c.tagName());
              }
          };
    const QDomElement root = XmlHelpers::parse(xml).documentElement();
    QString own; // the root's own text, outside its elements
    // The root's direct text nodes are gathered separately, because walk only visits element
    // children.
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText())
            own += n.nodeValue();
    out << QStringLiteral("raíz=") + own;
    walk(root, QString());
    return out;
}

} // namespace

// Unusual content in the elements the editor does not show must come back with the same paths,
// attributes and texts. A second read and write must give identical text, and TvxQuery must read
// the same proxy values from both versions.
TEST(DataSourceParameters, WritingKeepsWhatTheEditorDoesNotShowAsItWas)
{
    const struct {
        const char* what;
        QString stored;
    } cases[] = {
        { "instruction in a value",
            "<Parametros_conexion><Proxy_usuario><?x?>\\</Proxy_usuario></Parametros_conexion>" },
        { "comment in a value",
            "<Parametros_conexion><Proxy_servidor>a<!-- b -->c</Proxy_servidor></Parametros_conexion>" },
        { "text beside elements",
            "<Parametros_conexion>texto<Proxy_tipo>1</Proxy_tipo> fin</Parametros_conexion>" },
        { "CDATA with markup and a euro",
            QStringLiteral(
                "<Parametros_conexion><Version_base_datos><![CDATA[a>\u20ac<&]]></Version_base_datos>"
                "</Parametros_conexion>") },
        { "CDATA of blanks",
            "<Parametros_conexion><Proxy_clave><![CDATA[  ]]></Proxy_clave></Parametros_conexion>" },
        { "elements in a value",
            "<Parametros_conexion><Extra><a>1</a><b> x </b><c/></Extra></Parametros_conexion>" },
        { "attributes with breaks and a euro",
            QStringLiteral(
                "<Parametros_conexion><Extra v=\"a&#9;b&#10;\u20ac&quot;\"/></Parametros_conexion>") },
        { "indented, with a declaration",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parametros_conexion>\n  "
            "<Tipo_conexion>HTTP</Tipo_conexion>\n"
            "  <Proxy_clave>c l</Proxy_clave>\n</Parametros_conexion>\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DataSourceParameters read = DataSourceParameters::CargarParametros(c.stored);
        const QString written = read.ObtenerParametros();
        SCOPED_TRACE(written.toStdString());
        EXPECT_EQ(elementTexts(written), elementTexts(c.stored));
        // Writing is a fixed point: a written document read and written again is unchanged
        // character for character.
        EXPECT_EQ(DataSourceParameters::CargarParametros(written).ObtenerParametros(), written);
        TvxQuery stored;
        stored.setParametrosConexion(c.stored);
        TvxQuery saved;
        saved.setParametrosConexion(written);
        EXPECT_EQ(QStringList({ saved.ProxyServidor(), saved.ProxyUsuario(), saved.ProxyClave() }),
            QStringList({ stored.ProxyServidor(), stored.ProxyUsuario(), stored.ProxyClave() }));
    }
    // A new document, written again as it was.
    const QString created = DataSourceParameters().ObtenerParametros();
    EXPECT_EQ(DataSourceParameters::CargarParametros(created).ObtenerParametros(), created);
    // The usual document is still laid out one element a line.
    EXPECT_EQ(DataSourceParameters::CargarParametros(kProxy).ObtenerParametros(),
        "<Parametros_conexion>\n   <Tipo_conexion>HTTP</Tipo_conexion>\n   "
        "<Tipo_base_datos>MYSQL</Tipo_base_datos>\n"
        "   <Cadena_conexion>URL=http://h/q.php;Servidor=db;Puerto=3306</Cadena_conexion>\n"
        "   <Prefijo_tablas>mn_</Prefijo_tablas>\n   <Version_base_datos>5</Version_base_datos>\n"
        "   <Proxy_tipo>1</Proxy_tipo>\n   <Proxy_servidor>proxy.local</Proxy_servidor>\n"
        "   <Proxy_puerto>3128</Proxy_puerto>\n   <Proxy_usuario>u</Proxy_usuario>\n"
        "   <Proxy_clave>c</Proxy_clave>\n</Parametros_conexion>\n");
}

// Creates origen_dato in both the central and the cache database. Row 5 is active (vx_Estado 1)
// and row 6 inactive (0); both hold kProxy and were last modified by user 3.
class DataSourceRows : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (const QString& p : { m_central, m_cache }) {
            execute(p,
                QStringLiteral("create table origen_dato (Id integer, Parametros blob, vx_Estado integer, "
                               "vx_Usuario_modificacion integer, vx_Fecha_modificacion datetime)"));
            execute(p,
                QStringLiteral("insert into origen_dato values (5, '%1', 1, 3, '2020-01-01 00:00:00'), "
                               "(6, '%1', 0, 3, '2020-01-01 00:00:00')")
                    .arg(kProxy));
        }
    }
    QString stored(const QString& p, int id)
    {
        return value(p, QStringLiteral("select Parametros as v from origen_dato where Id = %1").arg(id));
    }
};

// Both rows, the active one and the inactive one, are saved in both databases. Only the connection
// string changes, vx_Estado becomes 1 even for row 6, and the modifying user becomes 7 instead of
// the 3 inserted.
TEST_F(DataSourceRows, SavesCentrallyAndInTheCacheMarkingTheRowActiveAndKeepingOtherElements)
{
    for (const int id : { 5, 6 }) {
        SCOPED_TRACE(id);
        DataSourceEditor editor(source());
        editor.setActualId(id);
        EXPECT_EQ(editor.parameters().TipoConexion, QStringLiteral("HTTP"));
        editor.parameters().ConnectionString = QStringLiteral("URL=http://otro/q.php");
        editor.Grabar();
        QString expected = kProxy;
        expected.replace(QStringLiteral("URL=http://h/q.php;Servidor=db;Puerto=3306"),
            QStringLiteral("URL=http://otro/q.php"));
        for (const QString& p : { m_central, m_cache }) {
            EXPECT_EQ(canonicalXml(stored(p, id)), canonicalXml(expected));
            EXPECT_EQ(
                value(p, QStringLiteral("select vx_Estado as v from origen_dato where Id = %1").arg(id)),
                QStringLiteral("1"))
                << "a saved data source is active";
            EXPECT_EQ(value(p,
                          QStringLiteral("select vx_Usuario_modificacion as v from origen_dato where Id = %1")
                              .arg(id)),
                QStringLiteral("7"));
        }
    }
}

// Id 0 and id 9 (no such row) open on defaults with an empty prefix. Grabar throws "No existe el
// registro…", and the unchanged count of 2 shows no row was inserted centrally.
TEST_F(DataSourceRows, AMissingRowOrIdZeroIsReportedAndNothingIsWritten)
{
    for (const int id : { 0, 9 }) {
        SCOPED_TRACE(id);
        DataSourceEditor editor(source());
        editor.setActualId(id);
        EXPECT_EQ(editor.parameters().TipoConexion, QStringLiteral("ADO"));
        EXPECT_EQ(editor.parameters().PrefijoTablas, QString()) << "no design text leaks into the prefix";
        try {
            editor.Grabar();
            ADD_FAILURE() << "saved a row that does not exist";
        } catch (const CorvelError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("No existe el registro")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(value(m_central, QStringLiteral("select count(*) as v from origen_dato")), QStringLiteral("2"));
}

// The kind is chosen from connection type, engine and string, so UNIDAC with MSSQL gives SqlServer
// just like ADO does. Values come back without their quotes, as in the Password "a;b" case. An
// unchanged string must parse to the same items, including keys the builder does not show.
TEST(ConnectionSettings, ReadsAndWritesEachBackEndKeepingWhatItDoesNotShow)
{
    struct Case {
        const char* type;
        const char* motor;
        const char* connectString;
        ConnectionSettings::Kind kind;
        const char* key;
        const char* value;
    };
    using K = ConnectionSettings::Kind;
    const Case cases[] = {
        { "UNIDAC", "SQLITE", "Provider Name=SQLite;Direct=True;Database=/d/central.db", K::Sqlite,
            "Database", "/d/central.db" },
        { "UNIDAC", "MYSQL", "Provider Name=MySQL;Server=db;Port=3307;Database=v;User ID=u;Password=\"a;b\"",
            K::MySql, "Password", "a;b" },
        { "ADO", "MSSQL",
            "Provider=SQLNCLI10.1;Data Source=srv\\i,1433;Initial Catalog=c;User ID=u;Password=p",
            K::SqlServer, "Initial Catalog", "c" },
        { "ADO", "ACCESS", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/a.mdb", K::Access, "Data Source",
            "/d/a.mdb" },
        { "ADO", "MYSQL", "Provider=MSDASQL;Extended Properties=\"DSN=ventas;UID=u\"", K::Odbc,
            "Extended Properties", "DSN=ventas;UID=u" },
        { "HTTP", "MYSQL", "URL=http://h/q.php;Servidor=db;Puerto=3306;Usuario=u;Clave=c;Nombre_base=v",
            K::Http, "Nombre_base", "v" },
        { "UNIDAC", "MSSQL", "Provider Name=SQL Server;Server=s;Database=d", K::SqlServer, "Server", "s" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectString);
        const ConnectionSettings s = ConnectionSettings::parse(c.type, c.motor, c.connectString);
        EXPECT_EQ(s.kind(), c.kind);
        EXPECT_EQ(s.value(c.key), QString::fromUtf8(c.value));
        // Unchanged, the string reads back the same, keys the builder does not show included.
        EXPECT_EQ(
            ConnectString::parse(s.connectString()).items(), ConnectString::parse(c.connectString).items());
    }
    // Another back end starts from its own fields.
    ConnectionSettings s
        = ConnectionSettings::parse("UNIDAC", "SQLITE", "Provider Name=SQLite;Database=/a.db");
    s.setKind(K::MySql);
    s.setValue(QStringLiteral("Server"), QStringLiteral("db"));
    EXPECT_EQ(s.connectString(), QStringLiteral("Provider Name=MySQL;Server=db"));
    EXPECT_EQ(ConnectionSettings::connectionType(K::MySql), QStringLiteral("UNIDAC"));
    EXPECT_EQ(ConnectionSettings::databaseType(K::MySql), QStringLiteral("MYSQL"));
}

// A file that exists opens, and a path inside a missing directory throws with a non-empty message.
// An ADO Oracle string throws, and so does MySQL on port 1.
TEST_F(EditorFixture, TheConnectionTestOpensTheDataSourceThroughOurDrivers)
{
    const QString file = m_dir.filePath(QStringLiteral("central.db"));
    EXPECT_NO_THROW(ConnectionSettings::testConnection(QStringLiteral("UNIDAC"), QStringLiteral("SQLITE"),
        QStringLiteral("Provider Name=SQLite;Database=") + file));
    try {
        ConnectionSettings::testConnection(QStringLiteral("UNIDAC"), QStringLiteral("SQLITE"),
            QStringLiteral("Provider Name=SQLite;Database=")
                + m_dir.filePath(QStringLiteral("no/existe.db")));
        ADD_FAILURE() << "a missing file opened";
    } catch (const CorvelError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_THROW(ConnectionSettings::testConnection(QStringLiteral("ADO"), QStringLiteral("ORACLE"),
                     QStringLiteral("Provider=OraOLEDB.Oracle;Data Source=x")),
        CorvelError);
    EXPECT_THROW(ConnectionSettings::testConnection(QStringLiteral("UNIDAC"), QStringLiteral("MYSQL"),
                     QStringLiteral("Provider Name=MySQL;Server=127.0.0.1;Port=1;Database=x;User ID=u")),
        CorvelError);
}

// Needs a reachable MariaDB server, which REQUIRE_MARIADB checks first. The scratch parameters are
// split by ConnectionSettings and joined again before testing, so the check also covers the
// rebuilt string. Swapping only the user and password must then turn a working connection into a
// CorvelError.
TEST(ConnectionSettings, TheConnectionTestReachesMariaDbAndReportsAWrongPassword)
{
    REQUIRE_MARIADB();
    const DataSourceParameters p = DataSourceParameters::CargarParametros(
        scratchMariaDbParameters(QStringLiteral("builder"), QString()));
    ConnectionSettings s = ConnectionSettings::parse(p.TipoConexion, p.TipoBaseDatos, p.ConnectionString);
    EXPECT_EQ(s.kind(), ConnectionSettings::Kind::MySql);
    EXPECT_NO_THROW(ConnectionSettings::testConnection(p.TipoConexion, p.TipoBaseDatos, s.connectString()));
    s.setValue(QStringLiteral("User ID"), QStringLiteral("nadie_aqui"));
    s.setValue(QStringLiteral("Password"), QStringLiteral("mala"));
    EXPECT_THROW(
        ConnectionSettings::testConnection(p.TipoConexion, p.TipoBaseDatos, s.connectString()), CorvelError);
}
