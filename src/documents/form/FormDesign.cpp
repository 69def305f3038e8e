#include "documents/form/FormDesign.h"

#include "documents/definitions/FormLayoutText.h"
#include "documents/form/LayoutEngineText.h"
#include "platform/model/LayoutEngine.h"
#include "runtime/PControl.h"

#include <algorithm>

namespace corvel {

FormDesign::FormDesign()
{
    if (PControl.TamanoLetra > 0)
        FTamano = PControl.TamanoLetra;
}

QString FormDesign::stateTitle(bool diseno)
{
    return diseno ? QStringLiteral("En modo de diseño") : QStringLiteral("En modo de edicion");
}

void FormDesign::stepFontSize(bool mayor)
{
    if (mayor && (FTamano == 8 || FTamano == 10 || FTamano == 12))
        FTamano += 2;
    else if (!mayor && (FTamano == 10 || FTamano == 12 || FTamano == 14))
        FTamano -= 2;
}

FormLayout FormDesign::read(const QString& texto)
{
    m_layoutLeido = FormLayoutText::read(texto);
    return m_layoutLeido;
}

void FormDesign::spaceGroups(LayoutEngine& distribucion)
{
    // The preference spaces the groups that keep the default; a layout saved afterwards still
    // says "default" for them.
    m_separacionPreferencia.clear();
    if (PControl.SeparacionCampos)
        return;
    for (const QString& grupo : distribucion.groups()) {
        if (distribucion.node(grupo).indent == -1) {
            distribucion.setIndent(grupo, 0);
            m_separacionPreferencia.insert(grupo);
        }
    }
}

QString FormDesign::write(const LayoutEngine& distribucion, const std::vector<FormControl>& controles,
    const QStringList& obligatorios) const
{
    FormLayout layout;
    layout.forma = FormLayout::Shape::Ini;
    layout.seccionesAjenas = m_layoutLeido.seccionesAjenas;
    layout.arbol = LayoutEngineText::leer(distribucion);
    for (const QString& grupo : m_separacionPreferencia) {
        if (LayoutGroup* g = layout.arbol.grupo(grupo); g && g->sangria == 0)
            g->sangria = -1;
    }
    for (const QString& item : distribucion.itemsInOrder()) {
        const QString nombre = distribucion.node(item).control;
        const auto encontrado = std::find_if(
            controles.begin(), controles.end(), [&](const FormControl& c) { return c.nombre == nombre; });
        const FormControl* c = encontrado == controles.end() ? nullptr : &*encontrado;
        LayoutComponent e;
        if (c && c->kind == FormControlKind::Label) {
            e.tipo = LayoutComponent::etiqueta();
            e.nombre = c->nombre;
            e.ancho = c->geometria.width();
            e.alto = c->geometria.height();
            e.textoEtiqueta = c->titulo;
            e.colorEtiqueta = c->color;
            e.campoEtiqueta = c->campoEnlace;
        } else if (c && c->kind == FormControlKind::Pages) {
            e.tipo = LayoutComponent::paginas();
            e.nombre = c->nombre;
            e.ancho = c->geometria.width();
            e.alto = c->geometria.height();
            e.titulosPaginas = c->paginas.join(QLatin1Char(','));
            e.nombresPaginas = c->nombresPaginas.join(QLatin1Char(','));
        } else if (c) {
            e.tipo = c->esCampo()                  ? LayoutComponent::campo()
                : c->kind == FormControlKind::Grid ? LayoutComponent::conjuntoDatos()
                                                   : LayoutComponent::boton();
            e.nombre = c->nombre;
            e.nombreCampo = c->esCampo() ? c->campo : QString();
            e.textoBoton = c->kind == FormControlKind::Button ? c->titulo : QString();
            e.ancho = c->geometria.width();
            e.alto = c->geometria.height();
            e.idConjuntoDeDatos = c->kind == FormControlKind::Grid ? c->idConjuntoDeDatos : 0;
            e.obligatorio = obligatorios.contains(c->nombre);
            e.soloLectura = c->esCampo() && c->soloLectura;
        } else if (m_entradas.contains(nombre)) {
            e = m_entradas.value(nombre);
        } else {
            continue;
        }
        layout.componentes << e;
    }
    return FormLayoutText::write(layout);
}

} // namespace corvel
