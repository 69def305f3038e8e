/*
 * Runs the data-set viewer and its totals dialog against data sets that the fixture defines in its
 * central database. Each viewer test builds the viewer through `open`, which hands it a fresh
 * in-memory layout store and keeps a pointer to that store so the test can still read what the
 * viewer saved. Several tests set fields of the global `PControl` (workspace name, variables,
 * font) before the viewer reads them. Modal dialogs that the viewer opens inside a call are
 * answered by timers armed before that call, because the call does not return until the dialog
 * closes.
 */
#include "DataSetFixture.h"

#include "documents/dataset/CustomerFilterPanel.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/dataset/TFrmMostrarConjuntoDato02.h"
#include "platform/model/GridEngine.h"
#include "platform/widgets/GroupingGrid.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace corvel::test {
namespace {

class TFrmMostrarConjuntoDatoTest : public CentralFixture {
protected:
    // The raw pointer to the store is taken before ownership moves into the viewer, and it stays
    // usable only while the returned viewer lives. The viewer is sized and shown before
    // `setActualId` loads the data set.
    std::unique_ptr<TFrmMostrarConjuntoDato> open(int id)
    {
        auto store = std::make_unique<MemoryLayoutStore>();
        m_store = store.get();
        auto visor = std::make_unique<TFrmMostrarConjuntoDato>(nullptr, nullptr, std::move(store));
        visor->resize(800, 600);
        visor->show();
        visor->setActualId(id);
        return visor;
    }
    // Each call to `open` reassigns this pointer, so it always refers to the store of the latest
    // viewer.
    MemoryLayoutStore* m_store = nullptr;
};

TEST_F(TFrmMostrarConjuntoDatoTest, GroupsByAColumnAndReadsTheFooterTotalSortingNumbersByValue)
{
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    auto visor = open(5);
    GroupingGrid& grid = *visor->cxGrid1();
    ASSERT_EQ(grid.state().columns.size(), 2);

    // In rows 0 and 1, 9 comes before 10, which shows that Monto is compared as a number: as text,
    // "10" would sort before "9".
    grid.sortBy(QStringLiteral("Campo2"), false);
    EXPECT_EQ(grid.engine().cellText(0, 1), QStringLiteral("9"));
    EXPECT_EQ(grid.engine().cellText(1, 1), QStringLiteral("10"));

    grid.groupBy(QStringLiteral("Campo1"));
    GridState state = grid.state();
    // `setSummaries` only changes this copy of the state, so the grid has no footer total until
    // `setState` hands the copy back.
    state.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, "#,#", "Campo2" } });
    grid.setState(state);
    EXPECT_EQ(grid.engine().groupCount(), 2);
    // `footerTexts` takes the column index, so 1 is Monto; its sum is shown through the "#,#"
    // format.
    EXPECT_EQ(grid.engine().footerTexts(1), QStringList({ QStringLiteral("119") }));

    // Closing saves the arrangement; a new viewer of the same data set finds it.
    visor->controller().closeDocument();
    // Closing writes the whole arrangement as one text, so exactly one save is expected.
    ASSERT_EQ(m_store->saved.size(), 1);
    const QString saved = m_store->saved[0];
    auto store = std::make_unique<MemoryLayoutStore>();
    // The new store gets a copy of the rows under the same keys, so the second viewer reads back
    // what the first one saved.
    store->rows = m_store->rows;
    TFrmMostrarConjuntoDato other(nullptr, nullptr, std::move(store));
    other.setActualId(5);
    // The grouping on column 0 and the footer sum both come back from the stored text alone.
    EXPECT_EQ(other.cxGrid1()->state().groupedColumns(), QVector<int>({ 0 }));
    EXPECT_EQ(other.cxGrid1()->engine().footerTexts(1), QStringList({ QStringLiteral("119") }));
}

TEST_F(TFrmMostrarConjuntoDatoTest, TotalsDialogLoadsAddsAndReturnsRows)
{
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    auto visor = open(5);
    GridState state = visor->cxGrid1()->state();
    state.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Max, "#,0.00", "Campo2" } });

    TFrmMostrarConjuntoDato02 dialog;
    dialog.setView(state);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Totalizadores"));
    dialog.Agregar();
    // Dialog rows show the placement and the kind as labels and the column by its field name
    // (Campo2 as "Monto"). `Agregar` appends a group Count over the first column.
    EXPECT_EQ(dialog.rows(),
        QVector<TotalsRow>(
            { { "General", "Maximo", "#,0.00", "Monto" }, { "Agrupamiento", "Contar", "#,#", "Region" } }));
    // `Eliminar` removes the current row, so that row is chosen first.
    dialog.grid()->setCurrentCell(0, 0);
    dialog.Eliminar();
    EXPECT_EQ(dialog.rows().size(), 1);
}

TEST(CustomerFilterPanel, ShowsForTheCustomersDataSetsOnly)
{
    struct Case {
        const char* workspace;
        qint64 id;
        bool visible;
        bool type;
    };
    // The panel depends on both the workspace and the Id: 2131 shows it for "quenda-chile" but not
    // for "OTRO", and Id 5 hides it even in that workspace. The activity-type part shows only in
    // the first case.
    const Case cases[] = { { "quenda-chile", 2131, true, true }, { "QUENDA-DESARROLLO", 2134, true, false },
        { "QUENDA-CHILE", 5, false, false }, { "OTRO", 2131, false, false } };
    for (const Case& c : cases) {
        PControl.NombreEspacioTrabajo = QString::fromLatin1(c.workspace);
        const CustomerFilterPanel p = CustomerFilterPanel::forDataSet(c.id);
        EXPECT_EQ(p.visible, c.visible) << c.workspace << c.id;
        EXPECT_EQ(p.activityTypeVisible, c.type) << c.workspace << c.id;
    }
    resetPControl();
}

TEST_F(TFrmMostrarConjuntoDatoTest, CustomerPanelSetsItsVariablesWithoutGluingOrGrowing)
{
    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-DESARROLLO");
    PControl.Variables = QStringLiteral("IdRegistro=3");
    define(2134, QStringLiteral("Actividades"),
        QStringLiteral("select Id from mn_venta where '@Tipo_actividad' <> ''"), 1);
    auto visor = open(2134);
    EXPECT_TRUE(visor->Panel1()->isVisible());
    const QString after = PControl.Variables;
    // The variable that was already set stays first; the panel's own variables follow, each ending
    // in ';'.
    EXPECT_TRUE(after.startsWith(QStringLiteral("IdRegistro=3;Id_empleado=0;Fecha_inicio=")));
    EXPECT_TRUE(after.endsWith(QStringLiteral(";Tipo_actividad=DE CIERRE;")));
    visor->Actualizar();
    // Refreshing sets the same variables again without adding another copy, so the text stays
    // exactly as it was.
    EXPECT_EQ(PControl.Variables, after);
    EXPECT_EQ(visor->cxGrid1()->engine().dataRowCount(), 3);
}

// Answers the next modal totals dialog: adds a row, then accepts or cancels.
void responderTotalizadores(bool confirm)
{
    // The zero-delay timer runs only once an event loop turns, which happens inside the modal
    // dialog that `Totalizadores` opens; so it has to be armed before that call. A failing
    // `ASSERT_NE` here leaves only the lambda, not the test.
    QTimer::singleShot(0, [confirm] {
        auto* dialog = qobject_cast<TFrmMostrarConjuntoDato02*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Agregar();
        confirm ? dialog->accept() : dialog->reject();
    });
}

TEST_F(TFrmMostrarConjuntoDatoTest, TotalizadoresAppliesTheRowsOnAceptarOnly)
{
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    auto visor = open(5);
    responderTotalizadores(false);
    visor->Totalizadores();
    // When the dialog is cancelled, its added row is thrown away.
    EXPECT_TRUE(visor->cxGrid1()->state().summaries.isEmpty());

    responderTotalizadores(true);
    visor->Totalizadores();
    const GridState& state = visor->cxGrid1()->state();
    ASSERT_EQ(state.summaries.size(), 1);
    EXPECT_EQ(
        state.summaries[0], (GridSummary { SummaryPlacement::Group, SummaryKind::Count, "#,#", "Campo1" }));
    // The only row has group placement, so group footers are turned on and the overall footer
    // stays off.
    EXPECT_TRUE(state.groupFootersVisible);
    EXPECT_FALSE(state.footerVisible);
}

TEST_F(TFrmMostrarConjuntoDatoTest, AFileNameTypedWithAnotherExtensionGetsTheChosenKind)
{
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    auto visor = open(5);
    struct Case {
        void (TFrmMostrarConjuntoDato::*exportCall)();
        const char* typed;
        const char* file;
        QByteArray start;
    };
    // If the typed extension differs from the kind chosen, the chosen extension is appended
    // ("ventas.txt" becomes "ventas.txt.csv"). "ventas.CSV" is kept as typed, so the extension is
    // compared without regard to case. The xlsx file starts with the zip signature "PK"; the CSV
    // file starts with a header line of field names joined by ';'.
    const Case cases[] = {
        { &TFrmMostrarConjuntoDato::Exportar, "ventas.csv", "ventas.csv.xlsx", "PK" },
        { &TFrmMostrarConjuntoDato::ExportarCSV, "ventas.txt", "ventas.txt.csv", "Region;Monto" },
        { &TFrmMostrarConjuntoDato::ExportarCSV, "ventas.CSV", "ventas.CSV", "Region;Monto" },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        const QString typed = m_dir.filePath(QString::fromLatin1(testCase.typed));
        QTimer write;
        write.setInterval(20);
        // The file dialog opens modally inside the export call, so a timer polls every 20 ms until
        // it shows up, then stops and answers it once.
        QObject::connect(&write, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            write.stop();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        write.start();
        (visor.get()->*testCase.exportCall)();
        QFile file(m_dir.filePath(QString::fromLatin1(testCase.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(testCase.start));
        // Only when an extension was appended must no file exist under the typed name.
        if (QString::fromLatin1(testCase.typed) != QString::fromLatin1(testCase.file)) {
            EXPECT_FALSE(QFileInfo::exists(typed));
        }
    }
}

TEST_F(TFrmMostrarConjuntoDatoTest, TheUsersLetterSizeHoldsWithoutALetterName)
{
    PControl.NombreLetra.clear();
    PControl.TamanoLetra = 17;
    TFrmMostrarConjuntoDato visor(nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
    // When no font name is set, the size still reaches both the form and its grid.
    EXPECT_EQ(visor.font().pointSize(), 17);
    EXPECT_EQ(visor.cxGrid1()->font().pointSize(), 17);
    PControl.NombreLetra = QStringLiteral("DejaVu Serif");
    TFrmMostrarConjuntoDato other(nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
    EXPECT_EQ(other.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(other.font().pointSize(), 17);
}

} // namespace
} // namespace corvel::test
