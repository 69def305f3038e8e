/*
 * Builds the statement texts the main window runs. Each id goes through QString::number, so only
 * digits are put into the text; userPermissions also puts the caller's table prefix into both
 * table names.
 */
#include "shell/controller/MainWindowStatements.h"

namespace corvel::MainWindowStatements {

QString userPermissions(const QString& prefix, qint64 userId)
{
    // Both %1 take the prefix, so prefix "de_" and user 7 give tables de_permiso and
    // de_usuario_grupo and a text ending "Id_usuario=7"; distinct merges rows that repeat all five
    // columns.
    return QStringLiteral("select distinct t1.Id_grupo, t1.Tipo_objeto, t1.Id_objeto, "
                          "t1.Codigo_funcionalidad, t1.Habilitado\n"
                          "\tfrom %1permiso as t1\n"
                          "\tleft join %1usuario_grupo as t2\n"
                          "\ton t2.Id_grupo=t1.Id_grupo\n"
                          "\twhere 1=1\n"
                          "\tand t1.vx_Estado=1\n"
                          "\tand t2.vx_Estado=1\n"
                          "\tand t1.Habilitado=1\n"
                          "\tand t2.Id_usuario=%2")
        .arg(prefix, QString::number(userId));
}

QString belongsToGroup(qint64 groupId, qint64 userId)
{
    // Only active rows count; the caller checks for any returned row and reads none of its
    // columns.
    return QStringLiteral(
        "select * from de_usuario_grupo where Id_grupo=%1 and Id_usuario=%2 and vx_Estado=1")
        .arg(QString::number(groupId), QString::number(userId));
}

} // namespace corvel::MainWindowStatements
