// The update check as the main window runs it: from the ribbon button and at activation.

#include "WorkspaceService.h"
#include "platform/model/RibbonModel.h"
#include "runtime/CorvelConfig.h"
#include "runtime/PControl.h"
#include "runtime/ShellService.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/TFrmManIdioma.h"
#include "shell/TFrmVantixPrincipal.h"
#include "support/BoxAnswer.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::BoxAnswer;

namespace {

// Records every target and always reports success, whatever the parameters.
struct RecordedShell : ShellService {
    QStringList opened;
    bool open(const QString& target, const QString&, const QString&) override
    {
        opened << target;
        return true;
    }
};

class UpdateWindow : public ::testing::Test {
protected:
    // The window reads its update server from the configuration, so the variable is pointed at the
    // local service and CorvelConfig is reloaded before the window is built.
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("updates"));
        tools::ServiceConfig config;
        config.updateFolder = dir.filePath(QStringLiteral("updates"));
        service = std::make_unique<tools::WorkspaceService>(config);
        service->start();
        qputenv("CORVEL_SERVICES_UPDATE", service->baseUrl().toUtf8());
        CorvelConfig::reload();
        ShellService::install(shell);
        TFrmManIdioma::setFileNotice({});
        PControl.IdUsuario = 0;
    }
    // Uninstalls the shell and restores the configuration without the update override.
    void TearDown() override
    {
        ShellService::install(nullptr);
        qunsetenv("CORVEL_SERVICES_UPDATE");
        CorvelConfig::reload();
    }
    void publish(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(dir.filePath(QStringLiteral("updates"))).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    std::unique_ptr<tools::WorkspaceService> service;
    std::shared_ptr<RecordedShell> shell = std::make_shared<RecordedShell>();
};

TEST_F(UpdateWindow, RibbonButtonTellsWhenThereIsNoUpdateOrTheServiceFails)
{
    TFrmVantixPrincipal window({});
    ASSERT_EQ(PControl.VersionEjecutable, "1.0.0.0");
    publish(QStringLiteral("version_actual.html"), "1.0.0.0");
    {
        // BoxAnswer captures the box's text, icon and buttons and answers it with the given
        // button.
        BoxAnswer box(QMessageBox::Yes);
        window.ribbon().trigger(QStringLiteral("dxBarLargeButton98"));
        EXPECT_EQ(box.text, QStringLiteral("No existe actualización disponible"));
        EXPECT_EQ(box.icon, QMessageBox::Information);
        // The "no update" notice is an information box with only a Yes button.
        EXPECT_EQ(box.buttons, QMessageBox::Yes);
    }
    service->stop();
    {
        BoxAnswer box(QMessageBox::Ok);
        window.ribbon().trigger(QStringLiteral("dxBarLargeButton98"));
        // Once the service is stopped, the button's failure is shown in a box whose text begins
        // "Excepcion: ".
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Excepcion: "))) << box.text.toStdString();
    }
    // The quiet check at activation says nothing when the service is unreachable.
    window.lifecycle().FormActivate();
    EXPECT_TRUE(shell->opened.isEmpty());
}

TEST_F(UpdateWindow, AcceptedUpdateStartsTheSetupAndClosesTheWindow)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.1");
    publish(QStringLiteral("Corvel_setup_1.0.0.1.exe"), "MZsetup");
    TFrmVantixPrincipal window({});
    window.show();
    BoxAnswer box(QMessageBox::Yes);
    window.lifecycle().FormActivate();
    EXPECT_EQ(
        box.text, QStringLiteral("Existe una actualizacion disponible. ¿Desea descargarla e instalarla?"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    // The offer is a plain Yes/No question with no icon; the box answers Yes.
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    ASSERT_EQ(shell->opened.size(), 1);
    EXPECT_TRUE(shell->opened[0].endsWith(QStringLiteral("/Corvel_setup_1.0.0.1.exe")));
    // Lets the queued close run before checking that the window is hidden.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    // Removes the folder holding the downloaded setup so nothing is left behind.
    QDir(QFileInfo(shell->opened[0]).absolutePath()).removeRecursively();
}

} // namespace
