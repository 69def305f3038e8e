/*
 * Writes and reads a user's arrangement of a cube. ObtenerConfiguracionUsuario builds the text by
 * hand through Writer and writes enumerated settings as words taken from fixed tables.
 * AplicarConfiguracionUsuario parses with blanks kept and reads each Dimension into a Stored
 * record holding only what the text states. It applies that record to every field with the same
 * Campo, then renumbers positions inside each area and drops the expanded-value paths. Unknown
 * words and unreadable numbers become absent settings rather than errors, so a partly damaged text
 * still applies what it can.
 */
#include "documents/cube/CubeLayoutXml.h"

#include "documents/definitions/DefinitionXml.h"
#include "platform/core/CorvelError.h"
#include "platform/text/XmlHelpers.h"

#include <QDomDocument>
#include <QHash>
#include <algorithm>
#include <array>

namespace corvel {

namespace {

// A word's position in each table is the integer value of its enum, both when writing and when
// reading, so reordering a table changes what existing stored texts mean. Example: area value 1 is
// written and read as Fila.
constexpr std::array AreaWords { "Columna", "Fila", "Filtro", "Dato" };
constexpr std::array SortWords { "Ninguno", "Ascendente", "Descendente" };
constexpr std::array TotalsWords { "Automatico", "Personalizado", "Ninguno" };
constexpr std::array SummaryWords { "Contar", "Suma", "Minimo", "Maximo", "Promedio", "Desviacion Estandard",
    "Desviacion Estandard P", "Varianza", "Varianza P", "Personalizado" };

// A negative value wraps to a huge std::size_t and fails the bound check, like any value past the
// end. Either way the result is an empty string, which Writer::element writes as a self-closing
// element.
template <typename Words> QString wordOf(const Words& words, int value)
{
    const auto i = std::size_t(value);
    return i < words.size() ? QString::fromLatin1(words[i]) : QString();
}

// The value whose word is exactly `text`, or nothing.
template <typename Words> std::optional<int> valueOf(const Words& words, const QString& text)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        if (text == QLatin1String(words[i]))
            return int(i);
    return std::nullopt;
}

// Writer appends one line per call to text, indented three spaces per depth level. Nothing checks
// that open and close calls pair up or that depths match; callers keep that order themselves.
class Writer {
public:
    void open(int depth, const char* name) { line(depth, QStringLiteral("<%1>").arg(QLatin1String(name))); }
    void close(int depth, const char* name) { line(depth, QStringLiteral("</%1>").arg(QLatin1String(name))); }
    // An empty value is written as <Name/>. Any other value is escaped through
    // DefinitionXml::escape.
    void element(int depth, const char* name, const QString& value)
    {
        const QLatin1String n(name);
        line(depth,
            value.isEmpty() ? QStringLiteral("<%1/>").arg(n)
                            : QStringLiteral("<%1>%2</%1>").arg(n, DefinitionXml::escape(value)));
    }
    QString text;

private:
    void line(int depth, const QString& s)
    {
        text += QString(depth * 3, QLatin1Char(' ')) + s + QLatin1Char('\n');
    }
};

void writeDimension(Writer& w, const PivotField& f)
{
    w.open(2, "Dimension");
    w.element(3, "Campo", f.fieldName);
    w.element(3, "Titulo", f.caption);
    w.element(3, "Visible", f.visible ? QStringLiteral("1") : QStringLiteral("0"));
    w.element(3, "Ubicacion", wordOf(AreaWords, int(f.area)));
    w.element(3, "PosicionEnUbicacion", QString::number(f.areaIndex));
    w.element(3, "Orden", wordOf(SortWords, int(f.sortOrder)));
    w.element(3, "VisibilidadDeTotales", wordOf(TotalsWords, int(f.totalsVisibility)));
    w.element(3, "TipoDeTotal", wordOf(SummaryWords, int(f.summaryType)));
    w.element(3, "FormatoDeDespliegue", f.displayFormat);
    if (f.hasFilter()) {
        // The values the user filtered, so a reopened cube shows the same cells.
        w.open(3, "Filtro");
        // The flag is written as 1 or 0, and each filtered value as its own Valor element in list
        // order.
        w.element(4, "SoloMostrados", f.filterShowsOnly ? QStringLiteral("1") : QStringLiteral("0"));
        for (const QString& v : f.filterValues)
            w.element(4, "Valor", v);
        w.close(3, "Filtro");
    }
    w.close(2, "Dimension");
}

// This takes the first child element whose tag matches the name exactly, case included.
QDomElement child(const QDomNode& parent, const char* name)
{
    return parent.firstChildElement(QString::fromLatin1(name));
}

// A missing child gives nullopt, but a present empty child gives an empty string. That difference
// is why an empty Titulo clears the caption instead of leaving it.
std::optional<QString> childText(const QDomElement& parent, const char* name)
{
    const QDomElement e = child(parent, name);
    if (e.isNull())
        return std::nullopt;
    return e.text();
}

// Accepts true or false in any case, or an integer, after trimming: " 2 " gives true. Anything
// else, such as "yes", gives nullopt, and the setting is left as it was.
std::optional<bool> toBool(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? std::optional<bool>(n != 0) : std::nullopt;
}

std::optional<int> toInt(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int n = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The word must match exactly: "fila" gives nullopt, because the table holds "Fila".
template <typename Words> std::optional<int> word(const Words& words, const std::optional<QString>& text)
{
    return text ? valueOf(words, *text) : std::nullopt;
}

// One Dimension as read: only what it states.
struct Stored {
    QString campo;
    std::optional<QString> title;
    std::optional<bool> visible;
    std::optional<int> area;
    std::optional<int> position;
    std::optional<int> sort;
    std::optional<int> totals;
    std::optional<int> summary;
    std::optional<QString> format;
    // first is SoloMostrados (false when missing or unreadable), second holds the Valor texts in
    // document order. It is set whenever a Filtro element exists, even an empty one, so an empty
    // Filtro clears the field's filter values.
    std::optional<std::pair<bool, QStringList>> filter;
};

Stored readDimension(const QDomElement& d)
{
    Stored s;
    // A missing Campo becomes empty, and the caller skips that Dimension.
    s.campo = childText(d, "Campo").value_or(QString());
    s.title = childText(d, "Titulo");
    s.visible = toBool(childText(d, "Visible"));
    s.area = word(AreaWords, childText(d, "Ubicacion"));
    s.position = toInt(childText(d, "PosicionEnUbicacion"));
    s.sort = word(SortWords, childText(d, "Orden"));
    s.totals = word(TotalsWords, childText(d, "VisibilidadDeTotales"));
    s.summary = word(SummaryWords, childText(d, "TipoDeTotal"));
    s.format = childText(d, "FormatoDeDespliegue");
    const QDomElement filterElement = child(d, "Filtro");
    if (!filterElement.isNull()) {
        QStringList values;
        // Only sibling elements named Valor are collected; other children of Filtro are ignored.
        for (QDomElement v = child(filterElement, "Valor"); !v.isNull();
             v = v.nextSiblingElement(QStringLiteral("Valor")))
            values.append(v.text());
        s.filter = std::make_pair(toBool(childText(filterElement, "SoloMostrados")).value_or(false), values);
    }
    return s;
}

// Only the stated settings overwrite the field. The enum casts get indices that valueOf found in
// the tables, so they stay within the tables' ranges.
void apply(const Stored& s, PivotField& f)
{
    if (s.title)
        f.caption = *s.title;
    if (s.visible)
        f.visible = *s.visible;
    if (s.area)
        f.area = PivotArea(*s.area);
    if (s.position)
        f.areaIndex = *s.position;
    if (s.sort)
        f.sortOrder = PivotSortOrder(*s.sort);
    if (s.totals)
        f.totalsVisibility = PivotTotalsVisibility(*s.totals);
    if (s.summary)
        f.summaryType = PivotSummaryType(*s.summary);
    if (s.format)
        f.displayFormat = *s.format;
    if (s.filter) {
        f.filterShowsOnly = s.filter->first;
        f.filterValues = s.filter->second;
    }
}

// Positions 0.. within each area, by the stored positions, ties in field order.
void renumberAreas(PivotLayout& layout)
{
    // Example: Row fields stored at positions 7 and 3 become 1 and 0. Gaps or duplicates left by
    // texts that state only some fields therefore end up as consecutive positions.
    for (PivotArea area : { PivotArea::Column, PivotArea::Row, PivotArea::Filter, PivotArea::Data }) {
        const QVector<int> order = layout.fieldsInArea(area, false);
        for (int k = 0; k < order.size(); ++k)
            layout.fields[order[k]].areaIndex = k;
    }
}

} // namespace

// The declaration names ISO-8859-1, but this returns a QString. The bytes come from
// DataSourceLayoutStore::encode, which writes characters above U+00FF as references.
QString CubeLayoutXml::ObtenerConfiguracionUsuario(const PivotLayout& layout, const CubeChartSettings& chart)
{
    Writer w;
    w.text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n");
    w.open(0, "Configuracion");
    w.open(1, "Dimensiones");
    // Fields are written from the last to the first.
    for (int i = int(layout.fields.size()) - 1; i >= 0; --i)
        writeDimension(w, layout.fields[i]);
    w.close(1, "Dimensiones");
    w.open(1, "Grafico");
    w.element(2, "Visible", chart.visible ? QStringLiteral("1") : QStringLiteral("0"));
    w.element(2, "DiagramaActivo", chart.diagram);
    // The category source is written as Columnas or Filas.
    w.element(2, "OrigenParaCategorias",
        chart.categoriesFromColumns ? QStringLiteral("Columnas") : QStringLiteral("Filas"));
    w.close(1, "Grafico");
    w.close(0, "Configuracion");
    return w.text;
}

CubeLayoutXml::ChartRead CubeLayoutXml::AplicarConfiguracionUsuario(const QString& text, PivotLayout& layout)
{
    QDomDocument doc;
    // Parsing happens before any change, so a text that cannot be read leaves the layout
    // untouched. Its error is raised again with the cube-specific prefix.
    try {
        // Titles, formats and filter values may be blanks alone.
        doc = XmlHelpers::parse(text, XmlHelpers::Blanks::Keep);
    } catch (const CorvelError& e) {
        throw CorvelError(QStringLiteral("La configuración del cubo no se puede leer: %1").arg(e.message()));
    }
    ChartRead chart;
    const QDomElement root = child(doc, "Configuracion");
    // Without a Configuracion root, the result is an empty ChartRead and the layout keeps its
    // positions and expanded paths.
    if (root.isNull())
        return chart;
    // The fields bound to each name, last first, so a long text costs no search per Dimension.
    QHash<QString, QVector<int>> bound;
    // Several fields may share a fieldName, and each of them receives every Dimension with that
    // Campo. When two Dimensions name the same field, the later one's stated settings win.
    for (int i = int(layout.fields.size()) - 1; i >= 0; --i)
        bound[layout.fields[i].fieldName].append(i);
    const QDomElement dimensions = child(root, "Dimensiones");
    for (QDomElement d = dimensions.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
        const Stored stored = readDimension(d);
        if (stored.campo.isEmpty())
            continue;
        for (int i : bound.value(stored.campo))
            apply(stored, layout.fields[i]);
    }
    // Renumbering runs even when no Dimension matched any field.
    renumberAreas(layout);
    // Paths of expanded values may name other values after the move.
    layout.toggledRows.clear();
    layout.toggledColumns.clear();
    const QDomElement grafico = child(root, "Grafico");
    if (!grafico.isNull()) {
        // An unreadable Visible is reported as absent. An empty DiagramaActivo is not reported, so
        // the caller keeps its current diagram.
        chart.visible = toBool(childText(grafico, "Visible"));
        if (const auto diagram = childText(grafico, "DiagramaActivo"); diagram && !diagram->isEmpty())
            chart.diagram = diagram;
    }
    return chart;
}

} // namespace corvel
