#include "DataSetFixture.h"

#include "documents/dataset/DataSetController.h"
#include "documents/dataset/DataSetEditorRoute.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"
#include "support/DemoWorkspace.h"

#include <QRegularExpression>

namespace corvel::test {
namespace {

// The demo workspace as scripts/create-demo.sh makes it, its data sets run by the viewer.
TEST(DemoDataSets, SalesDataSetsRunOverTheDemoTablesWithGroupsAndTotals)
{
    resetPControl();
    QTemporaryDir dir;
    ASSERT_TRUE(createDemoWorkspace(dir.filePath(QStringLiteral("demo"))));
    PControl.ParametrosConexionOD = value(sqliteParameters(dir.filePath(QStringLiteral("demo/central.db"))),
        QStringLiteral("select Parametros as v from origen_dato where Id = 1"));
    PControl.ModeloNegocioLocal = true;
    PControl.IdUsuario = 2;

    FakeDataSetGrid view;
    MemoryLayoutStore store;
    DataSetController c({ view, store, nullptr, nullptr, nullptr, [](const QString&) {} });
    c.setActualId(21);
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(c.Nombre(), QStringLiteral("Ventas por Region y Mes"));
    EXPECT_EQ(view.rows->rowCount(), 4 * 24 * 4); // regions x months x categories

    GridState state = view.state;
    state.groupBy(QStringLiteral("Campo1"));
    state.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, "#,#", "Campo4" },
        { SummaryPlacement::Group, SummaryKind::Sum, "#,#", "Campo4" } });
    GridEngine motor;
    motor.setTable(view.rows, state);
    EXPECT_EQ(motor.groupCount(), 4);
    EXPECT_EQ(motor.footerTexts(3), QStringList({ QStringLiteral("300,000") }));

    // The data sets written with only Sentencia_sql run as well.
    c.setActualId(12);
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.rows->rowCount(), 200);
    view.rows = nullptr;
    ConnectionCache::session().clear();
    resetPControl();
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

// The demo is one small business: the sale lines name the catalogue's products at its
// categories and prices, and every city lies in one region.
TEST(DemoDataSets, TheSalesTablesAgreeWithEachOther)
{
    QTemporaryDir dir;
    ASSERT_TRUE(createDemoWorkspace(dir.filePath(QStringLiteral("demo"))));
    TvxQuery q;
    q.setParametrosConexion(sqliteParameters(dir.filePath(QStringLiteral("demo/ventas.db")), QString()));
    const struct {
        const char* what;
        const char* sql;
    } checks[] = {
        { "sale lines whose product, category or price the catalogue lacks",
            "select count(*) from venta_detalle d where not exists (select 1 from producto p where "
            "p.Nombre = d.Producto and p.Categoria = d.Categoria and p.Precio = d.Precio)" },
        { "catalogue products never sold",
            "select count(*) from producto p where not exists "
            "(select 1 from venta_detalle d where d.Producto = p.Nombre)" },
        { "cities in more than one region",
            "select count(*) from (select Ciudad from (select Ciudad, Region from cliente union select "
            "Ciudad, Region from venta_detalle) group by Ciudad having count(distinct Region) > 1)" },
        { "sales whose amount is not quantity times price",
            "select count(*) from venta v join producto p on p.Id = v.Id_producto "
            "where v.Monto <> v.Cantidad * p.Precio" },
    };
    for (const auto& check : checks) {
        SCOPED_TRACE(check.what);
        q.setSQL(QString::fromLatin1(check.sql));
        q.Open();
        EXPECT_EQ(q.DataSet()->int64At(0, 1), 0);
    }
    ConnectionCache::session().clear();
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

// The design commands know the definition tables by their registered Id. Each data set of the demo
// that lists a table reaches the editor of that very table, or none when it lists one of the
// workspace's own tables; the lists of definitions name theirs.
TEST(DemoDataSets, EachListedTableLeadsToItsOwnEditorOrToNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(createDemoWorkspace(dir.filePath(QStringLiteral("demo"))));
    TvxQuery q;
    q.setParametrosConexion(sqliteParameters(dir.filePath(QStringLiteral("demo/central.db"))));
    q.setSQL(QStringLiteral("select d.Id, d.Id_tabla, d.Sentencias, t.Nombre from conjunto_dato d "
                            "left join tabla t on t.Id = d.Id_tabla where d.Id_tabla <> 0 order by d.Id"));
    q.Open();

    using Kind = DataSetEditorRoute::Kind;
    const QHash<QString, DataSetEditorRoute> editors {
        { QStringLiteral("origen_dato"), { Kind::Editor, QStringLiteral("TFrmManOrigenDato02"), {}, true } },
        { QStringLiteral("tabla"),
            { Kind::Editor, QStringLiteral("TFrmManTabla02"), QStringLiteral("tabla"), true } },
        { QStringLiteral("conjunto_dato"),
            { Kind::Editor, QStringLiteral("TFrmManConjuntoDato02"), {}, false } },
        { QStringLiteral("formulario"), { Kind::Message, {}, QStringLiteral("formulario"), true } },
        { QStringLiteral("cubo"), { Kind::Editor, QStringLiteral("TFrmManCubo03"), {}, true } },
        { QStringLiteral("grafico"),
            { Kind::Editor, QStringLiteral("TFrmManConjuntoDato02"), QStringLiteral("grafico"), true } },
    };
    QList<qint64> definitionLists;
    int seen = 0;
    for (q.First(); !q.Eof(); q.Next(), ++seen) {
        const qint64 id = q.FieldByName(QStringLiteral("Id")).asInteger();
        const qint64 tableId = q.FieldByName(QStringLiteral("Id_tabla")).asInteger();
        const QString name = q.FieldByName(QStringLiteral("Nombre")).asString();
        SCOPED_TRACE(QStringLiteral("data set %1, table %2 %3").arg(id).arg(tableId).arg(name).toStdString());
        ASSERT_FALSE(name.isEmpty()) << "the listed table is registered";
        const auto editor = editors.constFind(name);
        if (editor == editors.constEnd()) {
            for (const char* command : { "Configurar", "Parametros", "FormularioParametros", "EditarScript" })
                EXPECT_EQ(DataSetEditorRoute::of(QLatin1String(command), tableId).kind, Kind::None)
                    << command;
            continue;
        }
        EXPECT_EQ(DataSetEditorRoute::of(QStringLiteral("Configurar"), tableId), *editor);
        EXPECT_TRUE(q.FieldByName(QStringLiteral("Sentencias"))
                        .asString()
                        .contains(QStringLiteral(" from ") + name + ' '))
            << "the list reads the table it names";
        definitionLists << id;
    }
    EXPECT_GT(seen, 10);
    EXPECT_EQ(definitionLists, QList<qint64>({ 3, 4, 5, 6, 9 }));
    ConnectionCache::session().clear();
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

// The rows of one statement as text, the hidden first field left out.
QStringList rowsOf(TvxQuery& q, const QString& sql)
{
    q.Close();
    q.setSQL(sql);
    q.Open();
    QStringList rows;
    const MemTable* t = q.DataSet();
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList values;
        for (int f = 1; f < t->fieldCount(); ++f)
            values << t->value(r, f).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// A sale, a customer and a product marked deleted (vx_Estado 0) are left out of every demo
// statement over those tables: adding them changes no data set's rows, though the sale is the
// newest, the customer is in the region the parameters ask for and the product the dearest.
TEST(DemoDataSets, RowsMarkedDeletedChangeNoDataSet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(createDemoWorkspace(dir.filePath(QStringLiteral("demo"))));
    TvxQuery central;
    central.setParametrosConexion(sqliteParameters(dir.filePath(QStringLiteral("demo/central.db"))));
    central.setSQL(
        QStringLiteral("select Id, Sentencias from conjunto_dato where Id_origen_dato = 4 order by Id"));
    central.Open();
    QList<std::pair<qint64, QString>> statements;
    const QRegularExpression tables(QStringLiteral("\\b(venta|cliente|producto)\\b"));
    for (central.First(); !central.Eof(); central.Next()) {
        QString sql = central.FieldByName(QStringLiteral("Sentencias")).asString();
        if (!tables.match(sql).hasMatch())
            continue;
        // The values the parameter forms and the related grids give, dates as SQLite literals.
        for (const auto& [name, value] : { std::pair { "@Desde", "20250101" }, { "@Hasta", "20261231" },
                 { "@Region", "Norte" }, { "@IdRegistro", "12" } })
            sql.replace(QLatin1String(name), QLatin1String(value), Qt::CaseInsensitive);
        statements.push_back({ central.FieldByName(QStringLiteral("Id")).asInteger(),
            sql.replace(QStringLiteral("<Prefijo_tablas>"), QString()) });
    }
    ASSERT_GE(statements.size(), 10);

    TvxQuery sales;
    sales.setParametrosConexion(sqliteParameters(dir.filePath(QStringLiteral("demo/ventas.db")), QString()));
    QHash<qint64, QStringList> before;
    for (const auto& [id, sql] : statements)
        before[id] = rowsOf(sales, sql);
    for (const char* sql : {
             "insert into cliente (Id, vx_Estado, Nombre, Region, Ciudad, Fecha_alta) "
             "values (9001, 0, 'Cliente borrado', 'Norte', 'Arica', '2026-06-30')",
             "insert into producto (Id, vx_Estado, Nombre, Categoria, Precio) "
             "values (9001, 0, 'Producto borrado', 'Equipos', 999999)",
             "insert into venta (vx_Estado, Fecha, Id_cliente, Id_producto, Cantidad, Monto) "
             "values (0, '2026-06-30', 12, 12, 1, 1)",
         }) {
        sales.Close();
        sales.setSQL(QString::fromLatin1(sql));
        sales.ExecSQL();
    }
    for (const auto& [id, sql] : statements) {
        SCOPED_TRACE(QStringLiteral("data set %1: %2").arg(id).arg(sql).toStdString());
        EXPECT_EQ(rowsOf(sales, sql), before[id]);
    }
    ConnectionCache::session().clear();
}

} // namespace
} // namespace corvel::test
