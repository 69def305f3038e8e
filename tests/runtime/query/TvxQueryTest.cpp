/*
 * Tests TvxQuery against recording fake back ends: a RecordingConnection registered as the UNIDAC
 * connection, another adopted into the session ConnectionCache as the ADO one, and FakeHttpBackend
 * instances writing to httpLog. The fixture resets the global PControl, logs into a temporary
 * directory, fixes the user id and the TvxQuery clock, and undoes the factory, clock and cache in
 * TearDown so tests do not leak into each other. use() points a query at one back end through a
 * parameters document, and statementsOf() returns what that back end received as 'query:', 'exec:'
 * or 'script:' lines, with bound values in brackets.
 */
#include "QueryFakes.h"

#include "platform/core/CorvelError.h"
#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"
#include "runtime/TWebQuery2.h"
#include "runtime/TvxQuery.h"
#include "runtime/WebQueryBackend.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::FakeHttpBackend;
using corvel::test::RecordingConnection;

namespace {

// Builds a document in the form setParametrosConexion reads; the prefix defaults to empty, so most
// tests see the bare table name t in statements.
QString parameters(
    const QString& type, const QString& engine, const QString& connectString, const QString& prefix = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Parametros_conexion>"
                          "<Tipo_conexion>%1</Tipo_conexion><Tipo_base_datos>%2</Tipo_base_datos>"
                          "<Version_base_datos>2016</Version_base_datos><Cadena_conexion>%3</Cadena_conexion>"
                          "<Prefijo_tablas>%4</Prefijo_tablas></Parametros_conexion>")
        .arg(type, engine, connectString, prefix);
}

class TvxQueryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // PControl is global; resetting it here and in TearDown keeps one test's settings out of
        // the next.
        resetPControl();
        PControl.GrabarLog = true;
        PControl.ArchivoLog = m_dir.filePath(QStringLiteral("corvel.log"));
        PControl.IdUsuario = 33;
        // The UNIDAC fake behaves as SQLite and is found by name in ConexionesUniDAC, the same
        // name use() puts in its connection string.
        unidac = std::make_shared<RecordingConnection>(
            QStringLiteral("fake-unidac"), ConnectionBehaviour::sqlite());
        PControl.ConexionesUniDAC.insert(QStringLiteral("fake-unidac"), unidac);
        // The ADO fake reports SQL Server as its ODBC product and is adopted under the OleDb kind
        // for the string fake-ado.
        ado = std::make_shared<RecordingConnection>(QStringLiteral("fake-ado"),
            ConnectionBehaviour::forOdbcProduct(QStringLiteral("Microsoft SQL Server")));
        ConnectionCache::session().adopt(ConnectStringKind::OleDb, QStringLiteral("fake-ado"), ado);
        // Every HTTP back end made during a test is a fake writing into httpLog; TearDown removes
        // the factory, so the lambda capturing this is not called after the fixture ends.
        HttpQueryBackend::setFactory([this] { return std::make_unique<FakeHttpBackend>(&httpLog); });
        // A fixed clock makes the modification time written by Delete an exact value in the
        // expected texts.
        TvxQuery::setClock([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10)); });
    }
    void TearDown() override
    {
        HttpQueryBackend::setFactory(nullptr);
        TvxQuery::setClock(nullptr);
        ConnectionCache::session().clear();
        resetPControl();
    }

    QStringList logLines() const
    {
        // A missing log file gives an empty list, e.g. when logging is off.
        QFile f(PControl.ArchivoLog);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QString s = QString::fromUtf8(l).trimmed();
            if (!s.isEmpty())
                lines << s.mid(s.indexOf(QLatin1String(" - ")) + 3); // without the time stamp
        }
        return lines;
    }

    // The statements that reached one fake back end.
    QStringList& statementsOf(const QString& type)
    {
        // Any type other than ADO or UNIDAC maps to the HTTP log, which is shared by every HTTP
        // back end created.
        return type == QLatin1String("ADO")   ? ado->log
            : type == QLatin1String("UNIDAC") ? unidac->log
                                              : httpLog;
    }

    void use(TvxQuery& q, const QString& type, const QString& engine = QStringLiteral("MSSQL"))
    {
        // The ADO and UNIDAC strings are the names SetUp registered the fakes under; the HTTP
        // string's URL and Servidor keys are read back in the last test.
        const QString connectString = type == QLatin1String("ADO") ? QStringLiteral("fake-ado")
            : type == QLatin1String("UNIDAC")                      ? QStringLiteral("fake-unidac")
                                              : QStringLiteral("URL=http://x;Servidor=s");
        q.setParametrosConexion(parameters(type, engine, connectString));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<RecordingConnection> unidac;
    std::shared_ptr<RecordingConnection> ado;
    QStringList httpLog;
};

} // namespace

TEST_F(TvxQueryTest, ReadsTheParametersDocumentInItsOrderAndStopsSilentlyAtAnError)
{
    TvxQuery q;
    // Settings are read in document order: those before the non-numeric Proxy_puerto are applied,
    // those after it are not, and no error reaches the caller.
    q.setParametrosConexion(
        QStringLiteral("<Parametros_conexion><Proxy_tipo>1</Proxy_tipo><Tipo_conexion>HTTP</Tipo_conexion>"
                       "<Proxy_servidor>proxy.local</Proxy_servidor><Proxy_puerto>ocho</"
                       "Proxy_puerto><Proxy_usuario>u</Proxy_usuario>"
                       "<Tipo_base_datos>MYSQL</Tipo_base_datos><Prefijo_tablas>mn_</Prefijo_tablas>"
                       "<Cadena_conexion>URL=http://q;Servidor=db</Cadena_conexion></Parametros_conexion>"));
    EXPECT_EQ(q.TipoConexion(), QStringLiteral("HTTP"));
    EXPECT_EQ(q.ConnectionString(), QStringLiteral("URL=http://q;Servidor=db"));
    EXPECT_EQ(q.TipoBaseDatos(), QStringLiteral("MYSQL"));
    EXPECT_EQ(q.PrefijoTablas(), QStringLiteral("mn_"));
    EXPECT_EQ(q.ProxyTipo(), 1);
    EXPECT_EQ(q.ProxyServidor(), QStringLiteral("proxy.local"));
    EXPECT_EQ(q.ProxyPuerto(), 0); // not a number: the reading stopped here
    EXPECT_EQ(q.ProxyUsuario(), QString()); // and nothing after it was applied

    TvxQuery empty;
    // The prefix set first is cleared by the empty Prefijo_tablas element.
    empty.setPrefijoTablas(QStringLiteral("old_"));
    empty.setParametrosConexion(QStringLiteral("<Parametros_conexion><Tipo_conexion></Tipo_conexion>"
                                               "<Prefijo_tablas/></Parametros_conexion>"));
    EXPECT_EQ(empty.TipoConexion(), QString()); // an empty element counts as absent
    EXPECT_EQ(empty.PrefijoTablas(), QString());

    TvxQuery notXml;
    notXml.setParametrosConexion(QStringLiteral("not xml"));
    // Text that is not XML is still kept as ParametrosConexion but yields no settings, and neither
    // does a document with another root.
    EXPECT_EQ(notXml.ParametrosConexion(), QStringLiteral("not xml"));
    EXPECT_EQ(notXml.TipoConexion(), QString());
    TvxQuery otherRoot;
    otherRoot.setParametrosConexion(QStringLiteral("<Otro><Tipo_conexion>ADO</Tipo_conexion></Otro>"));
    EXPECT_EQ(otherRoot.TipoConexion(), QString());
}

TEST_F(TvxQueryTest, BackEndsAndTheirSettings)
{
    TvxQuery a, u, h;
    use(a, QStringLiteral("ADO"));
    use(u, QStringLiteral("UNIDAC"));
    use(h, QStringLiteral("HTTP"));
    // ADO defaults to 300 and accepts 0; UNIDAC reports -1 and ignores a new value; HTTP reports
    // 0.
    EXPECT_EQ(a.CommandTimeOut(), 300);
    a.setCommandTimeOut(0);
    EXPECT_EQ(a.CommandTimeOut(), 0);
    EXPECT_EQ(u.CommandTimeOut(), -1);
    u.setCommandTimeOut(20);
    EXPECT_EQ(u.CommandTimeOut(), -1);
    EXPECT_EQ(h.CommandTimeOut(), 0);
    // The HTTP back end has an error message in this setup, while ADO's is empty.
    EXPECT_EQ(h.MensajeError(), QStringLiteral("último error"));
    EXPECT_EQ(a.MensajeError(), QString());
    EXPECT_EQ(a.Comillas(), QLatin1Char('\''));
    TvxQuery none;
    none.setTipoBaseDatos(QStringLiteral("DB2"));
    // An unknown engine has no quote character, so Comillas returns a null QChar.
    EXPECT_TRUE(none.Comillas().isNull());
}

TEST_F(TvxQueryTest, NoBackEndRaisesWithTheDataSourceId)
{
    // The main database holds origen_dato without a row 7: the lookup gives an empty document.
    auto rows = std::make_shared<MemTable>();
    rows->addField(QStringLiteral("Parametros"), FieldKind::Memo);
    rows->open();
    // The table has the Parametros column but no rows, so looking up data source 7 gives an empty
    // document and the query has no usable back end.
    unidac->rows = rows;
    PControl.ParametrosConexionOD = parameters(QStringLiteral("UNIDAC"), QStringLiteral("SQLITE"),
        QStringLiteral("fake-unidac"), QStringLiteral("mn_"));
    TvxQuery q;
    q.EstablecerConexion(7);
    // The lookup is a bound select on the prefixed origen_dato table, with the id as its one
    // parameter.
    EXPECT_EQ(unidac->log.last(),
        QStringLiteral("query: select Parametros from mn_origen_dato where 1=1 and Id = ?   [7]"));
    q.setTableName(QStringLiteral("t"));
    q.AddField(QStringLiteral("a"), 1);
    q.AddFilter(QStringLiteral("Id"), 1);
    // Every operation that needs a back end must raise the same message naming data source 7.
    const std::function<void()> runs[]
        = { [&] { q.Open(); }, [&] { q.ExecSQL(); }, [&] { q.Insert(); }, [&] { q.Update(); } };
    for (const auto& run : runs) {
        try {
            run();
            ADD_FAILURE() << "expected an error";
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(),
                QStringLiteral("El origen de datos 7 no tiene parámetros de conexión que se puedan usar"));
        }
    }
    // Afterwards the query acts as empty: Eof is true, there are no records, and field access
    // raises.
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_THROW(q.FieldByName(QStringLiteral("a")), CorvelError);
}

TEST_F(TvxQueryTest, LocalDefinitionsAnswerDataSourceOneWithoutTheDatabase)
{
    // With the local business model, data source 1 is answered from ParametrosConexionOD; the
    // empty UNIDAC log shows no lookup ran.
    PControl.ModeloNegocioLocal = true;
    PControl.ParametrosConexionOD = QStringLiteral("<Parametros_conexion/>");
    EXPECT_EQ(TvxQuery::ObtenerParametrosConexion(1), QStringLiteral("<Parametros_conexion/>"));
    EXPECT_TRUE(unidac->log.isEmpty());
}

TEST_F(TvxQueryTest, CloseAndSqlResetTheDescriptionAsDocumented)
{
    TvxQuery q;
    use(q, QStringLiteral("UNIDAC"));
    q.setTableName(QStringLiteral("t"));
    q.AddField(QStringLiteral("a"));
    q.AddFilter(QStringLiteral("Id"), 1);
    q.AddOrderBy(QStringLiteral("a"));
    // setSQL clears fields and filters but keeps order entries; Close then clears order, SQL and
    // table name and puts Rango1 back to -1.
    q.setSQL(QStringLiteral("select 1"));
    EXPECT_TRUE(q.Descripcion().Fields.isEmpty());
    EXPECT_TRUE(q.Descripcion().Filters.isEmpty());
    EXPECT_EQ(q.Descripcion().Orden.size(), 1); // order entries survive SQL
    q.setRango1(1);
    q.Close();
    EXPECT_TRUE(q.Descripcion().Orden.isEmpty());
    EXPECT_EQ(q.SQL(), QString());
    EXPECT_EQ(q.TableName(), QString());
    EXPECT_EQ(q.Rango1(), -1);

    // without Close, a second description adds to the first
    q.setTableName(QStringLiteral("t"));
    // Without Close between the two Opens, filters accumulate: the second statement has both a and
    // b, bound as 1 and 2.
    q.AddFilter(QStringLiteral("a"), 1);
    q.Open();
    q.AddFilter(QStringLiteral("b"), 2);
    q.Open();
    EXPECT_EQ(
        unidac->log.last(), QStringLiteral("query: select * from t where 1=1 and a = ? and b = ?   [1|2]"));
}

TEST_F(TvxQueryTest, ExecSqlAfterCloseRunsTheNewStatementOnEveryBackEnd)
{
    for (const QString& type : { QStringLiteral("ADO"), QStringLiteral("UNIDAC"), QStringLiteral("HTTP") }) {
        TvxQuery q;
        use(q, type);
        q.setTableName(QStringLiteral("t"));
        // The Open before Close fills a description; after Close, ExecSQL must send the new setSQL
        // text on each back end.
        q.Open();
        q.Close();
        q.setSQL(QStringLiteral("update t set a=1 where Id=2"));
        q.ExecSQL();
        const QString last = statementsOf(type).last();
        EXPECT_TRUE(last.startsWith(QLatin1String("exec: update t set a=1 where Id=2")))
            << type.toStdString() << ": " << last.toStdString();
    }
}

TEST_F(TvxQueryTest, StatementValuesAreBoundOnDriversAndRefusedOverHttp)
{
    const SqlParams values { SqlValue::text(QStringLiteral("O'Higgins")), SqlValue::int64(7) };
    const QString sql = QStringLiteral("select * from t where a=? and b=?");
    for (const char* type : { "ADO", "UNIDAC" }) {
        TvxQuery q;
        use(q, QString::fromLatin1(type));
        // On the drivers the values bind to the ? marks in order, seen in brackets after the
        // unchanged text.
        q.setSQL(sql, values);
        q.Open();
        EXPECT_EQ(statementsOf(QString::fromLatin1(type)).last(),
            QStringLiteral("query: select * from t where a=? and b=? ['O'Higgins'|7]"))
            << type;
    }
    TvxQuery http;
    use(http, QStringLiteral("HTTP"));
    http.setSQL(sql, values);
    // HTTP cannot bind values, so Open must raise rather than send the text without them.
    EXPECT_THROW(http.Open(), CorvelError) << "values are never dropped silently";
    // Plain statement text afterwards carries no stale values.
    TvxQuery q;
    use(q, QStringLiteral("ADO"));
    q.setSQL(sql, values);
    // A later setSQL without values clears the earlier ones, shown by the empty brackets.
    q.setSQL(QStringLiteral("select 1"));
    q.Open();
    EXPECT_EQ(ado->log.last(), QStringLiteral("query: select 1 []"));
}

TEST_F(TvxQueryTest, UpdateRunsSqlWhenSetOnEveryBackEndAndRefusesToChangeEveryRow)
{
    for (const QString& type : { QStringLiteral("ADO"), QStringLiteral("UNIDAC"), QStringLiteral("HTTP") }) {
        TvxQuery q;
        use(q, type);
        q.Close();
        q.setSQL(QStringLiteral("update t set a=2 where Id=3"));
        // With SQL set, Update runs that text as it is and records it as LastStatement.
        q.Update();
        EXPECT_TRUE(statementsOf(type).last().startsWith(QLatin1String("exec: update t set a=2 where Id=3")))
            << type.toStdString();
        EXPECT_EQ(q.LastStatement(), QStringLiteral("update t set a=2 where Id=3"));

        // An update from fields alone and a Delete, both without filters, must raise before
        // anything is sent, so the log size is unchanged.
        const int before = statementsOf(type).size();
        q.Close();
        q.setTableName(QStringLiteral("t"));
        q.AddField(QStringLiteral("a"), 1);
        EXPECT_THROW(q.Update(), CorvelError) << type.toStdString();
        EXPECT_THROW(q.Delete(), CorvelError) << type.toStdString();
        EXPECT_EQ(statementsOf(type).size(), before) << "nothing reached the server";
    }
}

TEST_F(TvxQueryTest, LogicalDeleteSetsTheAuditColumns)
{
    TvxQuery q;
    use(q, QStringLiteral("UNIDAC"));
    q.Close();
    q.setTableName(QStringLiteral("cliente"));
    q.AddFilter(QStringLiteral("Id"), 7);
    // Delete is logical: an update setting vx_Estado to 0, the modification time from the fixed
    // clock and user id 33, restricted by the filters; bound on UNIDAC, literal over HTTP.
    q.Delete();
    EXPECT_EQ(unidac->log.last(),
        QStringLiteral(
            "exec: update cliente set vx_Estado=?,vx_Fecha_modificacion=?,vx_Usuario_modificacion=? "
            "where Id=? [0|2024-05-06 07:08:09.010|33|7]"));
    TvxQuery h;
    use(h, QStringLiteral("HTTP"));
    h.Close();
    h.setTableName(QStringLiteral("cliente"));
    h.AddFilter(QStringLiteral("Id"), 7);
    h.Delete();
    EXPECT_EQ(httpLog.last(),
        QStringLiteral("exec: update cliente set vx_Estado=0,vx_Fecha_modificacion='20240506 "
                       "07:08:09.010',vx_Usuario_modificacion=33 where Id=7"));
}

TEST_F(TvxQueryTest, InsertedKeyPerBackEnd)
{
    struct Case {
        QString type;
        QString engine;
        qint64 expected;
    } cases[] = {
        { QStringLiteral("ADO"), QStringLiteral("MSSQL"), 41 },
        { QStringLiteral("ADO"), QString(), 41 },
        { QStringLiteral("ADO"), QStringLiteral("ACCESS"), 0 },
        { QStringLiteral("UNIDAC"), QStringLiteral("SQLITE"), 41 },
        { QStringLiteral("HTTP"), QStringLiteral("MSSQL"), 17 },
    };
    // Both driver fakes report key 41: ADO with SQL Server or an empty engine returns it, Access
    // gives 0, and HTTP is expected to give 17.
    ado->key = 41;
    unidac->key = 41;
    for (const Case& c : cases) {
        TvxQuery q;
        use(q, c.type, c.engine);
        q.Close();
        q.setTableName(QStringLiteral("t"));
        q.AddField(QStringLiteral("Nombre"), QStringLiteral("Ana"));
        q.Insert();
        EXPECT_EQ(q.LlaveInsertada(), c.expected) << c.type.toStdString() << "/" << c.engine.toStdString();
    }
    // SQL Server: the insert and scope_identity() share one batch
    EXPECT_EQ(ado->log.first(),
        QStringLiteral("query: SET NOCOUNT ON; insert into t (Nombre) values(?); select scope_identity() as "
                       "NuevoId ['Ana']"));
}

TEST_F(TvxQueryTest, EnginesThatCannotServeAStatementSayWhy)
{
    TvxQuery oracle;
    use(oracle, QStringLiteral("UNIDAC"), QStringLiteral("ORACLE"));
    oracle.setTableName(QStringLiteral("t"));
    try {
        oracle.Open();
        // Oracle through UNIDAC raises a message saying this machine has no Oracle driver.
        FAIL();
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No hay un controlador de Oracle en este equipo"));
    }
    TvxQuery unknown;
    use(unknown, QStringLiteral("HTTP"), QStringLiteral("DB2"));
    unknown.setTableName(QStringLiteral("t"));
    unknown.AddField(QStringLiteral("a"), QStringLiteral("x"));
    // Over HTTP an unknown engine cannot write literals, so Insert raises.
    EXPECT_THROW(unknown.Insert(), CorvelError);
    TvxQuery bound; // the drivers need no literals, so any engine name will do
    use(bound, QStringLiteral("UNIDAC"), QStringLiteral("DB2"));
    bound.setTableName(QStringLiteral("t"));
    bound.AddField(QStringLiteral("a"), QStringLiteral("x"));
    EXPECT_NO_THROW(bound.Insert());
}

TEST_F(TvxQueryTest, LogLinesAndStopwatch)
{
    TvxQuery q;
    use(q, QStringLiteral("UNIDAC"));
    q.setTableName(QStringLiteral("t"));
    q.Open();
    q.Close();
    q.setTableName(QStringLiteral("t"));
    q.AddField(QStringLiteral("a"), 1);
    q.Insert();
    QStringList lines = logLines();
    // Five lines: the statement before Open, the before and after Open markers, the elapsed time,
    // and one line for the Insert ending with its statement.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Ejecutando sentencia [select * from t   ]"));
    EXPECT_EQ(lines[1], QStringLiteral("UNIDAC antes de Open"));
    EXPECT_EQ(lines[2], QStringLiteral("UNIDAC despues de Open"));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("Sentencia ejecutada en 00:00:")))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QLatin1String(" tiempo")));
    EXPECT_TRUE(lines[4].endsWith(QLatin1String("] Insert: [insert into t (a) values(?)]")))
        << lines[4].toStdString();

    // a failing statement reaches the caller and writes no "Sentencia ejecutada" line
    QFile::remove(PControl.ArchivoLog);
    // failWith makes the fake raise: the error reaches the caller and no timing line is written.
    unidac->failWith = QStringLiteral("no such table: t");
    q.Close();
    q.setTableName(QStringLiteral("t"));
    EXPECT_THROW(q.Open(), CorvelError);
    lines = logLines();
    EXPECT_EQ(lines.filter(QStringLiteral("Sentencia ejecutada")).size(), 0);

    // logging off: nothing written
    QFile::remove(PControl.ArchivoLog);
    // With GrabarLog off, even a successful Open creates no log file.
    PControl.GrabarLog = false;
    unidac->failWith.clear();
    q.Open();
    EXPECT_FALSE(QFile::exists(PControl.ArchivoLog));
}

TEST_F(TvxQueryTest, RegisteredMemoryTablesAreServedFilteredWithoutTheBackEnd)
{
    auto table = std::make_shared<MemTable>();
    table->addField(QStringLiteral("Id"), FieldKind::Int64);
    table->addField(QStringLiteral("Grupo"), FieldKind::Text);
    table->open();
    // Rows get Id 1 to 4, with odd ids in group A, so group A holds ids 1 and 3.
    for (int i = 1; i <= 4; ++i) {
        const int r = table->appendRow();
        table->setInt64(r, 1, i);
        table->setText(r, 2, i % 2 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    PControl.TablasEnMemoria.append({ QStringLiteral("Permisos"), table });
    TvxQuery q;
    use(q, QStringLiteral("UNIDAC"));
    q.setTableName(QStringLiteral("Permisos"));
    q.AddFilter(QStringLiteral("Grupo"), QStringLiteral("A"));
    q.AddFilter(QStringLiteral("Id"), 3, QStringLiteral("<=")); // only "=" conditions apply
    q.Open();
    // Only Grupo = A applies, leaving 2 rows, and nothing reached UNIDAC.
    EXPECT_EQ(q.RecordCount(), 2);
    q.Last();
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Id")).asInteger(), 1);
    EXPECT_TRUE(unidac->log.isEmpty());
    EXPECT_EQ(table->recordCount(), 4); // the registered table is left unfiltered

    TvxQuery caseDiffers;
    use(caseDiffers, QStringLiteral("UNIDAC"));
    // The name differs only in case, and this statement still goes to UNIDAC, shown by the log
    // holding one entry.
    caseDiffers.setTableName(QStringLiteral("permisos"));
    caseDiffers.Open();
    EXPECT_EQ(unidac->log.size(), 1);
}

TEST_F(TvxQueryTest, BlobStreamsAreReadWholeFromTheirStart)
{
    QByteArray bytes("\x00\x01\x02", 3);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Positioned at byte 2, yet all three bytes are bound, so the stream is read from its start;
    // the null device binds as an empty blob.
    buffer.seek(2);
    TvxQuery q;
    use(q, QStringLiteral("UNIDAC"));
    q.setTableName(QStringLiteral("t"));
    q.AddField(QStringLiteral("Foto"), &buffer);
    q.AddField(QStringLiteral("Vacia"), static_cast<QIODevice*>(nullptr));
    q.Insert();
    EXPECT_EQ(unidac->log.last(),
        QStringLiteral("exec: insert into t (Foto,Vacia) values(?,?) [<3 bytes>|<0 bytes>]"));
}

TEST_F(TvxQueryTest, HttpBackEndReceivesConnectionStringProxyAndScripts)
{
    FakeHttpBackend* seen = nullptr;
    // Records the back end it creates, so the test can inspect what setParametrosConexion passed
    // to it.
    HttpQueryBackend::setFactory([this, &seen] {
        auto b = std::make_unique<FakeHttpBackend>(&httpLog);
        seen = b.get();
        return b;
    });
    TvxQuery q;
    q.setParametrosConexion(QStringLiteral("<Parametros_conexion><Tipo_conexion>HTTP</Tipo_conexion>"
                                           "<Proxy_tipo>2</Proxy_tipo><Proxy_servidor>p</Proxy_servidor>"
                                           "<Proxy_puerto>8080</Proxy_puerto></Parametros_conexion>"));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->connectionString, QString()); // no Cadena_conexion: empty keys
    // The proxy arrives as type, server and port joined by colons.
    EXPECT_EQ(seen->proxy, QStringLiteral("2:p:8080"));
    q.setSQL(QStringLiteral("begin end."));
    // ExecScript sends the SQL text as a script.
    q.ExecScript();
    EXPECT_EQ(httpLog.last(), QStringLiteral("script: begin end."));

    // without a factory of its own, the HTTP back end is TWebQuery2
    HttpQueryBackend::setFactory(nullptr);
    const auto made = HttpQueryBackend::create();
    // The HTTP query's data set is a TWebQuery2 that splits the connection string into its URL and
    // Servidor values.
    ASSERT_NE(dynamic_cast<WebQueryBackend*>(made.get()), nullptr);
    TvxQuery web;
    use(web, QStringLiteral("HTTP"));
    auto* table = static_cast<TWebQuery2*>(web.DataSet());
    EXPECT_EQ(table->ConnectionUrl(), QStringLiteral("http://x"));
    EXPECT_EQ(table->ConnectionServer(), QStringLiteral("s"));
}
