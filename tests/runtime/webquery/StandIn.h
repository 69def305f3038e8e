#pragma once

// The stand-in services started inside the test process, with a scratch folder of SQLite
// files and update files.

#include "WorkspaceService.h"

#include "runtime/PControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace corvel::test {

struct StandIn {
    QTemporaryDir dir;
    std::unique_ptr<corvel::tools::WorkspaceService> service;
    QString session; // a live session of the service, also the client's own

    explicit StandIn(QVector<corvel::tools::WorkspaceEntry> workspaces = {}, int errorStatus = 0)
    {
        QDir(dir.path()).mkpath("data");
        QDir(dir.path()).mkpath("updates");
        QDir(dir.path()).mkpath("paginas");
        corvel::tools::ServiceConfig config;
        config.dataFolder = dir.filePath("data");
        config.updateFolder = dir.filePath("updates");
        config.pagesFolder = dir.filePath("paginas");
        config.errorStatus = errorStatus;
        config.workspaces = std::move(workspaces);
        service = std::make_unique<corvel::tools::WorkspaceService>(config);
        service->start();
        // The test process speaks to the query service as a logged-in client would.
        session = QString::fromLatin1(service->openSession());
        corvel::PControl.PHPSesionCadena = session;
    }

    // Runs `sql` on data/<name>, creating the file.
    void sqlite(const QString& name, const char* sql, const QByteArray& key = {}) const
    {
        sqlite3* db = nullptr;
        sqlite3_open(QDir(dir.filePath("data")).filePath(name).toUtf8().constData(), &db);
        if (!key.isEmpty())
            sqlite3_key(db, key.constData(), int(key.size()));
        char* error = nullptr;
        sqlite3_exec(db, sql, nullptr, nullptr, &error);
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        sqlite3_close(db);
        if (!message.isEmpty())
            throw std::runtime_error(message.toStdString());
    }

    void updateFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(QDir(dir.filePath("updates")).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    void pageFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(QDir(dir.filePath("paginas")).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    QString url(const char* path) const { return service->baseUrl() + QLatin1String(path); }
};

} // namespace corvel::test
