#include "shell/preferences/MainWindowPreferences.h"

#include "platform/model/RibbonModel.h"
#include "platform/widgets/DockAutoHide.h"
#include "platform/widgets/RibbonBar.h"
#include "runtime/PControl.h"
#include "shell/preferences/PreferenceValues.h"
#include "shell/preferences/TFrmConfiguraciones.h"
#include "shell/preferences/UserPreferences.h"

#include <QDockWidget>
#include <QTabBar>
#include <QTabWidget>

namespace corvel {

namespace {

// Size always; the family only when a name is set and `name` asks for it.
void applyFont(QWidget* widget, bool name)
{
    if (!widget)
        return;
    QFont font = widget->font();
    if (name && !PControl.NombreLetra.isEmpty())
        font.setFamily(PControl.NombreLetra);
    if (PControl.TamanoLetra > 0)
        font.setPointSize(PControl.TamanoLetra);
    widget->setFont(font);
}

} // namespace

MainWindowPreferences::MainWindowPreferences(PreferencesWindow& window)
    : QObject(window.mainWidget())
    , m_window(window)
{
    setObjectName(QStringLiteral("MainWindowPreferences"));
}

void MainWindowPreferences::CargarPreferencias()
{
    UserPreferences(*this).CargarPreferencias();
}

void MainWindowPreferences::GrabarPreferencias(
    int userId, int objectType, int objectId, const QString& component)
{
    UserPreferences(*this).GrabarPreferencias(userId, objectType, objectId, component);
}

void MainWindowPreferences::ShowPreferences()
{
    PreferenceValues::edit(
        [this](const PreferenceValues& values) -> std::optional<PreferenceValues> {
            TFrmConfiguraciones dialog(m_window.mainWidget());
            dialog.setNombreLetra(values.NombreLetra);
            dialog.setTamanoLetra(values.TamanoLetra);
            dialog.setIdioma(values.Idioma);
            dialog.setSeparacionCampos(values.SeparacionCampos);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return PreferenceValues { dialog.NombreLetra(), dialog.TamanoLetra(), dialog.Idioma(),
                dialog.SeparacionCampos() };
        },
        *this);
}

bool MainWindowPreferences::autoHide() const
{
    return m_window.navigatorAutoHide()->autoHide();
}

void MainWindowPreferences::setAutoHide(bool hide)
{
    m_window.navigatorAutoHide()->setAutoHide(hide);
}

// The width of the panel open, also while it is folded away or hidden.
int MainWindowPreferences::quickAccessWidth() const
{
    return m_window.navigatorAutoHide()->openWidth();
}

void MainWindowPreferences::setQuickAccessWidth(int width)
{
    m_window.navigatorAutoHide()->setOpenWidth(width);
}

QString MainWindowPreferences::appearance() const
{
    return m_window.ribbon().text(QStringLiteral("cxBarEditItem1"));
}

void MainWindowPreferences::AplicarLetra()
{
    // The panel first and by size only: what follows sets the name on the parts inside it.
    applyFont(m_window.dxDockPanel2(), false);
    applyFont(m_window.ribbonBar(), true);
    // Tab bars take the style's own tab font rather than their parent's: set them too.
    applyFont(m_window.ribbonBar()->tabBar(), true);
    applyFont(m_window.navigatorHost(), true);
    applyFont(m_window.cxPageControl1(), true);
    applyFont(m_window.cxPageControl1()->findChild<QTabBar*>(), true);
    applyFont(m_window.dxDockPanel2()->findChild<QWidget*>(QStringLiteral("Panel1")), true);
}

} // namespace corvel
