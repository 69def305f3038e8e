#pragma once

#include <QList>
#include <QString>

namespace corvel {

// The tables of the local definition cache in the order they are created, each with its CREATE
// statement and the data source it is copied from (0: not copied).
struct CacheTable {
    QString name;
    QString create;
    int source = 0;
};

class CacheSchema {
public:
    static const QList<CacheTable>& tables();
    // The tables copied at every rebuild, in the order they are copied (`permiso` last).
    static QStringList copiedTables();
};

} // namespace corvel
