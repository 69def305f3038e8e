#pragma once

#include "documents/cube/CubeLayoutXml.h"
#include "platform/pivot/PivotLayout.h"

#include <QDate>
#include <utility>

namespace corvel {

class MemTable;

// The window side of the cube viewer, as its logic drives it.
class CubeView {
public:
    virtual ~CubeView() = default;
    // The pivot arrangement as the user left it.
    virtual PivotLayout pivotLayout() const = 0;
    virtual void setPivotLayout(const PivotLayout& layout) = 0;
    // Lets go of the rows (a run replaces them).
    virtual void detach() = 0;
    // Shows the rows (not owned; valid until the next detach) arranged by `layout`.
    virtual void display(const MemTable* rows, const PivotLayout& layout) = 0;
    virtual CubeChartSettings chartSettings() const = 0;
    virtual void setGraficoVisible(bool visible) = 0;
    virtual void setDiagram(const QString& name) = 0;
    // The customer date panel: shown with these dates.
    virtual void showDatePanel(const QDate& from, const QDate& to) = 0;
    virtual std::pair<QDate, QDate> panelDates() const = 0;
    // A failure's text, shown to the user.
    virtual void showMessage(const QString& text) = 0;
};

} // namespace corvel
