#pragma once

#include "shell/controller/NavigatorModel.h"

#include <QAbstractItemModel>
#include <QVector>

namespace corvel {

// The navigator as an item model for a tree view: the groups at the top level, their visible
// items below them. Each item carries its hint under HintRole; a group has none. A new
// navigator or filter resets the model.
class NavigatorItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int HintRole = Qt::UserRole + 1;

    explicit NavigatorItemModel(QObject* parent = nullptr);

    void setNavigator(const NavigatorModel& navigator);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Group {
        QString caption;
        QVector<NavigatorItem> items; // visible ones only
    };
    QVector<Group> m_groups;
};

} // namespace corvel
