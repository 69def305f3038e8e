// The demo workspace as scripts/create-demo.sh makes it, signed in through the session start with
// the real cache rebuild and the program's own data access.
#pragma once

#include "WindowFixture.h"

#include "platform/data/ConnectionCache.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "shell/preferences/MainWindowPreferences.h"
#include "support/ConnectionParameters.h"
#include "support/DemoWorkspace.h"

#include <QTemporaryDir>

namespace corvel::test {

// The real cache rebuild into a scratch folder, afresh at each sign-in.
struct ScratchCache : CacheService {
    QString folder;
    void DescargarModeloLocal() override
    {
        CacheRebuild download;
        download.setFolder(folder);
        download.DescargarModeloLocal();
    }
};

struct DemoWindowFixture : WindowFixture {
    QTemporaryDir dir;
    ScratchCache cache;
    QString central; // the demo's data source 1
    bool ownPreferences = false; // the window's own preferences, kept where the user's are

    void SetUp() override
    {
        resetPControl();
        TFrmManIdioma::setFileNotice({});
        ASSERT_TRUE(createDemoWorkspace(dir.filePath("demo")));
        central = unidacParameters(QStringLiteral("SQLITE"),
            QStringLiteral("Provider Name=SQLite;Direct=True;Database=") + dir.filePath("demo/central.db"));
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        CacheLock::releaseAll();
        ConnectionCache::session().clear();
    }

    // Signs `usuario` in to the demo the way the login leaves the program state.
    QStringList navigatorOf(int usuario)
    {
        open({});
        resetPControl();
        PControl.ParametrosConexionOD = central;
        PControl.IdUsuario = usuario;
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
        const QString folder = dir.filePath("datos/Dravik/Corvel/");
        // The window's start leaves the cache's address for users the rebuild skips (ADMIN).
        PControl.CadenaConexionBaseLocal = CacheRebuild::connectionString(folder);
        cache.folder = folder;
        window->lifecycle().collaborators().cache = &cache;
        if (ownPreferences)
            window->lifecycle().collaborators().preferences = window->findChild<MainWindowPreferences*>();
        logIn();
        return navigator();
    }
};

} // namespace corvel::test
