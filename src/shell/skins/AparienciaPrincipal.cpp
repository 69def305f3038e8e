/*
 * Drives the ribbon's appearance combo and the look state behind it. CargarListaSkins fills the
 * combo with the five plain styles followed by the available skins and applies the initial skin;
 * elegir maps a chosen entry to AplicarEstilo or AplicarSkin. Each of these updates m_estado and
 * passes it through aplicar to the aplicador, when one was given. Painting is left entirely to the
 * aplicador.
 */
#include "shell/skins/AparienciaPrincipal.h"

#include "platform/model/RibbonModel.h"

namespace corvel {

namespace {

// Style for each of the first five entries; index 4, "Windows Theme", maps to Estandar and is told
// apart by the nativo flag.
const TipoApariencia kTipoEstilo[] = { TipoApariencia::Estandar, TipoApariencia::Plano,
    TipoApariencia::UltraPlano, TipoApariencia::Office2003, TipoApariencia::Estandar };
constexpr int kEstiloNativo = 4;

} // namespace

AparienciaPrincipal::AparienciaPrincipal(
    RibbonModel& cinta, std::shared_ptr<AplicadorApariencia> aplicador, QStringList skins)
    : m_cinta(cinta)
    , m_aplicador(std::move(aplicador))
    , m_todas(std::move(skins))
{
}

QStringList AparienciaPrincipal::skinsOfrecidos()
{
    return { QStringLiteral("Office2007Blue"), QStringLiteral("Office2007Pink"),
        QStringLiteral("Office2007Black"), QStringLiteral("Office2007Silver") };
}

QStringList AparienciaPrincipal::estilos()
{
    return { QStringLiteral("Standard"), QStringLiteral("Flat"), QStringLiteral("Ultra Flat"),
        QStringLiteral("Office 2003"), QStringLiteral("Windows Theme") };
}

QStringList AparienciaPrincipal::listaApariencia(const QStringList& skins)
{
    QStringList lista = estilos();
    for (const QString& skin : skins)
        if (skin != QLatin1String("DefaultUserSkinData"))
            lista << skin;
    return lista;
}

bool AparienciaPrincipal::SkinSelectorVisible() const
{
    return m_cinta.isVisible(QLatin1String(Grupo));
}

void AparienciaPrincipal::setSkinSelectorVisible(bool visible)
{
    if (visible == SkinSelectorVisible())
        return;
    m_cinta.setVisible(QLatin1String(Grupo), visible);
    m_estado.nativo = !visible;
    CargarListaSkins();
}

void AparienciaPrincipal::CargarListaSkins()
{
    const QStringList lista = listaApariencia(m_todas);
    // Everything after the styles: with the four offered skins the combo has 9 entries and m_skins
    // holds entries 5 to 8.
    m_skins = lista.mid(estilos().size());
    m_cinta.setEntries(QLatin1String(Combo), lista);
    AplicarSkin(QLatin1String(SkinInicial));
}

void AparienciaPrincipal::AplicarSkin(const QString& nombre)
{
    // An empty name turns skins off; the previous name stays in m_estado.skin.
    m_estado.skins = !nombre.isEmpty();
    m_estado.nativo = false;
    m_cinta.setText(QLatin1String(Combo), nombre);
    // A name not in m_skins keeps the skin applied before, although the combo now shows the new
    // text.
    if (m_estado.skins && m_skins.contains(nombre))
        m_estado.skin = nombre;
    // The ribbon's colours follow the skin actually painted.
    m_estado.esquemaCinta = m_estado.skin.isEmpty() ? QStringLiteral("Blue") : m_estado.skin;
    aplicar();
}

void AparienciaPrincipal::AplicarEstilo(TipoApariencia tipo, bool nativo)
{
    m_estado.skins = false;
    m_estado.tipo = tipo;
    m_estado.nativo = nativo;
    m_estado.esquemaCinta = QStringLiteral("Blue");
    aplicar();
}

void AparienciaPrincipal::elegir(int indice)
{
    // Above 4 the combo's text names the skin; 0 to 4 pick a style; negative indexes do nothing.
    if (indice > kEstiloNativo)
        AplicarSkin(m_cinta.text(QLatin1String(Combo)));
    else if (indice >= 0)
        AplicarEstilo(kTipoEstilo[indice], indice == kEstiloNativo);
}

int AparienciaPrincipal::indiceElegido() const
{
    // -1 when the combo's text is not one of its entries.
    return int(m_cinta.element(QLatin1String(Combo)).entries.indexOf(m_cinta.text(QLatin1String(Combo))));
}

void AparienciaPrincipal::aplicar()
{
    // Without an aplicador the state still changes but nothing is painted.
    if (m_aplicador)
        m_aplicador->aplicar(m_estado);
}

} // namespace corvel
