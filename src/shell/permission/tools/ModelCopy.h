#pragma once

#include <QList>
#include <QStringList>
#include <functional>

namespace corvel {

// "Migrar Modelo de Negocios": copies some definitions (data source 1 to 5) and the first
// group's permissions (data source 2 to 6) into a second installation, row by row.
class ModelCopy {
public:
    using Progress = std::function<void(const QString&)>;
    explicit ModelCopy(Progress progress = {})
        : m_progress(std::move(progress))
    {
    }

    // Each returns the Ids that had no row in the target (an update by Id that matched nothing).
    QList<qint64> CopyDataSets();
    QList<qint64> CopyForms();
    QList<qint64> CopyTables();
    // Returns how many permissions were inserted (the others were updated).
    int CopyPermissions();

    // What the user is told after a definition copy.
    static QString summary(const QString& que, int total, const QList<qint64>& missing);
    int total() const { return m_total; } // rows read by the last copy

private:
    struct Column {
        const char* name;
        bool stream;
    };
    QList<qint64> copy(
        const QString& sql, const QString& tabla, const QString& progressText, const QList<Column>& columns);

    Progress m_progress;
    int m_total = 0;
};

} // namespace corvel
