/*
 * Checks the SQL text MainWindowStatements builds. The permission query takes the table prefix and
 * user id. The group membership query names its table without any prefix.
 */
#include "shell/controller/MainWindowStatements.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Turns tabs and newlines into spaces and collapses runs of blanks, so the check ignores how the
// statement is laid out.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .simplified();
}

TEST(MainWindowStatements, PermissionsOfTheUserWithTheTablePrefix)
{
    EXPECT_EQ(oneLine(MainWindowStatements::userPermissions(QStringLiteral("mn_"), 42)),
        QStringLiteral("select distinct t1.Id_grupo, t1.Tipo_objeto, t1.Id_objeto, t1.Codigo_funcionalidad, "
                       "t1.Habilitado from mn_permiso as t1 left join mn_usuario_grupo as t2 on "
                       "t2.Id_grupo=t1.Id_grupo where 1=1 and t1.vx_Estado=1 and t2.vx_Estado=1 and "
                       "t1.Habilitado=1 and t2.Id_usuario=42"));
    // An empty prefix gives the bare table names.
    EXPECT_TRUE(
        MainWindowStatements::userPermissions(QString(), 1).contains(QStringLiteral("from permiso as t1")));
}

TEST(MainWindowStatements, GroupMembershipKeepsItsOwnPrefix)
{
    EXPECT_EQ(MainWindowStatements::belongsToGroup(62, 7),
        QStringLiteral("select * from de_usuario_grupo where Id_grupo=62 and Id_usuario=7 and vx_Estado=1"));
}

} // namespace
