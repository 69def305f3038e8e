#pragma once

#include <QTreeView>
#include <functional>
#include <utility>

namespace corvel {

class GridModel;

// The row area of the grid: a flat, virtual list (only the rows on screen are asked for)
// whose group rows are painted across the whole width with their expand arrow.
class GridView : public QTreeView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    void setGridModel(GridModel* model);
    // Where the text for an empty grid comes from; read at every paint.
    void setEmptyTextSource(std::function<QString()> source);
    static constexpr int levelIndent = 18;
    // Widest text of the column among the data and group-footer rows on screen; before the
    // view has its height, among the rows a screen holds from the top one.
    int shownContentWidth(int column) const;

signals:
    void dataRowActivated(int tableRow); // double click or Enter on a data row
    void heightGrown(); // more rows may be on screen
    void columnDropped(const QString& column); // a grouping chip dropped on the rows

protected:
    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool isGroupRow(const QModelIndex& index) const;
    // First and last row to measure: never the whole result, however large.
    std::pair<int, int> shownRows() const;

    GridModel* m_model = nullptr; // not owned
    std::function<QString()> m_emptyText;
};

} // namespace corvel
