#pragma once

#include <QWidget>
#include <functional>

namespace corvel {

// The box above the grid where columns are dropped to group by them. It shows one chip per
// grouping column, stepped down by level, or the hint text when nothing groups.
class GroupingBox : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString column; // GridColumn::name
        QString caption;
        int sort = 0; // 0 none, 1 ascending, -1 descending
    };

    explicit GroupingBox(QWidget* parent = nullptr);

    void setChips(const QVector<Chip>& chips);
    const QVector<Chip>& chips() const { return m_chips; }
    // Where the hint shown while nothing groups comes from; read at every paint.
    void setHintSource(std::function<QString()> source);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void groupRequested(const QString& column, int level);
    void chipClicked(const QString& column);
    void chipMenuRequested(const QString& column, const QPoint& globalPos);
    void boxMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QRect chipRect(int i) const;
    int chipAt(const QPoint& pos) const;
    int levelAt(const QPoint& pos) const;

    QVector<Chip> m_chips;
    std::function<QString()> m_hint;
    int m_pressed = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
};

} // namespace corvel
