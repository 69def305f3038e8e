/*
 * Provides login-test helpers. sqlite runs statements on a SQLite file and returns rows as text.
 * LoginFixture builds a central database in a temporary folder, starts a WorkspaceService over it,
 * and prepares a LoginController that records messages and main-window callbacks. SetUp creates
 * the tables and rows first, then the service configuration, then the controller pointed at the
 * service, so enter can be called straight away. A derived fixture must call LoginFixture::SetUp
 * before touching central(), and the temporary folder is removed with the fixture.
 */
#pragma once

// A small central database on SQLite, the stand-in workspace service in this process and a
// message service that records what the login shows.

#include "WorkspaceService.h"
#include "runtime/MessageService.h"
#include "runtime/PControl.h"
#include "shell/LoginController.h"
#include "support/ConnectionParameters.h"
#include "support/QtPrinters.h"
#include "support/RecordedMessages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace corvel::test {

// Runs `sql` on the SQLite file `path` (created when missing); returns the rows of a select as
// "a|b|c" lines.
inline QStringList sqlite(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    // Opening creates the file when it is missing.
    sqlite3_open(path.toUtf8().constData(), &db);
    QStringList rows;
    char* error = nullptr;
    sqlite3_exec(
        db, sql.toUtf8().constData(),
        [](void* out, int n, char** values, char**) {
            QStringList cells;
            for (int i = 0; i < n; ++i)
                cells << (values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("NULL"));
            static_cast<QStringList*>(out)->append(cells.join('|'));
            return 0;
        },
        &rows, &error);
    // The message is copied and the handle closed before throwing, so an error leaves no database
    // open.
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(db);
    // sqlite3_exec stops at the first failing statement, so earlier statements in the batch stay
    // applied; the error then becomes std::runtime_error.
    if (!message.isEmpty())
        throw std::runtime_error(message.toStdString());
    return rows;
}

// Workspace "PRUEBA" on central.db: users ANA ("secreta", Id 7) and LUIS ("otra", Id 8).
struct LoginFixture : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<tools::WorkspaceService> service;
    RecordedMessages messages;
    std::unique_ptr<LoginController> login;
    QStringList callbacks;

    QString central() const { return dir.filePath("data/central.db"); }
    QString centralParameters() const
    {
        // Parameters that point a connection at central.db through the SQLite provider.
        return unidacParameters(
            QStringLiteral("SQLITE"), QStringLiteral("Provider Name=SQLite;Database=") + central());
    }

    void SetUp() override
    {
        resetPControl();
        QDir(dir.path()).mkpath("data");
        sqlite(central(),
            "create table origen_dato (Id integer primary key, Nombre varchar(100), Parametros text);"
            "create table usuario (Id integer primary key, vx_Estado integer, Nombre varchar(100),"
            " Usuario varchar(100), Clave varchar(32), Id_empleado_pivotal integer, Jerarquia varchar(50));"
            "create table sesion (Id integer primary key autoincrement, Version_software varchar(50),"
            " Dominio_usuario varchar(100), Dominio_nombre varchar(100), Fecha_creacion datetime,"
            " Espacio_trabajo varchar(100), Usuario varchar(100), Computador_nombre varchar(100),"
            " Computador_usuario varchar(100), Sesion varchar(100));"
            "create table Employee (Employee_Id integer, Rn_Employee_User_Id integer);");
        // Passwords are stored as MD5 hex, 32 lowercase characters, which fits Clave varchar(32).
        sqlite(central(),
            QStringLiteral("insert into usuario values (7, 1, 'Ana Pérez', 'ANA', '%1', 0, '0101');"
                           "insert into usuario values (8, 1, 'Luis Soto', 'LUIS', '%2', 0, '02');")
                .arg(md5("secreta"), md5("otra")));
        // Quotes are doubled so the document fits in the SQL literal; sources 1 and 2 get the same
        // parameters.
        const QString doc = centralParameters().replace('\'', "''");
        sqlite(central(),
            QStringLiteral("insert into origen_dato values (1, 'Definiciones', '%1');"
                           "insert into origen_dato values (2, 'Aplicacion', '%1');")
                .arg(doc));

        tools::ServiceConfig config;
        config.dataFolder = dir.filePath("data");
        // PRUEBA uses central.db in the data folder, ROTO's parameters stop after an unclosed
        // element, and ENTIDADES uses entityParameters.
        config.workspaces = { { "PRUEBA", "SQLITE", {}, {}, {}, {}, "central.db", {}, {} },
            { "ROTO", "SQLITE", {}, {}, {}, {}, {}, {}, "<Parametros_conexion><Tipo_conexion>" },
            { "ENTIDADES", "SQLITE", {}, {}, {}, {}, {}, {}, entityParameters() } };
        service = std::make_unique<tools::WorkspaceService>(config);
        service->start();

        login = std::make_unique<LoginController>(messages);
        login->setSettingsFile(dir.filePath("acceso.ini"));
        // Both URLs point at the service's workspace path.
        login->setUrls(workspaceUrl(), workspaceUrl());
        login->setEnvironment({ "1.2.3.4", "equipo", "cuenta" });
        login->setSystemProxy(QString());
        // Records every text sent to the main window so tests can compare it with the expected
        // actions.
        login->setCallBackPrincipal([this](const QString& text) { callbacks << text; });
    }

    void TearDown() override { resetPControl(); }

    QString workspaceUrl() const
    {
        return service->baseUrl() + QLatin1String(tools::WorkspaceService::WorkspacePath);
    }

    // Well-formed parameters whose answer stays under the answer limit (the references take 7
    // bytes each once encoded) and whose entity would expand to 600 million characters.
    static QString entityParameters()
    {
        // 4000 x's times 149000 references gives 596,000,000 characters once expanded, while
        // 149000 × 7 bytes is 1,043,000 bytes when sent.
        return QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE Parametros_conexion [<!ENTITY e \"%1\">]>"
                              "<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion>"
                              "<Tipo_base_datos>SQLITE</Tipo_base_datos><Cadena_conexion>%2</Cadena_conexion>"
                              "</Parametros_conexion>")
            .arg(QString(4000, QLatin1Char('x')), QStringLiteral("&e;").repeated(149000));
    }

    static QString md5(const char* text)
    {
        return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
    }

    // Keeps only the requests whose path equals the given one, in the order the service returns
    // them.
    std::vector<tools::RecordedRequest> requestsTo(const char* path) const
    {
        std::vector<tools::RecordedRequest> out;
        for (const auto& r : service->requests())
            if (r.path == QLatin1String(path))
                out.push_back(r);
        return out;
    }

    void enter(const QString& workspace, const QString& usuario, const QString& password)
    {
        // Source 1 with the fixed names cuenta and equipo, which appear in the session row.
        login->Ingresar(1, workspace, usuario, password, QStringLiteral("cuenta"), QStringLiteral("equipo"));
    }
};

} // namespace corvel::test
