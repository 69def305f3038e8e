#pragma once

#include "platform/core/DeferredCall.h"
#include "platform/model/GridState.h"
#include "platform/model/GridTexts.h"

#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;

namespace corvel {

class GridEngine;
class GridFooter;
class GridHeader;
class GridModel;
class GridView;
class GroupingBox;
class MemTable;

// The grid that shows a result: grouping box (drag a header there, or use the header menu),
// nested group rows with expand and collapse, sorting from the header, footer and group-footer
// totals, a value filter per column, the column chooser, copying rows without captions and
// fitting columns to their content. Its arrangement is a GridState (state(), stateChanged()).
// The rows are virtual: only those on screen are turned into text. Texts come from the caller.
class GroupingGrid : public QWidget {
    Q_OBJECT
public:
    explicit GroupingGrid(QWidget* parent = nullptr);
    ~GroupingGrid() override;

    // Shows `table` (not owned; it must outlive the grid or be replaced). Empty columns in
    // `state` give one column per field but RecId.
    void setTable(const MemTable* table, GridState state = {});
    const MemTable* table() const;
    // The table's rows or values changed.
    void refresh();

    const GridState& state() const;
    void setState(const GridState& state);
    const GridEngine& engine() const;
    GridModel* model() const { return m_model; }
    GridView* view() const { return m_view; }

    // Texts of our own menus and dialogs; the built-in ones come from BuiltInTexts::current().
    void setTexts(const GridTexts& texts) { m_texts = texts; }
    const GridTexts& texts() const { return m_texts; }
    // The empty-grid text and grouping-box hint follow BuiltInTexts::current() until set here.
    void setEmptyText(const QString& text);
    void setGroupingHint(const QString& text);
    QString emptyText() const;
    QString groupingHint() const;
    void setGroupingBoxVisible(bool visible);
    bool isGroupingBoxVisible() const;

    // Columns are named by GridColumn::name.
    void groupBy(const QString& column, int level = -1);
    void ungroup(const QString& column);
    void sortBy(const QString& column, bool descending, bool addToSort = false);
    void clearSort();
    void setColumnVisible(const QString& column, bool visible);
    void setColumnFilter(const QString& column, const QStringList& values);
    void clearFilter();
    // Adds the total of that kind to the column's footer (or group footers), or removes it when present.
    void toggleSummary(SummaryPlacement placement, const QString& column, SummaryKind kind);
    void expandAll(bool expanded = true);
    // Fits to the caption, the totals and the rows on screen (before the grid has its size, the
    // rows a screen holds from the top): a result of any size fits as fast as a screenful.
    void fitColumnsToContent();
    // Widens every column too narrow for its caption, its totals or the rows on screen (after a
    // font change, when a result first shows, whose widths may come from a stored layout, and
    // as wider rows scroll or expand into view). Columns the user sized by hand since the last
    // fit keep their width.
    void widenColumnsToFit();
    void fitColumnToContent(const QString& column);

    // Selected rows as tab-separated text, no captions; copySelection puts it on the clipboard.
    QString selectedText() const;
    void copySelection();
    int currentTableRow() const; // -1 on a group row or footer
    // Focuses the data row showing the table row; false when it is filtered out or collapsed.
    bool setCurrentTableRow(int tableRow);

    // The context menus (the caller owns them); shown on right clicks.
    QMenu* createHeaderMenu(int stateColumn, QWidget* parent = nullptr);
    QMenu* createTotalsMenu(SummaryPlacement placement, int stateColumn, QWidget* parent = nullptr);
    QMenu* createRowMenu(int flatRow, int stateColumn, QWidget* parent = nullptr);
    QMenu* createColumnChooser(QWidget* parent = nullptr);

signals:
    void rowDoubleClicked(int tableRow);
    void currentTableRowChanged(int tableRow);
    void stateChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyState(const GridState& state);
    // Widens once the events in hand (a layout being applied, a new font) have landed.
    void widenSoon();
    void syncFromModel();
    void onSectionMoved(int logical, int oldVisual, int newVisual);
    void onSectionResized(int logical, int oldSize, int newSize);
    int contentWidth(int section) const;
    void resizeSection(int section, int width);
    void onHeaderClicked(int section, Qt::KeyboardModifiers modifiers);
    void showHeaderMenu(const QPoint& pos);
    void showRowMenu(const QPoint& pos);
    void showFilterPopup(int stateColumn);
    void updateFilterBar();
    QString columnName(int stateColumn) const;

    GridTexts m_texts;
    std::optional<QString> m_emptyText;
    std::optional<QString> m_groupingHint;
    GridModel* m_model;
    GroupingBox* m_box;
    GridView* m_view;
    GridHeader* m_header;
    GridFooter* m_footer;
    QWidget* m_filterBar;
    QCheckBox* m_filterActive;
    QLabel* m_filterLabel;
    bool m_syncing = false;
    bool m_widenOnShow = false;
    bool m_sizing = false; // our own fit or widening, not the user's hand
    QSet<QString> m_sizedByHand; // column names
    DeferredCall m_widen;
};

} // namespace corvel
