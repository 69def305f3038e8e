#pragma once

#include <QString>
#include <functional>

namespace corvel {

class TvxQuery;

// "Sincronizar": copies the activity log rows not yet copied from the application database to
// the copy database, in batches in key order, one insert per row.
class ActivityLogCopy {
public:
    struct Result {
        qint64 copied = 0;
        QString error; // empty when every row was copied
        qint64 idbFailed = 0; // the key of the row that failed; 0 when no row was being copied
        bool ok() const { return error.isEmpty(); }
    };
    // Called after every copied row with the number copied so far.
    using Progress = std::function<void(qint64 copied)>;

    ActivityLogCopy(int source = 2, int target = 8, int batch = 100)
        : m_source(source)
        , m_target(target)
        , m_batch(batch)
    {
    }

    // Never raises: a failure ends the copy and is described in the result; rows copied
    // before it stay.
    Result copy(const Progress& progress = {}) const;

    // The statement of one batch after key `last`, in the engine's paging form.
    static QString batchStatement(const QString& engine, const QString& tabla, qint64 last, int batch);
    // What the user is told at the end.
    static QString message(const Result& result);
    // Adds the fields of the source's current row to the target by their type name; fields
    // named "RecId" and of kinds without a name are left out.
    static void CopiarCamposRegistro(TvxQuery& sourceQuery, TvxQuery& target);

private:
    void copyBatches(TvxQuery& sourceQuery, TvxQuery& target, Result& result, const Progress& progress) const;

    int m_source;
    int m_target;
    int m_batch;
};

} // namespace corvel
