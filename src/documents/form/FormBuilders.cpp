// The builders of a form's controls.
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"
#include "runtime/VariableSubstitution.h"

#include <QImage>

namespace corvel {

namespace {

// The control and its wiring for a field of `kind` with reference kind `referencia`.
struct Eleccion {
    FormControlKind kind;
    // The caller's "required" flag is kept only when this is true, since AgregarCampo combines the
    // two.
    bool obligatorioSeGuarda;
    bool hintVisible;
    // This is copied to the control's enterRunsQuery.
    bool enter;
    // These are candidate events; a control keeps only those the script has a method for.
    QStringList eventos;
    // This decides whether the control is registered as a script object.
    bool registrado;
    // This decides whether its layout item is also registered, which happens only in layout mode.
    bool item;
};

// A Text field with reference 1 gets no control. Int32 or Int64 with reference 1 gets Reference,
// and with 2 gets Lookup. Any other reference number, e.g. 3, gets the plain control of the kind.
std::optional<Eleccion> choose(FieldKind kind, int referencia, const QVariant& valor)
{
    const QStringList change { QStringLiteral("Cambio") };
    switch (kind) {
    case FieldKind::Text:
        if (referencia == 1)
            return std::nullopt;
        if (referencia == 2)
            return Eleccion { FormControlKind::Lookup, true, true, false, change, true, false };
        return Eleccion { FormControlKind::Text, true, true, true,
            { QStringLiteral("OnExit"), QStringLiteral("Cambio") }, true, true };
    case FieldKind::Int32:
    case FieldKind::Int64:
        if (referencia == 1)
            return Eleccion { FormControlKind::Reference, true, true, false, change, true, true };
        if (referencia == 2)
            return Eleccion { FormControlKind::Lookup, false, true, false, change, true, false };
        return Eleccion { FormControlKind::Integer, false, true, true, change, true, false };
    case FieldKind::Bool:
        return Eleccion { FormControlKind::Check, false, true, true,
            { QStringLiteral("Click"), QStringLiteral("Cambio") }, true, false };
    case FieldKind::Double:
        return Eleccion { FormControlKind::Real, false, false, true, {}, false, false };
    case FieldKind::Date:
        return Eleccion { FormControlKind::Date, true, true, true, change, true, false };
    case FieldKind::DateTime:
        return Eleccion { FormControlKind::DateTime, true, true, true, change, true, false };
    case FieldKind::Time:
        return Eleccion { FormControlKind::Time, true, false, true, {}, true, false };
    case FieldKind::Blob: {
        // A picture shows as one; other bytes get a plain binary editor.
        const QByteArray bytes = valor.toByteArray();
        // An empty blob counts as an image, so a field with no value yet gets the image control;
        // bytes Qt cannot decode get Binary.
        const bool image = bytes.isEmpty() || !QImage::fromData(bytes).isNull();
        return Eleccion { image ? FormControlKind::Image : FormControlKind::Binary, true, false, true, {},
            true, false };
    }
    case FieldKind::Memo:
        return Eleccion { FormControlKind::Memo, false, true, false, {}, true, false };
    }
    // This is reached only for kind values outside the switch.
    return std::nullopt;
}

} // namespace

QString FormController::NombreUnico(const QString& prefijo) const
{
    return m_controles.uniqueName(prefijo);
}

QString FormController::BuscarComponente(const QString& name) const
{
    return m_controles.findComponent(name);
}

QString FormController::ContenedorActual() const
{
    return m_controles.currentContainer();
}

FormControl& FormController::add(FormControl control)
{
    // The view is told about the stored copy, not the moved-from argument.
    FormControl& c = m_controles.add(std::move(control));
    if (m_view)
        m_view->controlAgregado(c);
    return c;
}

void FormController::addItem(const FormControl& control, const QString& title)
{
    // Outside layout mode a control has no layout item.
    if (!FModoLayout)
        return;
    const QString item = m_distribucion->addItemForControl(
        control.name, title, control.geometria.width(), control.geometria.height());
    // A field in the writer's mandatory list gets its caption at the start and marked.
    if (control.isField() && m_writer.mandatory().contains(control.campo)) {
        m_distribucion->setCaptionAlignment(item, LayoutAlignment::Start);
        m_distribucion->setCaptionMarked(item, true);
    }
}

void FormController::registrarControl(const FormControl& control)
{
    script::ScriptEngine& engine = FScript->Scripter();
    if (control.registrado)
        engine.registerObject(
            control.name, FormScriptObjects::crear(m_controlClass.get(), this, control.name));
    // The item's script name is "Item" followed by the control name, the same name the builders
    // use for the item's caption.
    if (control.itemRegistrado && FModoLayout) {
        const QString item = QStringLiteral("Item") + control.name;
        engine.registerObject(item, FormScriptObjects::crear(m_itemClass.get(), this, item));
    }
}

namespace {

// The control a record field gets, nothing when its name (letter case counts) or its kind has none.
std::optional<Eleccion> eleccionPara(
    const MemTable& registro, const TableDefinition& tabla, const QString& campo)
{
    const int index = registro.fieldIndex(campo);
    // Indexes below 1 are rejected, and so is a field whose stored name differs, even only in
    // letter case.
    if (index < 1 || registro.fieldDef(index).name != campo)
        return std::nullopt;
    const FieldDefinition* definicion = tabla.campo(campo);
    // A field without a definition entry counts as reference 0, a plain control.
    const int referencia = definicion ? definicion->referencia.tipo : 0;
    const int row = registro.currentRow();
    // With no current row the value is empty, which makes a blob field an image control.
    const QVariant valor = row >= 0 ? registro.value(row, index) : QVariant();
    return choose(registro.fieldDef(index).kind, referencia, valor);
}

} // namespace

bool FormController::fieldWithControl(const QString& campo) const
{
    // This is the same test AgregarCampo makes, so callers can tell beforehand whether a field
    // would get a control.
    return eleccionPara(*m_recordTable, definicion(), campo).has_value();
}

QString FormController::AgregarCampo(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& campo, bool soloLectura, bool obligatorio)
{
    const std::optional<Eleccion> eleccion = eleccionPara(*m_recordTable, definicion(), campo);
    // An empty name tells the caller nothing was added.
    if (!eleccion)
        return QString();
    const int index = m_recordTable->fieldIndex(campo);
    const FieldDefinition* definicion = m_record.definition().campo(campo);

    FormControl c;
    c.kind = eleccion->kind;
    m_controles.place(c, name, container, QStringLiteral("Campo"));
    // When the name is empty, the size is fixed at 121 by 21 and the given width and height are
    // ignored.
    c.geometria = name.isEmpty() ? QRect(x, y, 121, 21) : QRect(x, y, width, height);
    c.campo = campo;
    c.soloLectura = soloLectura;
    // For example, a required plain Int32 field is not kept as required, since its choice does not
    // save the flag.
    c.obligatorio = obligatorio && eleccion->obligatorioSeGuarda;
    c.hint = QStringLiteral("Componente: %1 - Campo: %2").arg(c.name, campo);
    c.hintVisible = eleccion->hintVisible;
    c.enterRunsQuery = eleccion->enter;
    // For example, a text control gets OnExit only if the script defines that method for its name.
    for (const QString& evento : eleccion->eventos) {
        if (ExisteMetodo(c.name, evento))
            c.eventos << evento;
    }
    c.registrado = eleccion->registrado;
    c.itemRegistrado = eleccion->item;
    c.enDistribucion = FModoLayout;
    if (definicion) {
        c.format = definicion->format;
        if (c.kind == FormControlKind::Lookup) {
            c.options = definicion->referencia.options;
            // A lookup on a Text field stores the option's text; on other kinds it does not.
            c.storesText = m_recordTable->fieldDef(index).kind == FieldKind::Text;
        }
    }
    // Each name enters the required list once.
    if (c.obligatorio && !FListaCampoObligatorio.contains(c.name))
        FListaCampoObligatorio << c.name;
    if (c.kind == FormControlKind::Reference) {
        // The number is the count of Reference controls added before this one, plus one, so the
        // third becomes 3.
        c.referencia = int(std::count_if(m_controles.begin(), m_controles.end(), [](const FormControl& r) {
            return r.kind == FormControlKind::Reference;
        })) + 1;
        c.query = m_queries.add(0);
        // Any table other than FORMULARIO, in any letter case, switches the record to connection
        // 2.
        if (m_record.Tabla().toUpper() != QLatin1String("FORMULARIO"))
            m_record.setConnection(2);
        try {
            describirReferencia(c);
        } catch (const CorvelError& e) {
            // The field stays, empty, and says why; the other controls are still built.
            c.error = e.message();
            m_errors << QStringLiteral("%1: %2").arg(c.name, e.message());
        }
    }
    // The layout item and script registration come before add, so the view is told about a control
    // that is already fully set up.
    addItem(c, campo);
    registrarControl(c);
    return add(std::move(c)).name;
}

void FormController::describirReferencia(FormControl& control)
{
    // Both are cleared first, so a failed lookup leaves an empty description for the caller to
    // fill with the new error.
    control.descripcion.clear();
    control.error.clear();
    TvxQuery& query = *m_queries.at(control.query).Query;
    // The description is found for the field's integer value using this control's own query.
    control.descripcion = m_references.description(
        control.campo, m_recordTable->fieldByName(control.campo).asInteger(), query);
}

QString FormController::AgregarEtiqueta(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& title, qint64 color, const QString& linkField)
{
    FormControl c;
    c.kind = FormControlKind::Label;
    m_controles.place(c, name, container, QStringLiteral("Etiqueta"));
    c.geometria = QRect(x, y, width, height);
    c.title = title;
    c.color = color;
    c.linkField = linkField;
    if (!linkField.isEmpty()) {
        c.hint = linkField;
        c.hintVisible = true;
    }
    // In a layout the label is one of its items, so the layout text keeps it.
    c.enDistribucion = FModoLayout;
    addItem(c, QString());
    // The item's caption is hidden because the label shows its own text.
    if (FModoLayout)
        m_distribucion->setCaptionVisible(QStringLiteral("Item") + c.name, false);
    return add(std::move(c)).name;
}

QString FormController::AgregarBoton(
    int x, int y, int width, int height, const QString& name, const QString& container, const QString& title)
{
    FormControl c;
    c.kind = FormControlKind::Button;
    m_controles.place(c, name, container, QStringLiteral("Boton"));
    c.geometria = QRect(x, y, width, height);
    c.title = title;
    c.hint = QStringLiteral("Componente: %1").arg(c.name);
    c.hintVisible = true;
    if (ExisteMetodo(c.name, QStringLiteral("Click")))
        c.eventos << QStringLiteral("Click");
    c.registrado = true;
    c.enDistribucion = FModoLayout;
    addItem(c, QString());
    registrarControl(c);
    return add(std::move(c)).name;
}

QString FormController::AgregarConjuntoDeDatos(
    int x, int y, int width, int height, const QString& name, const QString&, qint64 id)
{
    FormControl c;
    c.kind = FormControlKind::Grid;
    // Unlike the other builders, the container argument is ignored and a missing name gets a
    // generated one directly.
    c.name = name.isEmpty() ? NombreUnico(QStringLiteral("ConjuntoDatos")) : name;
    c.geometria = QRect(x, y, width, height);
    c.dataSetId = id;
    c.enDistribucion = FModoLayout;
    // With id 0 the grid gets no query, and its permissions keep their defaults.
    if (id != 0) {
        c.query = m_queries.add(id);
        try {
            m_queries.open(c.query);
            // Permissions are read only after the query opens; if opening throws, they keep their
            // defaults and the error is recorded.
            c.add = permiso(typeCode(ObjectType::DataSet), id, 3);
            c.modify = permiso(typeCode(ObjectType::DataSet), id, 4);
            c.eliminar = permiso(typeCode(ObjectType::DataSet), id, 5);
        } catch (const CorvelError& e) {
            c.error = e.message();
            m_errors << QStringLiteral("%1: %2").arg(c.name, e.message());
        }
    }
    addItem(c, QString());
    return add(std::move(c)).name;
}

QString FormController::AgregarPaginas(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& titles, const QString& names)
{
    FormControl c;
    c.kind = FormControlKind::Pages;
    if (!name.isEmpty()) {
        c.name = name;
        // Only a named control resolves its container; a generated one keeps the default.
        c.container = BuscarComponente(container);
    } else {
        c.name = NombreUnico(QStringLiteral("Paginas"));
    }
    c.geometria = QRect(x, y, width, height);
    const QStringList titleList = titles.split(QLatin1Char(','));
    const QStringList nameList = names.split(QLatin1Char(','));
    // Names are used only when there are at least as many as titles; titles "A,B" with names "x"
    // ignore all names.
    const bool withNames = nameList.size() >= titleList.size();
    for (int i = 0; i < titleList.size(); ++i) {
        // An empty title is skipped along with the name at its position.
        if (titleList.at(i).isEmpty())
            continue;
        c.paginas << titleList.at(i);
        QString page = withNames ? nameList.at(i) : QString();
        if (page.isEmpty()) {
            // Counted with the pages named so far.
            qint64 mayor = 0;
            for (const QString& n : c.pageNames) {
                if (n.startsWith(QLatin1String("Pestana")))
                    mayor = std::max(mayor, n.mid(7, 10).toLongLong());
            }
            const QString global = NombreUnico(QStringLiteral("Pestana"));
            // For example, with "Pestana3" already named here and NombreUnico giving "Pestana2",
            // the page becomes Pestana4; mid(7, 10) reads up to ten digits after "Pestana".
            page = QStringLiteral("Pestana%1").arg(std::max(mayor + 1, global.mid(7).toLongLong()));
        }
        c.pageNames << page;
    }
    c.enDistribucion = FModoLayout;
    addItem(c, QString());
    if (FModoLayout)
        m_distribucion->setCaptionVisible(QStringLiteral("Item") + c.name, false);
    return add(std::move(c)).name;
}

// --- script properties -------------------------------------------------------------------

QString FormController::layoutNode(const QString& component) const
{
    // The root name maps to the layout root; a node name that is also a control's name is treated
    // as the control.
    if (component == rootName())
        return m_distribucion->root();
    return m_distribucion->contains(component) && !control(component) ? component : QString();
}

script::Value FormController::readProperty(const QString& componentArg, const QString& propiedad)
{
    // Lookup order: layout node, stored event handler, the view's live value, the bound field,
    // stored values, then fixed defaults.
    const QString node = layoutNode(componentArg);
    const QString& component = componentArg;
    if (!node.isEmpty()) {
        const LayoutNode& n = m_distribucion->node(node);
        if (propiedad == QLatin1String("Visible"))
            return script::Value(n.visible);
        return script::Value(n.caption);
    }
    const FormControl* c = control(component);
    // Event properties come only from stored values; an absent one gives an empty Value.
    if (propiedad.startsWith(QLatin1String("On")))
        return m_propiedades.value(component).value(propiedad);
    if (m_view) {
        const QVariant v = m_view->propiedad(component, propiedad);
        if (v.isValid()) {
            if (v.typeId() == QMetaType::Bool)
                return script::Value(v.toBool());
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                return script::Value(v.toLongLong());
            return script::Value(v.toString());
        }
    }
    if (c && c->isField() && (propiedad == QLatin1String("Text") || propiedad == QLatin1String("Checked"))) {
        // A reference field shows its description, not its stored number.
        if (c->kind == FormControlKind::Reference)
            return script::Value(c->descripcion);
        MemField campo = m_recordTable->fieldByName(c->campo);
        return propiedad == QLatin1String("Checked") ? script::Value(campo.asBoolean())
                                                     : script::Value(campo.asString());
    }
    const QHash<QString, script::Value> guardadas = m_propiedades.value(component);
    // Stored values come after field values, so a stored Text never shadows a bound field.
    if (const auto guardado = guardadas.find(propiedad); guardado != guardadas.end())
        return *guardado;
    if (propiedad == QLatin1String("Enabled"))
        return script::Value(!(c && c->soloLectura));
    if (propiedad == QLatin1String("Visible"))
        return script::Value(true);
    if (propiedad == QLatin1String("ReadOnly"))
        return script::Value(c && c->soloLectura);
    if (propiedad == QLatin1String("Caption"))
        return script::Value(c ? c->title : QString());
    if (propiedad == QLatin1String("Hint"))
        return script::Value(c ? c->hint : QString());
    if (propiedad == QLatin1String("Color"))
        return script::Value(c ? c->color : qint64(0));
    // Any other unknown property reads as empty text.
    return script::Value(QString());
}

void FormController::writeProperty(
    const QString& component, const QString& propiedad, const script::Value& valor)
{
    if (const QString node = layoutNode(component); !node.isEmpty()) {
        if (propiedad == QLatin1String("Visible"))
            m_distribucion->setVisible(node, valor.toBool());
        else
            m_distribucion->setCaption(node, valor.toString());
        return;
    }
    const FormControl* c = control(component);
    // Every write is stored, even for bound fields; event handlers stop here and never reach the
    // record or the view.
    m_propiedades[component].insert(propiedad, valor);
    if (propiedad.startsWith(QLatin1String("On")))
        return;
    if (c && c->isField() && c->kind != FormControlKind::Reference
        && (propiedad == QLatin1String("Text") || propiedad == QLatin1String("Checked"))) {
        // As a bound control does, a write puts the record into edit state.
        if (m_recordTable->state() == TableState::Browse)
            m_recordTable->edit();
        MemField campo = m_recordTable->fieldByName(c->campo);
        if (propiedad == QLatin1String("Checked"))
            campo.setAsBoolean(valor.toBool());
        else
            campo.setAsString(valor.toString());
    }
    if (m_view) {
        QVariant v;
        // The order matters: a string stays text, an integer stays an int, another number becomes
        // a double, and anything else is read as a boolean.
        if (valor.isString())
            v = valor.toString();
        else if (valor.isInt())
            v = valor.toInt();
        else if (valor.isNumber())
            v = valor.toDouble();
        else
            v = valor.toBool();
        m_view->setPropiedad(component, propiedad, v);
    }
}

} // namespace corvel
