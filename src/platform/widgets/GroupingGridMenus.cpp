// The context menus of GroupingGrid: header, footer and group footers, rows, column chooser.
#include "platform/widgets/GroupingGrid.h"

#include "platform/model/BuiltInTexts.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridFilterPopup.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/GroupingBox.h"

#include <QMenu>

namespace corvel {

namespace {
// Distinct values offered by the filter's value list.
constexpr int filterValueLimit = 10000;
} // namespace

// Builds the context menu for one column header, given as an index into state().columns. The
// caller owns the returned menu. Most actions capture the column's name, but the filter action
// captures the index, because showFilterPopup indexes state().columns with it.
QMenu* GroupingGrid::createHeaderMenu(int stateColumn, QWidget* parent)
{
    const BuiltInTexts& builtIn = BuiltInTexts::current();
    auto* menu = new QMenu(parent);
    // When columnName gives an empty name, an empty menu comes back before state().columns is
    // indexed.
    const QString column = columnName(stateColumn);
    if (column.isEmpty())
        return menu;
    const GridColumn& c = state().columns[stateColumn];

    menu->addAction(builtIn.sortAscending, this, [this, column] { sortBy(column, false); });
    menu->addAction(builtIn.sortDescending, this, [this, column] { sortBy(column, true); });
    menu->addAction(builtIn.clearSorting, this, [this] { clearSort(); });
    menu->addSeparator();
    // A grouped column (groupIndex >= 0) offers removal from grouping. Any other column offers
    // grouping only when it has a field, so a column with an empty fieldName gets neither action.
    if (c.groupIndex >= 0)
        menu->addAction(builtIn.removeFromGrouping, this, [this, column] { ungroup(column); });
    else if (!c.fieldName.isEmpty())
        menu->addAction(builtIn.groupByThisField, this, [this, column] { groupBy(column); });
    // The checkable action passes its new checked state to the lambda. Its starting check mirrors
    // whether the grouping box is visible now, so clicking it flips that state.
    QAction* area
        = menu->addAction(builtIn.groupingArea, this, [this](bool on) { setGroupingBoxVisible(on); });
    area->setCheckable(true);
    area->setChecked(isGroupingBoxVisible());
    QMenu* align = menu->addMenu(builtIn.alignment);
    align->addAction(
        builtIn.alignLeft, this, [this, column] { m_model->setColumnAlignment(column, Qt::AlignLeft); });
    align->addAction(
        builtIn.alignRight, this, [this, column] { m_model->setColumnAlignment(column, Qt::AlignRight); });
    align->addAction(
        builtIn.alignCenter, this, [this, column] { m_model->setColumnAlignment(column, Qt::AlignHCenter); });
    menu->addSeparator();
    // A grouped column gets no hide action.
    if (c.groupIndex < 0)
        menu->addAction(builtIn.hideColumn, this, [this, column] { setColumnVisible(column, false); });
    // The chooser is parented to this menu, so it is deleted along with it. Its text is set on the
    // submenu's action.
    menu->addMenu(createColumnChooser(menu))->setText(builtIn.showHiddenFields);
    menu->addSeparator();
    menu->addAction(builtIn.fitColumn, this, [this, column] { fitColumnToContent(column); });
    menu->addAction(builtIn.fitAllColumns, this, [this] { fitColumnsToContent(); });
    menu->addSeparator();
    if (!c.fieldName.isEmpty())
        menu->addAction(m_texts.filter, this, [this, stateColumn] { showFilterPopup(stateColumn); });
    // The clear action appears only while some filter is set on the grid.
    if (!state().filter.isEmpty())
        menu->addAction(m_texts.clearFilter, this, [this] { clearFilter(); });
    menu->addSeparator();
    // One builder serves both totals submenus. Footer placement covers the grid's general total
    // and Group placement covers each group footer.
    menu->addMenu(createTotalsMenu(SummaryPlacement::Footer, stateColumn, menu))
        ->setText(builtIn.generalTotal);
    menu->addMenu(createTotalsMenu(SummaryPlacement::Group, stateColumn, menu))->setText(builtIn.groupTotal);
    return menu;
}

// Adds one action per summary kind plus a "no total" entry, and each one calls toggleSummary with
// its kind. With an empty column name the menu comes back empty.
QMenu* GroupingGrid::createTotalsMenu(SummaryPlacement placement, int stateColumn, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const QString column = columnName(stateColumn);
    if (column.isEmpty())
        return menu;
    const struct {
        SummaryKind kind;
        QString text;
    } entries[] = {
        { SummaryKind::Sum, m_texts.sum },
        { SummaryKind::Min, m_texts.min },
        { SummaryKind::Max, m_texts.max },
        { SummaryKind::Count, m_texts.count },
        { SummaryKind::Average, m_texts.average },
        { SummaryKind::None, m_texts.noTotal },
    };
    for (const auto& e : entries) {
        // The kind is copied to a local so the lambda can capture it by value, since the entries
        // array ends with this function.
        const SummaryKind kind = e.kind;
        QAction* action = menu->addAction(
            e.text, this, [this, placement, column, kind] { toggleSummary(placement, column, kind); });
        // The None entry stays plain, so it never shows a check mark.
        if (kind == SummaryKind::None)
            continue;
        action->setCheckable(true);
        // An action is checked when state().summaries holds an entry with the same placement,
        // column and kind. Several matches simply set the check again.
        for (const auto& s : state().summaries)
            if (s.placement == placement && s.column == column && s.kind == kind)
                action->setChecked(true);
    }
    return menu;
}

// Builds the menu for a flat engine row, where -1 means no row. A group footer row gets the group
// totals menu for the clicked column. Any other row gets a plain menu.
QMenu* GroupingGrid::createRowMenu(int flatRow, int stateColumn, QWidget* parent)
{
    const BuiltInTexts& builtIn = BuiltInTexts::current();
    const GridEngine& e = engine();
    // The index is bounds-checked before e.row() is called, so -1 or an out-of-range row falls
    // through to the general menu.
    if (flatRow >= 0 && flatRow < e.rowCount() && e.row(flatRow).kind == GridEngine::RowKind::GroupFooter)
        return createTotalsMenu(SummaryPlacement::Group, stateColumn, parent);

    auto* menu = new QMenu(parent);
    if (flatRow >= 0 && flatRow < e.rowCount() && e.row(flatRow).kind == GridEngine::RowKind::Group) {
        // The group row's level picks its grouping column through groupColumn, and columnName
        // turns that state index into the captured name.
        const QString column = columnName(e.groupColumn(e.row(flatRow).level));
        menu->addAction(builtIn.sortAscending, this, [this, column] { sortBy(column, false); });
        menu->addAction(builtIn.sortDescending, this, [this, column] { sortBy(column, true); });
        menu->addAction(builtIn.removeFromGrouping, this, [this, column] { ungroup(column); });
        menu->addSeparator();
    }
    // Expand and collapse are offered only when at least one column is grouped.
    if (!state().groupedColumns().isEmpty()) {
        menu->addAction(m_texts.expandAll, this, [this] { expandAll(true); });
        menu->addAction(m_texts.collapseAll, this, [this] { expandAll(false); });
        menu->addSeparator();
    }
    // Copy is added on every non-footer path, so only the footer branch can yield an empty menu.
    menu->addAction(m_texts.copy, this, [this] { copySelection(); });
    return menu;
}

// Adds one checkable action per state column, in state order, checked when the column is visible.
// Toggling an action passes its checked state to setColumnVisible.
QMenu* GroupingGrid::createColumnChooser(QWidget* parent)
{
    const BuiltInTexts& builtIn = BuiltInTexts::current();
    auto* menu = new QMenu(parent);
    menu->setTitle(builtIn.showHiddenFields);
    const auto& columns = state().columns;
    for (const auto& c : columns) {
        // The name is copied so the lambda captures it by value rather than through the columns
        // reference.
        const QString name = c.name;
        QAction* action
            = menu->addAction(c.caption, this, [this, name](bool on) { setColumnVisible(name, on); });
        action->setCheckable(true);
        action->setChecked(c.visible);
    }
    return menu;
}

void GroupingGrid::showHeaderMenu(const QPoint& pos)
{
    // logicalIndexAt gives -1 past the last section. A click there shows only the column chooser.
    const int section = m_header->logicalIndexAt(pos);
    if (section < 0) {
        std::unique_ptr<QMenu> menu(createColumnChooser(this));
        menu->exec(m_header->mapToGlobal(pos));
        return;
    }
    // The view's logical section is mapped to a state column by the model. The unique_ptr deletes
    // the menu once the blocking exec returns.
    std::unique_ptr<QMenu> menu(createHeaderMenu(m_model->stateColumn(section), this));
    menu->exec(m_header->mapToGlobal(pos));
}

void GroupingGrid::showRowMenu(const QPoint& pos)
{
    const QModelIndex index = m_view->indexAt(pos);
    // An invalid index sends -1 for both row and column.
    std::unique_ptr<QMenu> menu(createRowMenu(index.isValid() ? index.row() : -1,
        index.isValid() ? m_model->stateColumn(index.column()) : -1, this));
    // The menu is skipped when empty, which happens for a group footer clicked where no column
    // name resolves.
    if (!menu->isEmpty())
        menu->exec(m_view->viewport()->mapToGlobal(pos));
}

// Collects the column's distinct raw values and the same values formatted for the user's locale,
// each capped at filterValueLimit (10000). The popup starts from the values currently filtered for
// the column's field. When the dialog is accepted, the ticked values become the column's filter,
// keyed by column name. Rejecting it leaves the filter unchanged.
void GroupingGrid::showFilterPopup(int stateColumn)
{
    const GridColumn& c = state().columns[stateColumn];
    const QStringList values = engine().distinctValues(stateColumn, filterValueLimit);
    const QStringList labels = engine().distinctValues(stateColumn, filterValueLimit, ValueLocale::user());
    GridFilterPopup popup(values, labels, state().filter.valuesOf(c.fieldName), m_texts, this);
    popup.setWindowTitle(c.caption);
    if (popup.exec() == QDialog::Accepted)
        setColumnFilter(c.name, popup.tickedValues());
}

} // namespace corvel
