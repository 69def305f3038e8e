/*
 * Holds a form's design state and turns layout text into controls and back. CargarDiseno reads the
 * text, builds each entry's control through the context's FormControls, and loads the arrangement
 * tree into the layout engine. ObtenerDiseno and GrabarFormulario go the other way, rebuilding
 * entries from the engine's item order and the controls. What reading kept (foreign sections, the
 * entries of fields that got no control, and the groups spaced by the preference) is merged back
 * on writing, so a read and write loses none of it. Build failures are caught per control and
 * recorded, so they do not stop the load.
 */
#include "documents/form/FormDesign.h"

#include "documents/definitions/FormLayoutText.h"
#include "documents/editors/DefinitionRow.h"
#include "documents/form/FieldChooser.h"
#include "documents/form/FormContext.h"
#include "documents/form/FormControls.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormRecordWriter.h"
#include "documents/form/LayoutEngineText.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "runtime/PControl.h"

#include <algorithm>

namespace corvel {

FormDesign::FormDesign(FormContext& context, const FormRecordWriter& writer)
    : m_context(context)
    , m_writer(writer)
{
    // A positive font size preference replaces the default of 10; zero or less keeps the default.
    if (PControl.TamanoLetra > 0)
        FTamano = PControl.TamanoLetra;
}

QString FormDesign::stateTitle(bool design)
{
    return design ? QStringLiteral("En modo de diseño") : QStringLiteral("En modo de edicion");
}

void FormDesign::stepFontSize(bool larger)
{
    // Sizes step by two within 8 to 14. For example, 12 larger gives 14, 14 larger stays 14 and 8
    // smaller stays 8. A size off that list, such as 9 or 16, never changes.
    if (larger && (FTamano == 8 || FTamano == 10 || FTamano == 12))
        FTamano += 2;
    else if (!larger && (FTamano == 10 || FTamano == 12 || FTamano == 14))
        FTamano -= 2;
}

FormLayout FormDesign::read(const QString& text)
{
    // The whole read layout is kept so that write can copy back its foreign sections.
    m_layoutRead = FormLayoutText::read(text);
    return m_layoutRead;
}

void FormDesign::spaceGroups(LayoutEngine& engine)
{
    // The preference spaces the groups that keep the default; a layout saved afterwards still
    // says "default" for them.
    m_preferredSpacing.clear();
    // With the spacing preference on, no group is touched and the set stays empty, so write
    // restores nothing.
    if (PControl.SeparacionCampos)
        return;
    for (const QString& grupo : engine.groups()) {
        // An indent of -1 marks a group that keeps the default. Setting it to 0 removes its
        // spacing, and the name is remembered so that write can put -1 back.
        if (engine.node(grupo).indent == -1) {
            engine.setIndent(grupo, 0);
            m_preferredSpacing.insert(grupo);
        }
    }
}

QString FormDesign::write(
    const LayoutEngine& engine, const std::vector<FormControl>& controls, const QStringList& required) const
{
    FormLayout layout;
    layout.shape = FormLayout::Shape::Ini;
    layout.foreignSections = m_layoutRead.foreignSections;
    layout.tree = LayoutEngineText::read(engine);
    // Only groups still at 0 go back to -1; a group the user has since given another indent keeps
    // it. Example: a group read as -1 is shown at 0 and written as -1 again.
    for (const QString& grupo : m_preferredSpacing) {
        if (LayoutGroup* g = layout.tree.grupo(grupo); g && g->indent == 0)
            g->indent = -1;
    }
    // Entries follow the engine's item order, and each item is matched to a control by its control
    // name.
    for (const QString& item : engine.itemsInOrder()) {
        const QString name = engine.node(item).control;
        const auto found = std::find_if(
            controls.begin(), controls.end(), [&](const FormControl& c) { return c.name == name; });
        const FormControl* c = found == controls.end() ? nullptr : &*found;
        LayoutComponent e;
        // Labels and pages store their own texts; page titles and names are joined with commas, so
        // a title containing a comma would split on reading.
        if (c && c->kind == FormControlKind::Label) {
            e.type = LayoutComponent::label();
            e.name = c->name;
            e.width = c->geometry.width();
            e.height = c->geometry.height();
            e.labelText = c->title;
            e.labelColor = c->color;
            e.labelField = c->linkField;
        } else if (c && c->kind == FormControlKind::Pages) {
            e.type = LayoutComponent::pages();
            e.name = c->name;
            e.width = c->geometry.width();
            e.height = c->geometry.height();
            e.pageTitles = c->pages.join(QLatin1Char(','));
            e.pageNames = c->pageNames.join(QLatin1Char(','));
        } else if (c) {
            // Fields, grids and buttons share one entry shape, and the parts that do not apply to
            // a kind are left empty or zero.
            e.type = c->isField()                  ? LayoutComponent::campo()
                : c->kind == FormControlKind::Grid ? LayoutComponent::dataSet()
                                                   : LayoutComponent::button();
            e.name = c->name;
            e.fieldName = c->isField() ? c->campo : QString();
            e.buttonText = c->kind == FormControlKind::Button ? c->title : QString();
            e.width = c->geometry.width();
            e.height = c->geometry.height();
            e.dataSetId = c->kind == FormControlKind::Grid ? c->dataSetId : 0;
            // Whether a field is mandatory comes from the `required` list of control names, not
            // from the control itself.
            e.required = required.contains(c->name);
            e.readOnly = c->isField() && c->readOnly;
        } else if (m_entries.contains(name)) {
            e = m_entries.value(name);
        } else {
            continue;
        }
        layout.components << e;
    }
    return FormLayoutText::write(layout);
}

void FormDesign::setEstadoDiseno(bool design)
{
    FEstadoDiseno = design;
    // With an inactive table only the flag changes.
    if (!m_context.table().isActive())
        return;
    if (design) {
        // Entering design posts a pending edit or insert, so the record is saved before the layout
        // changes.
        if (m_context.table().state() == TableState::Edit || m_context.table().state() == TableState::Insert)
            m_context.table().post();
    } else if (m_context.table().state() == TableState::Browse && m_context.table().currentRow() >= 0) {
        m_context.table().edit();
    }
}

void FormDesign::Configurar()
{
    m_context.layout->setCustomizing(true);
}

QString FormDesign::CrearComponente(const FieldChooser& choice)
{
    // A choice lacking its required data raises before anything is added.
    if (const QString missing = choice.missing(); !missing.isEmpty())
        throw CorvelError(missing);
    switch (choice.TipoComponente) {
    case FieldChooser::Campo: {
        // The label goes only with its field: a field without a control adds neither.
        if (!m_context.controls->fieldWithControl(choice.NombreCampo()))
            throw CorvelError(QStringLiteral("El campo %1 no tiene un control en este formulario")
                                  .arg(choice.NombreCampo()));
        const bool withLabel = choice.CrearEtiqueta;
        if (withLabel)
            m_context.controls->AgregarEtiqueta(
                0, 0, 50, 17, QString(), QString(), choice.NombreEtiqueta, 0, choice.CampoEtiqueta);
        // With a label, the field starts at x 100, clear of the 50-wide label at x 0. The name
        // returned is the field's.
        return m_context.controls->AgregarCampo(withLabel ? 100 : 0, 0, 121, 21, QString(), QString(),
            choice.NombreCampo(), choice.CampoSoloLectura, choice.CampoObligatorio);
    }
    case FieldChooser::Label:
        return m_context.controls->AgregarEtiqueta(0, 0, 50, 17, QString(), QString(), choice.TextoEtiqueta,
            choice.ColorEtiqueta, choice.CampoEtiqueta);
    case FieldChooser::Pages:
        return m_context.controls->AgregarPaginas(
            0, 0, 400, 200, QString(), QString(), choice.ListaPestanas(), QString());
    case FieldChooser::DataSet:
        return m_context.controls->AgregarConjuntoDeDatos(
            0, 0, 50, 17, QString(), QString(), choice.IdConjuntoDeDatos());
    default:
        return m_context.controls->AgregarBoton(0, 0, 75, 21, QString(), QString(), choice.TextoBoton);
    }
}

void FormDesign::build(const std::function<void()>& builder, const QString& name)
{
    try {
        // Only CorvelError is caught here; any other exception leaves the whole load.
        builder();
    } catch (const CorvelError& e) {
        // The failure is both kept for buildErrors(), as "name: message", and logged; the load
        // goes on with the next entry.
        m_context.controls->addBuildError(QStringLiteral("%1: %2").arg(name, e.message()));
        m_context.log(QStringLiteral("Formulario: no se pudo crear %1: %2").arg(name, e.message()));
    }
}

void FormDesign::CargarDiseno(const QString& text)
{
    // Errors from an earlier load are cleared first, so buildErrors() reports only this text.
    m_context.controls->clearBuildErrors();
    const FormLayout layout = read(text);
    if (layout.shape == FormLayout::Shape::Previous) {
        // An older positioned layout still shows its controls.
        const bool mode = m_context.FModoLayout;
        // The legacy entries are built with layout mode off, and the previous mode is put back
        // once they are built.
        m_context.FModoLayout = false;
        loadPreviousDesign(layout.previous);
        m_context.FModoLayout = mode;
        return;
    }
    // Outside layout mode, a text that is not the older kind builds no controls, and the form
    // takes the 500 by 200 default size.
    if (!m_context.FModoLayout) {
        setSize(QSize(500, 200));
        return;
    }
    loadDesignFromIni(layout);
}

void FormDesign::loadDesignFromIni(const FormLayout& layout)
{
    // The copy keeps the tree and the other sections, but its entries are rebuilt, each under the
    // name its control actually got.
    FormLayout fixed = layout;
    fixed.components.clear();
    for (const LayoutComponent& e : layout.components) {
        // Entries that are not to be built are also left out of the copy.
        if (!e.isBuilt())
            continue;
        // Comparing the control count before and after shows whether the builder added a control,
        // since a builder that throws adds none.
        const auto before = m_context.controls->size();
        QString name = e.name;
        if (e.type == LayoutComponent::campo()) {
            build(
                [&] {
                    m_context.controls->AgregarCampo(
                        0, 0, e.width, e.height, e.name, QString(), e.fieldName, e.readOnly, e.required);
                },
                e.name);
        } else if (e.type == LayoutComponent::dataSet()) {
            build(
                [&] {
                    m_context.controls->AgregarConjuntoDeDatos(
                        0, 0, e.width, e.height, e.name, QString(), e.dataSetId);
                },
                e.name);
        } else if (e.type == LayoutComponent::label()) {
            build(
                [&] {
                    m_context.controls->AgregarEtiqueta(
                        0, 0, e.width, e.height, e.name, QString(), e.labelText, e.labelColor, e.labelField);
                },
                e.name);
        } else if (e.type == LayoutComponent::pages()) {
            build(
                [&] {
                    m_context.controls->AgregarPaginas(
                        0, 0, e.width, e.height, e.name, QString(), e.pageTitles, e.pageNames);
                },
                e.name);
        } else {
            build(
                [&] {
                    // Only the button builder's returned name is used, so a button with an empty
                    // name takes the generated one; other kinds keep the entry's name.
                    name = m_context.controls->AgregarBoton(
                        0, 0, e.width, e.height, e.name, QString(), e.buttonText);
                },
                e.name);
        }
        LayoutComponent entry = e;
        entry.name = name;
        fixed.components << entry;
        // A new control's entry is kept under the control's name. A control kept disabled with an
        // error also logs the latest build error.
        if (m_context.controls->size() > before) {
            keepEntry(m_context.controls->back().name, entry);
            if (!m_context.controls->back().error.isEmpty())
                m_context.log(
                    QStringLiteral("Formulario: %1").arg(m_context.controls->buildErrors().constLast()));
        } else if (e.type == LayoutComponent::campo()) {
            // No control for this field (no such field, or a kind without one): the entry is
            // kept so that saving the layout does not lose it.
            keepEntry(name, entry);
        }
    }
    // Controls the arrangement does not place go at its end, in entry order.
    fixed.fillTree();
    // The arrangement is loaded only after all controls exist.
    LayoutEngineText::load(fixed.tree, *m_context.layout);
    for (const FormControl& c : *m_context.controls) {
        // Items are named "Item" plus the control name; for example, control "Rut" gives item
        // "ItemRut". Only field items present in the layout whose field the script declared
        // mandatory get their caption marked.
        const QString item = QStringLiteral("Item") + c.name;
        if (c.isField() && m_context.layout->contains(item) && m_writer.mandatory().contains(c.campo))
            m_context.layout->setCaptionMarked(item, true);
    }
}

void FormDesign::loadPreviousDesign(const LegacyLayout& layout)
{
    // An entry whose type matches none of the five names builds nothing and records no error.
    for (const LegacyLayoutEntry& e : layout.entries) {
        build(
            [&] {
                if (e.type == QLatin1String("paginas"))
                    m_context.controls->AgregarPaginas(
                        e.x, e.y, e.width, e.height, e.name, e.parentName, e.tabTitleList, e.tabNameList);
                else if (e.type == QLatin1String("etiqueta"))
                    m_context.controls->AgregarEtiqueta(
                        e.x, e.y, e.width, e.height, e.name, e.parentName, e.label, e.color, e.fieldName);
                else if (e.type == QLatin1String("boton"))
                    m_context.controls->AgregarBoton(
                        e.x, e.y, e.width, e.height, e.name, e.parentName, e.text);
                else if (e.type == QLatin1String("campo"))
                    m_context.controls->AgregarCampo(e.x, e.y, e.width, e.height, e.name, e.parentName,
                        e.fieldName, e.readOnly, e.required);
                else if (e.type == QLatin1String("conjunto-datos"))
                    m_context.controls->AgregarConjuntoDeDatos(
                        e.x, e.y, e.width, e.height, e.name, e.parentName, e.dataSetId);
            },
            e.name);
    }
    // The form takes the size recorded in the legacy text.
    setSize(QSize(layout.formWidth, layout.formHeight));
}

QString FormDesign::ObtenerDiseno() const
{
    // The required list is the controls' mandatory layout fields, kept by FormControls.
    return write(*m_context.layout, m_context.controls->list(), m_context.controls->requiredLayoutFields());
}

void FormDesign::GrabarFormulario()
{
    // The central definition, and the cache's copy so the change shows at once.
    DefinitionRow::session().write(m_context.record.Tabla(), m_context.record.layoutColumn(),
        int(m_context.FActualId), ObtenerDiseno(), DefinitionRow::Audit::Modification);
}

} // namespace corvel
