#include "documents/form/FormControls.h"

#include "documents/common/ObjectTypeTable.h"
#include "documents/definitions/TableDefinition.h"
#include "documents/form/FormContext.h"
#include "documents/form/FormQueries.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormRecordWriter.h"
#include "documents/form/FormReferenceResolver.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "runtime/TvxQuery.h"

#include <QImage>
#include <algorithm>

namespace corvel {

FormControls::FormControls(FormContext& context, FormQueries& queries,
    const FormReferenceResolver& references, const FormRecordWriter& writer)
    : m_context(context)
    , m_queries(queries)
    , m_references(references)
    , m_writer(writer)
{
}

FormControl& FormControls::add(FormControl control)
{
    m_controles.push_back(std::move(control));
    FormControl& c = m_controles.back();
    if (m_context.view)
        m_context.view->controlAdded(c);
    return c;
}

const FormControl* FormControls::find(const QString& name) const
{
    for (const FormControl& c : m_controles) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QString FormControls::uniqueName(const QString& prefix) const
{
    qint64 mayor = 0;
    const auto considerar = [&](const QString& name) {
        if (!name.contains(prefix))
            return;
        bool ok = false;
        const qint64 n = name.mid(prefix.size(), 10).toLongLong(&ok);
        if (ok && n > mayor)
            mayor = n;
    };
    for (const FormControl& c : m_controles) {
        considerar(c.name);
        for (const QString& page : c.pageNames)
            considerar(page);
    }
    return prefix + QString::number(mayor + 1);
}

QString FormControls::findComponent(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    for (const FormControl& c : m_controles) {
        if (c.name == name || c.pageNames.contains(name))
            return name;
    }
    return QString();
}

QString FormControls::currentContainer() const
{
    for (const FormControl& c : m_controles) {
        if (c.kind == FormControlKind::Pages)
            return m_activePage.value(c.name, c.pageNames.value(0));
    }
    return QString();
}

void FormControls::place(
    FormControl& control, const QString& name, const QString& container, const QString& prefix) const
{
    if (!name.isEmpty()) {
        control.name = name;
        control.container = findComponent(container);
    } else {
        control.name = uniqueName(prefix);
        control.container = currentContainer();
    }
}

namespace {

// The control and its wiring for a field of `kind` with reference kind `reference`.
struct Eleccion {
    FormControlKind kind;
    bool requiredIsSaved;
    bool hintVisible;
    bool enter;
    QStringList eventos;
    bool registrado;
    bool item;
};

std::optional<Eleccion> choose(FieldKind kind, int reference, const QVariant& value)
{
    const QStringList change { QStringLiteral("Cambio") };
    switch (kind) {
    case FieldKind::Text:
        if (reference == 1)
            return std::nullopt;
        if (reference == 2)
            return Eleccion { FormControlKind::Lookup, true, true, false, change, true, false };
        return Eleccion { FormControlKind::Text, true, true, true,
            { QStringLiteral("OnExit"), QStringLiteral("Cambio") }, true, true };
    case FieldKind::Int32:
    case FieldKind::Int64:
        if (reference == 1)
            return Eleccion { FormControlKind::Reference, true, true, false, change, true, true };
        if (reference == 2)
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
        const QByteArray bytes = value.toByteArray();
        const bool image = bytes.isEmpty() || !QImage::fromData(bytes).isNull();
        return Eleccion { image ? FormControlKind::Image : FormControlKind::Binary, true, false, true, {},
            true, false };
    }
    case FieldKind::Memo:
        return Eleccion { FormControlKind::Memo, false, true, false, {}, true, false };
    }
    return std::nullopt;
}

} // namespace

void FormControls::addItem(const FormControl& control, const QString& title)
{
    if (!m_context.FModoLayout)
        return;
    const QString item = m_context.layout->addItemForControl(
        control.name, title, control.geometria.width(), control.geometria.height());
    if (control.isField() && m_writer.mandatory().contains(control.campo)) {
        m_context.layout->setCaptionAlignment(item, LayoutAlignment::Start);
        m_context.layout->setCaptionMarked(item, true);
    }
}

namespace {

// The control a record field gets, nothing when its name (letter case counts) or its kind has none.
std::optional<Eleccion> eleccionPara(
    const MemTable& record, const TableDefinition& tabla, const QString& campo)
{
    const int index = record.fieldIndex(campo);
    if (index < 1 || record.fieldDef(index).name != campo)
        return std::nullopt;
    const FieldDefinition* definicion = tabla.campo(campo);
    const int reference = definicion ? definicion->reference.type : 0;
    const int row = record.currentRow();
    const QVariant value = row >= 0 ? record.value(row, index) : QVariant();
    return choose(record.fieldDef(index).kind, reference, value);
}

} // namespace

bool FormControls::fieldWithControl(const QString& campo) const
{
    return eleccionPara(m_context.table(), m_context.record.definition(), campo).has_value();
}

QString FormControls::AgregarCampo(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& campo, bool readOnly, bool required)
{
    const std::optional<Eleccion> eleccion
        = eleccionPara(m_context.table(), m_context.record.definition(), campo);
    if (!eleccion)
        return QString();
    const int index = m_context.table().fieldIndex(campo);
    const FieldDefinition* definicion = m_context.record.definition().campo(campo);

    FormControl c;
    c.kind = eleccion->kind;
    place(c, name, container, QStringLiteral("Campo"));
    c.geometria = name.isEmpty() ? QRect(x, y, 121, 21) : QRect(x, y, width, height);
    c.campo = campo;
    c.readOnly = readOnly;
    c.required = required && eleccion->requiredIsSaved;
    c.hint = QStringLiteral("Componente: %1 - Campo: %2").arg(c.name, campo);
    c.hintVisible = eleccion->hintVisible;
    c.enterRunsQuery = eleccion->enter;
    for (const QString& event : eleccion->eventos) {
        if (m_context.hasEvent(c.name, event))
            c.eventos << event;
    }
    c.registrado = eleccion->registrado;
    c.itemRegistrado = eleccion->item;
    c.enDistribucion = m_context.FModoLayout;
    if (definicion) {
        c.format = definicion->format;
        if (c.kind == FormControlKind::Lookup) {
            c.options = definicion->reference.options;
            c.storesText = m_context.table().fieldDef(index).kind == FieldKind::Text;
        }
    }
    if (c.required && !FListaCampoObligatorio.contains(c.name))
        FListaCampoObligatorio << c.name;
    if (c.kind == FormControlKind::Reference) {
        c.reference = int(std::count_if(m_controles.begin(), m_controles.end(), [](const FormControl& r) {
            return r.kind == FormControlKind::Reference;
        })) + 1;
        c.query = m_queries.add(0);
        if (m_context.record.Tabla().toUpper() != QLatin1String("FORMULARIO"))
            m_context.record.setConnection(2);
        try {
            describeReference(c);
        } catch (const CorvelError& e) {
            // The field stays, empty, and says why; the other controls are still built.
            c.error = e.message();
            m_errors << QStringLiteral("%1: %2").arg(c.name, e.message());
        }
    }
    addItem(c, campo);
    if (m_context.registerControl)
        m_context.registerControl(c);
    return add(std::move(c)).name;
}

void FormControls::describeReference(FormControl& control)
{
    control.descripcion.clear();
    control.error.clear();
    TvxQuery& query = *m_queries.at(control.query).Query;
    control.descripcion = m_references.description(
        control.campo, m_context.table().fieldByName(control.campo).asInteger(), query);
}

QString FormControls::AgregarEtiqueta(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& title, qint64 color, const QString& linkField)
{
    FormControl c;
    c.kind = FormControlKind::Label;
    place(c, name, container, QStringLiteral("Etiqueta"));
    c.geometria = QRect(x, y, width, height);
    c.title = title;
    c.color = color;
    c.linkField = linkField;
    if (!linkField.isEmpty()) {
        c.hint = linkField;
        c.hintVisible = true;
    }
    // In a layout the label is one of its items, so the layout text keeps it.
    c.enDistribucion = m_context.FModoLayout;
    addItem(c, QString());
    if (m_context.FModoLayout)
        m_context.layout->setCaptionVisible(QStringLiteral("Item") + c.name, false);
    return add(std::move(c)).name;
}

QString FormControls::AgregarBoton(
    int x, int y, int width, int height, const QString& name, const QString& container, const QString& title)
{
    FormControl c;
    c.kind = FormControlKind::Button;
    place(c, name, container, QStringLiteral("Boton"));
    c.geometria = QRect(x, y, width, height);
    c.title = title;
    c.hint = QStringLiteral("Componente: %1").arg(c.name);
    c.hintVisible = true;
    if (m_context.hasEvent(c.name, QStringLiteral("Click")))
        c.eventos << QStringLiteral("Click");
    c.registrado = true;
    c.enDistribucion = m_context.FModoLayout;
    addItem(c, QString());
    if (m_context.registerControl)
        m_context.registerControl(c);
    return add(std::move(c)).name;
}

QString FormControls::AgregarConjuntoDeDatos(
    int x, int y, int width, int height, const QString& name, const QString&, qint64 id)
{
    FormControl c;
    c.kind = FormControlKind::Grid;
    c.name = name.isEmpty() ? uniqueName(QStringLiteral("ConjuntoDatos")) : name;
    c.geometria = QRect(x, y, width, height);
    c.dataSetId = id;
    c.enDistribucion = m_context.FModoLayout;
    if (id != 0) {
        c.query = m_queries.add(id);
        try {
            m_queries.open(c.query);
            c.add = m_context.permission(typeCode(ObjectType::DataSet), id, 3);
            c.modify = m_context.permission(typeCode(ObjectType::DataSet), id, 4);
            c.remove = m_context.permission(typeCode(ObjectType::DataSet), id, 5);
        } catch (const CorvelError& e) {
            c.error = e.message();
            m_errors << QStringLiteral("%1: %2").arg(c.name, e.message());
        }
    }
    addItem(c, QString());
    return add(std::move(c)).name;
}

QString FormControls::AgregarPaginas(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& titles, const QString& names)
{
    FormControl c;
    c.kind = FormControlKind::Pages;
    if (!name.isEmpty()) {
        c.name = name;
        c.container = findComponent(container);
    } else {
        c.name = uniqueName(QStringLiteral("Paginas"));
    }
    c.geometria = QRect(x, y, width, height);
    const QStringList titleList = titles.split(QLatin1Char(','));
    const QStringList nameList = names.split(QLatin1Char(','));
    const bool withNames = nameList.size() >= titleList.size();
    for (int i = 0; i < titleList.size(); ++i) {
        if (titleList.at(i).isEmpty())
            continue;
        c.pages << titleList.at(i);
        QString page = withNames ? nameList.at(i) : QString();
        if (page.isEmpty()) {
            // Counted with the pages named so far.
            qint64 mayor = 0;
            for (const QString& n : c.pageNames) {
                if (n.startsWith(QLatin1String("Pestana")))
                    mayor = std::max(mayor, n.mid(7, 10).toLongLong());
            }
            const QString global = uniqueName(QStringLiteral("Pestana"));
            page = QStringLiteral("Pestana%1").arg(std::max(mayor + 1, global.mid(7).toLongLong()));
        }
        c.pageNames << page;
    }
    c.enDistribucion = m_context.FModoLayout;
    addItem(c, QString());
    if (m_context.FModoLayout)
        m_context.layout->setCaptionVisible(QStringLiteral("Item") + c.name, false);
    return add(std::move(c)).name;
}

} // namespace corvel
