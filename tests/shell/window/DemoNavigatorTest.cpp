// The demo workspace as scripts/create-demo.sh makes it, signed in through the session start
// with the real cache rebuild and the program's own data access: what each demo user finds in
// the navigator.

#include "DemoWindowFixture.h"

#include "documents/cube/TFrmMostrarCubo.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "platform/export/ExportFileChooser.h"
#include "platform/export/XlsxReadBack.h"
#include "platform/model/GridEngine.h"
#include "platform/widgets/ButtonFieldEditor.h"
#include "platform/widgets/GroupingGrid.h"
#include "platform/widgets/PivotChart.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/TextFieldEditor.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace corvel;
using namespace corvel::test;

namespace {

// The demo fixture as it stands: SetUp builds a fresh demo workspace in a temporary folder for
// each test, and TearDown releases every cache lock and clears the session's connections, so no
// test sees another's changes.
struct DemoWindow : DemoWindowFixture { };

} // namespace

TEST_F(DemoWindow, EachUserFindsThePermittedDefinitionsByGroup)
{
    // Users 2 and 1 see the same sales group, so one string serves both expectations; each
    // navigator entry reads "Group: item, item, ...".
    const QString sales
        = "Ventas: Unidades por Categoria, Ventas por Region, Clientes, Detalle de Ventas, Productos, "
          "Ventas Guiadas, Ventas del Mes, Ventas por Cliente, Ventas por Region entre Fechas, "
          "Ventas por Region y Mes, "
          "Ventas por Vendedor (a pedido)";
    // The lists are compared in order, so the order of the groups and of their items is part of
    // what is checked.
    EXPECT_EQ(navigatorOf(2),
        QStringList({ sales, "Conjuntos de dato: Clientes por Region", "Inventario: Productos por Categoria",
            "Ayuda: Ayuda", "Enlaces: Portal de Clientes" }))
        << "DEMO: no other group's grants, no code 2 alone, nothing disabled or deleted";
    // Calling navigatorOf again reopens the window and resets PControl, so user 1 signs in on the
    // same workspace with nothing left over from user 2.
    EXPECT_EQ(navigatorOf(1),
        QStringList({ "Finanzas: Margen por Cliente, Cobranza Pendiente, Comisiones", sales,
            "Conjuntos de dato: Clientes por Region",
            "Administracion: Conjuntos de Datos, Cubos, Formularios, Grupos, Origenes de Datos, Permisos, "
            "Tablas, "
            "Usuarios",
            "Inventario: Productos por Categoria, Stock Critico", "Ayuda: Ayuda",
            "Enlaces: Intranet, Portal de Clientes" }))
        << "ADMIN works on the central database and holds every grant; groups in order of first use";
}

TEST_F(DemoWindow, ADataSetOpensGroupedAsTheUserLeftItAfterItsTabClosed)
{
    // Only the signed-in state is needed here; the navigator's list is discarded.
    navigatorOf(2);
    controller().MostrarConjuntoDeDatos(21);
    auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Ventas por Region y Mes"));
    // Grouping an empty set would prove nothing, so the test stops here if the data set has no
    // rows.
    ASSERT_GT(visor->cxGrid1()->engine().dataRowCount(), 0);
    // Grouping by Campo1 makes column 0 the grouped column, which is what the reopened viewer must
    // report below.
    visor->cxGrid1()->groupBy(QStringLiteral("Campo1"));
    // Closing the tab, not the program, is the step under test: the grouping has to be stored when
    // the tab closes.
    controller().CerrarPestanaActiva();

    controller().MostrarConjuntoDeDatos(21);
    visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(visor->cxGrid1()->state().groupedColumns(), QVector<int>({ 0 }));
    // The demo data gives four groups for the grouped column; a count of 0 here would mean the
    // grouping was restored in the state but not applied to the rows.
    EXPECT_EQ(visor->cxGrid1()->engine().groupCount(), 4);
}

// "Exportar" writes the grouped grid; the unlinked "Exportar a archivo CSV" item writes the
// query's rows; both show their progress on the window's bar and hide it at the end.
TEST_F(DemoWindow, TheRibbonsExportsWriteTheActiveDataSetWithProgressOnTheBar)
{
    // Replaces the file dialog: it returns whatever path the test has set and always agrees to
    // replace, so both exports run without a modal window.
    struct Chooser : ExportFileChooser {
        QString path;
        QString chooseSaveFile(const Request&) override { return path; }
        bool confirmReplace(const QString&) override { return true; }
    } chooser;
    navigatorOf(2);
    controller().MostrarConjuntoDeDatos(21);
    auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    visor->cxGrid1()->groupBy(QStringLiteral("Campo1"));
    visor->setExportFileChooser(&chooser);
    QList<int> shown; // the bar's value at each pass of the event loop, -1 while hidden
    // Each time the export lets the event loop run, this hook samples the bar; it captures `shown`
    // by reference, so it must not be called after the test body ends.
    visor->controller().pumpEvents = [&] {
        QProgressBar* bar = window->cxProgressBar1();
        shown.append(bar->isVisible() ? bar->value() : -1);
    };
    // The query's own row count, not the grouped grid's rows; the CSV is checked against it.
    const int rows = int(visor->controller().Query().DataSet()->rowCount());
    ASSERT_GT(rows, 200);

    chooser.path = dir.filePath(QStringLiteral("ventas.xlsx"));
    // "blExportar2" is the grouped "Exportar"; it returns true when the command ran.
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("blExportar2")));
    const XlsxReadBack x = XlsxReadBack::read(chooser.path);
    // A2 holds a group heading, "Region: " and the value, which only an export of the grouped grid
    // writes.
    EXPECT_TRUE(x.cells.value(QStringLiteral("A2")).value.startsWith(QStringLiteral("Region: ")));
    // Row 3, under that heading, sits at outline level 1, nested inside the group.
    EXPECT_EQ(x.outlineLevel.value(3), 1);
    EXPECT_TRUE(shown.contains(100)) << "the bar moves while the file is written";
    EXPECT_FALSE(window->cxProgressBar1()->isVisible());

    // The samples from the XLSX export are dropped so the CSV's bar values are checked on their
    // own.
    shown.clear();
    chooser.path = dir.filePath(QStringLiteral("ventas.csv"));
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("dxBarLargeButton93")));
    QFile csv(chooser.path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Splitting on '\n' leaves an empty piece after the final line end: with 250 rows the list
    // holds 1 + 250 + 1 = 252 elements.
    EXPECT_EQ(lines.size(), rows + 2) << "the header, each row, the last line's end";
    // Semicolon-separated, with the query's column names: the CSV ignores the grid's grouping.
    EXPECT_TRUE(lines.first().startsWith("Region;Mes;Categoria;Operaciones;Unidades;Monto"));
    // For the CSV the second sample is 100 and the last equals the row count, so the bar ends on
    // the full count before it is hidden.
    EXPECT_EQ(shown.value(1), 100);
    EXPECT_EQ(shown.last(), rows);
    EXPECT_FALSE(window->cxProgressBar1()->isVisible());
}

TEST_F(DemoWindow, EachDemoFormOpensOnItsTabWithItsRecordAndItsRelatedGrid)
{
    navigatorOf(2);
    // One form per case; an empty field1 skips the text check and a gridRows of -1 skips the grid
    // check.
    struct Case {
        qint64 formulario;
        qint64 record;
        const char* tab;
        const char* field1; // the text shown by Campo1 (empty: not a text editor)
        int gridRows; // -1: the form has no grid
    };
    // Form 2 is the customer form on record 1 with a 25-row grid, form 3 the product form with 83
    // rows, form 4 the sale on record 5 with no grid.
    for (const Case& testCase : { Case { 2, 1, "Cliente", "Cliente 001", 25 },
             Case { 3, 1, "Producto", "", 83 }, Case { 4, 5, "Venta", "", -1 } }) {
        SCOPED_TRACE(testCase.tab);
        // The record reaches the form through PControl.Variables, set before MostrarFormulario is
        // called; record 5 gives "IdRegistro=5".
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(testCase.record);
        controller().MostrarFormulario(QStringLiteral("formulario"), testCase.formulario, false);
        auto* form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
        ASSERT_NE(form, nullptr) << "a form opens as a form viewer, not as a placeholder";
        EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QString::fromLatin1(testCase.tab));
        EXPECT_EQ(form->controller().IdRegistro(), testCase.record);
        // Tests the first character, so the empty string "" turns this check off.
        if (*testCase.field1) {
            auto* text = qobject_cast<TextFieldEditor*>(form->component(QStringLiteral("Campo1")));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->lineEdit()->text(), QString::fromLatin1(testCase.field1));
        }
        if (testCase.gridRows >= 0) {
            QWidget* grid = form->component(QStringLiteral("ConjuntoDatos1"));
            ASSERT_NE(grid, nullptr);
            // The grid component wraps a table view, and that view's model row count is the number
            // of related rows shown.
            auto* view = grid->findChild<QTableView*>();
            ASSERT_TRUE(view && view->model());
            EXPECT_EQ(view->model()->rowCount(), testCase.gridRows);
        }
    }
    // The sale's references show their records.
    auto* sale = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    // After the loop the active document is the last case's form, the sale on record 5.
    ASSERT_NE(sale, nullptr);
    auto* customer = qobject_cast<ButtonFieldEditor*>(sale->component(QStringLiteral("Campo2")));
    ASSERT_NE(customer, nullptr);
    // Campo2 is the sale's customer reference; its button editor shows the referenced record's
    // text.
    EXPECT_TRUE(customer->text().startsWith(QStringLiteral("Cliente ")));
}

// The road to a record: "Modificar" on the customer selected in "Clientes", then a double
// click on another one, each opens the customer form on that customer.
TEST_F(DemoWindow, ModificarAndADoubleClickOpenTheSelectedCustomerInItsForm)
{
    navigatorOf(2);
    // Opens data set 12, the customers' list, and returns the active document as a data-set
    // viewer, or null if it is not one.
    auto openCustomers = [&] {
        controller().MostrarConjuntoDeDatos(12);
        return dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    };
    // Reads the Id column of that row of the query's data, the record the customer form must load.
    auto idInRow = [](TFrmMostrarConjuntoDato* visor, int row) {
        MemTable* rows = visor->controller().Query().DataSet();
        return rows->int64At(row, rows->fieldIndex(QStringLiteral("Id")));
    };
    TFrmMostrarConjuntoDato* visor = openCustomers();
    ASSERT_NE(visor, nullptr);
    ASSERT_TRUE(visor->cxGrid1()->setCurrentTableRow(4));
    const qint64 fifth = idInRow(visor, 4);
    // "blAbrir" is the "Modificar" command; it works on the grid's current row, set to row 4 just
    // above.
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("blAbrir")));
    auto* form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Cliente"));
    EXPECT_EQ(form->controller().IdRegistro(), fifth);

    // The form became the active document, so the list is opened again to make its viewer active
    // before the second selection.
    visor = openCustomers();
    ASSERT_NE(visor, nullptr);
    ASSERT_TRUE(visor->cxGrid1()->setCurrentTableRow(7));
    const qint64 eighth = idInRow(visor, 7);
    // Emitting the grid's signal directly follows the same path as a double click on row 7,
    // without mouse coordinates.
    emit visor->cxGrid1()->rowDoubleClicked(7);
    form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->controller().IdRegistro(), eighth);
    // Different ids show that the second form follows the new row and not the earlier selection.
    EXPECT_NE(eighth, fifth);
}

TEST_F(DemoWindow, ANewSaleOpenedWhileACustomerIsActiveTakesTheCustomer)
{
    navigatorOf(2);
    // Opens the customer form on record 9, which becomes the active document.
    PControl.Variables = QStringLiteral("IdRegistro=9");
    controller().MostrarFormulario(QStringLiteral("formulario"), 2, false);
    // With the variables cleared no IdRegistro is passed, so the sale opens without an existing
    // record.
    PControl.Variables.clear();
    controller().MostrarFormulario(QStringLiteral("formulario"), 4, false);
    auto* sale = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(sale, nullptr);
    // The new sale's Id_cliente holds 9, the customer that was active when it opened.
    EXPECT_EQ(sale->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), 9);
}

// The road of the issue: open "Ventas por Region" from the navigator's item, rearrange it,
// close the tab, open it again: the same arrangement, the chart under the grid.
TEST_F(DemoWindow, ACubeOpensArrangedAsTheUserLeftItAfterItsTabClosed)
{
    navigatorOf(2);
    // The same message the navigator's item sends: object type 1 with navigation code 1.
    controller().ProcesarMensaje(QStringLiteral("accion=MostrarObjeto;TipoObjeto=1;CodigoNavegacion=1;"));
    auto* cubo = dynamic_cast<TFrmMostrarCubo*>(controller().DocumentoActivo());
    ASSERT_NE(cubo, nullptr);
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Ventas por Region"));
    EXPECT_TRUE(cubo->GraficoVisible());
    PivotGrid* grid = cubo->cxDBPivotGrid1();
    // Five rows in the initial arrangement.
    ASSERT_EQ(grid->engine().rowCount(), 5);
    // The first pivot field bound to the Categoria column; value(0) gives 0 if none is bound.
    const int category = grid->pivotLayout().fieldsBoundTo(QStringLiteral("Categoria")).value(0);
    // Puts the category first in the row area, ahead of Region.
    grid->moveField(category, PivotArea::Row, 0);
    // Hides the chart, so the stored arrangement includes a hidden chart.
    EXPECT_TRUE(window->ribbon().trigger(QStringLiteral("bGrafico")));
    EXPECT_FALSE(cubo->GraficoVisible());
    controller().CerrarPestanaActiva();
    // The cube was the only tab, so no document is left open.
    EXPECT_EQ(tabs()->count(), 0);

    controller().ProcesarMensaje(QStringLiteral("accion=MostrarObjeto;TipoObjeto=1;CodigoNavegacion=1;"));
    cubo = dynamic_cast<TFrmMostrarCubo*>(controller().DocumentoActivo());
    ASSERT_NE(cubo, nullptr);
    grid = cubo->cxDBPivotGrid1();
    // The row area now holds the category and then Region, in that order.
    EXPECT_EQ(grid->pivotLayout().fieldsInArea(PivotArea::Row),
        QVector<int>(
            { category, int(grid->pivotLayout().fieldsBoundTo(QStringLiteral("Region")).value(0)) }));
    EXPECT_EQ(grid->engine().rowCount(), 4 + 1) << "the categories, collapsed at the run, and the total";
    // The main window shows the chart after loading, whatever was stored.
    EXPECT_TRUE(cubo->GraficoVisible());
    // Refreshing reloads the data but keeps the restored arrangement, still four categories and
    // the total.
    EXPECT_TRUE(window->ribbon().trigger(QStringLiteral("blActualizar")));
    EXPECT_EQ(grid->engine().rowCount(), 4 + 1);
}

TEST_F(DemoWindow, AGroupingSurvivesClosingTheProgramAndSigningInAgain)
{
    navigatorOf(2);
    controller().MostrarConjuntoDeDatos(21);
    auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    visor->cxGrid1()->groupBy(QStringLiteral("Campo1"));
    window->close(); // the program ends with the tab open

    navigatorOf(2); // the next start rebuilds the cache
    controller().MostrarConjuntoDeDatos(21);
    visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    // The grouping stored when the window closed is still there after the next sign-in rebuilt the
    // cache.
    EXPECT_EQ(visor->cxGrid1()->state().groupedColumns(), QVector<int>({ 0 }));
}

// Every cube and data set the navigator lists opens without an error box, for each demo user
// (web pages load in the browser, whose own tests open them).
TEST_F(DemoWindow, EveryDefinitionOfEachUsersNavigatorOpensWithoutAnError)
{
    // Any message box that shows is read and closed, however late it comes.
    QStringList boxes;
    // Polls every 5 ms for a modal message box, records its text and accepts it, so an error box
    // neither blocks the clicks nor goes unnoticed.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    answerer.start(5);
    // Users 1, 2 and 3 in turn; each is signed in afresh and the window is closed at the end of
    // its turn.
    for (int usuario : { 1, 2, 3 }) {
        navigatorOf(usuario);
        const QAbstractItemModel* m = tree()->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex group = m->index(g, 0);
            tree()->expand(group);
            for (int i = 0; i < m->rowCount(group); ++i) {
                const QModelIndex item = m->index(i, 0, group);
                // Items whose hint begins "Tipo=12;" are the web pages, which this test leaves
                // out.
                if (item.data(NavigatorItemModel::HintRole).toString().startsWith(QLatin1String("Tipo=12;")))
                    continue;
                SCOPED_TRACE(
                    QStringLiteral("user %1: %2").arg(usuario).arg(item.data().toString()).toStdString());
                // Cleared per item, so each box counts against the item whose click raised it.
                boxes.clear();
                // Scrolls first so that the item's visual rectangle lies inside the viewport and
                // the click lands on it.
                tree()->scrollTo(item);
                QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(item).center());
                // Lets the click's handling and any box it raises run before the check.
                QCoreApplication::processEvents();
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
                // For items whose hint begins "Tipo=6;" the opened tab must be titled with the
                // item's text.
                if (item.data(NavigatorItemModel::HintRole).toString().startsWith(QLatin1String("Tipo=6;"))) {
                    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), item.data().toString());
                }
            }
        }
        // Closes every tab before the window so the next user's turn starts without documents.
        while (tabs()->count() > 0)
            controller().CerrarPestanaActiva();
        window->close();
    }
}

// The viewers open one another inside the program's tabs: a data set's parameter form is a form
// viewer above its grid, and a sale's customer is picked in the customers' data-set viewer.
TEST_F(DemoWindow, TheViewersOpenOneAnotherInsideTheirTabs)
{
    navigatorOf(2);
    // Data set 32 has a parameter form, which opens as a form viewer holding a Campo3 component.
    controller().MostrarConjuntoDeDatos(32);
    auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    auto* parameters = qobject_cast<TFrmMostrarFormulario*>(visor->parameterForm());
    ASSERT_NE(parameters, nullptr);
    EXPECT_NE(parameters->component(QStringLiteral("Campo3")), nullptr);

    // The sale form opens on record 5.
    PControl.Variables = QStringLiteral("IdRegistro=5");
    controller().MostrarFormulario(QStringLiteral("formulario"), 4, false);
    auto* sale = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(sale, nullptr);
    qint64 chosen = 0;
    // SeleccionarReferencia waits until its dialog closes, so only a timer started before the call
    // can find the dialog and answer it.
    QTimer find;
    QObject::connect(&find, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            // Only a visible dialog that holds a data-set viewer is handled; other top-level
            // widgets are skipped.
            auto* dataSet = w->findChild<TFrmMostrarConjuntoDato*>();
            if (!dialog || !dialog->isVisible() || !dataSet)
                continue;
            // Stopped first, so a later tick cannot handle the same dialog again while it closes.
            find.stop();
            // A failed assertion here only leaves the lambda; `chosen` stays 0 and the check after
            // the call fails instead.
            ASSERT_TRUE(dataSet->cxGrid1()->setCurrentTableRow(2));
            MemTable* rows = dataSet->controller().Query().DataSet();
            chosen = rows->int64At(2, rows->fieldIndex(QStringLiteral("Id")));
            // "Aceptar" confirms row 2; if the dialog is still visible it is rejected so that the
            // waiting call returns.
            dialog->findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
    });
    find.start(20);
    sale->controller().SeleccionarReferencia(QStringLiteral("Id_cliente"));
    // A positive id shows the timer found the customers' viewer and picked a row.
    ASSERT_GT(chosen, 0) << "the sale's customer is picked in a data-set viewer";
    EXPECT_EQ(
        sale->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), chosen);
}
