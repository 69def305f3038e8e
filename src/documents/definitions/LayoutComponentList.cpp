/*
 * Reads and writes the numbered keys of "Lista de Componentes". Entry i is spread over keys ending
 * in i, such as "TipoComponente3" and "NombreComponente3", and "Items" gives the count. Reading
 * goes through IniSection for case-blind lookups. Writing builds ordered key/value pairs and hands
 * them to IniSection::text.
 */
#include "documents/definitions/LayoutComponentList.h"

#include "documents/definitions/IniSection.h"
#include "documents/definitions/NumberedKeys.h"
#include "platform/text/IniDocument.h"

namespace corvel {

namespace {

QString key(const char* name, int i)
{
    // For example, key("TipoComponente", 3) gives "TipoComponente3".
    return QLatin1String(name) + QString::number(i);
}

} // namespace

QList<LayoutComponent> LayoutComponentList::read(const IniDocument& ini)
{
    const IniSection s(ini, sectionName());
    QList<LayoutComponent> out;
    // Capping at the highest TipoComponente number means "Items=100000" over three entries loops
    // only three times. A missing or negative Items gives no entries.
    const int items = qMin(s.intValue(QStringLiteral("Items")),
        NumberedKeys::highest(s.keys(), { QStringLiteral("TipoComponente") }));
    for (int i = 1; i <= items; ++i) {
        // A gap in the numbering is skipped, so numbers 1 and 3 give two entries and the numbers
        // themselves are not kept.
        if (!s.hasKey(key("TipoComponente", i)))
            continue;
        LayoutComponent c;
        c.type = s.value(key("TipoComponente", i));
        c.name = s.value(key("NombreComponente", i));
        c.fieldName = s.value(key("NombreCampo", i));
        // Only a button gets a default caption.
        c.buttonText = s.value(
            key("TextoBoton", i), c.type == LayoutComponent::button() ? QStringLiteral("Boton") : QString());
        c.width = s.intValue(key("AnchoComponente", i));
        c.height = s.intValue(key("AltoComponente", i));
        c.dataSetId = s.intValue(key("IdConjuntoDeDatos", i));
        c.required = s.intValue(key("ObligatorioCampo", i)) != 0;
        c.readOnly = s.intValue(key("SoloLecturaCampo", i)) != 0;
        // Label and page keys are read only for their own kinds, so they are dropped from an entry
        // of any other kind.
        if (c.type == LayoutComponent::label()) {
            c.labelText = s.value(key("TextoEtiqueta", i));
            // toLongLong gives 0 for text that is not a decimal number, which means the standard
            // colour.
            c.labelColor = s.value(key("ColorEtiqueta", i)).toLongLong();
            c.labelField = s.value(key("CampoEtiqueta", i));
        } else if (c.type == LayoutComponent::pages()) {
            c.pageTitles = s.value(key("ListaTitulosPestanas", i));
            c.pageNames = s.value(key("ListaNombresPestanas", i));
        }
        out << c;
    }
    return out;
}

QString LayoutComponentList::text(const QList<LayoutComponent>& entries, const QString& lineEnd)
{
    QList<std::pair<QString, QString>> lines;
    int i = 0;
    for (const LayoutComponent& c : entries) {
        ++i;
        const bool isField = c.type == LayoutComponent::campo();
        const bool isGrid = c.type == LayoutComponent::dataSet();
        lines.append({ key("TipoComponente", i), c.type });
        lines.append({ key("NombreComponente", i), c.name });
        // Keys that do not apply to the kind are still written, emptied or zeroed, so every entry
        // carries the same eight keys.
        lines.append({ key("NombreCampo", i), isField ? c.fieldName : QString() });
        lines.append(
            { key("TextoBoton", i), c.type == LayoutComponent::button() ? c.buttonText : QString() });
        lines.append({ key("AnchoComponente", i), QString::number(c.width) });
        lines.append({ key("AltoComponente", i), QString::number(c.height) });
        lines.append({ key("IdConjuntoDeDatos", i), QString::number(isGrid ? c.dataSetId : 0) });
        lines.append({ key("ObligatorioCampo", i), QString::number(c.required ? 1 : 0) });
        // SoloLecturaCampo is added only for a read-only field, so other entries keep just the
        // eight shared keys. Reading treats a missing one as 0.
        if (isField && c.readOnly)
            lines.append({ key("SoloLecturaCampo", i), QStringLiteral("1") });
        if (c.type == LayoutComponent::label()) {
            lines.append({ key("TextoEtiqueta", i), c.labelText });
            lines.append({ key("ColorEtiqueta", i), QString::number(c.labelColor) });
            lines.append({ key("CampoEtiqueta", i), c.labelField });
        } else if (c.type == LayoutComponent::pages()) {
            lines.append({ key("ListaTitulosPestanas", i), c.pageTitles });
            lines.append({ key("ListaNombresPestanas", i), c.pageNames });
        }
    }
    // Items comes last and counts the entries written. Renumbering from 1 closes any gaps the read
    // text had, so entries 1 and 3 are written as 1 and 2 with Items=2.
    lines.append({ QStringLiteral("Items"), QString::number(i) });
    // A value spanning lines, such as a label text holding a line break, makes this throw
    // CorvelError.
    return IniSection::text(sectionName(), lines, lineEnd);
}

} // namespace corvel
