/*
 * Shows pivot data as one of five charts. setData, setDiagram and refreshFromGrid all end in
 * rebuild, which builds a new QChart from m_data and swaps it into the view. setGrid connects the
 * grid's selection and layout signals to refreshFromGrid. That slot turns the selected cells into
 * chart data, with categories from columns or rows. The selector's item index equals the Diagram
 * value, and the legend button drives the legend of whichever chart is current.
 */
#include "platform/widgets/PivotChart.h"

#include "platform/text/ValueLocale.h"
#include "platform/widgets/PivotGrid.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace corvel {

namespace {

// The array index is the Diagram value: the selector, diagramName and diagramFromName all depend
// on this order matching the enum.
const QString diagramNames[] = { QStringLiteral("Columnas"), QStringLiteral("Barras"),
    QStringLiteral("Lineas"), QStringLiteral("Areas"), QStringLiteral("Sectores") };

// NaN marks a missing value. Bars and pie slices draw it as zero, while lines add no point for it.
double orZero(double v)
{
    return std::isnan(v) ? 0.0 : v;
}

// The value axis labelled as the grid shows the values: the data field's format in the user's
// separators, not the axis' own "%.1f".
QAbstractAxis* valueAxis(const PivotChartData& data)
{
    // Both bounds start at zero, so the axis always includes zero: values 3 to 8 give 0 to 8.
    double low = 0;
    double high = 0;
    for (const auto& s : data.series)
        for (double v : s.values)
            if (!std::isnan(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    // All values NaN or all zero give low 0 and high 0, widened to 0 to 1 so the nice-number
    // rounding has a span.
    if (low == high)
        high = low + 1;
    // This axis is never shown. It only rounds the bounds and picks a tick count; one label per
    // tick is then placed on the category axis.
    QValueAxis nice;
    nice.setRange(low, high);
    nice.applyNiceNumbers();
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(nice.min(), nice.max());
    axis->setStartValue(nice.min());
    // At least two ticks keep the divisor non-zero. A range of 0 to 10 with 6 ticks gives labels
    // at 0, 2, 4, 6, 8 and 10.
    const int ticks = std::max(2, nice.tickCount());
    const double step = (nice.max() - nice.min()) / (ticks - 1);
    for (int k = 0; k < ticks; ++k) {
        const double v = nice.min() + k * step;
        axis->append(ValueLocale::user().number(v, data.valueFormat), v);
    }
    return axis;
}

// One bar set per series, each category one group. horizontal swaps which edge the category and
// value axes go to.
template <typename BarSeries> void addBars(QChart* chart, const PivotChartData& data, bool horizontal)
{
    auto* series = new BarSeries;
    for (const auto& s : data.series) {
        auto* set = new QBarSet(s.name);
        for (double v : s.values)
            *set << orZero(v);
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(data.categories);
    QAbstractAxis* values = valueAxis(data);
    chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
}

// The x of each point is its category index, so points line up with the category axis.
QLineSeries* lineOf(const PivotChartData::Series& s)
{
    auto* line = new QLineSeries;
    line->setName(s.name);
    for (int k = 0; k < s.values.size(); ++k)
        if (!std::isnan(s.values[k]))
            line->append(k, s.values[k]);
    return line;
}

} // namespace

PivotChart::PivotChart(QWidget* parent)
    : QWidget(parent)
    , m_selector(new QComboBox(this))
    , m_legend(new QToolButton(this))
    , m_view(new QChartView(this))
{
    for (const QString& name : diagramNames)
        m_selector->addItem(name);
    m_legend->setText(QStringLiteral("Leyenda"));
    m_legend->setCheckable(true);
    m_legend->setChecked(true);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_selector);
    tools->addWidget(m_legend);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(m_view);
    connect(m_selector, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1, from an emptied combo, is ignored.
        if (index >= 0)
            setDiagram(Diagram(index));
    });
    // chart() is looked up on every toggle because rebuild replaces the chart.
    connect(m_legend, &QToolButton::toggled, this, [this](bool on) { chart()->legend()->setVisible(on); });
    rebuild();
}

QChart* PivotChart::chart() const
{
    return m_view->chart();
}

QString PivotChart::diagramName(Diagram diagram)
{
    return diagramNames[int(diagram)];
}

PivotChart::Diagram PivotChart::diagramFromName(const QString& name, Diagram fallback)
{
    // Five is the number of diagram names. An unknown name gives the fallback.
    for (int k = 0; k < 5; ++k)
        if (diagramNames[k] == name)
            return Diagram(k);
    return fallback;
}

void PivotChart::setGrid(PivotGrid* grid)
{
    // Every connection from the old grid to this widget is dropped before the new grid is
    // followed.
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_grid = grid;
    if (grid) {
        connect(grid, &PivotGrid::selectionChanged, this, &PivotChart::refreshFromGrid);
        connect(grid, &PivotGrid::pivotLayoutChanged, this, &PivotChart::refreshFromGrid);
    }
    refreshFromGrid();
}

void PivotChart::setCategoriesFromColumns(bool fromColumns)
{
    m_fromColumns = fromColumns;
    refreshFromGrid();
}

void PivotChart::setDiagram(Diagram diagram)
{
    m_diagram = diagram;
    // Changing the index re-enters setDiagram through the selector's signal. There the index
    // already matches, which stops the recursion; rebuild then runs in both calls.
    if (m_selector->currentIndex() != int(diagram))
        m_selector->setCurrentIndex(int(diagram));
    rebuild();
}

void PivotChart::setData(const PivotChartData& data)
{
    m_data = data;
    rebuild();
}

void PivotChart::refreshFromGrid()
{
    // With no grid the chart shows empty data.
    setData(m_grid ? PivotChartData::fromCells(m_grid->engine(), m_grid->selectedCells(), m_fromColumns)
                   : PivotChartData {});
}

void PivotChart::rebuild()
{
    // A fresh chart per change; the view releases the old one without deleting it.
    auto* chart = new QChart;
    // Each new chart takes its legend state from the button, so the choice survives rebuilds.
    chart->legend()->setVisible(m_legend->isChecked());
    switch (m_diagram) {
    case Diagram::Column:
        addBars<QBarSeries>(chart, m_data, false);
        break;
    case Diagram::Bar:
        addBars<QHorizontalBarSeries>(chart, m_data, true);
        break;
    case Diagram::Line:
    case Diagram::Area: {
        auto* categories = new QBarCategoryAxis;
        categories->append(m_data.categories);
        QAbstractAxis* values = valueAxis(m_data);
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        for (const auto& s : m_data.series) {
            QAbstractSeries* series = lineOf(s);
            if (m_diagram == Diagram::Area) {
                auto* line = static_cast<QLineSeries*>(series);
                auto* area = new QAreaSeries(line);
                line->setParent(area); // the area does not own its line
                area->setName(s.name);
                series = area;
            }
            chart->addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
        }
        break;
    }
    case Diagram::Pie: {
        // A pie shows one series: the first.
        auto* pie = new QPieSeries;
        // Without any series the pie stays empty. Otherwise there is one slice per category from
        // the first series.
        if (!m_data.series.isEmpty())
            for (int k = 0; k < m_data.categories.size(); ++k)
                pie->append(m_data.categories[k], orZero(m_data.series[0].values[k]));
        chart->addSeries(pie);
        break;
    }
    }
    QChart* old = m_view->chart();
    // The view gets the new chart before the old one is deleted, so it never holds a deleted
    // chart.
    m_view->setChart(chart);
    delete old;
}

} // namespace corvel
