#pragma once

#include <QHeaderView>
#include <functional>

namespace corvel {

// The grid's column header: clicks sort, sections move and resize as usual, and a section
// pulled out of the header downwards or upwards is dragged as a column (to the grouping box).
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);
    // How a section (logical index) names its column for a drag.
    void setColumnNameLookup(std::function<QString(int section)> lookup) { m_nameOf = std::move(lookup); }
    // The width a section needs to show its caption whole.
    int captionWidth(int section) const { return sectionSizeFromContents(section).width(); }
    // A section resized now is the user's doing: a button is held on the header.
    bool isHeld() const { return m_held; }

signals:
    void sectionClickedForSort(int logicalIndex, Qt::KeyboardModifiers modifiers);
    void columnDragStarted(const QString& column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<QString(int)> m_nameOf;
    QPoint m_pressPos;
    int m_pressedSection = -1;
    bool m_pulled = false;
    bool m_moved = false;
    bool m_held = false;
};

} // namespace corvel
