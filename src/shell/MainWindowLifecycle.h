#pragma once

// What the main window decides at creation, activation and close, without the window.
// The window (MainWindowView) draws; the shell's other parts attach through seams().
// A class used from one thread.

#include "platform/model/RibbonModel.h"
#include "shell/MainWindowSeams.h"

#include <QObject>
#include <QStringList>

namespace corvel {

class MainWindowView;

class MainWindowLifecycle : public QObject {
    Q_OBJECT
public:
    explicit MainWindowLifecycle(MainWindowView& view, QObject* parent = nullptr);

    RibbonModel& ribbon() { return m_ribbon; }
    MainWindowSeams& seams() { return m_seams; }

    // The creation steps in order, ending with the login form. A failing step is shown in the
    // error box and the login form is shown all the same.
    void FormCreate(const QStringList& arguments);
    // Each time the application becomes active: translate, first-activation step, look and
    // feel, update check. A call while one runs (a message box it shows closing) does nothing.
    void FormActivate();
    // At close, once: preferences of a signed-in user, the transfer totals in the log, the
    // cached connections. Failures are shown, never lost.
    void FormClose();

    // The text callback handed to the login form and the documents.
    void ProcesarMensaje(const QString& mensaje);

    void Traducir();
    void ActualizarBotones(int tipo);
    void IniciarSesionGuardada();
    void ObtenerUsuarioDominio();

    int activaciones() const { return m_activaciones; }

    // The translation file (by default the one beside the program).
    void setArchivoIdiomas(const QString& archivo) { m_archivoIdiomas = archivo; }
    QString archivoIdiomas() const;

    // --- pieces with no state, named for what they compute -------------------------------
    struct CommandLine {
        bool grabarLog = false;
        bool modeloNegocioLocal = false;
        QString linea; // every argument as typed, each followed by ";"
    };
    static CommandLine analizarLineaComandos(const QStringList& arguments);
    // Reads the arguments into PControl.Parametros, GrabarLog and ModeloNegocioLocal.
    static void LeerParametrosLineaComandos(const QStringList& arguments);
    // The local cache's first connection string, for a folder ending in "/".
    static QString cadenaConexionBaseLocal(const QString& carpeta);
    // The lines the close writes to the log.
    static QStringList lineasTotales(qint64 enviados, qint64 recibidos, qint64 descomprimidos);
    // "%10.0n": thousands grouped with ".", no decimals, right-aligned in 10 characters.
    static QString numeroAgrupado(qint64 valor, int ancho = 10);

private:
    void pasosCreacion(const QStringList& arguments);
    void ocultarFijos();

    MainWindowView& m_view; // not owned
    RibbonModel m_ribbon;
    MainWindowSeams m_seams;
    QString m_archivoIdiomas;
    int m_activaciones = 0;
    bool m_activando = false;
    bool m_cerrado = false;
};

} // namespace corvel
