/*
 * Bolds every row whose kind is not Data, so group and footer rows stand out.
 */
#include "platform/widgets/GridRowDelegate.h"

#include "platform/model/GridModel.h"

namespace corvel {

void GridRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(GridModel::RowKindRole).toInt() == int(GridEngine::RowKind::Data))
        return;
    option->font.setBold(true);
    // Metrics are rebuilt from the bold font, so size hints measure the wider text.
    option->fontMetrics = QFontMetrics(option->font);
}

} // namespace corvel
