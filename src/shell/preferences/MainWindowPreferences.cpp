#include "shell/preferences/MainWindowPreferences.h"
#include "platform/core/ErrorText.h"

#include "platform/model/RibbonModel.h"
#include "platform/widgets/RibbonBar.h"
#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/preferences/PreferenceValues.h"
#include "shell/preferences/TFrmConfiguraciones.h"
#include "shell/preferences/UserPreferences.h"

#include <QDockWidget>
#include <QTabBar>
#include <QTabWidget>

namespace corvel {

namespace {

// Size always; the family only when a name is set and `nombre` asks for it.
void aplicarLetra(QWidget* widget, bool nombre)
{
    if (!widget)
        return;
    QFont letra = widget->font();
    if (nombre && !PControl.NombreLetra.isEmpty())
        letra.setFamily(PControl.NombreLetra);
    if (PControl.TamanoLetra > 0)
        letra.setPointSize(PControl.TamanoLetra);
    widget->setFont(letra);
}

} // namespace

MainWindowPreferences::MainWindowPreferences(TFrmVantixPrincipal& ventana)
    : QObject(&ventana)
    , m_ventana(ventana)
{
    setObjectName(QStringLiteral("MainWindowPreferences"));
}

MainWindowPreferences* MainWindowPreferences::instalar(TFrmVantixPrincipal& ventana)
{
    auto* preferencias = new MainWindowPreferences(ventana);
    ventana.lifecycle().collaborators().preferences = preferencias;
    ventana.commands().add(QStringLiteral("dxBarLargeButton79"), [preferencias] {
        try {
            preferencias->MostrarPreferencias();
        } catch (const std::exception& e) {
            preferencias->m_ventana.showError(exceptionText(e));
        }
    });
    return preferencias;
}

void MainWindowPreferences::CargarPreferencias()
{
    UserPreferences(*this).CargarPreferencias();
}

void MainWindowPreferences::GrabarPreferencias(
    int idUsuario, int tipoObjeto, int idObjeto, const QString& componente)
{
    UserPreferences(*this).GrabarPreferencias(idUsuario, tipoObjeto, idObjeto, componente);
}

void MainWindowPreferences::MostrarPreferencias()
{
    PreferenceValues::editar(
        [this](const PreferenceValues& valores) -> std::optional<PreferenceValues> {
            TFrmConfiguraciones dialogo(&m_ventana);
            dialogo.setNombreLetra(valores.NombreLetra);
            dialogo.setTamanoLetra(valores.TamanoLetra);
            dialogo.setIdioma(valores.Idioma);
            dialogo.setSeparacionCampos(valores.SeparacionCampos);
            if (dialogo.exec() != QDialog::Accepted)
                return std::nullopt;
            return PreferenceValues { dialogo.NombreLetra(), dialogo.TamanoLetra(), dialogo.Idioma(),
                dialogo.SeparacionCampos() };
        },
        *this);
}

int MainWindowPreferences::anchoAccesoRapido() const
{
    const QDockWidget* dock = m_ventana.dxDockPanel2();
    return dock->isVisible() ? dock->width() : m_ancho;
}

void MainWindowPreferences::setAnchoAccesoRapido(int ancho)
{
    m_ancho = ancho;
    m_ventana.resizeDocks({ m_ventana.dxDockPanel2() }, { ancho }, Qt::Horizontal);
}

QString MainWindowPreferences::apariencia() const
{
    return m_ventana.ribbon().text(QStringLiteral("cxBarEditItem1"));
}

void MainWindowPreferences::AplicarLetra()
{
    // The panel first and by size only: what follows sets the name on the parts inside it.
    aplicarLetra(m_ventana.dxDockPanel2(), false);
    aplicarLetra(m_ventana.ribbonBar(), true);
    // Tab bars take the style's own tab font rather than their parent's: set them too.
    aplicarLetra(m_ventana.ribbonBar()->tabBar(), true);
    aplicarLetra(m_ventana.navigatorHost(), true);
    aplicarLetra(m_ventana.cxPageControl1(), true);
    aplicarLetra(m_ventana.cxPageControl1()->findChild<QTabBar*>(), true);
    aplicarLetra(m_ventana.dxDockPanel2()->findChild<QWidget*>(QStringLiteral("Panel1")), true);
}

} // namespace corvel
