#pragma once

#include "platform/pivot/PivotChartData.h"

#include <QPointer>
#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QToolButton;

namespace corvel {

class PivotGrid;

// The chart under a pivot grid: shows the grid's selected cells, categories from the grid's
// columns (or rows), as columns at start; a selector switches the diagram and a button
// shows or hides the legend.
class PivotChart : public QWidget {
    Q_OBJECT
public:
    enum class Diagram { Column, Bar, Line, Area, Pie };

    explicit PivotChart(QWidget* parent = nullptr);

    // Follows the grid's selection and layout (not owned; may be null).
    void setGrid(PivotGrid* grid);
    void setCategoriesFromColumns(bool fromColumns);
    bool categoriesFromColumns() const { return m_fromColumns; }
    void setDiagram(Diagram diagram);
    Diagram diagram() const { return m_diagram; }
    // Stable names of the diagrams, for stored layouts.
    QString diagramName() const { return diagramName(m_diagram); }
    static QString diagramName(Diagram diagram);
    static Diagram diagramFromName(const QString& name, Diagram fallback = Diagram::Column);

    void setData(const PivotChartData& data);
    const PivotChartData& data() const { return m_data; }
    QChart* chart() const;

private:
    void refreshFromGrid();
    void rebuild();

    QPointer<PivotGrid> m_grid;
    PivotChartData m_data;
    Diagram m_diagram = Diagram::Column;
    bool m_fromColumns = true;
    QComboBox* m_selector;
    QToolButton* m_legend;
    QChartView* m_view;
};

} // namespace corvel
