/*
 * Runs TvxQuery's insert, lookup, update, logical-delete and plain-SQL cycles against real
 * databases, once for each back end in kSources. The back ends are encrypted SQLite, MariaDB
 * reached directly or through ODBC, and an HTTP query service in front of SQLite or MariaDB. SetUp
 * builds the connection text for the back end, creates mn_usuario, and fixes TvxQuery's clock and
 * the user id so the audit columns are predictable. TearDown undoes the clock, the connection
 * cache and PControl. Two tests outside the fixture check that an encrypted SQLite file opens only
 * with its key, and how data sources and shared connections are found by their exact connection
 * text.
 */
#include "WorkspaceService.h"
#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// name labels the test instance. type and engine are the connection kind and database engine that
// SetUp branches on and passes into the connection parameters.
struct Source {
    const char* name;
    const char* type;
    const char* engine;
};

const Source kSources[] = {
    { "SqlCipher", "UNIDAC", "SQLITE" },
    { "MariaDb", "UNIDAC", "MYSQL" },
    { "OdbcMariaDb", "ADO", "MYSQL" },
    { "HttpSqlite", "HTTP", "SQLITE" },
    { "HttpMariaDb", "HTTP", "MYSQL" },
};

// The same statement cycles of the program against a real database per back end.
class QueryIntegration : public testing::TestWithParam<Source> {
protected:
    void SetUp() override
    {
        resetPControl();
        PControl.IdUsuario = 33;
        // The fixed clock lets the vx_Fecha_modificacion written by Delete be compared with one
        // exact moment.
        TvxQuery::setClock([] { return WallClock::at(QDate(2024, 5, 6), QTime(7, 8, 9, 10)); });
        const QString type = QString::fromLatin1(GetParam().type);
        const QString engine = QString::fromLatin1(GetParam().engine);
        QString connectString;
        QString ddl;
        // SQLite and MariaDB spell auto-increment keys, blobs and millisecond datetimes
        // differently, so the table is created in each dialect.
        if (engine == QLatin1String("SQLITE")) {
            ddl = QStringLiteral(
                "create table mn_usuario (Id integer primary key autoincrement, Usuario varchar(40), "
                "Clave varchar(40), Nombre varchar(60), Foto blob, Alta datetime, vx_Estado int, "
                "vx_Fecha_modificacion datetime, vx_Usuario_modificacion int)");
        } else {
            ddl = QStringLiteral(
                "create table mn_usuario (Id int auto_increment primary key, Usuario varchar(40), "
                "Clave varchar(40), Nombre varchar(60), Foto longblob, Alta datetime(3), vx_Estado int, "
                "vx_Fecha_modificacion datetime(3), vx_Usuario_modificacion int)");
        }
        QString db;
        if (engine == QLatin1String("MYSQL")) {
            REQUIRE_MARIADB();
            // MariaDB rows get a scratch database; an empty name fails the test before any
            // connection text is built.
            db = test::createScratchMariaDbDatabase(QStringLiteral("corvel_q"));
            ASSERT_FALSE(db.isEmpty());
        }
        if (type == QLatin1String("HTTP")) {
            // the stand-in HTTP query service, on SQLite files of a folder or on the private MariaDB
            tools::ServiceConfig config;
            config.dataFolder = m_dir.filePath(QStringLiteral("data"));
            QDir().mkpath(config.dataFolder);
            m_service = std::make_unique<tools::WorkspaceService>(config);
            m_service->start();
            PControl.PHPSesionCadena = QString::fromLatin1(m_service->openSession()); // as after a login
            if (engine == QLatin1String("SQLITE")) {
                const QString file = QDir(config.dataFolder).filePath(QStringLiteral("central.db"));
                SqliteConnection(file, SqliteOptions { file, {}, true }).open();
                connectString = QStringLiteral("URL=%1;Nombre_base=central.db;").arg(m_service->queryUrl());
            } else {
                connectString = test::mariaDbQueryServiceText(m_service->queryUrl(), db);
            }
        } else if (engine == QLatin1String("SQLITE")) {
            // The key holds a semicolon inside apostrophes, which is the same character that
            // separates the string's items.
            connectString = QStringLiteral(
                "Provider Name=SQLite;Database=\"%1\";Encryption Key='cl;ave';Force Create Database=True")
                                .arg(m_dir.filePath(QStringLiteral("central.db")));
        } else if (type == QLatin1String("UNIDAC")) {
            connectString = test::mariaDbConnectionText(db);
        } else {
            connectString = QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"%1\"")
                                .arg(test::mariaDbOdbcString(db));
        }
        // Combines the type, the engine, the connection text and the table prefix mn_ into the
        // parameters every TvxQuery in the test receives. The prefix is why
        // setTableName("usuario") reaches mn_usuario.
        m_parameters = test::connectionParameters(type, engine, connectString, QStringLiteral("mn_"));
        test::execute(m_parameters, ddl);
    }
    void TearDown() override
    {
        // These are cleared so later suites neither see the fixed clock nor reuse connections to
        // this test's temporary files.
        TvxQuery::setClock(nullptr);
        ConnectionCache::session().clear();
        resetPControl();
    }

    // Prepares a query for this back end: it gets the parameters, and no statement has run yet.
    void open(TvxQuery& q)
    {
        q.setParametrosConexion(m_parameters);
        q.Close();
    }

    // Inserts one user with the given photo stream and date, state 1, and the fixed Clave text
    // that findUser also filters on. It returns the key the back end reported, which is 0 over
    // ADO.
    qint64 insertUser(const QString& usuario, QIODevice* photo, const QDateTime& alta)
    {
        TvxQuery q;
        open(q);
        q.setTableName(QStringLiteral("usuario"));
        q.AddField(QStringLiteral("Usuario"), usuario);
        q.AddField(QStringLiteral("Clave"), QStringLiteral("81dc9bdb52d04dc20036dbd8313ed055"));
        q.AddField(QStringLiteral("Foto"), photo);
        q.AddField(QStringLiteral("Alta"), alta);
        q.AddField(QStringLiteral("vx_Estado"), 1);
        q.Insert();
        return q.LlaveInsertada();
    }

    // The row of a user, looked up the way the login does.
    std::unique_ptr<TvxQuery> findUser(const QString& usuario)
    {
        // Held through unique_ptr so the open result outlives this helper and callers can read its
        // fields.
        auto q = std::make_unique<TvxQuery>();
        open(*q);
        q->setTableName(QStringLiteral("usuario"));
        q->AddFilter(QStringLiteral("Usuario"), usuario);
        q->AddFilter(QStringLiteral("Clave"), QStringLiteral("81dc9bdb52d04dc20036dbd8313ed055"));
        q->Open();
        return q;
    }

    // A moment as the back end gives it back: the HTTP result text carries whole seconds.
    QDateTime moment(const QDateTime& t) const
    {
        // Other back ends return the value with its milliseconds, so 10:05:07.042 comes back
        // unchanged; over HTTP it comes back as 10:05:07.
        if (QLatin1String(GetParam().type) != QLatin1String("HTTP"))
            return t;
        return WallClock::at(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
    }

    QTemporaryDir m_dir;
    QString m_parameters;
    std::unique_ptr<tools::WorkspaceService> m_service;
};

} // namespace

TEST_P(QueryIntegration, InsertUpdateLogicalDeleteAndLookup)
{
    // Six bytes, including a zero byte and 0xff, which are later compared byte for byte to show
    // the photo came back as binary.
    QByteArray photo("\x89PNG\x00\xff", 6);
    QBuffer buffer(&photo);
    const QDateTime alta = WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7, 42));
    const qint64 key = insertUser(QStringLiteral("ANA"), &buffer, alta);
    // "ADO" gives the key on SQL Server only
    EXPECT_EQ(key, QLatin1String(GetParam().type) == QLatin1String("ADO") ? 0 : 1);

    auto ana = findUser(QStringLiteral("ANA"));
    ASSERT_EQ(ana->RecordCount(), 1);
    // The table is new, so the first auto-increment key is 1 in both dialects.
    const qint64 id = ana->FieldByName(QStringLiteral("Id")).asInteger();
    EXPECT_EQ(id, 1);
    EXPECT_EQ(ana->FieldByName(QStringLiteral("Foto")).asBytes(), photo);
    EXPECT_EQ(ana->FieldByName(QStringLiteral("Alta")).asDateTime(), moment(alta));

    // a value with an apostrophe is stored as typed
    TvxQuery u;
    open(u);
    u.setTableName(QStringLiteral("usuario"));
    // Update sets Nombre on the row that the Id filter matches, and the apostrophe must read back
    // unchanged.
    u.AddField(QStringLiteral("Nombre"), QStringLiteral("O'Brien"));
    u.AddFilter(QStringLiteral("Id"), id);
    u.Update();
    EXPECT_EQ(findUser(QStringLiteral("ANA"))->FieldByName(QStringLiteral("Nombre")).asString(),
        QStringLiteral("O'Brien"));

    // the login's lookup with a crafted user name finds nothing
    EXPECT_TRUE(findUser(QStringLiteral("X' OR '1'='1"))->Eof());
    // Both texts find no row, so each filter value is compared as a value and does not become part
    // of the SQL.
    EXPECT_TRUE(findUser(QStringLiteral("X' OR 1=1 -- "))->Eof());

    TvxQuery d;
    open(d);
    d.setTableName(QStringLiteral("usuario"));
    d.AddFilter(QStringLiteral("Id"), id);
    // The delete is logical: the row stays and findUser still finds it. vx_Estado becomes 0,
    // vx_Usuario_modificacion comes from PControl.IdUsuario (33), and vx_Fecha_modificacion comes
    // from the fixed clock.
    d.Delete();
    auto deleted = findUser(QStringLiteral("ANA"));
    EXPECT_EQ(deleted->FieldByName(QStringLiteral("vx_Estado")).asInteger(), 0);
    EXPECT_EQ(deleted->FieldByName(QStringLiteral("vx_Usuario_modificacion")).asInteger(), 33);
    EXPECT_EQ(deleted->FieldByName(QStringLiteral("vx_Fecha_modificacion")).asDateTime(),
        moment(WallClock::at(QDate(2024, 5, 6), QTime(7, 8, 9, 10))));
}

// Saves decide on these counts: an update of a row that is gone must say so.
TEST_P(QueryIntegration, ChangedRowsAreReportedByEveryStatement)
{
    QByteArray nothing;
    QBuffer empty(&nothing);
    // The two users take Ids 1 and 2 first, so the later Id filters have known rows to hit.
    insertUser(QStringLiteral("ANA"), &empty, QDateTime());
    insertUser(QStringLiteral("BEA"), &empty, QDateTime());

    TvxQuery i;
    open(i);
    i.setTableName(QStringLiteral("usuario"));
    i.AddField(QStringLiteral("Usuario"), QStringLiteral("CAR"));
    // Insert returns the number of affected rows, here 1, and FilasAfectadas gives the same count
    // afterwards.
    EXPECT_EQ(i.Insert(), 1);
    EXPECT_EQ(i.FilasAfectadas(), 1);

    const auto update = [this](qint64 id, const QString& name) {
        TvxQuery u;
        open(u);
        u.setTableName(QStringLiteral("usuario"));
        u.AddField(QStringLiteral("Nombre"), name);
        u.AddFilter(QStringLiteral("Id"), id);
        return u.Update();
    };
    EXPECT_EQ(update(1, QStringLiteral("Ana")), 1);
    EXPECT_EQ(update(1, QStringLiteral("Ana")), 1); // the same value still matches its row
    // No row has Id 999, so the count is 0.
    EXPECT_EQ(update(999, QStringLiteral("Nadie")), 0);

    TvxQuery all;
    open(all);
    // Plain SQL written with the full table name mn_usuario. Ids 1 and 2 both match, giving a
    // count of 2.
    all.setSQL(QStringLiteral("update mn_usuario set Clave = 'x' where Id <= 2"));
    EXPECT_EQ(all.ExecSQL(), 2);

    TvxQuery d;
    open(d);
    d.setTableName(QStringLiteral("usuario"));
    d.AddFilter(QStringLiteral("Id"), qint64(2));
    // A logical delete reports the one row it changed, while a delete of Id 999 reports 0.
    EXPECT_EQ(d.Delete(), 1);
    TvxQuery gone;
    open(gone);
    gone.setTableName(QStringLiteral("usuario"));
    gone.AddFilter(QStringLiteral("Id"), qint64(999));
    EXPECT_EQ(gone.Delete(), 0);
}

TEST_P(QueryIntegration, EmptyBlobAndDateZeroRoundTrip)
{
    QByteArray nothing;
    QBuffer empty(&nothing);
    // That moment reads back as null, while the empty photo reads back as a non-null blob of size
    // 0.
    insertUser(QStringLiteral("BEA"), &empty, WallClock::at(QDate(1899, 12, 30), QTime(0, 0)));
    auto bea = findUser(QStringLiteral("BEA"));
    ASSERT_FALSE(bea->Eof());
    EXPECT_FALSE(bea->FieldByName(QStringLiteral("Foto")).isNull());
    EXPECT_EQ(bea->FieldByName(QStringLiteral("Foto")).asBytes().size(), 0);
    EXPECT_TRUE(bea->FieldByName(QStringLiteral("Alta")).isNull());

    // rows of a select with order entries, read in both directions
    insertUser(QStringLiteral("CAR"), &empty, QDateTime());
    TvxQuery q;
    open(q);
    // With AddField before Open, the select lists only Usuario. Ordering desc puts CAR first, Last
    // moves to BEA, and Next past the last row sets Eof.
    q.setTableName(QStringLiteral("usuario"));
    q.AddField(QStringLiteral("Usuario"));
    q.AddOrderBy(QStringLiteral("Usuario"), QStringLiteral("desc"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Usuario")).asString(), QStringLiteral("CAR"));
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Usuario")).asString(), QStringLiteral("BEA"));
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.DataSet()->fieldCount(), 2); // RecId and Usuario
}

// Each Source becomes one test instance named after its name field, for example
// BackEnds/QueryIntegration.InsertUpdateLogicalDeleteAndLookup/MariaDb.
INSTANTIATE_TEST_SUITE_P(BackEnds, QueryIntegration, testing::ValuesIn(kSources),
    [](const testing::TestParamInfo<Source>& i) { return std::string(i.param.name); });

// Creates an encrypted SQLite file with key k1, then opens it once with no key and once with key
// k2; both Open calls must throw CorvelError.
TEST(QueryIntegrationSqlCipher, TheCacheFileOpensOnlyWithItsKey)
{
    resetPControl();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cache.db"));
    // The parameters are an XML document holding the connection type, the engine and the
    // connection text, and %1 takes the connection text.
    const QString doc
        = QStringLiteral("<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE"
                         "</Tipo_base_datos><Cadena_conexion>%1</Cadena_conexion></Parametros_conexion>");
    TvxQuery make;
    make.setParametrosConexion(doc.arg(
        QStringLiteral("Provider Name=SQLite;Database=%1;Encryption Key=k1;Force Create Database=True")
            .arg(path)));
    make.setSQL(QStringLiteral("create table t (a int)"));
    make.ExecSQL();

    TvxQuery without;
    without.setParametrosConexion(doc.arg(QStringLiteral("Provider Name=SQLite;Database=%1").arg(path)));
    without.setTableName(QStringLiteral("t"));
    EXPECT_THROW(without.Open(), CorvelError);
    TvxQuery wrong;
    wrong.setParametrosConexion(
        doc.arg(QStringLiteral("Provider Name=SQLite;Database=%1;Encryption Key=k2").arg(path)));
    wrong.setTableName(QStringLiteral("t"));
    EXPECT_THROW(wrong.Open(), CorvelError);
    resetPControl();
}

TEST(QueryIntegrationSqlCipher, DataSourcesAreLookedUpAndConnectionsSharedByExactString)
{
    resetPControl();
    QTemporaryDir dir;
    const QString central = QStringLiteral("Provider Name=SQLite;Database=%1;Force Create Database=True")
                                .arg(dir.filePath(QStringLiteral("central.db")));
    const QString doc
        = QStringLiteral("<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE"
                         "</Tipo_base_datos><Cadena_conexion>%1</Cadena_conexion><Prefijo_tablas>%2"
                         "</Prefijo_tablas></Parametros_conexion>");
    // The central database's parameters, with prefix mn_, go into PControl.ParametrosConexionOD.
    // Row 3 of mn_origen_dato then stores the full parameters of a second database.
    PControl.ParametrosConexionOD = doc.arg(central, QStringLiteral("mn_"));
    const QString other
        = doc.arg(QStringLiteral("Provider Name=SQLite;Database=%1;Force Create Database=True")
                      .arg(dir.filePath(QStringLiteral("otra.db"))),
            QString());
    {
        TvxQuery q;
        q.setParametrosConexion(PControl.ParametrosConexionOD);
        q.setSQL(QStringLiteral("create table mn_origen_dato (Id int, Parametros text)"));
        q.ExecSQL();
        q.Close();
        q.setTableName(QStringLiteral("origen_dato"));
        q.AddField(QStringLiteral("Id"), 3);
        q.AddField(QStringLiteral("Parametros"), other);
        q.Insert();
    }
    // ObtenerParametrosConexion reads the Parametros column of the data source with that Id; an Id
    // with no row gives an empty string.
    EXPECT_EQ(TvxQuery::ObtenerParametrosConexion(3), other);
    EXPECT_EQ(TvxQuery::ObtenerParametrosConexion(9), QString());

    TvxQuery viaId;
    // Connects through data source 3, which puts a second cached connection next to the central
    // one in PControl.ConexionesUniDAC.
    viaId.EstablecerConexion(3);
    viaId.setSQL(QStringLiteral("create table t (a int)"));
    viaId.ExecSQL();
    EXPECT_EQ(PControl.ConexionesUniDAC.size(), 2); // the central database and data source 3

    // the same string shares its connection; one that differs in letter case opens another
    TvxQuery again;
    again.EstablecerConexion(3);
    again.setTableName(QStringLiteral("t"));
    again.Open();
    // The parameters text is the same, so the count stays at 2.
    EXPECT_EQ(PControl.ConexionesUniDAC.size(), 2);
    TvxQuery upper;
    // replace also changes PControl.ParametrosConexionOD itself. Only letter case differs, yet a
    // third connection is counted, and the query still reads the one row of the central table.
    upper.setParametrosConexion(PControl.ParametrosConexionOD.replace(
        QStringLiteral("Provider Name=SQLite"), QStringLiteral("Provider Name=SQLITE")));
    upper.setTableName(QStringLiteral("origen_dato"));
    upper.Open();
    EXPECT_EQ(upper.RecordCount(), 1);
    EXPECT_EQ(PControl.ConexionesUniDAC.size(), 3);
    // Run again at the end because these tests have no fixture to clear the global PControl.
    resetPControl();
}
