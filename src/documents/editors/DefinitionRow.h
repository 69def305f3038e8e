#pragma once

#include <QString>

namespace corvel {

// One text column of a definition row, read from and written to where definitions live: the
// central database as the login set it, with the local cache's copy of the same row kept in
// step. An empty cache means data source 1 is the central database itself.
class DefinitionRow {
public:
    // Modification: the user and time of the change; Saved also marks the row active, as the
    // data-source and statement editors' saves do.
    enum class Audit { None, Modification, Saved };

    DefinitionRow(QString central, QString cache);

    // The connection parameters in force for this session.
    static DefinitionRow session();
    // Set by the shell before the cache takes over data source 1.
    static void setCentralParameters(const QString& parameters);

    // Whether the central database has the row (false for Id 0).
    bool exists(const QString& tabla, int id) const;
    // The column's text; empty for Id 0 or a missing row.
    QString read(const QString& tabla, const QString& column, int id) const;
    // Writes the column and what `audit` asks.
    // Raises CorvelError when the central database has no such row.
    void write(const QString& tabla, const QString& column, int id, const QString& text, Audit audit) const;

    QString central() const { return m_central; }
    QString cache() const { return m_cache; }

private:
    QString m_central;
    QString m_cache;
};

} // namespace corvel
