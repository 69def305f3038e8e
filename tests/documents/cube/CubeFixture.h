/*
 * Shared scaffolding for the cube tests. FakeCubeView records what the controller hands to the
 * view as plain values, and salesCubeDefinition gives a five-field definition in declared XML
 * form. CubeFixture extends CentralDatabaseFixture: it creates the definition tables in the
 * central database, registers data sources 2 and 4, creates the layout table and a sales table
 * with ten rows, then defines data set 11 and cube 5 over them. Subclasses override the parameter
 * and layout-table methods to use another server; an empty parameter string stops SetUp before any
 * table is made. layoutRows reads back the saved layouts for assertions.
 */
#pragma once

#include "../dataset/MemoryLayoutStore.h"

#include "documents/cube/CubeView.h"
#include "platform/data/MemTable.h"
#include "support/CentralDatabaseFixture.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <ostream>

namespace corvel::test {

// The window side as values: what the viewer last showed.
struct FakeCubeView : CubeView {
    // Returned by pivotLayout and replaced by setPivotLayout and display. Tests can edit it
    // between calls, and the controller then reads the edited layout back.
    PivotLayout layout;
    // Not owned: points at the table passed to display, and detach resets it to null. Tests check
    // it is set after a cube loads.
    const MemTable* rows = nullptr;
    CubeChartSettings chart;
    // Set only by showDatePanel, never cleared.
    bool panelShown = false;
    QDate from;
    QDate to;
    QStringList messages;

    PivotLayout pivotLayout() const override { return layout; }
    void setPivotLayout(const PivotLayout& l) override { layout = l; }
    void detach() override { rows = nullptr; }
    void display(const MemTable* r, const PivotLayout& l) override
    {
        rows = r;
        layout = l;
    }
    CubeChartSettings chartSettings() const override { return chart; }
    // Changes only the visible flag and leaves the rest of the stored chart settings as they were.
    void setGraficoVisible(bool visible) override { chart.visible = visible; }
    void setDiagram(const QString& name) override { chart.diagram = name; }
    void showDatePanel(const QDate& f, const QDate& t) override
    {
        panelShown = true;
        from = f;
        to = t;
    }
    // Returns what showDatePanel last stored; before any call both dates are default-constructed
    // QDate values.
    std::pair<QDate, QDate> panelDates() const override { return { from, to }; }
    void showMessage(const QString& text) override { messages.append(text); }
};

// Field indexes in document order are 0 Region (row), 1 Mes (column), 2 Monto (data), 3 Categoria
// (filter) and 4 Cantidad (hidden data). Other tests move fields by these indexes.
inline QString salesCubeDefinition()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"no\"?><Datos><Cubo><TotalGeneralFilas>1</TotalGeneralFilas>"
        "<TotalGeneralColumnas>1</TotalGeneralColumnas><MostrarGrafico>1</MostrarGrafico>"
        "<OrientacionGrafico>1</OrientacionGrafico></Cubo>"
        "<Dimension><Campo>Region</Campo><Visible>1</Visible><Ubicacion>Fila</Ubicacion><Totales>1</Totales>"
        "<Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>"
        "<Dimension><Campo>Mes</Campo><Visible>1</Visible><Ubicacion>Columna</Ubicacion><Totales>1</Totales>"
        "<Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>"
        "<Dimension><Campo>Monto</Campo><Visible>1</Visible><Ubicacion>Dato</Ubicacion><Totales>1</Totales>"
        "<Formato>#,#</Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>"
        "<Dimension><Campo>Categoria</Campo><Visible>1</Visible><Ubicacion>Filtro</Ubicacion><Totales>1</"
        "Totales>"
        "<Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>"
        "<Dimension><Campo>Cantidad</Campo><Visible>0</Visible><Ubicacion>Dato</Ubicacion><Totales>1</"
        "Totales>"
        "<Formato>#,#</Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension></Datos>");
}

// A central database (definitions; data source 2 with configuracion_usuario) and a data
// database with mn_venta_detalle (data source 4, prefix "mn_"). Monto by Region and Mes:
//            202401 202402 202403  total
//   Centro       60    120     75    255
//   Norte       150    150     30    330
//   Sur          80    240           320
//   total       290    510    105    905
class CubeFixture : public CentralDatabaseFixture {
protected:
    void SetUp() override
    {
        CentralDatabaseFixture::SetUp();
        // If the base set-up failed fatally, the central database cannot be used, so nothing more
        // is created.
        if (HasFatalFailure())
            return;
        m_application = applicationParameters();
        m_data = dataParameters();
        // An empty parameter string from an override leaves SetUp with no tables; the test then
        // skips itself.
        if (m_application.isEmpty() || m_data.isEmpty())
            return;
        useCentral();
        execute(m_central,
            QStringLiteral(
                "create table cubo (Id integer, Nombre text, Datos text, Id_conjunto_dato integer, "
                "Cargar_inmediatamente integer, Parametros text, Formulario text, Codigo_script text)"));
        execute(m_central,
            QStringLiteral("create table conjunto_dato (Id integer, Nombre text, Sentencias text, "
                           "Id_origen_dato integer)"));
        execute(m_central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        // Data source 2 holds the layout table, and data source 4 holds the sales that data set 11
        // reads.
        registerDataSource(m_central, 2, m_application);
        registerDataSource(m_central, 4, m_data);
        execute(m_application, layoutTableStatement());
        execute(m_data,
            QStringLiteral("create table mn_venta_detalle (Id integer, Fecha varchar(8), Region varchar(20), "
                           "Categoria varchar(20), Cantidad integer, Monto double)"));
        // These ten rows produce the Monto table in the class comment, for example Norte: 100 + 50
        // in 202401, 150 in 202402, 30 in 202403, 330 in total.
        execute(m_data,
            QStringLiteral(
                "insert into mn_venta_detalle values (1, '20240105', 'Norte', 'Equipos', 2, 100), "
                "(2, '20240110', 'Norte', 'Insumos', 1, 50), (3, '20240203', 'Norte', 'Equipos', 3, 150), "
                "(4, '20240115', 'Sur', 'Equipos', 1, 80), (5, '20240220', 'Sur', 'Servicios', 4, 200), "
                "(6, '20240225', 'Sur', 'Insumos', 2, 40), (7, '20240108', 'Centro', 'Servicios', 1, 60), "
                "(8, '20240212', 'Centro', 'Equipos', 2, 120), (9, '20240301', 'Centro', 'Insumos', 5, 75), "
                "(10, '20240302', 'Norte', 'Servicios', 1, 30)"));
        // Data set 11 reads data source 4. Cube 5 uses it and passes 1 as its load-at-once value.
        defineDataSet(11, salesStatement(), 4);
        defineCube(5, QStringLiteral("Ventas por Región"), salesCubeDefinition(), 11, 1);
    }
    // Where data source 2 and the sales live; empty skips the set-up (the test skips itself).
    virtual QString applicationParameters()
    {
        // A SQLite file in the fixture's m_dir.
        return sqliteParameters(m_dir.filePath(QStringLiteral("app.db")));
    }
    virtual QString dataParameters() { return localDataParameters(); }
    virtual QString layoutTableStatement()
    {
        return QStringLiteral(
            "create table configuracion_usuario (Id integer primary key, Id_empleado integer, "
            "Tipo_objeto integer, Id_objeto integer, Componente text, Datos blob)");
    }
    static QString salesStatement()
    {
        // <Prefijo_tablas> is a placeholder; with data source 4's prefix "mn_" the query targets
        // mn_venta_detalle. substr(Fecha, 1, 6) turns '20240105' into the month key 202401.
        return QStringLiteral("select Region, substr(Fecha, 1, 6) as Mes, Categoria, Cantidad, Monto, Fecha "
                              "from <Prefijo_tablas>venta_detalle");
    }

    void defineDataSet(int id, const QString& statement, int dataSource)
    {
        insertRow(m_central, QStringLiteral("conjunto_dato"),
            { { "Id", id }, { "Nombre", QStringLiteral("Ventas") }, { "Sentencias", statement },
                { "Id_origen_dato", dataSource } });
    }
    void defineCube(int id, const QString& name, const QString& definition, int dataSet, int loadAtOnce)
    {
        insertRow(m_central, QStringLiteral("cubo"),
            { { "Id", id }, { "Nombre", name }, { "Datos", definition }, { "Id_conjunto_dato", dataSet },
                { "Cargar_inmediatamente", loadAtOnce } });
    }
    // The stored layout rows as "Id_empleado/Tipo_objeto/Id_objeto/Componente".
    QStringList layoutRows()
    {
        TvxQuery q;
        q.setParametrosConexion(m_application);
        // Reads the application database (data source 2), ordered by Id_objeto so the result order
        // is stable.
        q.setSQL(QStringLiteral(
            "select Id_empleado, Tipo_objeto, Id_objeto, Componente from configuracion_usuario "
            "order by Id_objeto"));
        q.Open();
        QStringList out;
        // Uses the query's First/Eof/Next cursor loop and writes one "a/b/c/d" line per row.
        for (q.First(); !q.Eof(); q.Next())
            out.append(QStringLiteral("%1/%2/%3/%4")
                           .arg(q.FieldByName("Id_empleado").asInteger())
                           .arg(q.FieldByName("Tipo_objeto").asInteger())
                           .arg(q.FieldByName("Id_objeto").asInteger())
                           .arg(q.FieldByName("Componente").asString()));
        return out;
    }

    // Connection parameters for data source 2 and data source 4; either empty means set-up stopped
    // early.
    QString m_application;
    QString m_data;
};

} // namespace corvel::test
