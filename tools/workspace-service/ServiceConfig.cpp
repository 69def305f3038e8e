/*
 * Reads the JSON configuration into a ServiceConfig, resolving each path key against the
 * configuration file's own folder, and finds workspaces by code. load throws CorvelError when the
 * file cannot be opened or its top level is not a JSON object; absent keys leave empty strings, 0
 * or the struct's defaults. workspace() returns a pointer into the vector, valid only while the
 * workspaces stay unchanged.
 */
#include "ServiceConfig.h"

#include "platform/core/CorvelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvel::tools {

namespace {

QString relativeTo(const QDir& base, const QString& path)
{
    // Empty stays empty so "none" keeps its meaning; "data" beside /etc/svc/config.json becomes
    // /etc/svc/data, an absolute path stays, and cleanPath folds any "..".
    return path.isEmpty() ? QString() : QDir::cleanPath(base.absoluteFilePath(path));
}

} // namespace

ServiceConfig ServiceConfig::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CorvelError(QStringLiteral("cannot read %1").arg(path));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse error and a well-formed array at top level both end here.
    if (!doc.isObject())
        throw CorvelError(QStringLiteral("%1: %2").arg(path, error.errorString()));
    const QJsonObject o = doc.object();
    const QDir base = QFileInfo(path).absoluteDir();
    ServiceConfig c;
    c.dataFolder = relativeTo(base, o.value("data_folder").toString());
    c.updateFolder = relativeTo(base, o.value("update_folder").toString());
    c.pagesFolder = relativeTo(base, o.value("pages_folder").toString());
    c.recordFile = relativeTo(base, o.value("record_file").toString());
    // A missing key gives 0, which means requests are answered normally.
    c.errorStatus = o.value("error_status").toInt();
    // Keeps 30 when the key is absent or not a whole number.
    c.statementSeconds = o.value("statement_seconds").toInt(c.statementSeconds);
    // An entry that is not an object becomes a workspace with empty fields and type SQLITE.
    for (const QJsonValue& v : o.value("workspaces").toArray()) {
        const QJsonObject w = v.toObject();
        WorkspaceEntry e;
        e.code = w.value("codigo").toString();
        // Upper-casing lets "mysql" match "MYSQL"; a missing key means SQLite.
        e.databaseType = w.value("tipo_base_datos").toString(QStringLiteral("SQLITE")).toUpper();
        e.server = w.value("servidor").toString();
        // Read through a variant so that a port written as 3306 or as "3306" both give "3306".
        e.port = w.value("puerto").toVariant().toString();
        e.usuario = w.value("usuario").toString();
        e.key = w.value("clave").toString();
        e.databaseName = w.value("nombre_base").toString();
        e.tablePrefix = w.value("prefijo_tablas").toString();
        e.connectionParameters = w.value("parametros_conexion").toString();
        c.workspaces.push_back(e);
    }
    return c;
}

const WorkspaceEntry* ServiceConfig::workspace(const QString& code) const
{
    // Only the code asked for is trimmed, not the stored one; with duplicate codes the first entry
    // wins.
    for (const WorkspaceEntry& w : workspaces)
        if (w.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &w;
    return nullptr;
}

} // namespace corvel::tools
