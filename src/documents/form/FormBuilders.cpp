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
    bool obligatorioSeGuarda;
    bool hintVisible;
    bool enter;
    QStringList eventos;
    bool registrado;
    bool item;
};

std::optional<Eleccion> elegir(FieldKind kind, int referencia, const QVariant& valor)
{
    const QStringList cambio { QStringLiteral("Cambio") };
    switch (kind) {
    case FieldKind::Text:
        if (referencia == 1)
            return std::nullopt;
        if (referencia == 2)
            return Eleccion { FormControlKind::Lookup, true, true, false, cambio, true, false };
        return Eleccion { FormControlKind::Text, true, true, true,
            { QStringLiteral("OnExit"), QStringLiteral("Cambio") }, true, true };
    case FieldKind::Int32:
    case FieldKind::Int64:
        if (referencia == 1)
            return Eleccion { FormControlKind::Reference, true, true, false, cambio, true, true };
        if (referencia == 2)
            return Eleccion { FormControlKind::Lookup, false, true, false, cambio, true, false };
        return Eleccion { FormControlKind::Integer, false, true, true, cambio, true, false };
    case FieldKind::Bool:
        return Eleccion { FormControlKind::Check, false, true, true,
            { QStringLiteral("Click"), QStringLiteral("Cambio") }, true, false };
    case FieldKind::Double:
        return Eleccion { FormControlKind::Real, false, false, true, {}, false, false };
    case FieldKind::Date:
        return Eleccion { FormControlKind::Date, true, true, true, cambio, true, false };
    case FieldKind::DateTime:
        return Eleccion { FormControlKind::DateTime, true, true, true, cambio, true, false };
    case FieldKind::Time:
        return Eleccion { FormControlKind::Time, true, false, true, {}, true, false };
    case FieldKind::Blob: {
        // A picture shows as one; other bytes get a plain binary editor.
        const QByteArray bytes = valor.toByteArray();
        const bool imagen = bytes.isEmpty() || !QImage::fromData(bytes).isNull();
        return Eleccion { imagen ? FormControlKind::Image : FormControlKind::Binary, true, false, true, {},
            true, false };
    }
    case FieldKind::Memo:
        return Eleccion { FormControlKind::Memo, false, true, false, {}, true, false };
    }
    return std::nullopt;
}

} // namespace

QString FormController::NombreUnico(const QString& prefijo) const
{
    return m_controles.uniqueName(prefijo);
}

QString FormController::BuscarComponente(const QString& nombre) const
{
    return m_controles.findComponent(nombre);
}

QString FormController::ContenedorActual() const
{
    return m_controles.currentContainer();
}

FormControl& FormController::agregar(FormControl control)
{
    FormControl& c = m_controles.add(std::move(control));
    if (m_vista)
        m_vista->controlAgregado(c);
    return c;
}

void FormController::agregarItem(const FormControl& control, const QString& titulo)
{
    if (!FModoLayout)
        return;
    const QString item = m_distribucion->addItemForControl(
        control.nombre, titulo, control.geometria.width(), control.geometria.height());
    if (control.esCampo() && m_writer.mandatory().contains(control.campo)) {
        m_distribucion->setCaptionAlignment(item, LayoutAlignment::Start);
        m_distribucion->setCaptionMarked(item, true);
    }
}

void FormController::registrarControl(const FormControl& control)
{
    script::ScriptEngine& engine = FScript->Scripter();
    if (control.registrado)
        engine.registerObject(
            control.nombre, FormScriptObjects::crear(m_claseControl.get(), this, control.nombre));
    if (control.itemRegistrado && FModoLayout) {
        const QString item = QStringLiteral("Item") + control.nombre;
        engine.registerObject(item, FormScriptObjects::crear(m_claseItem.get(), this, item));
    }
}

namespace {

// The control a record field gets, nothing when its name (letter case counts) or its kind has none.
std::optional<Eleccion> eleccionPara(
    const MemTable& registro, const TableDefinition& tabla, const QString& campo)
{
    const int indice = registro.fieldIndex(campo);
    if (indice < 1 || registro.fieldDef(indice).name != campo)
        return std::nullopt;
    const FieldDefinition* definicion = tabla.campo(campo);
    const int referencia = definicion ? definicion->referencia.tipo : 0;
    const int fila = registro.currentRow();
    const QVariant valor = fila >= 0 ? registro.value(fila, indice) : QVariant();
    return elegir(registro.fieldDef(indice).kind, referencia, valor);
}

} // namespace

bool FormController::campoConControl(const QString& campo) const
{
    return eleccionPara(*m_registro, definicion(), campo).has_value();
}

QString FormController::AgregarCampo(int x, int y, int ancho, int alto, const QString& nombre,
    const QString& contenedor, const QString& campo, bool soloLectura, bool obligatorio)
{
    const std::optional<Eleccion> eleccion = eleccionPara(*m_registro, definicion(), campo);
    if (!eleccion)
        return QString();
    const int indice = m_registro->fieldIndex(campo);
    const FieldDefinition* definicion = m_record.definition().campo(campo);

    FormControl c;
    c.kind = eleccion->kind;
    m_controles.place(c, nombre, contenedor, QStringLiteral("Campo"));
    c.geometria = nombre.isEmpty() ? QRect(x, y, 121, 21) : QRect(x, y, ancho, alto);
    c.campo = campo;
    c.soloLectura = soloLectura;
    c.obligatorio = obligatorio && eleccion->obligatorioSeGuarda;
    c.hint = QStringLiteral("Componente: %1 - Campo: %2").arg(c.nombre, campo);
    c.hintVisible = eleccion->hintVisible;
    c.enterConsulta = eleccion->enter;
    for (const QString& evento : eleccion->eventos) {
        if (ExisteMetodo(c.nombre, evento))
            c.eventos << evento;
    }
    c.registrado = eleccion->registrado;
    c.itemRegistrado = eleccion->item;
    c.enDistribucion = FModoLayout;
    if (definicion) {
        c.formato = definicion->formato;
        if (c.kind == FormControlKind::Lookup) {
            c.opciones = definicion->referencia.opciones;
            c.claveTexto = m_registro->fieldDef(indice).kind == FieldKind::Text;
        }
    }
    if (c.obligatorio && !FListaCampoObligatorio.contains(c.nombre))
        FListaCampoObligatorio << c.nombre;
    if (c.kind == FormControlKind::Reference) {
        c.referencia = int(std::count_if(m_controles.begin(), m_controles.end(), [](const FormControl& r) {
            return r.kind == FormControlKind::Reference;
        })) + 1;
        c.consulta = m_queries.add(0);
        if (m_record.table().toUpper() != QLatin1String("FORMULARIO"))
            m_record.setConnection(2);
        try {
            describirReferencia(c);
        } catch (const CorvelError& e) {
            // The field stays, empty, and says why; the other controls are still built.
            c.error = e.message();
            m_errores << QStringLiteral("%1: %2").arg(c.nombre, e.message());
        }
    }
    agregarItem(c, campo);
    registrarControl(c);
    return agregar(std::move(c)).nombre;
}

void FormController::describirReferencia(FormControl& control)
{
    control.descripcion.clear();
    control.error.clear();
    TvxQuery& query = *m_queries.at(control.consulta).Query;
    control.descripcion
        = m_references.description(control.campo, m_registro->fieldByName(control.campo).asInteger(), query);
}

QString FormController::AgregarEtiqueta(int x, int y, int ancho, int alto, const QString& nombre,
    const QString& contenedor, const QString& titulo, qint64 color, const QString& campoEnlace)
{
    FormControl c;
    c.kind = FormControlKind::Label;
    m_controles.place(c, nombre, contenedor, QStringLiteral("Etiqueta"));
    c.geometria = QRect(x, y, ancho, alto);
    c.titulo = titulo;
    c.color = color;
    c.campoEnlace = campoEnlace;
    if (!campoEnlace.isEmpty()) {
        c.hint = campoEnlace;
        c.hintVisible = true;
    }
    // In a layout the label is one of its items, so the layout text keeps it.
    c.enDistribucion = FModoLayout;
    agregarItem(c, QString());
    if (FModoLayout)
        m_distribucion->setCaptionVisible(QStringLiteral("Item") + c.nombre, false);
    return agregar(std::move(c)).nombre;
}

QString FormController::AgregarBoton(int x, int y, int ancho, int alto, const QString& nombre,
    const QString& contenedor, const QString& titulo)
{
    FormControl c;
    c.kind = FormControlKind::Button;
    m_controles.place(c, nombre, contenedor, QStringLiteral("Boton"));
    c.geometria = QRect(x, y, ancho, alto);
    c.titulo = titulo;
    c.hint = QStringLiteral("Componente: %1").arg(c.nombre);
    c.hintVisible = true;
    if (ExisteMetodo(c.nombre, QStringLiteral("Click")))
        c.eventos << QStringLiteral("Click");
    c.registrado = true;
    c.enDistribucion = FModoLayout;
    agregarItem(c, QString());
    registrarControl(c);
    return agregar(std::move(c)).nombre;
}

QString FormController::AgregarConjuntoDeDatos(
    int x, int y, int ancho, int alto, const QString& nombre, const QString&, qint64 id)
{
    FormControl c;
    c.kind = FormControlKind::Grid;
    c.nombre = nombre.isEmpty() ? NombreUnico(QStringLiteral("ConjuntoDatos")) : nombre;
    c.geometria = QRect(x, y, ancho, alto);
    c.idConjuntoDeDatos = id;
    c.enDistribucion = FModoLayout;
    if (id != 0) {
        c.consulta = m_queries.add(id);
        try {
            m_queries.open(c.consulta);
            c.agregar = permiso(6, id, 3);
            c.modificar = permiso(6, id, 4);
            c.eliminar = permiso(6, id, 5);
        } catch (const CorvelError& e) {
            c.error = e.message();
            m_errores << QStringLiteral("%1: %2").arg(c.nombre, e.message());
        }
    }
    agregarItem(c, QString());
    return agregar(std::move(c)).nombre;
}

QString FormController::AgregarPaginas(int x, int y, int ancho, int alto, const QString& nombre,
    const QString& contenedor, const QString& titulos, const QString& nombres)
{
    FormControl c;
    c.kind = FormControlKind::Pages;
    if (!nombre.isEmpty()) {
        c.nombre = nombre;
        c.contenedor = BuscarComponente(contenedor);
    } else {
        c.nombre = NombreUnico(QStringLiteral("Paginas"));
    }
    c.geometria = QRect(x, y, ancho, alto);
    const QStringList listaTitulos = titulos.split(QLatin1Char(','));
    const QStringList listaNombres = nombres.split(QLatin1Char(','));
    const bool conNombres = listaNombres.size() >= listaTitulos.size();
    for (int i = 0; i < listaTitulos.size(); ++i) {
        if (listaTitulos.at(i).isEmpty())
            continue;
        c.paginas << listaTitulos.at(i);
        QString pagina = conNombres ? listaNombres.at(i) : QString();
        if (pagina.isEmpty()) {
            // Counted with the pages named so far.
            qint64 mayor = 0;
            for (const QString& n : c.nombresPaginas) {
                if (n.startsWith(QLatin1String("Pestana")))
                    mayor = std::max(mayor, n.mid(7, 10).toLongLong());
            }
            const QString global = NombreUnico(QStringLiteral("Pestana"));
            pagina = QStringLiteral("Pestana%1").arg(std::max(mayor + 1, global.mid(7).toLongLong()));
        }
        c.nombresPaginas << pagina;
    }
    c.enDistribucion = FModoLayout;
    agregarItem(c, QString());
    if (FModoLayout)
        m_distribucion->setCaptionVisible(QStringLiteral("Item") + c.nombre, false);
    return agregar(std::move(c)).nombre;
}

// --- script properties -------------------------------------------------------------------

QString FormController::nodoDistribucion(const QString& componente) const
{
    if (componente == nombreRaiz())
        return m_distribucion->root();
    return m_distribucion->contains(componente) && !control(componente) ? componente : QString();
}

script::Value FormController::leerPropiedad(const QString& componenteArg, const QString& propiedad)
{
    const QString nodo = nodoDistribucion(componenteArg);
    const QString& componente = componenteArg;
    if (!nodo.isEmpty()) {
        const LayoutNode& n = m_distribucion->node(nodo);
        if (propiedad == QLatin1String("Visible"))
            return script::Value(n.visible);
        return script::Value(n.caption);
    }
    const FormControl* c = control(componente);
    if (propiedad.startsWith(QLatin1String("On")))
        return m_propiedades.value(componente).value(propiedad);
    if (m_vista) {
        const QVariant v = m_vista->propiedad(componente, propiedad);
        if (v.isValid()) {
            if (v.typeId() == QMetaType::Bool)
                return script::Value(v.toBool());
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                return script::Value(v.toLongLong());
            return script::Value(v.toString());
        }
    }
    if (c && c->esCampo() && (propiedad == QLatin1String("Text") || propiedad == QLatin1String("Checked"))) {
        if (c->kind == FormControlKind::Reference)
            return script::Value(c->descripcion);
        MemField campo = m_registro->fieldByName(c->campo);
        return propiedad == QLatin1String("Checked") ? script::Value(campo.asBoolean())
                                                     : script::Value(campo.asString());
    }
    const QHash<QString, script::Value> guardadas = m_propiedades.value(componente);
    if (const auto guardado = guardadas.find(propiedad); guardado != guardadas.end())
        return *guardado;
    if (propiedad == QLatin1String("Enabled"))
        return script::Value(!(c && c->soloLectura));
    if (propiedad == QLatin1String("Visible"))
        return script::Value(true);
    if (propiedad == QLatin1String("ReadOnly"))
        return script::Value(c && c->soloLectura);
    if (propiedad == QLatin1String("Caption"))
        return script::Value(c ? c->titulo : QString());
    if (propiedad == QLatin1String("Hint"))
        return script::Value(c ? c->hint : QString());
    if (propiedad == QLatin1String("Color"))
        return script::Value(c ? c->color : qint64(0));
    return script::Value(QString());
}

void FormController::escribirPropiedad(
    const QString& componente, const QString& propiedad, const script::Value& valor)
{
    if (const QString nodo = nodoDistribucion(componente); !nodo.isEmpty()) {
        if (propiedad == QLatin1String("Visible"))
            m_distribucion->setVisible(nodo, valor.toBool());
        else
            m_distribucion->setCaption(nodo, valor.toString());
        return;
    }
    const FormControl* c = control(componente);
    m_propiedades[componente].insert(propiedad, valor);
    if (propiedad.startsWith(QLatin1String("On")))
        return;
    if (c && c->esCampo() && c->kind != FormControlKind::Reference
        && (propiedad == QLatin1String("Text") || propiedad == QLatin1String("Checked"))) {
        // As a bound control does, a write puts the record into edit state.
        if (m_registro->state() == TableState::Browse)
            m_registro->edit();
        MemField campo = m_registro->fieldByName(c->campo);
        if (propiedad == QLatin1String("Checked"))
            campo.setAsBoolean(valor.toBool());
        else
            campo.setAsString(valor.toString());
    }
    if (m_vista) {
        QVariant v;
        if (valor.isString())
            v = valor.toString();
        else if (valor.isInt())
            v = valor.toInt();
        else if (valor.isNumber())
            v = valor.toDouble();
        else
            v = valor.toBool();
        m_vista->setPropiedad(componente, propiedad, v);
    }
}

} // namespace corvel
