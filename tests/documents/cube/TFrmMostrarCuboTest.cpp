/*
 * Drives the viewer window of cube 5 with synthetic mouse and key events and checks what results:
 * a dragged field kept after reopening, the chart following the grid selection and the splitter,
 * the drill-down dialog on a double click, export, and dates typed into the date panel. The
 * fixture's open() sends the window's messages into a list, and the tests check that list stays
 * empty.
 */
#include "CubeFixture.h"

#include "documents/cube/TFrmMostrarCubo.h"
#include "documents/cube/TFrmMostrarCuboDetalle.h"
#include "platform/export/ExportFileChooser.h"
#include "platform/pivot/PivotDrillDownModel.h"
#include "platform/text/ValueLocale.h"
#include "platform/widgets/PivotChart.h"
#include "platform/widgets/PivotGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace corvel::test {
namespace {

// Sends the event straight to the widget, so it is handled before this returns. The changing
// button is Left except on a move, while buttons carries the held state.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Scans the grid's row lines for the given text and returns its index, or -1 when no line matches.
int lineOf(const PivotEngine& e, const QString& text)
{
    for (int r = 0; r < e.rowCount(); ++r)
        if (e.lineText(PivotAxis::Rows, r) == text)
            return r;
    return -1;
}

// Answers the export dialog with a preset path and declines any replace prompt, so export runs
// with no user.
struct FixedChooser : ExportFileChooser {
    QString path;
    QString chooseSaveFile(const Request&) override { return path; }
    bool confirmReplace(const QString&) override { return false; }
};

class TFrmMostrarCuboTest : public CubeFixture {
protected:
    std::unique_ptr<TFrmMostrarCubo> open()
    {
        auto w = std::make_unique<TFrmMostrarCubo>();
        // The sink is set before setActualId so that messages raised while the cube loads are
        // collected too.
        w->messageSink = [this](const QString& m) { messages.append(m); };
        w->setActualId(5);
        w->resize(1000, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    QStringList messages;
};

// The user drags Categoria from the filter bar to the front of the rows, closes the cube and
// opens it again: the same arrangement.
TEST_F(TFrmMostrarCuboTest, ADraggedFieldStaysWhereTheUserPutItAfterReopening)
{
    {
        auto w = open();
        PivotGrid* grid = w->cxDBPivotGrid1();
        ASSERT_EQ(grid->pivotLayout().fieldsInArea(PivotArea::Row), QVector<int>({ 0 }));
        // Grabs field button 3 left of its centre and drops just inside button 0's top-left
        // corner, so the field lands before field 0. The first move, 30 pixels each way, is what
        // starts the drag.
        const QPoint from = grid->fieldButtonRect(3).center() - QPoint(20, 0);
        const QPoint to = grid->fieldButtonRect(0).topLeft() + QPoint(3, 4);
        sendMouse(grid->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(grid->viewport(), QEvent::MouseMove, from + QPoint(30, 30), Qt::LeftButton);
        sendMouse(grid->viewport(), QEvent::MouseMove, to, Qt::LeftButton);
        sendMouse(grid->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
        ASSERT_EQ(grid->pivotLayout().fieldsInArea(PivotArea::Row), QVector<int>({ 3, 0 }));
        // closing() is what stores the arrangement. The window is destroyed at the end of this
        // block, before the second open.
        w->closing();
    }
    auto w = open();
    EXPECT_EQ(w->cxDBPivotGrid1()->pivotLayout().fieldsInArea(PivotArea::Row), QVector<int>({ 3, 0 }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

TEST_F(TFrmMostrarCuboTest, TheChartFollowsTheSelectionAndHidesUnderTheSplitter)
{
    auto w = open();
    ASSERT_TRUE(w->GraficoVisible());
    EXPECT_TRUE(w->ChartView()->isVisible());
    EXPECT_EQ(w->cxDBPivotGrid1()->height(), 300);

    PivotGrid* grid = w->cxDBPivotGrid1();
    const int north = lineOf(grid->engine(), "Norte");
    // Both cells of the Norte row are selected: their column headings become the categories, and
    // the row gives a single series.
    grid->setSelectedCells({ { north, 0 }, { north, 1 } });
    const PivotChartData& data = w->ChartView()->data();
    EXPECT_EQ(data.categories, QStringList({ "202401", "202402" }));
    ASSERT_EQ(data.series.size(), 1);
    EXPECT_EQ(data.series[0].values, QVector<double>({ 150, 150 }));

    // The grid gets 420 pixels. Hiding the chart keeps that height in FAltoGrilla and lets the
    // grid fill the window, and showing the chart again gives the 420 back.
    w->cxSplitter1()->setSizes({ 420, 280 });
    QApplication::processEvents();
    w->setGraficoVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(w->ChartView()->isVisible());
    EXPECT_EQ(w->FAltoGrilla, 420);
    EXPECT_GT(grid->height(), 600);
    w->setGraficoVisible(true);
    QApplication::processEvents();
    EXPECT_TRUE(w->ChartView()->isVisible());
    EXPECT_EQ(grid->height(), 420);
}

TEST_F(TFrmMostrarCuboTest, ADoubleClickOnADataCellShowsTheRowsBehindIt)
{
    auto w = open();
    PivotGrid* grid = w->cxDBPivotGrid1();
    const int north = lineOf(grid->engine(), "Norte");
    QStringList seen;
    // The double click opens the detail as a modal dialog whose event loop blocks sendMouse, so
    // this zero timer runs inside that loop. It records the title, the size, the visible headers
    // and the first three columns of each row, then rejects the dialog to return control. If no
    // modal dialog is up, nothing is recorded and the check below fails.
    QTimer::singleShot(0, [&] {
        auto* detail = qobject_cast<TFrmMostrarCuboDetalle*>(QApplication::activeModalWidget());
        if (!detail)
            return;
        seen.append(detail->windowTitle());
        seen.append(QStringLiteral("%1x%2").arg(detail->width()).arg(detail->height()));
        const PivotDrillDownModel* m = detail->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!detail->TableView()->isColumnHidden(c))
                seen.append(m->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < m->rowCount(); ++r)
            seen.append(m->data(m->index(r, 0)).toString() + " " + m->data(m->index(r, 1)).toString() + " "
                + m->data(m->index(r, 2)).toString());
        detail->reject();
    });
    sendMouse(
        grid->viewport(), QEvent::MouseButtonDblClick, grid->cellRect(north, 0).center(), Qt::LeftButton);
    // Two source rows lie behind the Norte 202401 cell, 100 and 50, which add up to the chart's
    // 150.
    EXPECT_EQ(seen,
        QStringList({ "Detalle de Datos", "769x435", "Region", "Mes", "Monto", "Categoria",
            "Norte 202401 100", "Norte 202401 50" }));

    // A header opens nothing.
    seen.clear();
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget()) {
            seen.append("opened");
            QApplication::activeModalWidget()->close();
        }
    });
    // x = 10 falls on the row heading rather than a data cell; processEvents lets the timer run.
    sendMouse(grid->viewport(), QEvent::MouseButtonDblClick,
        QPoint(10, grid->cellRect(north, 0).center().y()), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(TFrmMostrarCuboTest, ExportWritesTheChosenFileAndFailuresAreShown)
{
    auto w = open();
    FixedChooser chooser;
    chooser.path = m_dir.filePath("cubo.xlsx");
    w->setExportFileChooser(&chooser);
    w->Exportar();
    EXPECT_GT(QFileInfo(chooser.path).size(), 0);
    EXPECT_TRUE(messages.isEmpty());
    // A folder that does not exist makes the write fail, and the failure arrives as one message
    // starting with the exception prefix.
    chooser.path = m_dir.filePath("no/such/folder/cubo.xlsx");
    w->Exportar();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Excepcion: ")) << messages[0].toStdString();
}

// The date panel's boxes show the user's date form and take a whole date typed over the
// selected one, with any separator.
TEST_F(TFrmMostrarCuboTest, TheDatePanelTakesAWholeTypedDate)
{
    auto w = open();
    w->showDatePanel(QDate(2025, 1, 1), QDate(2025, 1, 31));
    // Key clicks reach the focused widget only once the window is active, hence the wait.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* from = w->findChild<QDateEdit*>(QStringLiteral("cxDateEdit1"));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->displayFormat(), ValueLocale::user().dateFormat());
    for (const QString& typed : { QStringLiteral("15/06/2025"), QStringLiteral("03-09-2023") }) {
        from->setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the whole date so the typed text replaces it. The expected date is read
        // day first whatever the separator, so 03-09-2023 is 3 September 2023.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QDate expected
            = QDate::fromString(QString(typed).replace(u'-', u'/'), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(w->panelDates().first, expected) << typed.toStdString();
    }
}

} // namespace
} // namespace corvel::test
