#pragma once

#include <QList>
#include <QString>

namespace corvel {

// The forms a record of one table may be opened in: those the user may see, not deleted,
// restricted to a data set's form list unless it is empty or "*", by name.
class FormPickerList {
public:
    struct Formulario {
        QString name;
        qint64 id = 0;
    };
    // Reads table `formulario` on data source 1 and the user's permissions.
    static QList<Formulario> read(const QString& formList, qint64 tableId);
    // The Ids a list names; empty for "*" or an empty text (no restriction).
    static QList<qint64> listIds(const QString& formList);
};

} // namespace corvel
