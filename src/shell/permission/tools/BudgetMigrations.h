#pragma once

#include <QStringList>
#include <functional>

namespace corvel {

struct StagedMigration;
class TvxQuery;

// The migrations of the legacy budget system into the budget database (data source 10): each
// empties its target and loads it again in one transaction, so a failure leaves the target as it
// was. Legacy rows that cannot be placed are reported, not written.
class BudgetMigrations {
public:
    using Progress = std::function<void(const QString&)>;
    explicit BudgetMigrations(Progress progress = {})
        : m_progress(std::move(progress))
    {
    }

    struct Report {
        qint64 writtenCount = 0;
        QStringList noReview; // "TABLE period/revision": no revision mapping
        QStringList noUser; // legacy user names without a user
    };

    Report migrate(const StagedMigration& migration);
    Report MigrarPeriodosRevisiones();
    Report MigrateUserDivisions();
    Report MigrateDataHierarchy();

    // What the user is told at the end.
    static QString message(const Report& report);

private:
    void display(const QString& text) const;
    void progress(int number, int total) const;

    Progress m_progress;
};

} // namespace corvel
