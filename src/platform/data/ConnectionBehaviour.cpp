#include "platform/data/ConnectionBehaviour.h"

namespace corvel {

ConnectionBehaviour ConnectionBehaviour::sqlite()
{
    ConnectionBehaviour b;
    b.engine = QStringLiteral("SQLITE");
    b.insertKey = InsertKeyMethod::DriverCall;
    return b;
}

ConnectionBehaviour ConnectionBehaviour::mariaDb()
{
    ConnectionBehaviour b;
    b.engine = QStringLiteral("MYSQL");
    b.insertKey = InsertKeyMethod::DriverCall;
    return b;
}

ConnectionBehaviour ConnectionBehaviour::forOdbcProduct(const QString& dbmsName)
{
    ConnectionBehaviour b;
    const QString name = dbmsName.toUpper();
    if (name.contains(QLatin1String("SQL SERVER"))) {
        // scope_identity() is scoped to the batch and ignores rows that triggers insert, so it
        // must share the insert's batch (the change-log triggers would fool @@IDENTITY).
        b.engine = QStringLiteral("MSSQL");
        b.insertKey = InsertKeyMethod::SameBatch;
        b.batchPrefix = QStringLiteral("SET NOCOUNT ON; ");
        b.batchSuffix = QStringLiteral("; select scope_identity() as NuevoId");
        b.narrowTextParameters = true;
    } else if (name.contains(QLatin1String("MYSQL")) || name.contains(QLatin1String("MARIADB"))) {
        b.engine = QStringLiteral("MYSQL");
        b.insertKey = InsertKeyMethod::FollowUpQuery;
        b.keyQuery = QStringLiteral("select last_insert_id()");
    } else if (name.contains(QLatin1String("ACCESS")) || name.contains(QLatin1String("MDB"))) {
        b.engine = QStringLiteral("ACCESS");
        b.readOnly = true; // the only Access driver here cannot write
    } else if (name.contains(QLatin1String("SQLITE"))) {
        b.engine = QStringLiteral("SQLITE");
        b.insertKey = InsertKeyMethod::FollowUpQuery;
        b.keyQuery = QStringLiteral("select last_insert_rowid()");
    }
    return b;
}

} // namespace corvel
