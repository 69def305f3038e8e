#pragma once

#include <QList>
#include <QString>

namespace corvel {

// One migration of a legacy budget table: its staging copy is read on the staging server,
// joined to the revision mapping, and each row is inserted into a budget table.
struct StagedMigration {
    enum class Kind { Text, UntrimmedText, Integer, Real };
    struct Column {
        QString target; // column of the budget table (also the select's alias)
        QString source; // expression over the staging table t1 (or the joins)
        Kind kind;
    };

    QString button; // the button's caption
    QString legacy; // legacy table name (staging copy "OTPresupuesto_" + name)
    QString target; // budget table without its "pre_" prefix
    QString period; // legacy period column
    QString revision; // legacy revision column
    QList<Column> columns;
    QString extraJoins; // further joins after the revision mapping
    QString where; // condition of the select, without "where"
    QString deleteSql; // empty: delete every row
    bool reseedToCount = false; // reseed to the rows left instead of 0
    bool capitalModification = false; // the audit column is spelled "vx_Fecha_Modificacion"
    QString fromAlias = QStringLiteral("t1"); // alias of the staging table

    // The select on the staging server.
    QString select() const;

    // The seven migrations in the order of their buttons' table.
    static QList<StagedMigration> all();
    static const StagedMigration& named(const QString& legacy);
};

} // namespace corvel
