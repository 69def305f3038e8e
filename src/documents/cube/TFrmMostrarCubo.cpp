/*
 * Builds the cube viewer window and implements CubeView for CubeController. The constructor places
 * the hidden date panel above a vertical splitter holding the grid and the chart. It then creates
 * the layout store (data source 2 when none is given) and the controller that drives this window
 * through that store. Exportar, ExportarArchivo, Configurar and MostrarDetalle run through
 * guarded, which shows a std::exception's text through messageSink or a message box. setActualId,
 * Actualizar and Pivotear call the controller directly. The grid receives rows through display and
 * lets go of them through detach and in the destructor.
 */
#include "documents/cube/TFrmMostrarCubo.h"

#include "documents/MessageBoxService.h"
#include "documents/UserFont.h"
#include "documents/common/FileDialogExportChooser.h"
#include "documents/cube/DataSourceLayoutStore.h"
#include "documents/cube/TFrmMostrarCuboDetalle.h"
#include "platform/core/ErrorText.h"
#include "platform/export/ExportFileChoice.h"
#include "platform/pivot/PivotDrillDownModel.h"
#include "platform/text/ValueLocale.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DateTyping.h"
#include "platform/widgets/PivotChart.h"
#include "platform/widgets/PivotGrid.h"
#include "runtime/PControl.h"
#include "runtime/TextRoutines.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace corvel {

// m_layouts is declared before m_controller, so the store exists when the controller is built and
// is destroyed after it.
TFrmMostrarCubo::TFrmMostrarCubo(QWidget* parent, std::unique_ptr<UserLayoutStore> layouts)
    : QWidget(parent)
    , m_grid(new PivotGrid)
    , m_chart(new PivotChart)
    , m_splitter(new QSplitter(Qt::Vertical, this))
    , m_panel(new QFrame(this))
    , m_layouts(layouts ? std::move(layouts) : std::make_unique<DataSourceLayoutStore>(2))
{
    setObjectName(QStringLiteral("TFrmMostrarCubo"));
    setWindowTitle(QStringLiteral("Mostrar Cubo"));
    UserFont::apply(*this);
    m_grid->setFont(font());
    m_grid->setObjectName(QStringLiteral("cxDBPivotGrid1"));
    m_chart->setObjectName(QStringLiteral("ChartView"));
    m_splitter->setObjectName(QStringLiteral("cxSplitter1"));
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(m_chart);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);

    m_panel->setObjectName(QStringLiteral("Panel1"));
    // The panel's dates start from the current month's bounds as PrimerDiaDelMes and
    // UltimoDiaDelMes give them; showDatePanel replaces them.
    const QDateTime today = QDateTime::currentDateTime();
    m_from = new QDateEdit(PrimerDiaDelMes(today).date(), m_panel);
    m_to = new QDateEdit(UltimoDiaDelMes(today).date(), m_panel);
    m_from->setObjectName(QStringLiteral("cxDateEdit1"));
    m_to->setObjectName(QStringLiteral("cxDateEdit2"));
    for (QDateEdit* edit : { m_from, m_to }) {
        edit->setDisplayFormat(ValueLocale::user().dateFormat());
        edit->setCalendarPopup(true);
        new DateTyping(edit);
    }
    auto* row = new QHBoxLayout(m_panel);
    row->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), m_panel));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("Fecha Final"), m_panel));
    row->addWidget(m_to);
    row->addStretch();
    // The panel stays hidden until the controller calls showDatePanel.
    m_panel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    layout->addWidget(m_splitter);

    // The controller is created after the widgets because its services refer to this window as its
    // CubeView. Empty log and clock choose the defaults.
    m_controller = std::make_unique<CubeController>(CubeController::Services { *this, *m_layouts, {}, {} });
    m_chart->setGrid(m_grid);
    m_chart->setCategoriesFromColumns(true);
    // FGraficoVisible starts false. With FAltoGrilla still 0, this call gives the grid 300 pixels
    // of the splitter.
    setGraficoVisible(true);
    connect(m_grid, &PivotGrid::cellDoubleClicked, this, [this](int r, int c) { MostrarDetalle(r, c); });
}

TFrmMostrarCubo::~TFrmMostrarCubo()
{
    // The grid must not outlive the rows it shows.
    m_chart->setGrid(nullptr);
    // The rows are dropped while keeping the grid's current layout.
    m_grid->setTable(nullptr, m_grid->pivotLayout());
}

// Only std::exception is caught; anything else propagates to the caller.
void TFrmMostrarCubo::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        showMessage(exceptionText(e));
    }
}

void TFrmMostrarCubo::setEjecutaCallBack(MainCallback callback)
{
    m_controller->setEjecutaCallBack(std::move(callback));
}

void TFrmMostrarCubo::setActualId(qint64 id)
{
    BusyCursor busy;
    m_controller->setActualId(id);
}

void TFrmMostrarCubo::Actualizar()
{
    BusyCursor busy;
    m_controller->Actualizar();
}

void TFrmMostrarCubo::Pivotear()
{
    m_controller->Pivotear();
}

void TFrmMostrarCubo::Exportar()
{
    guarded([this] {
        // A dialog-based chooser is created only when none was set through setExportFileChooser.
        // Once created, it is reused for later exports.
        if (!m_chooser) {
            m_dialogChooser = std::make_unique<FileDialogExportChooser>(this);
            m_chooser = m_dialogChooser.get();
        }
        const std::optional<QString> path
            = ExportFileChoice::choose(*m_chooser, ExportFileChoice::cubeSpreadsheet());
        // A cancelled choice exports nothing.
        if (!path)
            return;
        BusyCursor busy;
        m_controller->exportTo(*path);
    });
}

void TFrmMostrarCubo::ExportarArchivo()
{
    guarded([this] {
        BusyCursor busy;
        m_controller->ExportarArchivo();
    });
}

void TFrmMostrarCubo::Configurar()
{
    // Without a configurator, nothing happens.
    if (configurator)
        guarded([this] { configurator(*m_grid); });
}

void TFrmMostrarCubo::closing()
{
    m_controller->closeDocument();
}

void TFrmMostrarCubo::MostrarDetalle(int row, int column)
{
    guarded([&] {
        const MemTable* table = m_grid->engine().table();
        // Without rows or with a negative cell index, nothing opens. Otherwise the dialog shows
        // the rows the engine reports behind the clicked cell, using the current layout, and runs
        // modally.
        if (!table || row < 0 || column < 0)
            return;
        TFrmMostrarCuboDetalle detail(this);
        detail.CrearColumnasDetalle(new PivotDrillDownModel(
            table, m_grid->pivotLayout(), m_grid->engine().drillDownRows(row, column)));
        detail.exec();
    });
}

void TFrmMostrarCubo::setGraficoVisible(bool visible)
{
    if (visible) {
        // Example: with FAltoGrilla 0 and a splitter 800 high, the sizes become 300 and 500. With
        // a splitter 200 high they become 300 and 1, since the chart gets at least 1.
        const int gridHeight = FAltoGrilla > 0 ? FAltoGrilla : 300;
        m_chart->setVisible(true);
        m_splitter->setSizes({ gridHeight, std::max(1, m_splitter->height() - gridHeight) });
    } else {
        // The grid height is remembered only when the chart was showing and the grid is visible
        // with a nonzero height. Hiding twice, or hiding before the window is shown, therefore
        // keeps the earlier value.
        if (FGraficoVisible && m_grid->isVisible() && m_grid->height() > 0)
            FAltoGrilla = m_grid->height();
        m_chart->setVisible(false);
    }
    FGraficoVisible = visible;
}

PivotLayout TFrmMostrarCubo::pivotLayout() const
{
    return m_grid->pivotLayout();
}

void TFrmMostrarCubo::setPivotLayout(const PivotLayout& layout)
{
    m_grid->setPivotLayout(layout);
}

void TFrmMostrarCubo::detach()
{
    m_grid->setTable(nullptr, m_grid->pivotLayout());
}

void TFrmMostrarCubo::display(const MemTable* rows, const PivotLayout& layout)
{
    m_grid->setTable(rows, layout);
}

CubeChartSettings TFrmMostrarCubo::chartSettings() const
{
    // Visibility is reported from FGraficoVisible, not from the chart widget's own state.
    return { FGraficoVisible, m_chart->diagramName(), m_chart->categoriesFromColumns() };
}

void TFrmMostrarCubo::setDiagram(const QString& name)
{
    m_chart->setDiagram(PivotChart::diagramFromName(name, m_chart->diagram()));
}

void TFrmMostrarCubo::showDatePanel(const QDate& from, const QDate& to)
{
    m_from->setDate(from);
    m_to->setDate(to);
    // Once shown, the panel is not hidden again anywhere in this class.
    m_panel->show();
}

std::pair<QDate, QDate> TFrmMostrarCubo::panelDates() const
{
    return { m_from->date(), m_to->date() };
}

void TFrmMostrarCubo::showMessage(const QString& text)
{
    // A set messageSink replaces the message box entirely.
    if (messageSink)
        messageSink(text);
    else
        MessageBoxService(this, QApplication::applicationName()).showError(text);
}

} // namespace corvel
