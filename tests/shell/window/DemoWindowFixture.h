// The demo workspace as scripts/create-demo.sh makes it, signed in through the session start with
// the real cache rebuild and the program's own data access.
#pragma once

#include "WindowFixture.h"

#include "platform/data/ConnectionCache.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QTemporaryDir>

namespace corvel::test {

// The real cache rebuild into a scratch folder, afresh at each sign-in.
struct ScratchCache : CacheService {
    QString carpeta;
    void DescargarModeloLocal() override
    {
        CacheRebuild descarga;
        descarga.setCarpeta(carpeta);
        descarga.DescargarModeloLocal();
    }
};

struct DemoWindowFixture : WindowFixture {
    QTemporaryDir dir;
    ScratchCache cache;
    QString central; // the demo's data source 1

    void SetUp() override
    {
        resetPControl();
        TFrmManIdioma::setAvisoArchivo({});
        QProcess script;
        script.start(
            QStringLiteral("bash"), { sourceDir() + "/scripts/create-demo.sh", dir.filePath("demo") });
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        central = QStringLiteral("<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>"
                                 "SQLITE</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Direct=True;"
                                 "Database=%1</Cadena_conexion><Prefijo_tablas></Prefijo_tablas>"
                                 "</Parametros_conexion>")
                      .arg(dir.filePath("demo/central.db").toHtmlEscaped());
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        CacheLock::liberarTodos();
        ConnectionCache::session().clear();
    }

    // Signs `usuario` in to the demo the way the login leaves the program state.
    QStringList navegadorDe(int usuario)
    {
        abrir({});
        resetPControl();
        PControl.ParametrosConexionOD = central;
        PControl.IdUsuario = usuario;
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
        const QString carpeta = dir.filePath("datos/Dravik/Corvel/");
        // The window's start leaves the cache's address for users the rebuild skips (ADMIN).
        PControl.CadenaConexionBaseLocal = CacheRebuild::cadenaConexion(carpeta);
        cache.carpeta = carpeta;
        window->controller().collaborators().cache = &cache;
        iniciarSesion();
        return navegador();
    }
};

} // namespace corvel::test
