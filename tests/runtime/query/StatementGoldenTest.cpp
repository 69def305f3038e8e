/*
 * Checks the SQL text and bound parameter list that StatementBuilder produces for each combination
 * of back end, database engine and statement kind, using a table of golden cases. Small helpers
 * build TvxTipoCampo entries. Each Case carries a lambda that fills a QueryDescription already
 * preset with table t and prefix mn_. runTable builds the statement and compares the text and the
 * '|'-joined debugText of its parameters; when the expected text starts with '!', it instead
 * expects a CorvelError whose message contains the rest. The table runs twice, the second time
 * under a comma-decimal C and Qt locale, so number and date texts must not depend on the locale.
 */
#include "platform/core/CorvelError.h"
#include "runtime/StatementBuilder.h"
#include "support/TestEnvironment.h"

#include <QLocale>
#include <QStringList>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// kStamp has nonzero milliseconds, so the cases show which literals keep them (the SQL Server and
// SQLite ones, and the SQLite bound value) and which drop them (MySQL, Oracle, Access).
const QDateTime kStamp(QDate(2023, 3, 4), QTime(10, 5, 7, 42));
// kZero is the date the builder treats as date 0: every case using it expects null, whether
// written as a literal or bound as a parameter.
const QDateTime kZero(QDate(1899, 12, 30), QTime(0, 0));

// Base of every value helper: sets only the column name and value type, so each helper then fills
// exactly one value member of a default entry.
TvxTipoCampo value(const QString& campo, TvxTipoValor type)
{
    TvxTipoCampo e;
    e.Campo = campo;
    e.TipoValor = type;
    return e;
}
// quoted=false marks a server expression such as getdate(); the cases expect it written verbatim
// into the text and never bound, even on ADO and UNIDAC.
TvxTipoCampo text(const QString& campo, const QString& v, bool quoted = true)
{
    TvxTipoCampo e = value(campo, vxtvCadena);
    e.ValorCadena = v;
    e.AgregarComillas = quoted;
    return e;
}
TvxTipoCampo integer(const QString& campo, qint64 v)
{
    TvxTipoCampo e = value(campo, vxtvEntero);
    e.ValorEntero = v;
    return e;
}
TvxTipoCampo real(const QString& campo, double v)
{
    TvxTipoCampo e = value(campo, vxtvReal);
    e.ValorReal = v;
    return e;
}
TvxTipoCampo blob(const QString& campo, const QByteArray& v)
{
    TvxTipoCampo e = value(campo, vxtvBlob);
    e.ValorStream = v;
    return e;
}
// The type argument picks between date-time and date-only output, e.g. vxtvFecha gives only the
// date part in the SQL Server literal.
TvxTipoCampo stamp(const QString& campo, const QDateTime& v, TvxTipoValor type = vxtvFechaHora)
{
    TvxTipoCampo e = value(campo, type);
    e.ValorFechaHora = v;
    return e;
}
// Takes the entry by value and only sets the operator, so any value helper can become a condition;
// the default '=' appears in selects as 'Id = 5' and in updates as 'Id=7'.
TvxTipoCampo cond(TvxTipoCampo e, const QString& op = QStringLiteral("="))
{
    e.Operador = op;
    return e;
}
// An entry with no value (vxtvNinguno) names a column for the select list or order by; given as an
// insert value it must raise 'no tiene un valor'.
TvxTipoCampo order(const QString& campo)
{
    return value(campo, vxtvNinguno);
}

enum Kind { Select, Insert, Update };

struct Case {
    // HTTP writes values as literals into the text; ADO and UNIDAC bind them as ? parameters and
    // leave params non-empty.
    const char* backEnd;
    // Only the literal path needs the engine: UNIDAC accepts DB2 when binding, while HTTP raises
    // for DB2 and refuses backslashes when the engine is empty.
    const char* engine;
    Kind kind;
    const char* what; // names the case in failure messages
    // Receives a description that runTable has preset with TableName t and PrefijoTablas mn_, so
    // expected texts show mn_t unless the lambda clears the prefix.
    std::function<void(QueryDescription&)> describe;
    const char* sql; // "!" + a part of the error text when building must raise
    const char* params; // bound values, "|"-separated
};

// One value in an insert into mn_t.
std::function<void(QueryDescription&)> insertOf(TvxTipoCampo e)
{
    // Captures the entry by value so the lambda outlives its argument, and replaces Fields rather
    // than appending to it.
    return [e](QueryDescription& d) { d.Fields = { e }; };
}

// The length is given explicitly; when bound, these bytes are reported as <2 bytes>.
const QByteArray kBytes("\x01\xab", 2);

// Expected texts are exact, including the spaces the builder leaves for empty where, order by and
// range parts; a select with nothing but the table ends in three spaces.
const Case kCases[] = {
    // --- text values, per engine, over HTTP (the one back end that sends literals)
    { "HTTP", "MSSQL", Insert, "O'Brien", insertOf(text("Nombre", "O'Brien")),
        "insert into mn_t (Nombre) values('O''Brien')", "" },
    { "HTTP", "", Insert, "empty engine doubles the quote", insertOf(text("Nombre", "O'Brien")),
        "insert into mn_t (Nombre) values('O''Brien')", "" },
    // Without the engine a backslash could be an escape (MySQL) or a character (the others).
    { "HTTP", "", Insert, "empty engine, backslash", insertOf(text("Nombre", "x\\' or 1=1 -- ")),
        "!Un texto con \\ no se puede enviar", "" },
    { "HTTP", "", Select, "empty engine, backslash in a condition",
        [](QueryDescription& d) { d.Filters = { cond(text("Nombre", "a\\")) }; },
        "!Un texto con \\ no se puede enviar", "" },
    { "HTTP", "", Insert, "empty engine, other quotes", insertOf(text("Nombre", "a\"b`c]")),
        "insert into mn_t (Nombre) values('a\"b`c]')", "" },
    { "HTTP", "MYSQL", Insert, "O'Brien", insertOf(text("Nombre", "O'Brien")),
        "insert into mn_t (Nombre) values('O\\'Brien')", "" },
    { "HTTP", "MYSQL", Insert, "escapes", insertOf(text("Nota", "a\\b\"c\td\ne\rf")),
        "insert into mn_t (Nota) values('a\\\\b\\\"c\\td\\ne\\rf')", "" },
    { "HTTP", "ORACLE", Insert, "O'Brien", insertOf(text("Nombre", "O'Brien")),
        "insert into mn_t (Nombre) values('O''Brien')", "" },
    { "HTTP", "ACCESS", Insert, "O'Brien", insertOf(text("Nombre", "O'Brien")),
        "insert into mn_t (Nombre) values('O''Brien')", "" },
    { "HTTP", "SQLITE", Insert, "O'Brien", insertOf(text("Nombre", "O'Brien")),
        "insert into mn_t (Nombre) values('O''Brien')", "" },
    { "HTTP", "MSSQL", Insert, "server expression", insertOf(text("Fecha_creacion", "getdate()", false)),
        "insert into mn_t (Fecha_creacion) values(getdate())", "" },
    // --- numbers
    { "HTTP", "MSSQL", Insert, "integer", insertOf(integer("Id", -42)), "insert into mn_t (Id) values(-42)",
        "" },
    { "HTTP", "MYSQL", Insert, "real", insertOf(real("Monto", 3.75)), "insert into mn_t (Monto) values(3.75)",
        "" },
    { "HTTP", "MSSQL", Insert, "real, 15 digits", insertOf(real("Monto", 0.1 + 0.2)),
        "insert into mn_t (Monto) values(0.3)", "" },
    { "HTTP", "MSSQL", Insert, "real, large", insertOf(real("Monto", 1e20)),
        "insert into mn_t (Monto) values(1e+20)", "" },
    // --- blobs: an empty value stays empty, never one 0x00 byte
    { "HTTP", "MSSQL", Insert, "blob", insertOf(blob("Foto", kBytes)),
        "insert into mn_t (Foto) values(cast(0x01AB as image))", "" },
    { "HTTP", "MSSQL", Insert, "empty blob", insertOf(blob("Foto", "")),
        "insert into mn_t (Foto) values(cast(0x as image))", "" },
    { "HTTP", "ACCESS", Insert, "blob", insertOf(blob("Foto", kBytes)),
        "insert into mn_t (Foto) values(cast(0x01AB as image))", "" },
    { "HTTP", "MYSQL", Insert, "blob", insertOf(blob("Foto", kBytes)),
        "insert into mn_t (Foto) values(0x01AB)", "" },
    { "HTTP", "MYSQL", Insert, "empty blob", insertOf(blob("Foto", "")),
        "insert into mn_t (Foto) values(X'')", "" },
    { "HTTP", "ORACLE", Insert, "blob", insertOf(blob("Foto", kBytes)),
        "insert into mn_t (Foto) values(hextoraw('01AB'))", "" },
    { "HTTP", "ORACLE", Insert, "empty blob", insertOf(blob("Foto", "")),
        "insert into mn_t (Foto) values(empty_blob())", "" },
    { "HTTP", "SQLITE", Insert, "blob", insertOf(blob("Foto", kBytes)),
        "insert into mn_t (Foto) values(X'01AB')", "" },
    // --- dates: SQL Server literals quoted, date 0 is null
    { "HTTP", "MSSQL", Insert, "date-time", insertOf(stamp("Alta", kStamp)),
        "insert into mn_t (Alta) values('20230304 10:05:07.042')", "" },
    { "HTTP", "MSSQL", Insert, "date", insertOf(stamp("Alta", kStamp, vxtvFecha)),
        "insert into mn_t (Alta) values('20230304')", "" },
    { "HTTP", "MYSQL", Insert, "date-time", insertOf(stamp("Alta", kStamp)),
        "insert into mn_t (Alta) values(str_to_date('2023-3-4 10:5:7', '%Y-%m-%d %H:%i:%s'))", "" },
    { "HTTP", "ORACLE", Insert, "date-time", insertOf(stamp("Alta", kStamp)),
        "insert into mn_t (Alta) values(to_date('04-03-2023 10:05:07','dd-mm-yyyy hh24:mi:ss'))", "" },
    { "HTTP", "SQLITE", Insert, "date-time", insertOf(stamp("Alta", kStamp)),
        "insert into mn_t (Alta) values('2023-03-04 10:05:07.042')", "" },
    { "HTTP", "ACCESS", Insert, "date-time", insertOf(stamp("Alta", kStamp)),
        "insert into mn_t (Alta) values(#2023-03-04 10:05:07#)", "" },
    { "HTTP", "MSSQL", Insert, "date 0", insertOf(stamp("Alta", kZero)),
        "insert into mn_t (Alta) values(null)", "" },
    { "HTTP", "MYSQL", Insert, "invalid date", insertOf(stamp("Alta", QDateTime())),
        "insert into mn_t (Alta) values(null)", "" },
    { "HTTP", "DB2", Insert, "unknown engine", insertOf(text("Nombre", "x")),
        "!Motor de base de datos desconocido: 'DB2'", "" },
    // --- the drivers bind every value; a server expression stays in the text
    { "ADO", "MSSQL", Insert, "bound values",
        [](QueryDescription& d) {
            // Mixes every value kind on a binding back end: text, integer, empty blob, date 0 and
            // real become five ? parameters in order, while the unquoted getdate() stays in the
            // text, so there are six values but five parameters.
            d.Fields = { text("Nombre", "O'Brien"), integer("Id", 5), blob("Foto", ""), stamp("Alta", kZero),
                text("Creado", "getdate()", false), real("Monto", 3.75) };
        },
        "insert into mn_t (Nombre,Id,Foto,Alta,Creado,Monto) values(?,?,?,?,getdate(),?)",
        "'O'Brien'|5|<0 bytes>|null|3.75" },
    { "UNIDAC", "SQLITE", Insert, "bound date", insertOf(stamp("Alta", kStamp)),
        "insert into mn_t (Alta) values(?)", "2023-03-04 10:05:07.042" },
    { "UNIDAC", "DB2", Insert, "engine not needed when binding", insertOf(integer("Id", 1)),
        "insert into mn_t (Id) values(?)", "1" },
    { "ADO", "MSSQL", Insert, "a select column is no value", insertOf(order("Nombre")), "!no tiene un valor",
        "" },
    // --- selects
    { "HTTP", "MSSQL", Select, "no entries", [](QueryDescription& d) { d.PrefijoTablas.clear(); },
        "select * from t   ", "" },
    { "HTTP", "MSSQL", Select, "lookup of a parameter",
        [](QueryDescription& d) {
            // Clearing the prefix leaves the table name as given; the bound variant below keeps
            // mn_ and reads mn_origen_dato.
            d.PrefijoTablas.clear();
            d.TableName = QStringLiteral("origen_dato");
            d.Fields = { order("Parametros") };
            d.Filters = { cond(integer("Id", 5)) };
        },
        "select Parametros from origen_dato where 1=1 and Id = 5  ", "" },
    { "UNIDAC", "MSSQL", Select, "lookup of a parameter, bound",
        [](QueryDescription& d) {
            d.TableName = QStringLiteral("origen_dato");
            d.Fields = { order("Parametros") };
            d.Filters = { cond(integer("Id", 5)) };
        },
        "select Parametros from mn_origen_dato where 1=1 and Id = ?  ", "5" },
    { "ADO", "MSSQL", Select, "order entries",
        [](QueryDescription& d) {
            // Each order entry adds its column; the expected text shows ' ,' as the separator the
            // builder writes between them.
            d.Orden = { order("Nombre"), order("Id") };
        },
        "select * from mn_t  order by Nombre ,Id  ", "" },
    { "HTTP", "MSSQL", Select, "columns, conditions, order, direction",
        [](QueryDescription& d) {
            // A select entry's name is copied verbatim, so an expression with an alias passes
            // through unchanged.
            d.Fields = { order("Id"), order("count(*) as Total") };
            d.Filters = { cond(text("Nombre", "A%"), "like"), cond(integer("Nivel", 3), "<=") };
            // On an order entry ValorCadena carries the direction, written after the column.
            TvxTipoCampo o = order("Id");
            o.ValorCadena = QStringLiteral("desc");
            d.Orden = { o };
        },
        "select Id,count(*) as Total from mn_t where 1=1 and Nombre like 'A%' and Nivel <= 3 order by Id "
        "desc ",
        "" },
    { "HTTP", "MSSQL", Select, "condition text is escaped",
        [](QueryDescription& d) { d.Filters = { cond(text("Usuario", "X' OR '1'='1")) }; },
        "select * from mn_t where 1=1 and Usuario = 'X'' OR ''1''=''1'  ", "" },
    { "HTTP", "MYSQL", Select, "condition text is escaped",
        [](QueryDescription& d) { d.Filters = { cond(text("Usuario", "X' OR '1'='1")) }; },
        "select * from mn_t where 1=1 and Usuario = 'X\\' OR \\'1\\'=\\'1'  ", "" },
    { "UNIDAC", "MYSQL", Select, "condition text is bound",
        [](QueryDescription& d) {
            d.Filters = { cond(text("Usuario", "X' OR '1'='1")), cond(text("Clave", "abc")) };
        },
        "select * from mn_t where 1=1 and Usuario = ? and Clave = ?  ", "'X' OR '1'='1'|'abc'" },
    { "HTTP", "MYSQL", Select, "row range",
        [](QueryDescription& d) {
            // Rango1 and Rango2 become a MySQL limit clause over HTTP; the ADO case below with the
            // same range shows the clause is left out there.
            d.Rango1 = 0;
            d.Rango2 = 10;
        },
        "select * from mn_t   limit 0,10", "" },
    { "ADO", "MSSQL", Select, "row range only over HTTP",
        [](QueryDescription& d) {
            d.Rango1 = 0;
            d.Rango2 = 10;
        },
        "select * from mn_t   ", "" },
    // --- updates
    { "HTTP", "MSSQL", Update, "literal update",
        [](QueryDescription& d) {
            // Update conditions are written as Column=value joined by 'and', without the spaces
            // used in select conditions, and the text is escaped as in inserts.
            d.Fields = { text("Nombre", "O'Brien"), real("Monto", 3.75), stamp("Alta", kZero) };
            d.Filters = { cond(integer("Id", 7)), cond(text("Codigo", "A'1")) };
        },
        "update mn_t set Nombre='O''Brien',Monto=3.75,Alta=null where Id=7 and Codigo='A''1'", "" },
    { "UNIDAC", "MYSQL", Update, "bound update",
        [](QueryDescription& d) {
            // Set values come before condition values in the parameter list, and the blob is
            // reported only by its size.
            d.Fields = { text("Nombre", "O'Brien"), blob("Foto", kBytes) };
            d.Filters = { cond(integer("Id", 7)) };
        },
        "update mn_t set Nombre=?,Foto=? where Id=?", "'O'Brien'|<2 bytes>|7" },
    { "ADO", "MSSQL", Update, "server expression in an update",
        [](QueryDescription& d) {
            d.Fields = { text("vx_Fecha_modificacion", "getdate()", false) };
            d.Filters = { cond(integer("Id", 7)) };
        },
        "update mn_t set vx_Fecha_modificacion=getdate() where Id=?", "7" },
    { "ADO", "MSSQL", Update, "no conditions",
        [](QueryDescription& d) { d.Fields = { integer("vx_Estado", 0) }; }, "!sin condiciones", "" },
    { "HTTP", "MYSQL", Update, "no conditions",
        [](QueryDescription& d) { d.Fields = { integer("vx_Estado", 0) }; }, "!sin condiciones", "" },
};

// Each case gets a fresh description, so nothing carries from one case to the next; the where
// label names back end, engine and case in every failure message.
void runTable()
{
    for (const Case& c : kCases) {
        QueryDescription d;
        d.TableName = QStringLiteral("t");
        d.PrefijoTablas = QStringLiteral("mn_");
        c.describe(d);
        const StatementBuilder b(d, QString::fromLatin1(c.backEnd), QString::fromLatin1(c.engine));
        const std::string where = std::string(c.backEnd) + "/" + c.engine + ": " + c.what;
        try {
            // Any of the three builder calls may throw CorvelError, handled below; a case that
            // raised skips the text and parameter checks.
            const BoundStatement s = c.kind == Select ? b.select()
                : c.kind == Insert                    ? b.insert()
                                                      : b.update();
            // A '!' case that builds without error fails here and reports the text it built.
            EXPECT_NE(c.sql[0], '!') << where << " built " << s.sql.toStdString();
            EXPECT_EQ(s.sql.toStdString(), c.sql) << where;
            QStringList params;
            for (const SqlValue& v : s.params)
                params << v.debugText();
            EXPECT_EQ(params.join(QLatin1Char('|')).toStdString(), c.params) << where;
        } catch (const CorvelError& e) {
            // ASSERT returns from runTable, so an unexpected error stops the remaining cases of
            // that run, but the caller still restores the locale.
            ASSERT_EQ(c.sql[0], '!') << where << " raised " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.sql + 1)))
                << where << ": " << e.message().toStdString();
        }
    }
}

} // namespace

TEST(StatementGolden, EveryBackEndEngineAndKind)
{
    runTable();
}

TEST(StatementGolden, SameTextsUnderACommaDecimalLocale)
{
    // Copies the locale name at once, because a later setlocale call may overwrite the buffer it
    // points to; it is restored at the end.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null and leaves the locale unchanged when es_CL is not installed, so the
    // test is skipped instead of failing.
    if (!std::setlocale(LC_ALL, "es_CL.UTF-8")) {
        SKIP_MISSING_FROM_INSTALL("the es_CL.UTF-8 locale (scripts/install-deps.sh generates it)");
    }
    // A default-constructed QLocale captures the current default so it can be put back after the
    // run.
    const QLocale previousQt;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
    // The same table must give identical texts, so reals still print with a dot, 3.75 and never
    // 3,75, and dates keep their fixed forms.
    runTable();
    QLocale::setDefault(previousQt);
    std::setlocale(LC_ALL, previous.c_str());
}
