/*
 * Checks that UserPasswordStore reads and writes the password digests kept in mn_usuario, and that
 * CambioClave changes one user's password through it. The fixture builds the central database on
 * an encrypted SQLite file in a temporary folder with table prefix mn_. It seeds two users: ANA,
 * whose Clave is the MD5 of her old password, and LUIS.
 */
#include "shell/UserPasswordStore.h"
#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"
#include "shell/CambioClave.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// A central database on an encrypted SQLite file whose data source 2 is the file itself.
class UserPasswordStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        // PControl is global, so it is reset on both sides of each test to keep tests apart.
        resetPControl();
        const QString connectString
            = QStringLiteral("Provider Name=SQLite;Database=\"%1\";Encryption Key='k';"
                             "Force Create Database=True")
                  .arg(dir.filePath("central.db"));
        const QString parameters
            = test::unidacParameters(QStringLiteral("SQLITE"), connectString, QStringLiteral("mn_"));
        PControl.ParametrosConexionOD = parameters;
        exec("create table mn_origen_dato (Id integer primary key, Parametros text)");
        exec("create table mn_usuario (Id integer primary key, Usuario varchar(40), Clave varchar(40), "
             "Nombre text)");
        test::registerDataSource(parameters, 2, parameters);
        exec(QStringLiteral("insert into mn_usuario values (5, 'ANA', '%1', 'Ana')")
                 .arg(CalcularMD5("vieja")));
        exec("insert into mn_usuario values (6, 'LUIS', 'x', 'Luis')");
    }
    void TearDown() override
    {
        // Drops cached sessions so no connection to this test's temporary file outlives it.
        ConnectionCache::session().clear();
        resetPControl();
    }
    void exec(const QString& sql) { test::execute(PControl.ParametrosConexionOD, sql); }
};

} // namespace

TEST_F(UserPasswordStoreTest, ChangesTheSignedInUsersPasswordOnly)
{
    UserPasswordStore store;
    // An unknown Id gives no value at all, not an empty digest.
    EXPECT_EQ(store.storedDigest(5), CalcularMD5("vieja"));
    EXPECT_EQ(store.storedDigest(99), std::nullopt);

    // The new password and its confirmation carry spaces around nueva, yet the stored digest is
    // that of nueva, so they are trimmed before hashing. Only row 5 changes.
    const auto r = CambioClave(store).Confirm(5, "vieja", " nueva ", " nueva ");
    EXPECT_EQ(r.result, CambioClave::Result::Changed) << r.message.toStdString();
    EXPECT_EQ(store.storedDigest(5), CalcularMD5("nueva"));
    EXPECT_EQ(store.storedDigest(6), "x");
    // updateDigest returns the number of rows written, here 0 for an unknown Id.
    EXPECT_EQ(store.updateDigest(99, CalcularMD5("z")), 0) << "no row, nothing written";
}
