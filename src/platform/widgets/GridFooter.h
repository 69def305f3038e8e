#pragma once

#include <QWidget>

class QHeaderView;

namespace corvel {

class GridModel;

// The footer row under the grid: each column's footer totals, one per line, kept under its
// header section as columns move, resize and scroll.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(GridModel* model, QHeaderView* header, QWidget* parent = nullptr);

    void setLeftOffset(int offset);
    void refresh();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The width a section needs to show its totals whole.
    int neededWidth(int section) const;
    // The totals of the section under x, one per line (what the tooltip shows).
    QString textsAt(int x) const;

signals:
    // `stateColumn` indexes GridState::columns; -1 outside any column.
    void menuRequested(int stateColumn, const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int lineCount() const;

    GridModel* m_model; // not owned
    QHeaderView* m_header; // not owned
    int m_leftOffset = 0;
};

} // namespace corvel
