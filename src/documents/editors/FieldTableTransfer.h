#pragma once

#include "documents/editors/TableEditorField.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// "Transformar a Formato Nuevo": copies a definition's field list into the relational tables
// `campo` and `campo_detalle` (one row per option of a list) of the definitions database.
// The old rows go and the new ones come in one transaction, so a failure leaves the old ones.
class FieldTableTransfer {
public:
    // `parameters`: the definitions database.
    explicit FieldTableTransfer(QString parameters);

    // How many `campo` rows the table already has.
    qint64 existing(int tableId) const;
    // Replaces the table's rows with `fields`; returns the names copied, in order. Raises
    // CorvelError after rolling back when a statement fails.
    QStringList copy(int tableId, const QList<TableEditorField>& fields) const;

private:
    void copyField(int tableId, const TableEditorField& campo) const;

    QString m_parameters;
};

} // namespace corvel
