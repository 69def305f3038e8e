#pragma once

#include <QStyledItemDelegate>

namespace corvel {

// Draws and measures a grid's group and footer rows in bold; the model carries no fonts.
class GridRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace corvel
