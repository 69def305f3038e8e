// FormController: the design state, the controls the designer adds, the font size and the
// layout text.
#include "documents/form/FieldChooser.h"
#include "documents/form/FormController.h"
#include "documents/form/LayoutEngineText.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"

namespace corvel {

void FormController::setEstadoDiseno(bool design)
{
    // The flag is set first. Then, if the table is active, entering design posts a pending edit or
    // insert, and leaving it puts a browsed current row back into edit.
    m_design.setEstadoDiseno(design);
    if (!m_recordTable->isActive())
        return;
    if (design) {
        if (m_recordTable->state() == TableState::Edit || m_recordTable->state() == TableState::Insert)
            m_recordTable->post();
    } else if (m_recordTable->state() == TableState::Browse && m_recordTable->currentRow() >= 0) {
        m_recordTable->edit();
    }
}

void FormController::Configurar()
{
    // Only turns customisation on; nothing here turns it off.
    m_distribucion->setCustomizing(true);
}

QString FormController::CrearComponente(const FieldChooser& eleccion)
{
    // A choice lacking its required data raises before any control is added.
    if (const QString falta = eleccion.faltante(); !falta.isEmpty())
        throw CorvelError(falta);
    switch (eleccion.TipoComponente) {
    case FieldChooser::Campo: {
        // The label goes only with its field: a field without a control adds neither.
        if (!fieldWithControl(eleccion.NombreCampo()))
            throw CorvelError(QStringLiteral("El campo %1 no tiene un control en este formulario")
                                  .arg(eleccion.NombreCampo()));
        const bool withLabel = eleccion.CrearEtiqueta;
        if (withLabel)
            AgregarEtiqueta(
                0, 0, 50, 17, QString(), QString(), eleccion.NombreEtiqueta, 0, eleccion.CampoEtiqueta);
        // With a label, the field starts at x 100, clear of the 50-wide label at x 0. The field's
        // name is returned.
        return AgregarCampo(withLabel ? 100 : 0, 0, 121, 21, QString(), QString(), eleccion.NombreCampo(),
            eleccion.CampoSoloLectura, eleccion.CampoObligatorio);
    }
    case FieldChooser::Etiqueta:
        return AgregarEtiqueta(0, 0, 50, 17, QString(), QString(), eleccion.TextoEtiqueta,
            eleccion.ColorEtiqueta, eleccion.CampoEtiqueta);
    case FieldChooser::Paginas:
        return AgregarPaginas(0, 0, 400, 200, QString(), QString(), eleccion.ListaPestanas(), QString());
    case FieldChooser::ConjuntoDatos:
        return AgregarConjuntoDeDatos(0, 0, 50, 17, QString(), QString(), eleccion.IdConjuntoDeDatos());
    default:
        return AgregarBoton(0, 0, 75, 21, QString(), QString(), eleccion.TextoBoton);
    }
}

void FormController::construir(const std::function<void()>& builder, const QString& name)
{
    try {
        // Only CorvelError is caught. It is recorded in m_errors as "name: message" and logged,
        // and the load continues with the next entry.
        builder();
    } catch (const CorvelError& e) {
        m_errors << QStringLiteral("%1: %2").arg(name, e.message());
        log(QStringLiteral("Formulario: no se pudo crear %1: %2").arg(name, e.message()));
    }
}

void FormController::CargarDiseno(const QString& texto)
{
    // Errors from an earlier load are cleared, so m_errors holds only this text's failures.
    m_errors.clear();
    const FormLayout layout = m_design.read(texto);
    if (layout.forma == FormLayout::Shape::Anterior) {
        // An older positioned layout still shows its controls.
        const bool modo = FModoLayout;
        // An older positioned layout is built with layout mode off, and the saved mode is restored
        // after its entries are built.
        FModoLayout = false;
        loadPreviousDesign(layout.anterior);
        FModoLayout = modo;
        return;
    }
    if (!FModoLayout) {
        // Without layout mode, nothing is built and the design takes the 500 by 200 default size.
        m_design.setSize(QSize(500, 200));
        return;
    }
    loadDesignFromIni(layout);
}

void FormController::loadDesignFromIni(const FormLayout& layout)
{
    // The copy keeps the tree and the other sections but gets its entries rebuilt under the names
    // their controls actually received.
    FormLayout arreglado = layout;
    arreglado.components.clear();
    for (const LayoutComponent& e : layout.components) {
        if (!e.seConstruye())
            continue;
        // The count before building shows whether a control was added, since a builder that throws
        // adds none.
        const auto antes = m_controles.size();
        QString name = e.name;
        if (e.tipo == LayoutComponent::campo()) {
            construir(
                [&] {
                    AgregarCampo(0, 0, e.width, e.height, e.name, QString(), e.fieldName, e.soloLectura,
                        e.obligatorio);
                },
                e.name);
        } else if (e.tipo == LayoutComponent::dataSet()) {
            construir(
                [&] { AgregarConjuntoDeDatos(0, 0, e.width, e.height, e.name, QString(), e.dataSetId); },
                e.name);
        } else if (e.tipo == LayoutComponent::etiqueta()) {
            construir(
                [&] {
                    AgregarEtiqueta(
                        0, 0, e.width, e.height, e.name, QString(), e.labelText, e.labelColor, e.labelField);
                },
                e.name);
        } else if (e.tipo == LayoutComponent::paginas()) {
            construir(
                [&] {
                    AgregarPaginas(0, 0, e.width, e.height, e.name, QString(), e.pageTitles, e.pageNames);
                },
                e.name);
        } else {
            // Only a button takes the builder's returned name, so an unnamed button is stored
            // under its generated name.
            construir([&] { name = AgregarBoton(0, 0, e.width, e.height, e.name, QString(), e.buttonText); },
                e.name);
        }
        LayoutComponent entry = e;
        entry.name = name;
        arreglado.components << entry;
        // A new control's entry is kept under its name. When nothing was added, only a field's
        // entry is kept, so saving can write it back.
        if (m_controles.size() > antes) {
            m_design.keepEntry(m_controles.back().name, entry);
            if (!m_controles.back().error.isEmpty())
                log(QStringLiteral("Formulario: %1").arg(m_errors.constLast()));
        } else if (e.tipo == LayoutComponent::campo()) {
            // No control for this field (no such field, or a kind without one): the entry is
            // kept so that saving the layout does not lose it.
            m_design.keepEntry(name, entry);
        }
    }
    // Controls the arrangement does not place go at its end, in entry order.
    arreglado.fillTree();
    // The tree is loaded once every control has been built, so each item has its control.
    LayoutEngineText::load(arreglado.tree, *m_distribucion);
    for (const FormControl& c : m_controles) {
        // Item names are "Item" plus the control name; a field present in the layout whose field
        // the script declared mandatory gets its caption marked.
        const QString item = QStringLiteral("Item") + c.name;
        if (c.isField() && m_distribucion->contains(item) && m_writer.mandatory().contains(c.campo))
            m_distribucion->setCaptionMarked(item, true);
    }
}

void FormController::loadPreviousDesign(const LegacyLayout& layout)
{
    for (const LegacyLayoutEntry& e : layout.entradas) {
        construir(
            [&] {
                // An entry of any other type builds nothing and records no error.
                if (e.tipo == QLatin1String("paginas"))
                    AgregarPaginas(
                        e.x, e.y, e.width, e.height, e.name, e.parentName, e.tabTitleList, e.tabNameList);
                else if (e.tipo == QLatin1String("etiqueta"))
                    AgregarEtiqueta(
                        e.x, e.y, e.width, e.height, e.name, e.parentName, e.etiqueta, e.color, e.fieldName);
                else if (e.tipo == QLatin1String("boton"))
                    AgregarBoton(e.x, e.y, e.width, e.height, e.name, e.parentName, e.texto);
                else if (e.tipo == QLatin1String("campo"))
                    AgregarCampo(e.x, e.y, e.width, e.height, e.name, e.parentName, e.fieldName,
                        e.soloLectura, e.obligatorio);
                else if (e.tipo == QLatin1String("conjunto-datos"))
                    AgregarConjuntoDeDatos(e.x, e.y, e.width, e.height, e.name, e.parentName, e.dataSetId);
            },
            e.name);
    }
    // The form takes the width and height the legacy text records.
    m_design.setSize(QSize(layout.formWidth, layout.formHeight));
}

QString FormController::ObtenerDiseno() const
{
    // FListaCampoObligatorio names the controls whose field is marked mandatory in the written
    // layout.
    return m_design.write(*m_distribucion, m_controles.list(), FListaCampoObligatorio);
}

} // namespace corvel
