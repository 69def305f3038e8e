/*
 * Caches header section sizes by caption text. The cache is kept only while the measuring
 * conditions stay equal: style, font, DPI, sort indicator, enabled state and elide mode. When they
 * differ from those of the last measurement, every stored size is dropped.
 */
#include "platform/widgets/MeasuredHeaderView.h"

namespace corvel {

MeasuredHeaderView::MeasuredHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

MeasuredHeaderView::Conditions MeasuredHeaderView::conditions() const
{
    return { style(), font(), logicalDpiY(), isSortIndicatorShown(), isEnabled(), textElideMode() };
}

QSize MeasuredHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* source = model();
    const Qt::Orientation o = orientation();
    // Sections whose model gives a size hint, font or decoration depend on more than their
    // caption, so they never use the cache.
    if (!source || source->headerData(logicalIndex, o, Qt::SizeHintRole).isValid()
        || source->headerData(logicalIndex, o, Qt::FontRole).isValid()
        || source->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished(); // polishing may change the style or the font
    // The mutable members let this const override update the cache and the conditions it was
    // filled under.
    if (const Conditions now = conditions(); !(now == m_measuredUnder)) {
        m_sizes.clear();
        m_measuredUnder = now;
    }
    const QString caption = source->headerData(logicalIndex, o, Qt::DisplayRole).toString();
    if (caption.isEmpty()) // a null caption is measured without its margin, an empty one with it
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // Sections with the same caption share one stored size. Row numbers repeated across headers
    // are measured once.
    if (const auto known = m_sizes.constFind(caption); known != m_sizes.cend())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    m_sizes.insert(caption, size);
    return size;
}

} // namespace corvel
