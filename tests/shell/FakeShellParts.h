#pragma once

#include "platform/core/CorvelError.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/cache/CacheService.h"
#include "shell/controller/DocumentService.h"
#include "shell/preferences/PreferencesService.h"
#include "shell/skins/AppearanceService.h"
#include "shell/update/UpdateService.h"

#include <QStringList>
#include <functional>

namespace corvel::test {

// The shell's parts around the main window, recording one line per call in `steps`; the call
// named by `failing` (its first word) throws `failure` after it is recorded.
struct FakeShellParts : DocumentService, CacheService, PreferencesService, AppearanceService, UpdateService {
    QStringList steps;
    QString failing;
    QString failure = QStringLiteral("falla");
    // Runs inside the update check (a message box closing activates the window again).
    std::function<void()> duringUpdate;

    // Plugs every part into `lifecycle`.
    void attachTo(MainWindowLifecycle& lifecycle)
    {
        lifecycle.collaborators() = { this, this, this, this, this };
    }
    // The steps that start with `word`.
    QStringList stepsOf(const QString& word) const
    {
        QStringList out;
        for (const QString& s : steps) {
            if (s.section(QLatin1Char(' '), 0, 0) == word)
                out << s;
        }
        return out;
    }

    void ProcesarMensaje(const QString& message) override { record("mensaje " + message); }
    void ActualizarBotones(int type) override { record(QString("botones %1").arg(type)); }
    void CargarAccesoRapido() override { record("navegador"); }
    void closeDocuments() override { record("documentos"); }
    std::function<QString(const QString&)> navigatorTranslation;
    void setNavigatorTranslation(std::function<QString(const QString&)> text) override
    {
        navigatorTranslation = std::move(text);
    }
    void DescargarModeloLocal() override { record("cache"); }
    void CargarPreferencias() override { record("cargarPreferencias"); }
    void GrabarPreferencias(int userId, int, int, const QString&) override
    {
        record(QString("grabarPreferencias %1").arg(userId));
    }
    void setSkinSelectorVisible(bool visible) override { record(QString("selector %1").arg(visible)); }
    void AplicarSkin(const QString& name) override { record("skin " + name); }
    void VerificarActualizacion(const QString& argument) override
    {
        record("actualizacion " + argument);
        if (duringUpdate)
            duringUpdate();
    }

private:
    void record(const QString& step)
    {
        steps << step;
        if (!failing.isEmpty() && step.section(QLatin1Char(' '), 0, 0) == failing)
            throw CorvelError(failure);
    }
};

} // namespace corvel::test
