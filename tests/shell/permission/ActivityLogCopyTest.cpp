/*
 * Tests ActivityLogCopy, which copies activity-log rows from one data source to another in batches
 * ordered by Idb. A parameterised fixture creates the log and copy tables on SQLCipher or MariaDB
 * and registers them as data sources 2 and 8. Tests fill the log, run copy, and check the Result,
 * the progress calls, the copy's row count and the user message. One test checks the paging
 * statement for each engine, and the last swaps the HTTP query backend factory for a stub that
 * reports inserts the way the query service does.
 */
#include "PermissionFixture.h"

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "runtime/HttpQueryBackend.h"
#include "shell/permission/ActivityLogCopy.h"

#include <QDateTime>

using namespace corvel;
using namespace corvel::test;

namespace {

// The activity log on the application database (data source 2) and its copy on data source 8,
// two databases of the same engine; the copy's prefix is "de_".
class ActivityLogCopyTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        resetPControl();
        // The test parameter chooses the engine; only the name MariaDb selects MariaDB.
        m_db = std::make_unique<PermissionDatabases>(QLatin1String(GetParam()) == QLatin1String("MariaDb"));
        if (m_db->mariadb())
            REQUIRE_MARIADB();
        m_font = m_db->parameters(QStringLiteral("aplicacion"), QStringLiteral("mn_"));
        m_target = m_db->parameters(QStringLiteral("copia"), QStringLiteral("de_"));
        ASSERT_FALSE(m_font.isEmpty());
        ASSERT_FALSE(m_target.isEmpty());
        PControl.ParametrosConexionOD = m_font;
        // Data source 2 holds the log and 8 the copy, matching the ids the copier is built with.
        registerSources(m_font, { { 2, m_font }, { 8, m_target } });
        const QString columns
            = QStringLiteral("Idb int, Usuario varchar(40), Monto double precision, Momento %1, "
                             "Activo %2, Detalle %3")
                  .arg(m_db->mariadb() ? QStringLiteral("datetime") : QStringLiteral("datetime"),
                      m_db->mariadb() ? QStringLiteral("tinyint(1)") : QStringLiteral("boolean"),
                      m_db->mariadb() ? QStringLiteral("blob") : QStringLiteral("blob"));
        execute(m_font, QStringLiteral("create table de_actividad_bitacora (%1)").arg(columns));
        execute(m_target, QStringLiteral("create table de_actividad_bitacora_copy (%1)").arg(columns));
        // Kept so a test can recreate the copy table with an extra constraint.
        m_columns = columns;
    }

    void TearDown() override
    {
        ConnectionCache::session().clear();
        resetPControl();
    }

    // Inserts the rows from..upTo with Idb i, user u<i>, amount i.5, day 1 + i % 9 of May and
    // Activo i % 2. For i = 7 that gives 7.5, 8 May and 1, the values the copy test reads back.
    void fill(int from, int upTo)
    {
        QStringList values;
        for (int i = from; i <= upTo; ++i)
            values << QStringLiteral("(%1, %2, %3.5, '2024-05-0%4 10:11:12', %5, 'abc')")
                          .arg(i)
                          .arg(QStringLiteral("'u%1'").arg(i))
                          .arg(i)
                          .arg(1 + i % 9)
                          .arg(i % 2);
        execute(m_font, QStringLiteral("insert into de_actividad_bitacora values %1").arg(values.join(',')));
    }

    // Counts the copy's rows through a fresh query on the target connection.
    qint64 copied()
    {
        TvxQuery q;
        q.setParametrosConexion(m_target);
        q.Close();
        q.setSQL(QStringLiteral("select count(*) as N, max(Idb) as M from de_actividad_bitacora_copy"));
        q.Open();
        return q.FieldByName(QStringLiteral("N")).asInteger();
    }

    std::unique_ptr<PermissionDatabases> m_db;
    QString m_font;
    QString m_target;
    QString m_columns;
};

} // namespace

TEST_P(ActivityLogCopyTest, CopiesNewRowsInBatchesAndStartsAfterTheLastCopiedOne)
{
    // Reads from source 2 and writes to target 8 in batches of 100; an empty log copies nothing
    // and still succeeds.
    ActivityLogCopy copier(2, 8, 100);
    const ActivityLogCopy::Result empty = copier.copy();
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.copied, 0);

    fill(1, 250);
    QList<qint64> progress;
    // 250 rows take batches of 100, 100 and 50, and the progress callback runs once per row with
    // the running total.
    const ActivityLogCopy::Result r = copier.copy([&](qint64 n) { progress << n; });
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.copied, 250);
    ASSERT_EQ(progress.size(), 250);
    EXPECT_EQ(progress.last(), 250);
    EXPECT_EQ(copied(), 250);
    EXPECT_EQ(
        ActivityLogCopy::message(r), QStringLiteral("Sincronización terminada: 250 registros copiados."));

    TvxQuery q;
    q.setParametrosConexion(m_target);
    q.Close();
    q.setSQL(QStringLiteral("select * from de_actividad_bitacora_copy where Idb=7"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Usuario")).asString(), QStringLiteral("u7"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("Monto")).asFloat(), 7.5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Momento")).asDateTime(),
        WallClock::at(QDate(2024, 5, 8), QTime(10, 11, 12)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Activo")).asInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Detalle")).asBytes(), QByteArray("abc"));

    // The copier starts after the last row already copied, so the second run takes only rows 251
    // to 260.
    fill(251, 260);
    EXPECT_EQ(copier.copy().copied, 10); // only what is new
    EXPECT_EQ(copied(), 260);
}

TEST_P(ActivityLogCopyTest, AFailedInsertEndsTheCopySayingWhatFailedAndKeepsEarlierRows)
{
    // The copy refuses the row with key 130.
    execute(m_target, QStringLiteral("drop table de_actividad_bitacora_copy"));
    // The check constraint makes the copy refuse row 130, so the first batch of 100 lands and the
    // second stops after 29 more, 129 in all.
    execute(m_target,
        QStringLiteral("create table de_actividad_bitacora_copy (%1, check (Idb <> 130))").arg(m_columns));
    fill(1, 150);
    const ActivityLogCopy::Result r = ActivityLogCopy(2, 8, 100).copy();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.copied, 129);
    EXPECT_EQ(r.idbFailed, 130);
    EXPECT_EQ(copied(), 129);
    const QString text = ActivityLogCopy::message(r);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error al copiar el registro Idb 130: ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("(129 registros copiados antes del error).")))
        << text.toStdString();
}

TEST_P(ActivityLogCopyTest, ACopyTargetThatCannotBeReachedIsReportedAsSuch)
{
    fill(1, 3);
    const ActivityLogCopy::Result r = ActivityLogCopy(2, 9, 100).copy(); // no data source 9
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.copied, 0);
    // An unreachable target is reported with the general synchronisation message, not a per-row
    // one.
    EXPECT_TRUE(ActivityLogCopy::message(r).startsWith(QStringLiteral("Error al sincronizar: ")))
        << ActivityLogCopy::message(r).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ActivityLogCopyTest, testing::Values("SqlCipher", "MariaDb"),
    [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(ActivityLogCopyStatements, EachEngineGetsItsOwnPagingForm)
{
    struct Case {
        const char* engine;
        const char* sql;
    };
    // MySQL and SQLite page with limit 0,n, Oracle with fetch first, and MSSQL and an unnamed
    // engine with top n after select.
    const Case cases[] = {
        { "MYSQL", "select * from t where Idb>40 order by Idb limit 0,100" },
        { "SQLITE", "select * from t where Idb>40 order by Idb limit 0,100" },
        { "MSSQL", "select top 100 * from t where Idb>40 order by Idb" },
        { "", "select top 100 * from t where Idb>40 order by Idb" },
        { "ORACLE", "select * from t where Idb>40 order by Idb fetch first 100 rows only" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivityLogCopy::batchStatement(QLatin1String(c.engine), QStringLiteral("t"), 40, 100),
            QLatin1String(c.sql))
            << c.engine;
}

namespace {

// The query service as the copy target: it answers inserts with a changed-row count and an
// error text, as the service reports them, and never raises.
class ServiceTarget : public HttpQueryBackend {
public:
    void setConnectionString(const QString&) override { }
    void open(const BoundStatement&) override
    {
        // Every query is answered with an empty table whose only column is Maximo, so no earlier
        // copied row is found.
        m_rows.clear();
        m_rows.addField(QStringLiteral("Maximo"), FieldKind::Int64);
        m_rows.open();
    }
    qint64 exec(const BoundStatement&) override { return 1; }
    // Counts inserts across instances; the failAt-th insert reports zero changed rows and the
    // error text. The return value is 0 either way, so only FilasAfectadas and MensajeError tell
    // the copier the outcome.
    qint64 insert(const BoundStatement&) override
    {
        ++inserts;
        m_affectedRows = inserts == failAt ? 0 : 1;
        m_error = inserts == failAt ? errorText : QString();
        return 0;
    }
    void close() override { m_rows.close(); }
    MemTable* dataSet() override { return &m_rows; }
    void setProxy(int, const QString&, int, const QString&, const QString&) override { }
    void setMultiQuery(bool) override { }
    QString MensajeError() const override { return m_error; }
    void setMensajeError(const QString& text) override { m_error = text; }
    qint64 LlaveInsertada() const override { return 0; }
    qint64 FilasAfectadas() const override { return m_affectedRows; }
    void sendScript(const QString&) override { }

    // Static because the factory builds a fresh instance, and each case resets them; a failAt of 0
    // never matches, since the count is already 1 at the first insert.
    static inline int inserts = 0;
    static inline int failAt = 0;
    static inline QString errorText;

private:
    MemTable m_rows;
    QString m_error;
    qint64 m_affectedRows = 0;
};

} // namespace

TEST(ActivityLogCopyToTheQueryService, AnInsertTheServiceDidNotMakeEndsTheCopyWithOrWithoutAnErrorText)
{
    resetPControl();
    PermissionDatabases db(false);
    const QString sourceQuery = db.parameters(QStringLiteral("aplicacion"), QStringLiteral("mn_"));
    PControl.ParametrosConexionOD = sourceQuery;
    // Data source 8 is an HTTP query service of the MSSQL kind, with the same de_ prefix as the
    // log.
    registerSources(sourceQuery,
        { { 2, sourceQuery },
            { 8,
                httpParameters(QStringLiteral("MSSQL"), QStringLiteral("URL=http://127.0.0.1:9;Servidor=s"),
                    QStringLiteral("de_")) } });
    execute(sourceQuery, QStringLiteral("create table de_actividad_bitacora (Idb int, Usuario varchar(20))"));
    execute(
        sourceQuery, QStringLiteral("insert into de_actividad_bitacora values (1, 'a'), (2, 'b'), (3, 'c')"));
    // Every HTTP backend created from here on is a ServiceTarget, until the factory is reset at
    // the end.
    HttpQueryBackend::setFactory([] { return std::make_unique<ServiceTarget>(); });
    struct Case {
        int failAt;
        const char* error;
        qint64 copied;
        const char* message;
    };
    // With no error text, the message states the missing insert itself; with one, it quotes the
    // service's text.
    const Case cases[] = {
        { 2, "", 1,
            "Error al copiar el registro Idb 2: la base de destino no insertó el registro (1 registros "
            "copiados antes del error)." },
        { 3, "Duplicado", 2,
            "Error al copiar el registro Idb 3: Duplicado (2 registros copiados antes del error)." },
        { 0, "", 3, "Sincronización terminada: 3 registros copiados." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        ServiceTarget::inserts = 0;
        ServiceTarget::failAt = c.failAt;
        ServiceTarget::errorText = QString::fromUtf8(c.error);
        const ActivityLogCopy::Result r = ActivityLogCopy(2, 8, 100).copy();
        EXPECT_EQ(r.copied, c.copied);
        EXPECT_EQ(ActivityLogCopy::message(r), QString::fromUtf8(c.message));
    }
    // Restores the default factory and clears cached connections, so later tests do not reuse the
    // stub.
    HttpQueryBackend::setFactory(nullptr);
    ConnectionCache::session().clear();
    resetPControl();
}
