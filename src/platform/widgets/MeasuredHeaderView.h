#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>

namespace corvel {

// A header that measures each caption once while what measuring depends on stays the same (its
// style, font, resolution and sort indicator). A grid's row numbers would otherwise be measured
// again on every change of its geometry, hundreds of them each time. Sections whose model gives
// them a size, a font or a picture are measured as usual.
class MeasuredHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit MeasuredHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    struct Conditions {
        const QStyle* style = nullptr;
        QFont font;
        int dpi = 0;
        bool sortIndicator = false;
        bool enabled = true;
        Qt::TextElideMode elide = Qt::ElideNone;
        bool operator==(const Conditions&) const = default;
    };
    Conditions conditions() const;

    mutable Conditions m_measuredUnder;
    mutable QHash<QString, QSize> m_sizes; // by caption
};

} // namespace corvel
