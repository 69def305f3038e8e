#include "documents/definitions/LayoutComponentList.h"

#include "platform/text/IniDocument.h"

namespace corvel {

namespace {

QString key(const char* name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

int toInt(qint64 v)
{
    return v < INT_MIN || v > INT_MAX ? 0 : int(v);
}

} // namespace

QList<LayoutComponent> LayoutComponentList::read(const IniDocument& ini)
{
    const QString s = seccion();
    QList<LayoutComponent> out;
    const qint64 items = qMin<qint64>(ini.intValue(s, QStringLiteral("Items"), 0), ini.keys(s).size());
    for (int i = 1; i <= items; ++i) {
        if (!ini.hasKey(s, key("TipoComponente", i)))
            continue;
        LayoutComponent c;
        c.tipo = ini.value(s, key("TipoComponente", i));
        c.nombre = ini.value(s, key("NombreComponente", i));
        c.nombreCampo = ini.value(s, key("NombreCampo", i));
        c.textoBoton = ini.value(s, key("TextoBoton", i), c.tipo == LayoutComponent::boton() ? QStringLiteral("Boton") : QString());
        c.ancho = toInt(ini.intValue(s, key("AnchoComponente", i), 0));
        c.alto = toInt(ini.intValue(s, key("AltoComponente", i), 0));
        c.idConjuntoDeDatos = toInt(ini.intValue(s, key("IdConjuntoDeDatos", i), 0));
        c.obligatorio = ini.intValue(s, key("ObligatorioCampo", i), 0) != 0;
        c.soloLectura = ini.intValue(s, key("SoloLecturaCampo", i), 0) != 0;
        out << c;
    }
    return out;
}

void LayoutComponentList::write(IniDocument& ini, const QList<LayoutComponent>& entries)
{
    const QString s = seccion();
    ini.removeSection(s);
    int i = 0;
    for (const LayoutComponent& c : entries) {
        ++i;
        const bool isCampo = c.tipo == LayoutComponent::campo();
        const bool isGrid = c.tipo == LayoutComponent::conjuntoDatos();
        ini.setValue(s, key("TipoComponente", i), c.tipo);
        ini.setValue(s, key("NombreComponente", i), c.nombre);
        ini.setValue(s, key("NombreCampo", i), isCampo ? c.nombreCampo : QString());
        ini.setValue(s, key("TextoBoton", i), c.tipo == LayoutComponent::boton() ? c.textoBoton : QString());
        ini.setInt(s, key("AnchoComponente", i), c.ancho);
        ini.setInt(s, key("AltoComponente", i), c.alto);
        ini.setInt(s, key("IdConjuntoDeDatos", i), isGrid ? c.idConjuntoDeDatos : 0);
        ini.setInt(s, key("ObligatorioCampo", i), c.obligatorio ? 1 : 0);
        if (isCampo && c.soloLectura)
            ini.setInt(s, key("SoloLecturaCampo", i), 1);
    }
    ini.setInt(s, QStringLiteral("Items"), i);
}

} // namespace corvel
