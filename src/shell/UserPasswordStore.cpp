/*
 * Reads and writes the Clave column of the usuario row with the given Id, through TvxQuery on data
 * source 2.
 */
#include "shell/UserPasswordStore.h"

#include "runtime/TvxQuery.h"

namespace corvel {

std::optional<QString> UserPasswordStore::storedDigest(qint64 userId)
{
    TvxQuery q;
    q.EstablecerConexion(2);
    q.Close();
    q.setTableName(QStringLiteral("usuario"));
    q.AddField(QStringLiteral("Clave"));
    q.AddFilter(QStringLiteral("Id"), userId);
    q.Open();
    // No row for the id gives no digest, which is distinct from an empty one.
    if (q.Eof())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("Clave")).asString();
}

int UserPasswordStore::updateDigest(qint64 userId, const QString& digest)
{
    {
        TvxQuery q;
        q.EstablecerConexion(2);
        q.Close();
        q.setTableName(QStringLiteral("usuario"));
        q.AddField(QStringLiteral("Clave"), digest);
        q.AddFilter(QStringLiteral("Id"), userId);
        q.Update();
    }
    return storedDigest(userId) == digest ? 1 : 0;
}

} // namespace corvel
