/*
 * Builds the form's controls on request and keeps them in build order. Each Agregar* method fills
 * a FormControl, names and places it, adds a layout item in layout mode, hands field and button
 * controls to the context's registration callback, then stores it and tells the view when one is
 * set. A record field's control and wiring are chosen from the field's kind in the record table
 * and its reference type in the table definition. Reference fields and grids take a query slot
 * from FormQueries. A failure while describing or opening one is kept on the control and in
 * m_errors, and building goes on.
 */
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
    m_controls.push_back(std::move(control));
    // The view is told only after the control is stored, so it gets the stored element rather than
    // the moved-from argument.
    FormControl& c = m_controls.back();
    if (m_context.view)
        m_context.view->controlAdded(c);
    return c;
}

// Linear search that returns the first control with exactly this name, or null. Page names are not
// searched.
const FormControl* FormControls::find(const QString& name) const
{
    for (const FormControl& c : m_controls) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

// Reads up to 10 characters after the prefix's length as a number and adds one to the highest. For
// example, "Campo3" and "Campo12" give "Campo13", and with no match the result is "Campo1". Names
// that only contain the prefix elsewhere, or that have no digits there, fail to parse and are
// skipped.
QString FormControls::uniqueName(const QString& prefix) const
{
    qint64 highest = 0;
    const auto consider = [&](const QString& name) {
        if (!name.contains(prefix))
            return;
        bool ok = false;
        const qint64 n = name.mid(prefix.size(), 10).toLongLong(&ok);
        if (ok && n > highest)
            highest = n;
    };
    for (const FormControl& c : m_controls) {
        consider(c.name);
        for (const QString& page : c.pageNames)
            consider(page);
    }
    return prefix + QString::number(highest + 1);
}

// Gives back the name itself when a control or a page carries it, so an unknown or empty container
// becomes empty.
QString FormControls::findComponent(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    for (const FormControl& c : m_controls) {
        if (c.name == name || c.pageNames.contains(name))
            return name;
    }
    return QString();
}

// Only the first Pages control counts: its recorded active page, else its first page name, else
// empty.
QString FormControls::currentContainer() const
{
    for (const FormControl& c : m_controls) {
        if (c.kind == FormControlKind::Pages)
            return m_activePage.value(c.name, c.pageNames.value(0));
    }
    return QString();
}

void FormControls::place(
    FormControl& control, const QString& name, const QString& container, const QString& prefix) const
{
    // A named control keeps its given container, resolved by findComponent. An unnamed one gets a
    // generated name and the current page, and the container argument is ignored.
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
struct Choice {
    // requiredIsSaved decides whether a caller's required flag is kept; enter becomes
    // enterRunsQuery.
    FormControlKind kind;
    bool requiredIsSaved;
    bool hintVisible;
    bool enter;
    // Candidate events, kept only when the script declares a handler for them.
    QStringList events;
    bool registered;
    bool item;
};

std::optional<Choice> choose(FieldKind kind, int reference, const QVariant& value)
{
    const QStringList change { QStringLiteral("Cambio") };
    switch (kind) {
    case FieldKind::Text:
        // A text field with reference type 1 gets no control at all. On integer fields the same
        // type gives a Reference control.
        if (reference == 1)
            return std::nullopt;
        if (reference == 2)
            return Choice { FormControlKind::Lookup, true, true, false, change, true, false };
        return Choice { FormControlKind::Text, true, true, true,
            { QStringLiteral("OnExit"), QStringLiteral("Cambio") }, true, true };
    case FieldKind::Int32:
    case FieldKind::Int64:
        if (reference == 1)
            return Choice { FormControlKind::Reference, true, true, false, change, true, true };
        if (reference == 2)
            return Choice { FormControlKind::Lookup, false, true, false, change, true, false };
        return Choice { FormControlKind::Integer, false, true, true, change, true, false };
    case FieldKind::Bool:
        return Choice { FormControlKind::Check, false, true, true,
            { QStringLiteral("Click"), QStringLiteral("Cambio") }, true, false };
    case FieldKind::Double:
        return Choice { FormControlKind::Real, false, false, true, {}, false, false };
    case FieldKind::Date:
        return Choice { FormControlKind::Date, true, true, true, change, true, false };
    case FieldKind::DateTime:
        return Choice { FormControlKind::DateTime, true, true, true, change, true, false };
    case FieldKind::Time:
        return Choice { FormControlKind::Time, true, false, true, {}, true, false };
    case FieldKind::Blob: {
        // A picture shows as one; other bytes get a plain binary editor.
        const QByteArray bytes = value.toByteArray();
        // An empty value, or bytes QImage can decode, counts as a picture; any other bytes get the
        // binary editor.
        const bool image = bytes.isEmpty() || !QImage::fromData(bytes).isNull();
        return Choice { image ? FormControlKind::Image : FormControlKind::Binary, true, false, true, {}, true,
            false };
    }
    case FieldKind::Memo:
        return Choice { FormControlKind::Memo, false, true, false, {}, true, false };
    }
    // Any kind not listed above gets no control.
    return std::nullopt;
}

} // namespace

void FormControls::addItem(const FormControl& control, const QString& title)
{
    // Outside layout mode the control gets no layout item.
    if (!m_context.FModoLayout)
        return;
    const QString item = m_context.layout->addItemForControl(
        control.name, title, control.geometry.width(), control.geometry.height());
    // Fields the writer lists as mandatory get their caption aligned to the start and marked.
    if (control.isField() && m_writer.mandatory().contains(control.campo)) {
        m_context.layout->setCaptionAlignment(item, LayoutAlignment::Start);
        m_context.layout->setCaptionMarked(item, true);
    }
}

namespace {

// The control a record field gets, nothing when its name (letter case counts) or its kind has none.
std::optional<Choice> choiceFor(const MemTable& record, const TableDefinition& tabla, const QString& campo)
{
    const int index = record.fieldIndex(campo);
    // An index below 1 means the record table has no such field.
    if (index < 1 || record.fieldDef(index).name != campo)
        return std::nullopt;
    const FieldDefinition* definition = tabla.campo(campo);
    const int reference = definition ? definition->reference.type : 0;
    // The current row's value matters only for blobs. With no current row the value is null, so
    // the field is taken as a picture.
    const int row = record.currentRow();
    const QVariant value = row >= 0 ? record.value(row, index) : QVariant();
    return choose(record.fieldDef(index).kind, reference, value);
}

} // namespace

bool FormControls::fieldWithControl(const QString& campo) const
{
    // The same test AgregarCampo makes, so this answer and whether a control is built always
    // agree.
    return choiceFor(m_context.table(), m_context.record.definition(), campo).has_value();
}

QString FormControls::AgregarCampo(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& campo, bool readOnly, bool required)
{
    const std::optional<Choice> choice = choiceFor(m_context.table(), m_context.record.definition(), campo);
    if (!choice)
        return QString();
    const int index = m_context.table().fieldIndex(campo);
    const FieldDefinition* definition = m_context.record.definition().campo(campo);

    FormControl c;
    c.kind = choice->kind;
    place(c, name, container, QStringLiteral("Campo"));
    // Unnamed fields get a default 121 by 21 size, and the given width and height are ignored.
    c.geometry = name.isEmpty() ? QRect(x, y, 121, 21) : QRect(x, y, width, height);
    c.campo = campo;
    c.readOnly = readOnly;
    // A required flag survives only where the kind keeps it. For example, a required Integer field
    // ends up not required, while a Text one stays required.
    c.required = required && choice->requiredIsSaved;
    c.hint = QStringLiteral("Componente: %1 - Campo: %2").arg(c.name, campo);
    c.hintVisible = choice->hintVisible;
    c.enterRunsQuery = choice->enter;
    for (const QString& event : choice->events) {
        if (m_context.hasEvent(c.name, event))
            c.events << event;
    }
    c.registered = choice->registered;
    c.registeredItem = choice->item;
    c.inLayout = m_context.FModoLayout;
    if (definition) {
        c.format = definition->format;
        if (c.kind == FormControlKind::Lookup) {
            c.options = definition->reference.options;
            // The lookup stores text when the record column is a text field; an integer column
            // gets false.
            c.storesText = m_context.table().fieldDef(index).kind == FieldKind::Text;
        }
    }
    // Keeps each required control's name once, even when building repeats.
    if (c.required && !FListaCampoObligatorio.contains(c.name))
        FListaCampoObligatorio << c.name;
    if (c.kind == FormControlKind::Reference) {
        // Reference controls are numbered from 1 in build order, one more than those already
        // stored.
        c.reference = int(std::count_if(m_controls.begin(), m_controls.end(), [](const FormControl& r) {
            return r.kind == FormControlKind::Reference;
        })) + 1;
        c.query = m_queries.add(0);
        // Any table but FORMULARIO, compared in upper case, switches the record to connection 2.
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
    // Both are cleared first, so a throwing lookup leaves the control without a description or a
    // stale error.
    control.description.clear();
    control.error.clear();
    TvxQuery& query = *m_queries.at(control.query).Query;
    // The description comes from the field's current integer value, looked up through the
    // control's own query.
    control.description = m_references.description(
        control.campo, m_context.table().fieldByName(control.campo).asInteger(), query);
}

QString FormControls::AgregarEtiqueta(int x, int y, int width, int height, const QString& name,
    const QString& container, const QString& title, qint64 color, const QString& linkField)
{
    FormControl c;
    c.kind = FormControlKind::Label;
    place(c, name, container, QStringLiteral("Etiqueta"));
    c.geometry = QRect(x, y, width, height);
    c.title = title;
    c.color = color;
    c.linkField = linkField;
    if (!linkField.isEmpty()) {
        c.hint = linkField;
        c.hintVisible = true;
    }
    // In a layout the label is one of its items, so the layout text keeps it.
    c.inLayout = m_context.FModoLayout;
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
    c.geometry = QRect(x, y, width, height);
    c.title = title;
    c.hint = QStringLiteral("Componente: %1").arg(c.name);
    c.hintVisible = true;
    if (m_context.hasEvent(c.name, QStringLiteral("Click")))
        c.events << QStringLiteral("Click");
    c.registered = true;
    c.inLayout = m_context.FModoLayout;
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
    c.geometry = QRect(x, y, width, height);
    c.dataSetId = id;
    c.inLayout = m_context.FModoLayout;
    // With id 0 the grid gets no query and keeps its default permissions.
    if (id != 0) {
        c.query = m_queries.add(id);
        try {
            // Permissions are read only after the query opens; an open that throws leaves them at
            // their defaults.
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
    // Unlike place, an unnamed Pages control gets no container at all, not the current page.
    if (!name.isEmpty()) {
        c.name = name;
        c.container = findComponent(container);
    } else {
        c.name = uniqueName(QStringLiteral("Paginas"));
    }
    c.geometry = QRect(x, y, width, height);
    const QStringList titleList = titles.split(QLatin1Char(','));
    const QStringList nameList = names.split(QLatin1Char(','));
    // Given names are used only when there are at least as many as titles. Otherwise every page
    // name is generated.
    const bool withNames = nameList.size() >= titleList.size();
    for (int i = 0; i < titleList.size(); ++i) {
        // Empty titles are skipped in both lists, so pages and pageNames stay paired.
        if (titleList.at(i).isEmpty())
            continue;
        c.pages << titleList.at(i);
        QString page = withNames ? nameList.at(i) : QString();
        if (page.isEmpty()) {
            // Counted with the pages named so far.
            qint64 highest = 0;
            for (const QString& n : c.pageNames) {
                if (n.startsWith(QLatin1String("Pestana")))
                    highest = std::max(highest, n.mid(7, 10).toLongLong());
            }
            const QString global = uniqueName(QStringLiteral("Pestana"));
            // The result is the larger of the local and the global next number. For example, with
            // "Pestana3" elsewhere and two unnamed pages, the first page gets Pestana4 from the
            // global count, and the second gets Pestana5 from the local one.
            page = QStringLiteral("Pestana%1").arg(std::max(highest + 1, global.mid(7).toLongLong()));
        }
        c.pageNames << page;
    }
    c.inLayout = m_context.FModoLayout;
    addItem(c, QString());
    if (m_context.FModoLayout)
        m_context.layout->setCaptionVisible(QStringLiteral("Item") + c.name, false);
    return add(std::move(c)).name;
}

} // namespace corvel
