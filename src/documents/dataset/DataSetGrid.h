#pragma once

#include "platform/model/GridState.h"

namespace corvel {

class GridEngine;
class MemTable;

// The grid side of the data-set viewer, as its logic drives it.
class DataSetGrid {
public:
    virtual ~DataSetGrid() = default;
    // The arrangement as the user left it.
    virtual GridState gridState() const = 0;
    virtual void setGridState(const GridState& state) = 0;
    // Hides the grid and lets go of the rows (a run replaces them).
    virtual void detach() = 0;
    // Shows the rows (not owned; valid until the next detach) arranged by `state`.
    virtual void display(const MemTable* rows, const GridState& state) = 0;
    virtual void fitColumns() = 0;
    // A failure's own text, shown to the user.
    virtual void showMessage(const QString& text) = 0;
    // The row of the shown table the user has selected (grouped or filtered alike), -1 for
    // none or a group row.
    virtual int currentRow() const { return -1; }
    // The rows as the view shows them (grouping, filter, order, totals); null without a grid.
    virtual const GridEngine* engine() const { return nullptr; }
};

} // namespace corvel
