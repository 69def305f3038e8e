/*
 * Drives the real widgets: TFrmMostrarFormulario windows over the FormReferencesTest data, and the
 * data-set picker dialog built by FormPickerDialogs with a DataSetPickerDialog. The reference
 * buttons, a grid double click and the toolbar actions must reach the same controller logic the
 * non-visual tests use. That is observed through the callback, which records each sent action with
 * the PControl.Variables current at the time. The picker runs its own event loop, so a QTimer
 * started before the call polls for the visible dialog and acts on it from inside that loop. Grid
 * layouts are saved to and read from a SQLite cache file under the test directory.
 */
#include "FormReferencesFixture.h"

#include "documents/dataset/CacheUserLayoutStore.h"
#include "documents/dataset/DataSetPickerDialog.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/form/FormPickerDialogs.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/core/CorvelError.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/GroupingGrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace corvel::test {
namespace {

class FormReferenceWindowTest : public FormReferencesTest {
protected:
    // Builds and shows a form window. The record id goes into PControl.Variables before
    // setActualId loads the record, and the controller keeps the fixture's fake pickers so choices
    // can be scripted.
    std::unique_ptr<TFrmMostrarFormulario> window(qint64 formulario, qint64 record)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(record);
        auto f = std::make_unique<TFrmMostrarFormulario>();
        f->controller().setPickers(&m_pickers);
        f->setShowMessage([this](const QString& m) { m_view.messages << m; });
        f->setTabla(QStringLiteral("formulario"));
        // Empty messages are dropped. Each sent action is recorded with the variables of that
        // moment, which tells which record the opened form would load.
        f->setCallBackPrincipal([this](const QString& m) {
            if (!m.isEmpty())
                m_sent << m + QStringLiteral(" | ") + PControl.Variables;
        });
        f->setActualId(formulario);
        f->show();
        return f;
    }

    // Points the local connection at cache.db in the test directory, with forced creation, so user
    // layouts can be written there and read back.
    void useCache()
    {
        PControl.CadenaConexionBaseLocal
            = QStringLiteral("Provider Name=SQLite;Database=%1;Force Create Database=True")
                  .arg(m_dir.filePath(QStringLiteral("cache.db")));
    }

    // Runs `accion` on the data-set picker once it shows (the picker runs its own event loop).
    static void onOpenSelector(QTimer& find, std::function<void(QDialog*, TFrmMostrarConjuntoDato*)> accion)
    {
        // Polls every 20 ms. The lambda captures the timer by reference, so each test declares the
        // timer on its stack before calling the picker and keeps it alive through the dialog's
        // loop.
        find.setInterval(20);
        QObject::connect(&find, &QTimer::timeout, [&find, accion] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // The picker is recognised by its object name among visible top-level windows. The
                // timer is stopped before acting so the action runs only once.
                if (w->isVisible() && w->objectName() == QLatin1String("SeleccionarRegistro")) {
                    find.stop();
                    accion(qobject_cast<QDialog*>(w), w->findChild<TFrmMostrarConjuntoDato*>());
                    return;
                }
            }
        });
        find.start();
    }
};

TEST_F(FormReferenceWindowTest, TheReferenceButtonsAndTheGridReachTheLogic)
{
    auto sale = window(2, 3);
    const QList<QToolButton*> buttons
        = sale->component(QStringLiteral("Campo1"))->findChildren<QToolButton*>();
    // The field's tool buttons are taken in order as open, choose and clear, which the clicks
    // below rely on.
    ASSERT_EQ(buttons.size(), 3);
    buttons[2]->click(); // clear
    EXPECT_EQ(sale->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), 0);
    // After the clear leaves 0, the picker's row 2 becomes the reference. Open then sends customer
    // form 1 with IdRegistro=2, the chosen customer.
    m_pickers.row = 2;
    buttons[1]->click(); // choose from the customers' data set
    EXPECT_EQ(sale->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), 2);
    buttons[0]->click(); // open
    EXPECT_EQ(m_sent.value(0),
        QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=1;Disenando=0 | IdRegistro=2"));

    auto customer = window(1, 1);
    QWidget* grid = customer->component(QStringLiteral("Grilla"));
    auto* view = grid->findChild<QTableView*>();
    ASSERT_TRUE(view && view->model());
    m_sent.clear();
    // Row 1 of customer 1's grid is sale 2, so the double click opens sale form 2 on record 2.
    emit view->doubleClicked(view->model()->index(1, 0));
    EXPECT_EQ(m_sent.value(0),
        QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=0 | IdRegistro=2"));
    m_sent.clear();
    // The toolbar's Agregar action opens the sale form for a new record, hence IdRegistro=0.
    for (QAction* a : grid->findChild<QToolBar*>()->actions()) {
        if (a->text() == QLatin1String("Agregar"))
            a->trigger();
    }
    EXPECT_EQ(m_sent.value(0),
        QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=0 | IdRegistro=0"));
}

TEST_F(FormReferenceWindowTest, AGridThatFailsToRefreshShowsNoRowsAndTheErrorReachesTheCaller)
{
    auto customer = window(1, 1);
    auto* view = customer->component(QStringLiteral("Grilla"))->findChild<QTableView*>();
    ASSERT_EQ(view->model()->rowCount(), 2);
    // Renaming the sales table makes the grid's statement fail: the refresh throws and the grid
    // shows no rows instead of its old ones. Renaming it back lets the next refresh show both
    // sales.
    execute(m_data, QStringLiteral("alter table mn_venta rename to mn_venta_vieja"));
    EXPECT_THROW(customer->ActualizarTodosLosConjuntosDeDatos(), CorvelError);
    EXPECT_EQ(view->model()->rowCount(), 0);
    execute(m_data, QStringLiteral("alter table mn_venta_vieja rename to mn_venta"));
    customer->ActualizarTodosLosConjuntosDeDatos();
    EXPECT_EQ(view->model()->rowCount(), 2);
}

TEST_F(FormReferenceWindowTest, TheDataSetPickerTakesMostOfTheScreenAndReturnsTheChosenRow)
{
    useCache();
    FormPickerDialogs dialogs(nullptr, nullptr);
    DataSetPickerDialog dataSets(nullptr);
    dialogs.setDataSetPicker(&dataSets);
    QSize size;
    bool above = false;
    QTimer find;
    // Inside the picker, the action selects the second row and presses Aceptar. It rejects the
    // dialog only if it stayed open, so the loop always ends.
    onOpenSelector(find, [&](QDialog* dialog, TFrmMostrarConjuntoDato* visor) {
        size = dialog->size();
        above = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        GridView* rows = visor->cxGrid1()->view();
        rows->setCurrentIndex(rows->model()->index(1, 0));
        dialog->findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    // selectFromDataSet yields the chosen row's Id; row index 1 of data set 41 holds customer 2.
    const std::optional<qint64> chosen = dialogs.selectFromDataSet(41);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The dialog is sized to 80% of the primary screen's width and 60% of its height, rounded; for
    // example, 1920x1080 gives 1536x648. It is also kept on top.
    EXPECT_EQ(size, QSize(qRound(screen.width() * 0.8), qRound(screen.height() * 0.6)));
    EXPECT_TRUE(above);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, 2);
}

TEST_F(FormReferenceWindowTest, ThePickerKeepsItsGridLayoutWhicheverButtonClosesIt)
{
    useCache();
    for (const char* button : { "Aceptar", "Cancelar" }) {
        SCOPED_TRACE(button);
        // A different width for each button lets the check tell each iteration's saved layout from
        // the previous one.
        const int width = QLatin1String(button) == QLatin1String("Aceptar") ? 211 : 173;
        FormPickerDialogs dialogs(nullptr, nullptr);
        DataSetPickerDialog dataSets(nullptr);
        dialogs.setDataSetPicker(&dataSets);
        QTimer find;
        onOpenSelector(find, [&](QDialog* dialog, TFrmMostrarConjuntoDato* visor) {
            GroupingGrid* grid = visor->cxGrid1();
            // Groups by the second column and resizes the first. With Aceptar the groups are
            // expanded so that table row 0 can be made current and accepted.
            grid->groupBy(grid->state().columns.at(1).name);
            grid->view()->header()->resizeSection(grid->model()->sectionOf(0), width);
            if (QLatin1String(button) == QLatin1String("Aceptar")) {
                grid->expandAll();
                EXPECT_TRUE(grid->setCurrentTableRow(0));
            }
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        const std::optional<qint64> chosen = dialogs.selectFromDataSet(41);
        EXPECT_EQ(chosen.has_value(), QLatin1String(button) == QLatin1String("Aceptar"));
        // The layout is read back under the user, 6, data set 41 and the grid name. It must hold
        // grouping index 0 and the new width whether the dialog was accepted or cancelled.
        const std::optional<QString> saved
            = CacheUserLayoutStore(PControl.CadenaConexionBaseLocal)
                  .read({ PControl.IdUsuario, 6, 41, QStringLiteral("Grilla") });
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(saved->contains(QStringLiteral("<INDICE_AGRUPACION>0</INDICE_AGRUPACION>")))
            << saved->toStdString();
        EXPECT_TRUE(saved->contains(QStringLiteral("<ANCHO>%1</ANCHO>").arg(width))) << saved->toStdString();
    }
}

TEST_F(FormReferenceWindowTest, OpeningARowRunsTheScriptsClickRoutineInsteadOfAFormInBothModes)
{
    useCache();
    // The data set's script defines ClickConjuntoDeDatos, which calls vxBuscadorGeneral(7, 99).
    // The tests expect that routine to run instead of opening a row's form, both in a tab and in
    // the picker.
    execute(m_central,
        QStringLiteral("update conjunto_dato set Codigo_script = 'procedure ClickConjuntoDeDatos;\nbegin\n"
                       "  vxBuscadorGeneral(7, 99);\nend;\n\nbegin\nend.' where Id = 41"));
    // In a tab: a double click on a row runs the routine, which opens the form it names.
    {
        TFrmMostrarConjuntoDato visor;
        QStringList sent;
        QStringList pickers;
        visor.controller().setCallBackPrincipal([&](const QString& m) {
            if (!m.isEmpty())
                sent << m;
        });
        // Replacing chooseForm detects whether a form chooser would be shown; it must stay unused
        // because the routine names the form itself.
        visor.controller().chooseForm = [&](const QString&, qint64) {
            pickers << QStringLiteral("selector");
            return qint64(0);
        };
        visor.resize(800, 500);
        visor.show();
        visor.setActualId(41);
        GridView* rows = visor.cxGrid1()->view();
        const QRect row = rows->visualRect(rows->model()->index(1, 0));
        // A real mouse double click on row 1's rectangle goes through the view's own signal path.
        // The routine sends form 7 and leaves IdRegistro=99 in the variables.
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(sent,
            QStringList({ QStringLiteral(
                "Accion=MostrarFormulario;Tabla=formulario;Id=7;Disenando=0;PaginaOrigen=0") }));
        EXPECT_TRUE(pickers.isEmpty());
        EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=99"));
    }
    // As a picker: "Aceptar" runs the routine and leaves the picker open.
    PControl.Variables.clear();
    // The variables were cleared just before, so the 99 expected below can only come from the
    // picker run.
    FormPickerDialogs dialogs(nullptr, nullptr);
    DataSetPickerDialog dataSets(nullptr);
    dialogs.setDataSetPicker(&dataSets);
    bool opened = false;
    QTimer find;
    onOpenSelector(find, [&](QDialog* dialog, TFrmMostrarConjuntoDato* visor) {
        // Aceptar runs the routine instead of returning a row. The dialog is still visible
        // afterwards, so it is rejected, and selectFromDataSet yields no value.
        visor->cxGrid1()->setCurrentTableRow(1);
        dialog->findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
        opened = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.selectFromDataSet(41).has_value());
    EXPECT_TRUE(opened);
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=99"));
}

} // namespace
} // namespace corvel::test
