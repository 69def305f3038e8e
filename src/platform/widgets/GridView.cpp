/*
 * Sets a tree view up as a flat, read-only, row-selecting grid over a GridModel. Group rows are
 * painted across the whole viewport, with a branch arrow and bold text indented by level. A press
 * in a group's arrow area, a double click, or the arrow, plus, minus and Enter keys toggle or set
 * its expansion through the model; Enter or a double click on a row with a table row raises
 * dataRowActivated. Drops take only column drags from the grouping box. shownRows and
 * shownContentWidth measure just the rows in view.
 */
#include "platform/widgets/GridView.h"

#include "platform/model/GridColumnMime.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridRowDelegate.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace corvel {

GridView::GridView(QWidget* parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(true);
    // An item view takes drops through its viewport, so both it and the view accept them.
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate is a child of the view, which owns it.
    setItemDelegate(new GridRowDelegate(this));
}

void GridView::setGridModel(GridModel* model)
{
    m_model = model;
    // The typed pointer is kept for toggleGroup and setGroupExpanded, which the base model type
    // does not have.
    setModel(model);
}

void GridView::setEmptyTextSource(std::function<QString()> source)
{
    m_emptyText = std::move(source);
    viewport()->update();
}

std::pair<int, int> GridView::shownRows() const
{
    const int count = model() ? model()->rowCount() : 0;
    // {0, -1} makes a first..last loop run zero times.
    if (count == 0)
        return { 0, -1 };
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    // A view not laid out yet has no height of its own, nor a bottom row: take what a screen
    // can show instead of every row below the top one. Rows are never lower than a line of text.
    const int line = std::max(1, fontMetrics().height());
    const bool laidOut = isVisible() && viewport()->height() > line;
    int height = viewport()->height();
    if (!laidOut)
        height = screen() ? screen()->availableGeometry().height() : 2160;
    int last = std::min(count - 1, first + height / line + 1);
    if (laidOut)
        if (const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1)); bottom.isValid())
            last = std::min(last, bottom.row());
    return { first, last };
}

int GridView::shownContentWidth(int column) const
{
    const auto [first, last] = shownRows();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, column);
        // Group rows span the whole width: their text never fits one column.
        if (!isGroupRow(index))
            width = qMax(width, itemDelegate()->sizeHint(option, index).width());
    }
    return width;
}

bool GridView::isGroupRow(const QModelIndex& index) const
{
    return index.isValid() && index.data(GridModel::RowKindRole).toInt() == int(GridEngine::RowKind::Group);
}

void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!isGroupRow(index)) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // The group row's rectangle spans the viewport, not one column's cell.
    const QRect rect(0, option.rect.y(), viewport()->width(), option.rect.height());
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    painter->save();
    painter->fillRect(rect, selected ? palette().highlight() : palette().button());
    const int level = index.data(GridModel::LevelRole).toInt();
    // The indent follows the level and the horizontal scroll, so the arrow moves with the columns.
    const int x = level * levelIndent - horizontalOffset();

    QStyleOption arrow;
    arrow.rect = QRect(x + 2, rect.y(), levelIndent - 4, rect.height());
    arrow.palette = palette();
    arrow.state = QStyle::State_Children | QStyle::State_Item | QStyle::State_Enabled;
    if (index.data(GridModel::ExpandedRole).toBool())
        arrow.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, painter, this);

    QFont font = painter->font();
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(selected ? palette().highlightedText().color() : palette().buttonText().color());
    // The text starts one indent past the arrow and keeps 4 px free at the right.
    const QRect textRect(x + levelIndent, rect.y(), rect.width() - x - levelIndent - 4, rect.height());
    painter->drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data(GridModel::GroupTextRole).toString());
    painter->restore();
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    const QString text = m_emptyText ? m_emptyText() : QString();
    // The empty-grid text shows only when the model has no rows and the source gives non-empty
    // text.
    if (model() && model()->rowCount() == 0 && !text.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().placeholderText().color());
        painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // Raised only when the height grows, never when it shrinks.
    if (event->size().height() > event->oldSize().height())
        emit heightGrown();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (isGroupRow(index) && m_model && event->button() == Qt::LeftButton) {
        const int level = index.data(GridModel::LevelRole).toInt();
        const int x = event->position().toPoint().x() + horizontalOffset();
        // Only a press in the level's arrow column toggles; elsewhere the base press selects as
        // usual. x adds the scroll offset to match the positions drawRow uses.
        if (x >= level * levelIndent && x < (level + 1) * levelIndent) {
            m_model->toggleGroup(index.row());
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Double clicks never reach the base view, so it neither edits nor expands on them.
    if (!index.isValid() || !m_model)
        return;
    if (isGroupRow(index)) {
        m_model->toggleGroup(index.row());
        return;
    }
    // Rows with no TableRowRole data raise nothing.
    const QVariant row = index.data(GridModel::TableRowRole);
    if (row.isValid())
        emit dataRowActivated(row.toInt());
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex index = currentIndex();
    if (m_model && isGroupRow(index)) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Plus:
            // Keys handled here do not reach the base view.
            m_model->setGroupExpanded(index.row(), true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            m_model->setGroupExpanded(index.row(), false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_model->toggleGroup(index.row());
            return;
        default:
            break;
        }
    }
    // Enter on a data row raises dataRowActivated; other Enter presses go on to the base view.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && index.isValid()) {
        const QVariant row = index.data(GridModel::TableRowRole);
        if (row.isValid()) {
            emit dataRowActivated(row.toInt());
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void GridView::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter uses the same test as move, so a drag refused here is refused throughout.
    GridView::dragMoveEvent(event);
}

void GridView::dragMoveEvent(QDragMoveEvent* event)
{
    // Only the grouping box's column drags are taken, so header drags are not dropped here.
    if (GridColumnMime::has(event->mimeData())
        && GridColumnMime::origin(event->mimeData()) == GridColumnMime::Origin::GroupingBox)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridView::dropEvent(QDropEvent* event)
{
    // Only the mime type is checked here; drops from other origins are stopped by the refusal in
    // dragMoveEvent.
    if (!GridColumnMime::has(event->mimeData()))
        return;
    event->acceptProposedAction();
    emit columnDropped(GridColumnMime::column(event->mimeData()));
}

} // namespace corvel
