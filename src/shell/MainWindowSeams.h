#pragma once

#include <QString>
#include <functional>

namespace corvel {

// The steps of the main window's start, activation and close that other parts of the shell
// own. An empty function means "nothing to do" (except actualizarBotones, whose default applies the
// fixed hides of the ribbon so that no customer tab shows before the ribbon state exists).
struct MainWindowSeams {
    // The main window's text callback (documents and the login send their actions here).
    // When empty, "accion=CargarPermisos;" only hides the login form.
    std::function<void(const QString& mensaje)> procesarMensaje;
    // The ribbon state for an object type (0: no document).
    std::function<void(int tipo)> actualizarBotones;
    // A document command of the ribbon for the active document; false when the item is none.
    std::function<bool(const QString& item)> comandoDocumento;
    // At close, first: the open documents save what they keep.
    std::function<void()> closeDocuments;
    // Whether the look-and-feel selector "Apariencia" is visible; false the first time fills
    // the list and applies the default look.
    std::function<void(bool visible)> skinSelectorVisible;
    // The update check; "SIN AVISO" says nothing when there is no newer version.
    std::function<void(const QString& argumento)> verificarActualizacion;
    // The first activation with a user signed in: rebuild the local cache, fill the navigator.
    std::function<void()> descargarModeloLocal;
    std::function<void()> cargarAccesoRapido;
    // After the cache rebuild at sign-in: the user's preferences, then the font.
    std::function<void()> cargarPreferencias;
    // The translation of the navigator's groups and items: the argument answers the text for a
    // component name (empty: keep the caption).
    std::function<void(const std::function<QString(const QString& componente)>& texto)> traducirNavegador;
    // A look applied by name (the session start of one customer's workspace).
    std::function<void(const QString& nombre)> aplicarSkin;
    // At close, with a user signed in.
    std::function<void()> grabarPreferencias;
    // At close, after the totals: release the cached connections.
    std::function<void()> liberarConexiones;
};

} // namespace corvel
