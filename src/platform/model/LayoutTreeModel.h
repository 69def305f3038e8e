#pragma once

#include <QAbstractItemModel>

namespace corvel {

class LayoutEngine;
struct LayoutNode;

// The layout tree as an item model for the designer's side panel: one column, the caption (or
// the name when there is none); items are checkable for their visibility, captions editable,
// and nodes can be dragged onto groups to move them. Follows the engine's signals.
class LayoutTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int NameRole = Qt::UserRole + 1;
    static constexpr int KindRole = Qt::UserRole + 2;

    explicit LayoutTreeModel(LayoutEngine* engine, QObject* parent = nullptr);

    QModelIndex indexOf(const QString& name) const;
    QString nameAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

private:
    const LayoutNode* nodeAt(const QModelIndex& index) const;
    QString dropGroup(const QModelIndex& parent) const;

    LayoutEngine* m_engine; // not owned
};

} // namespace corvel
