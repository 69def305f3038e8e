/*
 * Builds the grid from the grouping box, the tree view with its own header, the totals footer and
 * a filter bar, and turns the user's actions in all of them into GridState edits. Each edit copies
 * state(), changes the copy and passes it to applyState, which hands it to the model. The model's
 * reset drives syncFromModel, which pushes the state back into section order, widths, the sort
 * indicator, the chips, the footer and the filter bar. While it pushes, m_syncing tells the
 * section handlers not to write those changes back. Columns are widened deferred, once layouts and
 * fonts have landed.
 */
#include "platform/widgets/GroupingGrid.h"

#include "platform/model/BuiltInTexts.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridFooter.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/GroupingBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace corvel {

GroupingGrid::GroupingGrid(QWidget* parent)
    : QWidget(parent)
    , m_model(new GridModel(this))
    , m_box(new GroupingBox(this))
    , m_view(new GridView(this))
    , m_header(new GridHeader(m_view))
    , m_widen(this, [this] { widenColumnsToFit(); })
{
    m_view->setHeader(m_header);
    m_view->setGridModel(m_model);
    // Sections are turned into state columns through the model, since a section number need not
    // equal a state column index.
    m_header->setColumnNameLookup([this](int section) { return columnName(m_model->stateColumn(section)); });
    m_footer = new GridFooter(m_model, m_header, this);

    m_filterBar = new QWidget(this);
    m_filterActive = new QCheckBox(m_filterBar);
    m_filterLabel = new QLabel(m_filterBar);
    auto* clear = new QToolButton(m_filterBar);
    clear->setText(QStringLiteral("\u2715"));
    clear->setAutoRaise(true);
    auto* barLayout = new QHBoxLayout(m_filterBar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->addWidget(clear);
    barLayout->addWidget(m_filterActive);
    barLayout->addWidget(m_filterLabel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_box);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_filterBar);

    m_box->setHintSource([this] { return groupingHint(); });
    m_view->setEmptyTextSource([this] { return emptyText(); });
    // The footer is offset by the view's frame width, so its cells start where the view's columns
    // do.
    m_footer->setLeftOffset(m_view->frameWidth());

    // Every applyState comes back here through the model's reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, &GroupingGrid::syncFromModel);
    connect(m_header, &QHeaderView::sectionMoved, this, &GroupingGrid::onSectionMoved);
    connect(m_header, &QHeaderView::sectionResized, this, &GroupingGrid::onSectionResized);
    connect(m_header, &GridHeader::sectionClickedForSort, this, &GroupingGrid::onHeaderClicked);
    connect(m_header, &QWidget::customContextMenuRequested, this, &GroupingGrid::showHeaderMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &GroupingGrid::showRowMenu);
    connect(m_view, &GridView::dataRowActivated, this, &GroupingGrid::rowDoubleClicked);
    connect(m_view, &GridView::columnDropped, this, &GroupingGrid::ungroup);
    // Scrolling sideways repaints the footer so its totals follow the columns.
    connect(
        m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    // Rows coming into view may be wider than those the columns were fitted to.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_widen.schedule(); });
    connect(m_view, &GridView::heightGrown, this, [this] { m_widen.schedule(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { m_widen.schedule(); });
    // A double click on a section's edge fits it as the header menu does, not over the rows
    // the tree view would walk.
    disconnect(m_header, &QHeaderView::sectionHandleDoubleClicked, m_view, nullptr);
    connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this,
        [this](int section) { fitColumnToContent(columnName(m_model->stateColumn(section))); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            // Group and footer rows carry no table row, so they report -1.
            const QVariant row = current.data(GridModel::TableRowRole);
            emit currentTableRowChanged(row.isValid() ? row.toInt() : -1);
        });
    connect(m_box, &GroupingBox::groupRequested, this,
        [this](const QString& column, int level) { groupBy(column, level); });
    connect(m_box, &GroupingBox::chipClicked, this, [this](const QString& column) {
        // Clicking a chip flips its column's direction. It becomes descending only when the column
        // is currently sorted ascending; an unsorted or descending column becomes ascending.
        // Passing true keeps the other sort keys.
        bool descending = false;
        for (const auto& s : state().sort)
            if (s.column == column)
                descending = !s.descending;
        sortBy(column, descending, true);
    });
    connect(m_box, &GroupingBox::chipMenuRequested, this, [this](const QString& column, const QPoint& pos) {
        // The menu builders hand the menu to the caller; unique_ptr deletes it once exec returns.
        std::unique_ptr<QMenu> menu(createHeaderMenu(state().columnIndex(column), this));
        menu->exec(pos);
    });
    connect(m_box, &GroupingBox::boxMenuRequested, this, [this](const QPoint& pos) {
        std::unique_ptr<QMenu> menu(createColumnChooser(this));
        menu->exec(pos);
    });
    connect(m_footer, &GridFooter::menuRequested, this, [this](int column, const QPoint& pos) {
        // A click on the footer outside every column gets no menu.
        if (column < 0)
            return;
        std::unique_ptr<QMenu> menu(createTotalsMenu(SummaryPlacement::Footer, column, this));
        menu->exec(pos);
    });
    connect(clear, &QToolButton::clicked, this, &GroupingGrid::clearFilter);
    // Only the filter's on/off flag changes. updateFilterBar blocks this signal while it sets the
    // box, so syncing does not loop back here.
    connect(m_filterActive, &QCheckBox::toggled, this, [this](bool on) {
        GridState s = state();
        s.filter.active = on;
        applyState(s);
    });

    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    // Copy reacts only while the view or one of its children has focus.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &GroupingGrid::copySelection);
    m_view->addAction(copy);

    // The widgets start out matching the model's initial state.
    syncFromModel();
}

GroupingGrid::~GroupingGrid() = default;

void GroupingGrid::setTable(const MemTable* table, GridState state)
{
    // Widths set by hand belonged to the previous table.
    m_sizedByHand.clear();
    m_model->setTable(table, std::move(state));
    emit stateChanged();
    if (table) {
        // A hidden grid has no final sizes to measure against, so widening waits for showEvent.
        m_widenOnShow = !isVisible();
        if (isVisible())
            widenSoon();
    }
}

const MemTable* GroupingGrid::table() const
{
    return m_model->engine().table();
}

void GroupingGrid::refresh()
{
    m_model->refresh();
}

const GridState& GroupingGrid::state() const
{
    return m_model->state();
}

const GridEngine& GroupingGrid::engine() const
{
    return m_model->engine();
}

void GroupingGrid::setState(const GridState& state)
{
    applyState(state);
}

void GroupingGrid::applyState(const GridState& state)
{
    if (state == m_model->state())
        return;
    // The model resets: keep the user on the same record, or at least at the same height.
    const int current = currentTableRow();
    // Both are read before setState, because the reset that follows loses the current index.
    const int scroll = m_view->verticalScrollBar()->value();
    m_model->setState(state);
    // If there was no current record, or it is now filtered out or collapsed, the old scroll
    // height is restored instead.
    if (current < 0 || !setCurrentTableRow(current))
        m_view->verticalScrollBar()->setValue(scroll);
    emit stateChanged();
}

QString GroupingGrid::columnName(int stateColumn) const
{
    const auto& columns = state().columns;
    // Gives an empty name for -1 or any other index outside the columns.
    return stateColumn >= 0 && stateColumn < columns.size() ? columns[stateColumn].name : QString();
}

void GroupingGrid::syncFromModel()
{
    m_syncing = true;
    const GridState& s = state();
    // The model's sections already follow the state's column order, so each visual place is given
    // back to the section with the same number. Example: the visual order 2,0,1 becomes 0,2,1 at v
    // = 0 and 0,1,2 at v = 1.
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (logical != v)
            m_header->moveSection(m_header->visualIndex(v), v);
    }
    for (int section = 0; section < m_model->columnCount(); ++section)
        m_header->resizeSection(section, s.columns[m_model->stateColumn(section)].width);

    int sortSection = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    // The header shows a single indicator: the first sort key whose column is shown as a section.
    // Keys on columns without a section are skipped.
    for (const auto& key : s.sort) {
        const int section = m_model->sectionOf(s.columnIndex(key.column));
        if (section >= 0) {
            sortSection = section;
            order = key.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
            break;
        }
    }
    m_header->setSortIndicatorShown(sortSection >= 0);
    m_header->setSortIndicator(sortSection, order);

    QVector<GroupingBox::Chip> chips;
    // One chip per grouped column, in the order groupedColumns gives; its arrow comes from that
    // column's sort key, and it is 0 when the column is unsorted.
    for (int i : s.groupedColumns()) {
        GroupingBox::Chip chip { s.columns[i].name, s.columns[i].caption, 0 };
        for (const auto& key : s.sort)
            if (key.column == chip.column)
                chip.sort = key.descending ? -1 : 1;
        chips.append(chip);
    }
    m_box->setChips(chips);
    m_footer->setVisible(s.footerVisible);
    m_footer->refresh();
    updateFilterBar();
    // Cleared only here, so every header move and resize above is ignored by the section handlers.
    m_syncing = false;
}

void GroupingGrid::updateFilterBar()
{
    const GridFilter& f = state().filter;
    m_filterBar->setVisible(!f.isEmpty());
    // Keeps setChecked from firing toggled, which would apply a state.
    const QSignalBlocker block(m_filterActive);
    m_filterActive->setChecked(f.active);
    m_filterLabel->setText(
        f.describe([this](const GridCondition& c) { return engine().shownValue(c.field, c.value); }));
}

void GroupingGrid::onSectionMoved(int, int oldVisual, int newVisual)
{
    if (m_syncing)
        return;
    // The header has already moved the section. The state indices of the shown sections, sorted,
    // receive those columns in their new visual order, so hidden columns keep their slots.
    // Example: with columns A, B (hidden), C, D and the user dragging D to the front, slots 0, 2,
    // 3 take D, A, C, which gives D, B, A, C.
    GridState s = state();
    QVector<int> places;
    QVector<GridColumn> shownInNewOrder;
    for (int v = 0; v < m_header->count(); ++v)
        shownInNewOrder.append(s.columns[m_model->stateColumn(m_header->logicalIndex(v))]);
    for (int section = 0; section < m_model->columnCount(); ++section)
        places.append(m_model->stateColumn(section));
    std::sort(places.begin(), places.end());
    for (int i = 0; i < places.size(); ++i)
        s.columns[places[i]] = shownInNewOrder[i];
    m_syncing = true;
    // The header move is undone so that visual again equals logical; the reset from applyState
    // then rebuilds the sections in the new order.
    m_header->moveSection(newVisual, oldVisual);
    m_syncing = false;
    applyState(s);
}

void GroupingGrid::onSectionResized(int logical, int, int newSize)
{
    if (m_syncing)
        return;
    // A width counts as set by hand only when it did not come from our own resizeSection and the
    // header reports it is held.
    if (!m_sizing && m_header->isHeld())
        m_sizedByHand.insert(columnName(m_model->stateColumn(logical)));
    // The width goes straight to the model without applyState, so no reset happens while dragging.
    m_model->setColumnWidth(m_model->stateColumn(logical), newSize);
    m_footer->update();
    emit stateChanged();
}

void GroupingGrid::onHeaderClicked(int section, Qt::KeyboardModifiers modifiers)
{
    const QString column = columnName(m_model->stateColumn(section));
    // The new key is descending only when the column is sorted ascending now; Shift adds it to the
    // existing keys.
    bool descending = false;
    for (const auto& key : state().sort)
        if (key.column == column)
            descending = !key.descending;
    sortBy(column, descending, modifiers & Qt::ShiftModifier);
}

void GroupingGrid::setEmptyText(const QString& text)
{
    m_emptyText = text;
    m_view->viewport()->update();
}

void GroupingGrid::setGroupingHint(const QString& text)
{
    m_groupingHint = text;
    m_box->update();
}

QString GroupingGrid::emptyText() const
{
    // Until a text is set, the built-in one is read at each call, so a change of
    // BuiltInTexts::current() shows at the next paint.
    return m_emptyText ? *m_emptyText : BuiltInTexts::current().emptyGridText;
}

QString GroupingGrid::groupingHint() const
{
    return m_groupingHint ? *m_groupingHint : BuiltInTexts::current().groupPanelHint;
}

void GroupingGrid::setGroupingBoxVisible(bool visible)
{
    m_box->setVisible(visible);
}

bool GroupingGrid::isGroupingBoxVisible() const
{
    // isHidden rather than isVisible, so the answer does not depend on whether the grid itself is
    // on screen.
    return !m_box->isHidden();
}

void GroupingGrid::groupBy(const QString& column, int level)
{
    GridState s = state();
    s.groupBy(column, level);
    applyState(s);
}

void GroupingGrid::ungroup(const QString& column)
{
    GridState s = state();
    s.ungroup(column);
    applyState(s);
}

void GroupingGrid::sortBy(const QString& column, bool descending, bool addToSort)
{
    if (state().columnIndex(column) < 0)
        return;
    GridState s = state();
    // Grouping columns keep their own direction when another column becomes the sort.
    QVector<GridSortKey> kept;
    // The column's old key is always dropped and appended last. The other keys stay when addToSort
    // is true; otherwise only keys on grouping columns stay. Example: sorting by Qty with keys
    // [Region ascending (grouped), Price ascending] gives [Region ascending, Qty ascending].
    for (const auto& key : s.sort) {
        const int i = s.columnIndex(key.column);
        if (key.column != column && (addToSort || (i >= 0 && s.columns[i].groupIndex >= 0)))
            kept.append(key);
    }
    kept.append({ column, descending });
    s.sort = kept;
    applyState(s);
}

void GroupingGrid::clearSort()
{
    GridState s = state();
    s.sort.clear();
    applyState(s);
}

void GroupingGrid::setColumnVisible(const QString& column, bool visible)
{
    GridState s = state();
    const int i = s.columnIndex(column);
    if (i < 0)
        return;
    s.columns[i].visible = visible;
    applyState(s);
}

void GroupingGrid::setColumnFilter(const QString& column, const QStringList& values)
{
    GridState s = state();
    const int i = s.columnIndex(column);
    // A column without a field name has no values to filter on.
    if (i < 0 || s.columns[i].fieldName.isEmpty())
        return;
    s.filter.setValues(s.columns[i].fieldName, values);
    s.filter.active = true;
    applyState(s);
}

void GroupingGrid::clearFilter()
{
    GridState s = state();
    s.filter = GridFilter {};
    applyState(s);
}

void GroupingGrid::toggleSummary(SummaryPlacement placement, const QString& column, SummaryKind kind)
{
    GridState s = state();
    QVector<GridSummary> list = s.summaries;
    const auto found = std::find_if(list.begin(), list.end(), [&](const GridSummary& x) {
        return x.placement == placement && x.column == column && x.kind == kind;
    });
    // An exact match is removed. Kind None removes every total of that column in that placement.
    // Any other kind is added with a number format chosen by kind.
    if (found != list.end()) {
        list.erase(found);
    } else if (kind == SummaryKind::None) {
        list.removeIf([&](const GridSummary& x) { return x.placement == placement && x.column == column; });
    } else {
        QString format;
        switch (kind) {
        case SummaryKind::Count:
            format = QStringLiteral("#,0");
            break;
        case SummaryKind::Sum:
        case SummaryKind::Average:
            format = QStringLiteral("#,0.00");
            break;
        default:
            format = QStringLiteral("#,0.##");
            break;
        }
        list.append({ placement, kind, format, column });
    }
    s.setSummaries(list);
    applyState(s);
}

void GroupingGrid::expandAll(bool expanded)
{
    m_model->expandAll(expanded);
}

int GroupingGrid::contentWidth(int section) const
{
    return std::max({ m_header->captionWidth(section), m_footer->neededWidth(section),
        m_view->shownContentWidth(section) });
}

// m_sizing tells onSectionResized that this resize is ours and not the user's.
void GroupingGrid::resizeSection(int section, int width)
{
    m_sizing = true;
    m_header->resizeSection(section, width);
    m_sizing = false;
}

void GroupingGrid::fitColumnsToContent()
{
    // Fitting every column forgets all widths set by hand.
    m_sizedByHand.clear();
    for (int section = 0; section < m_model->columnCount(); ++section)
        if (!m_header->isSectionHidden(section))
            resizeSection(section, contentWidth(section));
}

void GroupingGrid::widenColumnsToFit()
{
    // This run does the pending deferred widening's work.
    m_widen.cancel();
    for (int section = 0; section < m_model->columnCount(); ++section) {
        if (m_header->isSectionHidden(section)
            || m_sizedByHand.contains(columnName(m_model->stateColumn(section))))
            continue;
        const int needed = contentWidth(section);
        // Columns only ever grow here; fitColumnsToContent and fitColumnToContent may also shrink
        // them.
        if (m_header->sectionSize(section) < needed)
            resizeSection(section, needed);
    }
}

void GroupingGrid::widenSoon()
{
    // A zero-time timer runs after the events already queued. The footer is refreshed first, so
    // neededWidth reflects the current totals.
    QTimer::singleShot(0, this, [this] {
        m_footer->refresh();
        widenColumnsToFit();
    });
}

void GroupingGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The children take the new font after this event: measure once they have it.
    if (event->type() == QEvent::FontChange)
        widenSoon();
}

void GroupingGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_widenOnShow) {
        m_widenOnShow = false;
        widenSoon();
    }
}

void GroupingGrid::fitColumnToContent(const QString& column)
{
    const int section = m_model->sectionOf(state().columnIndex(column));
    if (section < 0)
        return;
    // After this the column takes part in automatic widening again.
    m_sizedByHand.remove(column);
    resizeSection(section, contentWidth(section));
}

QString GroupingGrid::selectedText() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection lists rows in the order they were picked; sorting them copies the rows in grid
    // order.
    std::sort(rows.begin(), rows.end());
    return engine().copyText(rows);
}

void GroupingGrid::copySelection()
{
    QApplication::clipboard()->setText(selectedText());
}

int GroupingGrid::currentTableRow() const
{
    const QVariant row = m_view->currentIndex().data(GridModel::TableRowRole);
    return row.isValid() ? row.toInt() : -1;
}

bool GroupingGrid::setCurrentTableRow(int tableRow)
{
    const int flat = engine().flatRowOfTableRow(tableRow);
    // Negative when the row is filtered out or inside a collapsed group.
    if (flat < 0)
        return false;
    const QModelIndex index = m_model->index(flat, 0);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    return true;
}

} // namespace corvel
