#include "documents/definitions/FormLayoutText.h"

#include "documents/definitions/LayoutComponentList.h"
#include "documents/definitions/LayoutTreeSections.h"
#include "platform/text/IniDocument.h"

namespace corvel {

FormLayout FormLayoutText::read(const QString& text)
{
    FormLayout layout;
    if (text.trimmed().isEmpty())
        return layout;
    if (LegacyLayout::esFormaAnterior(text)) {
        layout.forma = FormLayout::Forma::Anterior;
        layout.anterior = LegacyLayout::read(text);
        return layout;
    }
    layout.forma = FormLayout::Forma::Ini;
    IniDocument ini(text);
    layout.componentes = LayoutComponentList::read(ini);
    layout.conDistribucion = LayoutTreeSections::presente(ini);
    layout.arbol = LayoutTreeSections::read(ini);

    ini.removeSection(LayoutComponentList::seccion());
    for (const QString& section : ini.sections()) {
        if (LayoutTreeSections::esPropia(section))
            ini.removeSection(section);
    }
    if (!ini.sections().isEmpty())
        layout.seccionesAjenas = ini.toText();
    return layout;
}

QString FormLayoutText::write(const FormLayout& layout)
{
    IniDocument ini(layout.seccionesAjenas);
    LayoutTreeSections::write(ini, layout.arbol);
    LayoutComponentList::write(ini, layout.componentes);
    return ini.toText();
}

QString FormLayoutText::writeInLayoutOrder(const FormLayout& layout)
{
    FormLayout ordered = layout;
    ordered.componentes = layout.componentesEnOrden();
    return write(ordered);
}

} // namespace corvel
