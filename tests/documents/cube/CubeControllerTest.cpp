/*
 * Tests CubeController against a fake view and a layout store over the fixture's database. The
 * cases cover loading and running a cube, the response-time message, saving the user's arrangement
 * on close, reporting unreadable definitions and layouts, deferred runs, pivoting, one workspace's
 * date panel, and file export. open builds a controller whose log lines and callback messages are
 * collected in the fixture. gridLines turns the rows and layout that the view received into text
 * for comparison.
 */
#include "CubeFixture.h"

#include "documents/cube/CubeController.h"
#include "documents/cube/DataSourceLayoutStore.h"
#include "platform/pivot/PivotEngine.h"
#include "runtime/TOParser.h"

#include <QFile>

namespace corvel::test {
namespace {

// Grid lines as "row header: cells", the way a user reads the pivot.
QStringList gridLines(const MemTable* rows, const PivotLayout& layout)
{
    // Runs the pivot engine over the rows and layout the fake view received, so the check covers
    // what the grid would display.
    PivotEngine e;
    e.setTable(rows, layout);
    QStringList out;
    for (int r = 0; r < e.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < e.columnCount(); ++c)
            cells.append(e.cellText(r, c));
        // Each line is the row header, a colon, then the cells joined by spaces. An empty cell
        // leaves a double space, as in "Sur: 80 240  320".
        out.append(e.lineText(PivotAxis::Rows, r) + ": " + cells.join(u' '));
    }
    return out;
}

class CubeControllerTest : public CubeFixture {
protected:
    std::unique_ptr<CubeController> open(qint64 id)
    {
        // clock is empty unless a test assigns it before calling open.
        auto c = std::make_unique<CubeController>(CubeController::Services {
            view, store, [this](const QString& l) { logLines.append(l); }, clock });
        c->setEjecutaCallBack([this](const QString& m) { messages.append(m); });
        // setActualId triggers the load, so the tests read results straight after open.
        c->setActualId(id);
        return c;
    }
    FakeCubeView view;
    DataSourceLayoutStore store { 2 };
    QStringList messages;
    QStringList logLines;
    std::function<qint64()> clock;
};

TEST_F(CubeControllerTest, LoadsRunsAndShowsTheSalesByRegionAndMonth)
{
    // The column totals 290, 510 and 105 add up to 905, as do the row totals 255, 330 and 320.
    auto c = open(5);
    EXPECT_EQ(c->Nombre(), "Ventas por Región");
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.rows->rowCount(), 10);
    EXPECT_EQ(gridLines(view.rows, view.layout),
        QStringList({ "Centro: 60 120 75 255", "Norte: 150 150 30 330", "Sur: 80 240  320",
            "Total general: 290 510 105 905" }));
    // The stored statement keeps its prefix placeholder; the run replaced it.
    EXPECT_TRUE(c->statementText().contains("<Prefijo_tablas>"));
    // One message after the run, one at the end of the loading.
    ASSERT_EQ(messages.size(), 2);
    // Both messages are the same status-bar update carrying the response time.
    EXPECT_TRUE(messages[0].startsWith("accion=ActualizarBarra;Mensaje=Tiempo de Respuesta: 00:00:"));
    EXPECT_EQ(messages[1], messages[0]);
}

// The response time is the run's, not the layout read's.
TEST_F(CubeControllerTest, ResponseTimeMeasuresTheRun)
{
    // A manual clock lets the test move time forward only during the layout read.
    qint64 now = 0;
    clock = [&] { return now; };
    MemoryLayoutStore slow;
    // Each layout read adds an hour. A time measured across the read would show 01:00:00, so the
    // zero reading proves that only the run is timed.
    slow.onRead = [&] { now += 3'600'000; };
    CubeController c({ view, slow, [](const QString&) {}, clock });
    c.setEjecutaCallBack([this](const QString& m) { messages.append(m); });
    c.setActualId(5);
    const QString run = "accion=ActualizarBarra;Mensaje=Tiempo de Respuesta: 00:00:00.000";
    EXPECT_EQ(messages, QStringList({ run, run }));
    // Actualizar runs again and adds a third, identical message.
    c.Actualizar();
    EXPECT_EQ(messages, QStringList({ run, run, run }));
}

TEST_F(CubeControllerTest, TheUsersArrangementIsSavedOnCloseAndComesBack)
{
    EXPECT_TRUE(layoutRows().isEmpty());
    {
        auto c = open(5);
        PivotLayout l = view.layout;
        // Puts field 3 first in the row area, so the restored order is 3 then 0.
        l.moveField(3, PivotArea::Row, 0); // Categoria before Region
        l.fields[2].caption = "Ventas";
        view.layout = l;
        view.chart.diagram = "Barras";
        // Closing saves the arrangement in the row that layoutRows lists as 7/1/5/Cubo.
        c->closeDocument();
    }
    EXPECT_EQ(layoutRows(), QStringList({ "7/1/5/Cubo" }));

    FakeCubeView fresh;
    // A fresh view proves that the restored layout comes from the store and not from the old
    // view's state.
    std::swap(view, fresh);
    auto c = open(5);
    EXPECT_EQ(view.layout.fieldsInArea(PivotArea::Row), QVector<int>({ 3, 0 }));
    EXPECT_EQ(view.layout.fields[2].caption, "Ventas");
    EXPECT_EQ(view.chart.diagram, "Barras");
    // No messages means the stored layout was read without error.
    EXPECT_TRUE(view.messages.isEmpty());
    // The second save updates the existing row rather than adding a new one, so the listing is
    // unchanged.
    c->closeDocument(); // the second save updates the same row
    EXPECT_EQ(layoutRows(), QStringList({ "7/1/5/Cubo" }));
}

TEST_F(CubeControllerTest, AViewerWithoutACubeSavesNothing)
{
    // This controller is never given an id, and its clock is empty.
    CubeController never({ view, store, [](const QString&) {}, {} });
    never.closeDocument();
    // Id 404 has no cube row, so loaded() stays false and closing it saves nothing.
    auto missing = open(404);
    EXPECT_FALSE(missing->loaded());
    missing->closeDocument();
    EXPECT_TRUE(layoutRows().isEmpty());
}

TEST_F(CubeControllerTest, UnreadableDefinitionAndLayoutAreReportedAndTheCubeStillOpens)
{
    // The definition XML is cut short so it cannot be parsed, yet the cube still takes its name.
    defineCube(6, "Rota", "<?xml version=\"1.0\"?><Datos><Dimension>", 11, 1);
    auto c = open(6);
    EXPECT_EQ(c->Nombre(), "Rota");
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith("Excepcion: La definición del cubo no se puede leer"))
        << view.messages[0].toStdString();

    // A stored layout that cannot be read, and a layout table that cannot be reached: the same report.
    view.messages.clear();
    // A truncated layout is stored under cube 5's key.
    store.save({ 7, 1, 5, "Cubo" }, "<Configuracion><Dimensiones>");
    open(5);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith("Excepcion: La configuración del cubo no se puede leer"));
    view.messages.clear();
    // With the table dropped, the store itself fails; the report keeps the same prefix, and rows
    // are still shown.
    execute(m_application, "drop table configuracion_usuario");
    open(5);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith("Excepcion: ")) << view.messages[0].toStdString();
    EXPECT_NE(view.rows, nullptr);
}

// A cube that does not load at once shows its fields, arranged, and runs on Actualizar.
TEST_F(CubeControllerTest, ACubeNotLoadedAtOnceRunsOnActualizar)
{
    // Defined like the sales cube but with a last argument of 0; opening it reads the fields and
    // layout, and the rows stay null.
    defineCube(8, "A pedido", salesCubeDefinition(), 11, 0);
    store.save({ 7, 1, 8, "Cubo" },
        "<Configuracion><Dimensiones><Dimension><Campo>Region</Campo><Ubicacion>Columna</Ubicacion>"
        "</Dimension></Dimensiones></Configuracion>");
    auto c = open(8);
    EXPECT_EQ(view.rows, nullptr);
    // The stored layout places Region in the column area before any run, and the later run keeps
    // it there.
    EXPECT_EQ(view.layout.fields[0].area, PivotArea::Column);
    // One message here, against two when the cube runs on open.
    EXPECT_EQ(messages.size(), 1);
    c->Actualizar();
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.rows->rowCount(), 10);
    EXPECT_EQ(view.layout.fields[0].area, PivotArea::Column);
}

TEST_F(CubeControllerTest, PivotearSwapsRowsAndColumns)
{
    auto c = open(5);
    // Fields 0 and 1 swap areas, and the data field stays where it was.
    c->Pivotear();
    EXPECT_EQ(view.layout.fields[0].area, PivotArea::Column);
    EXPECT_EQ(view.layout.fields[1].area, PivotArea::Row);
    EXPECT_EQ(view.layout.fields[2].area, PivotArea::Data);
}

// Cube 19 of the customer's workspaces takes the dates of its panel at every run.
TEST_F(CubeControllerTest, TheCustomerDatePanelIsReadAtEachRun)
{
    // The workspace name set here, together with cube id 19, is what shows the date panel.
    PControl.NombreEspacioTrabajo = "QUENDA-CHILE";
    defineDataSet(12,
        "select Region, substr(Fecha, 1, 6) as Mes, Categoria, Cantidad, Monto from "
        "<Prefijo_tablas>venta_detalle "
        "where Fecha between '@Fecha_inicial' and '@fecha_final'",
        4);
    defineCube(19, "Ventas del periodo", salesCubeDefinition(), 12, 1);
    auto c = open(19);
    ASSERT_TRUE(view.panelShown);
    const QDate today = QDate::currentDate();
    // The panel opens on the current month, from its first day to its last. The fixture's sales
    // lie outside that range, so the first run returns no rows.
    EXPECT_EQ(view.from, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(view.to, QDate(today.year(), today.month(), today.daysInMonth()));
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.rows->rowCount(), 0);

    // February 2024 has 29 days, and this range holds four of the fixture's rows.
    view.from = QDate(2024, 2, 1);
    view.to = QDate(2024, 2, 29);
    c->Actualizar();
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.rows->rowCount(), 4);
    // The placeholders stay in the stored statement; the dates are substituted only for the run.
    EXPECT_TRUE(c->statementText().contains("@Fecha_inicial"));
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(CubeControllerTest, ExportarArchivoWritesTheFileNamedByTheProgramParameters)
{
    auto c = open(5);
    const QString path = m_dir.filePath("cubo.xlsx");
    // An empty parameter string gives no file name, so the export writes nothing.
    PControl.Parametros = std::make_unique<TOParser>(QString());
    c->ExportarArchivo(); // no name: nothing
    EXPECT_FALSE(QFile::exists(path));
    // A file already at the path checks that the export replaces it rather than appending or
    // failing.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("viejo");
    old.close();
    PControl.Parametros = std::make_unique<TOParser>("NombreArchivo=" + path);
    c->ExportarArchivo();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The new file's first bytes differ from the old text, which shows it was overwritten.
    EXPECT_TRUE(written.readAll().startsWith("PK")) << "the old file replaced by a workbook";
}

} // namespace
} // namespace corvel::test
