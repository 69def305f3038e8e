#include "shell/skins/MainWindowAppearance.h"

#include "platform/model/RibbonModel.h"
#include "shell/skins/QtAppearancePainter.h"

#include <QMetaObject>

namespace corvel {

namespace {

const AppearanceKind kStyleType[] = { AppearanceKind::Estandar, AppearanceKind::Plano,
    AppearanceKind::UltraPlano, AppearanceKind::Office2003, AppearanceKind::Estandar };
constexpr int kEstiloNativo = 4;

} // namespace

MainWindowAppearance::MainWindowAppearance(
    RibbonModel& cinta, std::shared_ptr<AppearancePainter> aplicador, QStringList skins)
    : m_cinta(cinta)
    , m_aplicador(std::move(aplicador))
    , m_todas(std::move(skins))
{
}

std::shared_ptr<MainWindowAppearance> MainWindowAppearance::forRibbon(RibbonModel& cinta)
{
    auto apariencia = std::make_shared<MainWindowAppearance>(cinta, std::make_shared<QtAppearancePainter>());
    QObject::connect(&cinta, &RibbonModel::triggered, &cinta, [apariencia](const QString& item) {
        if (item == QLatin1String(MainWindowAppearance::Combo))
            comboChanged(apariencia);
    });
    return apariencia;
}

void MainWindowAppearance::comboChanged(const std::shared_ptr<MainWindowAppearance>& apariencia)
{
    const int index = apariencia->chosenIndex();
    if (index < 0)
        return;
    QMetaObject::invokeMethod(
        &apariencia->m_cinta, [apariencia, index] { apariencia->choose(index); }, Qt::QueuedConnection);
}

QStringList MainWindowAppearance::skinsOfrecidos()
{
    return { QStringLiteral("Office2007Blue"), QStringLiteral("Office2007Pink"),
        QStringLiteral("Office2007Black"), QStringLiteral("Office2007Silver") };
}

QStringList MainWindowAppearance::estilos()
{
    return { QStringLiteral("Standard"), QStringLiteral("Flat"), QStringLiteral("Ultra Flat"),
        QStringLiteral("Office 2003"), QStringLiteral("Windows Theme") };
}

QStringList MainWindowAppearance::appearanceList(const QStringList& skins)
{
    QStringList list = estilos();
    for (const QString& skin : skins)
        if (skin != QLatin1String("DefaultUserSkinData"))
            list << skin;
    return list;
}

bool MainWindowAppearance::SkinSelectorVisible() const
{
    return m_cinta.isVisible(QLatin1String(Grupo));
}

void MainWindowAppearance::setSkinSelectorVisible(bool visible)
{
    if (visible == SkinSelectorVisible())
        return;
    m_cinta.setVisible(QLatin1String(Grupo), visible);
    m_state.nativo = !visible;
    CargarListaSkins();
}

void MainWindowAppearance::CargarListaSkins()
{
    const QStringList list = appearanceList(m_todas);
    m_skins = list.mid(estilos().size());
    m_cinta.setEntries(QLatin1String(Combo), list);
    AplicarSkin(QLatin1String(SkinInicial));
}

void MainWindowAppearance::AplicarSkin(const QString& name)
{
    m_state.skins = !name.isEmpty();
    m_state.nativo = false;
    m_cinta.setText(QLatin1String(Combo), name);
    if (m_state.skins && m_skins.contains(name))
        m_state.skin = name;
    // The ribbon's colours follow the skin actually painted.
    m_state.ribbonScheme = m_state.skin.isEmpty() ? QStringLiteral("Blue") : m_state.skin;
    apply();
}

void MainWindowAppearance::AplicarEstilo(AppearanceKind tipo, bool nativo)
{
    m_state.skins = false;
    m_state.tipo = tipo;
    m_state.nativo = nativo;
    m_state.ribbonScheme = QStringLiteral("Blue");
    apply();
}

void MainWindowAppearance::choose(int index)
{
    if (index > kEstiloNativo)
        AplicarSkin(m_cinta.text(QLatin1String(Combo)));
    else if (index >= 0)
        AplicarEstilo(kStyleType[index], index == kEstiloNativo);
}

int MainWindowAppearance::chosenIndex() const
{
    return int(m_cinta.element(QLatin1String(Combo)).entries.indexOf(m_cinta.text(QLatin1String(Combo))));
}

void MainWindowAppearance::apply()
{
    if (m_aplicador)
        m_aplicador->apply(m_state);
}

} // namespace corvel
