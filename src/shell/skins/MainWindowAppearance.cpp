#include "shell/skins/MainWindowAppearance.h"

#include "platform/model/RibbonModel.h"
#include "shell/skins/QtAppearancePainter.h"

#include <QMetaObject>

namespace corvel {

namespace {

const AppearanceKind kTipoEstilo[] = { AppearanceKind::Estandar, AppearanceKind::Plano,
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
    const int indice = apariencia->indiceElegido();
    if (indice < 0)
        return;
    QMetaObject::invokeMethod(
        &apariencia->m_cinta, [apariencia, indice] { apariencia->elegir(indice); }, Qt::QueuedConnection);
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

QStringList MainWindowAppearance::listaApariencia(const QStringList& skins)
{
    QStringList lista = estilos();
    for (const QString& skin : skins)
        if (skin != QLatin1String("DefaultUserSkinData"))
            lista << skin;
    return lista;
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
    m_estado.nativo = !visible;
    CargarListaSkins();
}

void MainWindowAppearance::CargarListaSkins()
{
    const QStringList lista = listaApariencia(m_todas);
    m_skins = lista.mid(estilos().size());
    m_cinta.setEntries(QLatin1String(Combo), lista);
    AplicarSkin(QLatin1String(SkinInicial));
}

void MainWindowAppearance::AplicarSkin(const QString& nombre)
{
    m_estado.skins = !nombre.isEmpty();
    m_estado.nativo = false;
    m_cinta.setText(QLatin1String(Combo), nombre);
    if (m_estado.skins && m_skins.contains(nombre))
        m_estado.skin = nombre;
    // The ribbon's colours follow the skin actually painted.
    m_estado.esquemaCinta = m_estado.skin.isEmpty() ? QStringLiteral("Blue") : m_estado.skin;
    aplicar();
}

void MainWindowAppearance::AplicarEstilo(AppearanceKind tipo, bool nativo)
{
    m_estado.skins = false;
    m_estado.tipo = tipo;
    m_estado.nativo = nativo;
    m_estado.esquemaCinta = QStringLiteral("Blue");
    aplicar();
}

void MainWindowAppearance::elegir(int indice)
{
    if (indice > kEstiloNativo)
        AplicarSkin(m_cinta.text(QLatin1String(Combo)));
    else if (indice >= 0)
        AplicarEstilo(kTipoEstilo[indice], indice == kEstiloNativo);
}

int MainWindowAppearance::indiceElegido() const
{
    return int(m_cinta.element(QLatin1String(Combo)).entries.indexOf(m_cinta.text(QLatin1String(Combo))));
}

void MainWindowAppearance::aplicar()
{
    if (m_aplicador)
        m_aplicador->aplicar(m_estado);
}

} // namespace corvel
