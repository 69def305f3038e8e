#include "shell/MainWindowLifecycle.h"

#include "documents/editors/DefinitionRow.h"
#include "platform/core/CorvelError.h"
#include "platform/core/EntryGuard.h"
#include "platform/model/BuiltInTexts.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "shell/MainWindowRibbon.h"
#include "shell/MainWindowTranslation.h"
#include "shell/ProgramVersion.h"
#include "shell/QtTranslations.h"
#include "shell/TADSI.h"
#include "shell/TFrmManIdioma.h"
#include "shell/cache/CacheService.h"
#include "shell/controller/DocumentService.h"
#include "shell/controller/MainWindowView.h"
#include "shell/preferences/PreferencesService.h"
#include "shell/skins/AppearanceService.h"
#include "shell/update/UpdateService.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <memory>

namespace corvel {

namespace {

// Runs `paso`; a failure goes to the error box instead of through the event loop.
template <typename F> void protegido(MainWindowView& view, F&& paso)
{
    guardEntry(paso, [&view](const QString& text) { view.showError(text); });
}

} // namespace

MainWindowLifecycle::MainWindowLifecycle(MainWindowView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
    MainWindowRibbon::build(m_ribbon);
}

QString MainWindowLifecycle::archivoIdiomas() const
{
    return m_archivoIdiomas.isEmpty() ? TFrmManIdioma::rutaPredeterminada() : m_archivoIdiomas;
}

void MainWindowLifecycle::FormCreate(const QStringList& arguments)
{
    protegido(m_view, [&] { pasosCreacion(arguments); });
    // Whatever failed above, the user can still sign in.
    m_view.MostrarLogin();
}

void MainWindowLifecycle::pasosCreacion(const QStringList& arguments)
{
    m_view.hideNavigator();
    for (const char* boton : { "blAlertas", "dxBarLargeButton8", "dxBarLargeButton11" })
        m_ribbon.setVisible(QString::fromLatin1(boton), false);
    const QString datosLocales = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    PControl.CadenaConexionBaseLocal
        = cadenaConexionBaseLocal(datosLocales + QStringLiteral("/Dravik/Vantix/"));
    // The cache connection itself is opened by the cache rebuild at sign-in.
    m_ribbon.setVisible(QStringLiteral("dxRibbonTab10"), false);
    m_activaciones = 0;
    m_view.setApplicationTitle(QStringLiteral("Corvel"));
    // The embedded browser has no compatibility modes to choose here.
    ActualizarBotones(0);
    PControl.VersionEjecutable = ProgramVersion::texto();
    PControl.Variables = QStringLiteral("IdRegistro=0");
    const QString separador = QLocale().decimalPoint();
    PControl.DecimalSeparatorInicial = separador.isEmpty() ? QLatin1Char('.') : separador.at(0);
    ObtenerUsuarioDominio();
    LeerParametrosLineaComandos(arguments);
    // Random texts come from the system's generator, which needs no seed.
    m_ribbon.setCaption(QStringLiteral("blAcercaDe"), QStringLiteral("Acerca de Corvel"));
    m_ribbon.setCaption(QStringLiteral("btnOnTheWeb"), QStringLiteral("Corvel en la Web"));
    m_view.setStatusText(2, QStringLiteral("Vantix: %1").arg(PControl.VersionEjecutable));
}

void MainWindowLifecycle::FormActivate()
{
    if (m_activando)
        return;
    m_activando = true;
    protegido(m_view, [&] {
        Traducir();
        if (++m_activaciones == 1)
            IniciarSesionGuardada();
        if (m_collaborators.appearance)
            m_collaborators.appearance->setSkinSelectorVisible(false);
        if (m_collaborators.update)
            m_collaborators.update->VerificarActualizacion(QStringLiteral("SIN AVISO"));
    });
    m_activando = false;
}

void MainWindowLifecycle::FormClose()
{
    if (m_cerrado)
        return;
    m_cerrado = true;
    if (DocumentService* documents = m_collaborators.documents)
        protegido(m_view, [&] { documents->closeDocuments(); });
    if (PreferencesService* preferences = m_collaborators.preferences; preferences && PControl.IdUsuario != 0)
        protegido(m_view, [&] { preferences->GrabarPreferencias(PControl.IdUsuario, 0, 0, QString()); });
    protegido(m_view, [&] {
        for (const QString& linea : lineasTotales(PControl.TotalBytesEnviados, PControl.TotalBytesRecibidos,
                 PControl.TotalBytesDescomprimidos))
            EscribirLog(linea);
    });
}

void MainWindowLifecycle::ProcesarMensaje(const QString& mensaje)
{
    if (m_collaborators.documents) {
        m_collaborators.documents->ProcesarMensaje(mensaje);
        return;
    }
    const TOParser linea(mensaje, false);
    if (linea.Value(QStringLiteral("accion")).compare(QLatin1String("CargarPermisos"), Qt::CaseInsensitive)
        == 0)
        m_view.hideLogin();
}

void MainWindowLifecycle::Traducir()
{
    QtTranslations::follow(PControl.Idioma);
    auto tabla = std::make_shared<TFrmManIdioma>(archivoIdiomas());
    tabla->setIdioma(PControl.Idioma);
    const auto resultado = MainWindowTranslation::Traducir(*tabla, m_ribbon, {}, BuiltInTexts::current());
    // The navigator is filled after this pass at sign-in: its later fills need the table too.
    if (m_collaborators.documents)
        m_collaborators.documents->setTraduccionNavegador([tabla](const QString& componente) {
            return tabla->ObtenerTexto(
                MainWindowTranslation::nombreFormulario() + QLatin1Char('.') + componente);
        });
    if (!resultado.etiquetaFiltro.isEmpty())
        m_view.setFilterCaption(resultado.etiquetaFiltro);
}

void MainWindowLifecycle::IniciarSesionGuardada()
{
    if (PControl.IdUsuario == 0)
        return;
    if (m_collaborators.cache)
        m_collaborators.cache->DescargarModeloLocal();
    if (m_collaborators.documents)
        m_collaborators.documents->CargarAccesoRapido();
    ActualizarBotones(0);
}

void MainWindowLifecycle::ActualizarBotones(int tipo)
{
    if (m_collaborators.documents) {
        m_collaborators.documents->ActualizarBotones(tipo);
        return;
    }
    ocultarFijos();
}

// The ribbon without a document and without permissions: what the state update always does.
void MainWindowLifecycle::ocultarFijos()
{
    const auto ocultar = [this](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            m_ribbon.setVisible(QString::fromLatin1(n), false);
    };
    const auto desactivar = [this](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            m_ribbon.setEnabled(QString::fromLatin1(n), false);
    };
    desactivar({ "blPrimeraPagina", "blUltimaPagina", "blPaginaAnterior", "blPaginaSiguiente", "blEliminar",
        "blImportar", "blExportar", "dxBarSubItem13", "blExportar2", "blActualizar", "blImprimir",
        "blTotalizadores", "blNuevo", "blAbrir", "blHistorial", "blGrabar" });
    ocultar({ "dxBarSubItem13", "bPrimeraPagina", "bUltimaPagina", "bPaginaAnterior", "bPaginaSiguiente",
        "bCortar", "bCopiar", "bImprimir", "bPegar", "bZoom", "bEjecutar", "bGrafico" });
    ocultar({ "dxRibbonTab4", "dxRibbonTab7", "dxRibbonTab8", "dxRibbonTab9", "dxBarManagerBar16",
        "dxBarManagerBar10", "dxBarManagerBar13", "dxBarManagerBar15", "dxBarLargeButton77",
        "dxBarLargeButton78", "dxRibbonTab6", "dxRibbonTab5" });
    if (PControl.IdUsuario != 0)
        m_ribbon.setVisible(QStringLiteral("dxBarLargeButton8"), true);
    m_ribbon.setVisible(QStringLiteral("tbExtraer"), true);
    m_ribbon.setVisible(QStringLiteral("tbPrincipal"), true);
}

void MainWindowLifecycle::aplicarSkin(const QString& nombre)
{
    if (m_collaborators.appearance)
        m_collaborators.appearance->AplicarSkin(nombre);
}

void MainWindowLifecycle::descargarModeloLocal()
{
    m_parametrosCentrales = PControl.ParametrosConexionOD;
    DefinitionRow::setCentralParameters(m_parametrosCentrales);
    m_guardados = true;
    if (m_collaborators.cache)
        m_collaborators.cache->DescargarModeloLocal();
}

void MainWindowLifecycle::cargarPreferencias()
{
    if (m_collaborators.preferences)
        m_collaborators.preferences->CargarPreferencias();
}

void MainWindowLifecycle::traducir()
{
    Traducir();
}

void MainWindowLifecycle::reiniciarSesion()
{
    if (m_guardados)
        PControl.ParametrosConexionOD = m_parametrosCentrales;
    DefinitionRow::setCentralParameters(QString());
    m_guardados = false;
    PControl.IdUsuario = 0;
    PControl.NombrePersona.clear();
    PControl.JerarquiaPersona.clear();
}

void MainWindowLifecycle::ObtenerUsuarioDominio()
{
    const TADSI adsi;
    PControl.DominioNombre = adsi.CurrentDomain().trimmed();
    PControl.DominioUsuario = adsi.CurrentUserName().trimmed();
}

MainWindowLifecycle::CommandLine MainWindowLifecycle::analizarLineaComandos(const QStringList& arguments)
{
    CommandLine r;
    for (const QString& argumento : arguments) {
        const QString mayusculas = argumento.toUpper();
        if (mayusculas == QLatin1String("-GRABARLOG"))
            r.grabarLog = true;
        if (mayusculas == QLatin1String("-MNLOCAL"))
            r.modeloNegocioLocal = true;
        r.linea += argumento + QLatin1Char(';');
    }
    return r;
}

void MainWindowLifecycle::LeerParametrosLineaComandos(const QStringList& arguments)
{
    const CommandLine r = analizarLineaComandos(arguments);
    PControl.ModeloNegocioLocal = r.modeloNegocioLocal;
    if (r.grabarLog)
        PControl.GrabarLog = true;
    if (!PControl.Parametros)
        PControl.Parametros = std::make_unique<TOParser>();
    PControl.Parametros->setText(r.linea);
}

QString MainWindowLifecycle::cadenaConexionBaseLocal(const QString& carpeta)
{
    return QStringLiteral("Provider Name=sqlite;Direct=True;Encryption Key=Kormin_zVelta_ushp;"
                          "Encryption Algorithm=AES128;Database=%1baselocal.db;Force Create Database=True")
        .arg(carpeta);
}

QString MainWindowLifecycle::numeroAgrupado(qint64 valor, int ancho)
{
    const QString digitos = QString::number(valor < 0 ? -valor : valor);
    QString agrupado;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            agrupado += QLatin1Char('.');
        agrupado += digitos.at(i);
    }
    if (valor < 0)
        agrupado.prepend(QLatin1Char('-'));
    return agrupado.rightJustified(ancho, QLatin1Char(' '));
}

QStringList MainWindowLifecycle::lineasTotales(qint64 enviados, qint64 recibidos, qint64 descomprimidos)
{
    return {
        QString(),
        QString(32, QLatin1Char('=')),
        QStringLiteral("Total de bytes enviados       : ") + numeroAgrupado(enviados),
        QStringLiteral("Total de bytes recibidos      : ") + numeroAgrupado(recibidos),
        QStringLiteral("Total de bytes descomprimidos : ") + numeroAgrupado(descomprimidos),
        QStringLiteral("Total de bytes ahorro         : ") + numeroAgrupado(descomprimidos - recibidos),
        QStringLiteral("Total transmision             : ") + numeroAgrupado(enviados + recibidos),
    };
}

} // namespace corvel
