#include "documents/MessageBoxService.h"
#include "shell/CorvelApplication.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/MainWindowWiring.h"
#include "shell/TFrmManIdioma.h"
#include "shell/TFrmSplash.h"
#include "shell/TFrmVantixPrincipal.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const bool headless = qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (headless) {
        std::fprintf(stderr,
            "corvel: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Run it on a desktop session, or under a virtual display:\n"
            "  xvfb-run -a ./run.sh\n");
        return 2;
    }
    // The embedded browser refuses to start as root unless its sandbox is off.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int status = 0;
    {
        // Starts the program's state, whose log lies in the folder the application's name gives.
        corvel::CorvelApplication app(argc, argv);

        auto splash = std::make_unique<corvel::TFrmSplash>();
        splash->exec();
        QApplication::setApplicationDisplayName(QStringLiteral("Vantix"));

        auto window = std::make_unique<corvel::TFrmVantixPrincipal>(QApplication::arguments().mid(1));
        // The login's "accion=CargarPermisos;" starts the session through this.
        auto wiring = std::make_unique<corvel::MainWindowWiring>(*window);
        // A missing translation file is said once, not at every activation.
        corvel::TFrmManIdioma::setFileNotice([w = QPointer<QWidget>(window.get())](const QString& message) {
            corvel::MessageBoxService(w).showWarning(message);
        });
        splash.reset();
        // Without a window manager "maximised" means nothing: start at the screen's size.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window->setGeometry(screen->availableGeometry());
        window->showMaximized();
        status = app.exec();
        wiring.reset();
        window.reset();
        corvel::TFrmManIdioma::setFileNotice({});
    }
    return status;
}
