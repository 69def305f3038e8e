// The ribbon's design tab on the demo workspace: each command as the ribbon would run it, the
// editors it opens, a change, the save, and what the definitions hold afterwards.

#include "DemoWindowFixture.h"

#include "documents/cube/TFrmMostrarCubo.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/definitions/CubeDefinitionReader.h"
#include "documents/editors/ConnectionStringDialog.h"
#include "documents/editors/CubeEditor.h"
#include "documents/editors/TFrmManConjuntoDato02.h"
#include "documents/editors/TFrmManCubo03.h"
#include "documents/editors/TFrmManOrigenDato02.h"
#include "documents/editors/TFrmManScript.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "platform/widgets/CodeEditor.h"
#include "platform/widgets/GroupingGrid.h"
#include "platform/widgets/PivotGrid.h"
#include "runtime/CorvelConfig.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/ButtonWithText.h"
#include "support/CanonicalXml.h"
#include "support/CorvelIni.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace corvel;
using namespace corvel::test;

namespace {

// The demo fixture plus a corvel.ini in the test's temporary folder as the configuration file.
struct DesignTab : DemoWindowFixture {
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // The file sits in the temporary folder, so the setting must be removed before the folder
        // goes.
        CorvelConfig::setFiles({ dir.filePath("corvel.ini") });
    }

    void TearDown() override
    {
        DemoWindowFixture::TearDown();
        // Clears the file list and reloads, so later tests do not read this test's configuration.
        CorvelConfig::setFiles({});
        CorvelConfig::reload();
    }

    // The ribbon runs the item; the design tab stays hidden.
    void run(const char* item)
    {
        // commands().run returns false for an item with no command; the first test relies on that.
        EXPECT_TRUE(window->commands().run(QLatin1String(item))) << item;
        // dxRibbonTab5 is the design tab, which running a command must not make visible.
        EXPECT_FALSE(window->ribbon().isVisible(QStringLiteral("dxRibbonTab5")));
    }

    // An administration list opened by its button, on the row with that Id.
    TFrmMostrarConjuntoDato* list(const char* button, qint64 id)
    {
        run(button);
        auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
        // Null when the button opened no data-set viewer; callers assert on the result.
        if (!visor)
            return nullptr;
        MemTable* rows = visor->controller().Query().DataSet();
        const int campo = rows->fieldIndex(QStringLiteral("Id"));
        // Scans the query's rows for the matching Id and makes that row current, the row the
        // design commands then act on.
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->int64At(row, campo) == id) {
                EXPECT_TRUE(visor->cxGrid1()->setCurrentTableRow(row));
                return visor;
            }
        // No row has that Id: the failure is recorded and null returned.
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }

    // Runs `step` on the dialog of that class once it shows modally (its load may let timers
    // run before it shows).
    template <typename Dialog> std::shared_ptr<bool> onOpen(std::function<void(Dialog&)> step)
    {
        // Shared between the test and the timer's lambda, which can run after onOpen returns; the
        // test asserts on it after running the command.
        auto seen = std::make_shared<bool>(false);
        // Parented to the window, so a timer that never finds its dialog goes with the window.
        auto* timer = new QTimer(window.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [seen, step, timer, attempts = 0]() mutable {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                // 500 ticks at 10 ms is about five seconds of waiting.
                if (++attempts > 500) {
                    // Another window holds the program: close it so the test fails, not hangs.
                    timer->stop();
                    timer->deleteLater();
                    // Closing the modal widget that is showing lets the waiting command return.
                    if (QWidget* other = QApplication::activeModalWidget())
                        other->close();
                }
                return;
            }
            // Stopped before the step runs, since the step may wait on another dialog and a
            // further tick would enter it a second time.
            timer->stop();
            timer->deleteLater();
            *seen = true;
            step(*dialog);
        });
        timer->start();
        return seen;
    }
};

} // namespace

TEST_F(DesignTab, TheAdministrationButtonsOpenTheirDataSetsAndTheRestDoNothingWithoutADocument)
{
    navigatorOf(1);
    // Each administration button with the Id of the data set its list must show.
    const struct {
        const char* item;
        qint64 id;
    } lists[] = { { "dxBarLargeButton19", 1 }, { "dxBarLargeButton20", 2 }, { "dxBarLargeButton17", 3 },
        { "dxBarLargeButton22", 4 }, { "dxBarLargeButton23", 6 }, { "dxBarLargeButton18", 5 },
        { "dxBarLargeButton37", 9 }, { "dxBarLargeButton43", 7 } };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.item);
        run(l.item);
        auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
        ASSERT_NE(visor, nullptr);
        // ActualId is the list's own data-set Id; dxBarLargeButton17, for instance, opens data set
        // 3.
        EXPECT_EQ(visor->controller().ActualId(), l.id);
    }
    // Closes every tab so the design commands below run with no active document.
    controller().CerrarPestanaActiva();
    while (tabs()->count() > 0)
        controller().CerrarPestanaActiva();
    // "Reportes" and "Ejecutar" have no command at all.
    for (const char* item : { "dxBarLargeButton21", "dxBarLargeButton42" })
        EXPECT_FALSE(window->commands().run(QLatin1String(item))) << item;
    // These commands exist and run, but with no document they open nothing, as the tab count
    // shows.
    for (const char* item :
        { "dxBarLargeButton30", "dxBarLargeButton32", "dxBarLargeButton31", "dxBarLargeButton33" })
        run(item);
    EXPECT_EQ(tabs()->count(), 0);
}

TEST_F(DesignTab, ConfiguracionOnADataSourceEditsItsParametersThroughTheBuilder)
{
    navigatorOf(1);
    // Kept to build the expected XML after the edit.
    const QString before = value(central, "select Parametros as v from origen_dato where Id = 4");
    // A copy of the sales database gives the connection builder a real file to connect to.
    const QString copier = dir.filePath("demo/ventas-copia.db");
    ASSERT_TRUE(QFile::copy(dir.filePath("demo/ventas.db"), copier));
    ASSERT_NE(list("dxBarLargeButton17", 4), nullptr);
    QString tried;
    auto seen = onOpen<TFrmManOrigenDato02>([&](TFrmManOrigenDato02& d) {
        EXPECT_EQ(d.ComboBox1()->currentText(), QStringLiteral("UNIDAC"));
        EXPECT_EQ(d.ComboBox2()->currentText(), QStringLiteral("SQLITE"));
        // Runs on the connection string builder when the string button opens it: points Database
        // at the copy, tests the connection and keeps the result text.
        d.builderHook = [&](ConnectionStringDialog& b) {
            ASSERT_NE(b.campo("Database"), nullptr);
            b.campo("Database")->setText(copier);
            b.testConnection();
            tried = b.resultLabel()->text();
            b.accept();
        };
        d.stringButton()->click();
        // The table prefix, which ends up in the Prefijo_tablas element.
        d.Edit1()->setText(QStringLiteral("vx_"));
        d.Button1()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // dxBarLargeButton30 is "Configuracion"; the editor opens modally and onOpen answers it.
    run("dxBarLargeButton30");
    ASSERT_TRUE(*seen);
    EXPECT_EQ(tried, QStringLiteral("La conexion se abrio correctamente"));

    QString expected = before;
    // The path is HTML-escaped because it sits inside XML text; "[^<]*" stops the match at the
    // element's end.
    expected.replace(QRegularExpression("Database=[^<]*"), "Database=" + copier.toHtmlEscaped());
    expected.replace("<Prefijo_tablas></Prefijo_tablas>", "<Prefijo_tablas>vx_</Prefijo_tablas>");
    // Both sides go through canonicalXml, so the comparison is of their canonical form.
    EXPECT_EQ(canonicalXml(value(central, "select Parametros as v from origen_dato where Id = 4")),
        canonicalXml(expected));
    // With the prefix "vx_" the state and modifier columns are read as vx_Estado and
    // vx_Usuario_modificacion; the modifier is 1, the signed-in user.
    EXPECT_EQ(value(central, "select vx_Estado as v from origen_dato where Id = 4"), QStringLiteral("1"));
    EXPECT_EQ(value(central, "select vx_Usuario_modificacion as v from origen_dato where Id = 4"),
        QStringLiteral("1"));
}

TEST_F(DesignTab, ConfiguracionOnADataSetEditsItsStatementInTheWindowOrTheExternalEditor)
{
    navigatorOf(1);
    const QString before = value(central, "select Sentencias as v from conjunto_dato where Id = 21");
    ASSERT_NE(list("dxBarLargeButton18", 21), nullptr);
    // Appends a comment line to the statement and accepts.
    auto seen = onOpen<TFrmManConjuntoDato02>([](TFrmManConjuntoDato02& d) {
        d.ScrMemo1()->setPlainText(d.ScrMemo1()->toPlainText() + QStringLiteral("\n-- revisado"));
        buttonWithText(&d, QStringLiteral("Aceptar"))->click();
    });
    run("dxBarLargeButton30");
    ASSERT_TRUE(*seen) << "without an external editor the statement shows in its window";
    EXPECT_EQ(value(central, "select Sentencias as v from conjunto_dato where Id = 21"),
        before + QStringLiteral("\n-- revisado"));

    // The external editor is a script that writes "select 1 as Uno" into the file named by its
    // first argument, so that text becomes the statement.
    configureExternalEditor(dir.path(), QStringLiteral("printf 'select 1 as Uno' > \"$1\"\n"));
    run("dxBarLargeButton30");
    EXPECT_EQ(value(central, "select Sentencias as v from conjunto_dato where Id = 21"),
        QStringLiteral("select 1 as Uno"));
    EXPECT_EQ(value(central, "select vx_Estado as v from conjunto_dato where Id = 21"), QStringLiteral("1"));
}

TEST_F(DesignTab, ScriptOnADataSetEditsItsCode)
{
    navigatorOf(1);
    const QString before = value(central, "select Codigo_script as v from conjunto_dato where Id = 32");
    // The data set must already have code, so the check after prepending compares against real
    // content.
    ASSERT_FALSE(before.isEmpty());
    ASSERT_NE(list("dxBarLargeButton18", 32), nullptr);
    auto seen = onOpen<TFrmManScript>([](TFrmManScript& d) {
        d.ScrMemo1()->setPlainText(QStringLiteral("{ revisado }\n") + d.ScrMemo1()->toPlainText());
        buttonWithText(&d, QStringLiteral("Aceptar"))->click();
    });
    // dxBarLargeButton33 is "Script".
    run("dxBarLargeButton33");
    ASSERT_TRUE(*seen);
    EXPECT_EQ(value(central, "select Codigo_script as v from conjunto_dato where Id = 32"),
        QStringLiteral("{ revisado }\n") + before);
}

TEST_F(DesignTab, ConfiguracionOnACubeSavesItsDefinitionCentrallyAndInTheCache)
{
    navigatorOf(2); // on the cache: the central row and the cache's copy both change
    // After user 2 signs in, the definitions are read through the cache, whose parameters differ
    // from the central ones.
    const QString cacheParameters = PControl.ParametrosConexionOD;
    ASSERT_NE(cacheParameters, central);
    // Cube 1's definition as the central database holds it before the change.
    CubeEditor before(DefinitionRow(central, QString()));
    before.setActualId(1);
    ASSERT_NE(list("dxBarLargeButton37", 1), nullptr);
    auto seen = onOpen<TFrmManCubo03>([](TFrmManCubo03& d) {
        QTableWidget* grid = d.grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QLatin1String("Unidades"))
                grid->item(r, 1)->setCheckState(Qt::Checked);
        d.Button1()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    run("dxBarLargeButton30");
    ASSERT_TRUE(*seen);
    // The expected rows are the earlier ones with only Unidades made visible.
    auto expected = before.rows;
    for (CubeEditorRow& r : expected)
        if (r.Campo == QLatin1String("Unidades"))
            r.Visible = true;
    // The central row and the cache's copy must both hold the new rows and the unchanged grand
    // total.
    for (const QString& p : { central, cacheParameters }) {
        CubeEditor readBack(DefinitionRow(p, QString()));
        readBack.setActualId(1);
        EXPECT_EQ(readBack.rows, expected);
        EXPECT_EQ(readBack.rowGrandTotal, before.rowGrandTotal);
    }
}

TEST_F(DesignTab, ConfiguracionOnAnOpenCubeMovesAFieldToTheChosenArea)
{
    navigatorOf(1);
    // The cube is opened first, so "Configuracion" acts on the open cube and not on a list.
    controller().MostrarCubo(1);
    auto* cubo = dynamic_cast<TFrmMostrarCubo*>(controller().DocumentoActivo());
    ASSERT_NE(cubo, nullptr);
    auto seen = onOpen<TFrmManCubo03>([](TFrmManCubo03& d) {
        QTableWidget* grid = d.grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QLatin1String("Categoria")) {
                grid->item(r, 1)->setCheckState(Qt::Checked);
                // Column 3's combo box picks the area; "Fila" has to place the field in the row
                // area.
                static_cast<QComboBox*>(grid->cellWidget(r, 3))->setCurrentText(QStringLiteral("Fila"));
            }
        d.Button1()->click();
    });
    run("dxBarLargeButton30");
    ASSERT_TRUE(*seen);
    const PivotLayout layout = cubo->cxDBPivotGrid1()->pivotLayout();
    const PivotField& category = layout.fields[layout.fieldsBoundTo(QStringLiteral("Categoria")).first()];
    EXPECT_EQ(category.area, PivotArea::Row);
    EXPECT_TRUE(category.visible);
}

TEST_F(DesignTab, FormularioAndConfiguracionOnFormsOpenTheFormDesigner)
{
    navigatorOf(1);
    // Selects data set 32 in its list; dxBarLargeButton31 then opens its form in design.
    ASSERT_NE(list("dxBarLargeButton18", 32), nullptr);
    run("dxBarLargeButton31");
    auto* form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->EstadoDiseno());
    EXPECT_TRUE(tabs()->tabText(tabs()->currentIndex()).endsWith(QStringLiteral(" (diseño)")));

    // Selects form 2 in the forms' list; "Configuracion" there opens the designer on that form.
    ASSERT_NE(list("dxBarLargeButton23", 2), nullptr);
    run("dxBarLargeButton30");
    form = dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ActualId(), 2);
    EXPECT_TRUE(form->EstadoDiseno());
}

// The workspace's own tables are numbered clear of the definition tables: on their lists the
// design commands open nothing, while the ordinary commands still reach their forms.
TEST_F(DesignTab, OnTheListsOfTheWorkspacesOwnTablesTheDesignCommandsOpenNothing)
{
    navigatorOf(1);
    // Lists of the workspace's own tables and the permissions list, Id 7.
    for (const qint64 id : { 11, 12, 13, 101, 102, 103, 7 }) {
        SCOPED_TRACE(id);
        controller().MostrarConjuntoDeDatos(id);
        auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
        ASSERT_NE(visor, nullptr);
        ASSERT_GT(visor->controller().Query().DataSet()->rowCount(), 0);
        ASSERT_TRUE(visor->cxGrid1()->setCurrentTableRow(0));
        int opened = 0;
        // Any editor dialog the viewer would run is counted instead of shown.
        visor->setRunEditor([&](QDialog&) { ++opened; });
        const int tabCount = tabs()->count();
        for (const char* item :
            { "dxBarLargeButton30", "dxBarLargeButton32", "dxBarLargeButton31", "dxBarLargeButton33" })
            run(item);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(tabs()->count(), tabCount);
        // The data-set viewer stays the active document after all four commands.
        EXPECT_EQ(controller().DocumentoActivo(), static_cast<DocumentView*>(visor));
    }

    // "Modificar" on the list of permissions opens the chosen one in the permission editor.
    ASSERT_NE(list("dxBarLargeButton43", 1), nullptr);
    // "blAbrir" is "Modificar", which still reaches the permission's form.
    EXPECT_TRUE(controller().documentCommand(QStringLiteral("blAbrir")));
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Permiso"));
}
