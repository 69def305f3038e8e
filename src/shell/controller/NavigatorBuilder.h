#pragma once

#include "shell/controller/NavigatorModel.h"

#include <QString>
#include <QVector>

namespace corvel {

class PermissionTable;

// One definition row as the navigator reads it (active rows, ordered by name).
struct NavigatorDefinition {
    qint64 id = 0;
    QString name;
    QString quickAccessGroup; // may be empty or blank
};

// One definitions table the navigator lists.
struct NavigatorSource {
    QString tabla;
    int objectType = 0;
    QString defaultGroup;
};

namespace NavigatorBuilder {

// cubo, conjunto_dato and pagina_web, in the order the navigator lists them.
const QVector<NavigatorSource>& sources();

// Adds the rows of one source to the model: rows the user may not view (no row (type, Id, 1, 1))
// are left out; a blank group goes to the source's default group.
void addSource(NavigatorModel& model, const NavigatorSource& source, const QVector<NavigatorDefinition>& rows,
    const PermissionTable& permissions);

} // namespace NavigatorBuilder
} // namespace corvel
