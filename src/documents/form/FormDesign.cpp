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

QString FormDesign::stateTitle(bool design)
{
    return design ? QStringLiteral("En modo de diseño") : QStringLiteral("En modo de edicion");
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
    m_layoutRead = FormLayoutText::read(texto);
    return m_layoutRead;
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
    layout.seccionesAjenas = m_layoutRead.seccionesAjenas;
    layout.tree = LayoutEngineText::read(distribucion);
    for (const QString& grupo : m_separacionPreferencia) {
        if (LayoutGroup* g = layout.tree.grupo(grupo); g && g->sangria == 0)
            g->sangria = -1;
    }
    for (const QString& item : distribucion.itemsInOrder()) {
        const QString name = distribucion.node(item).control;
        const auto encontrado = std::find_if(
            controles.begin(), controles.end(), [&](const FormControl& c) { return c.name == name; });
        const FormControl* c = encontrado == controles.end() ? nullptr : &*encontrado;
        LayoutComponent e;
        if (c && c->kind == FormControlKind::Label) {
            e.tipo = LayoutComponent::etiqueta();
            e.name = c->name;
            e.width = c->geometria.width();
            e.height = c->geometria.height();
            e.labelText = c->title;
            e.labelColor = c->color;
            e.labelField = c->linkField;
        } else if (c && c->kind == FormControlKind::Pages) {
            e.tipo = LayoutComponent::paginas();
            e.name = c->name;
            e.width = c->geometria.width();
            e.height = c->geometria.height();
            e.pageTitles = c->paginas.join(QLatin1Char(','));
            e.pageNames = c->pageNames.join(QLatin1Char(','));
        } else if (c) {
            e.tipo = c->isField()                  ? LayoutComponent::campo()
                : c->kind == FormControlKind::Grid ? LayoutComponent::dataSet()
                                                   : LayoutComponent::boton();
            e.name = c->name;
            e.fieldName = c->isField() ? c->campo : QString();
            e.buttonText = c->kind == FormControlKind::Button ? c->title : QString();
            e.width = c->geometria.width();
            e.height = c->geometria.height();
            e.dataSetId = c->kind == FormControlKind::Grid ? c->dataSetId : 0;
            e.obligatorio = obligatorios.contains(c->name);
            e.soloLectura = c->isField() && c->soloLectura;
        } else if (m_entradas.contains(name)) {
            e = m_entradas.value(name);
        } else {
            continue;
        }
        layout.components << e;
    }
    return FormLayoutText::write(layout);
}

} // namespace corvel
