/*
 * Writes a GridState as CONFIGURACION_VISTA XML and reads such text back onto a freshly built
 * state. write emits the column order, then each column's width and grouping index, then the
 * filter text and the subtotal rows. apply parses the text without its declaration and applies
 * fields and totals as it meets them. It applies the positions and the filter only once the whole
 * root has been read. Element names are matched ignoring case on read.
 */
#include "documents/dataset/StoredGridLayout.h"

#include "documents/dataset/Totalizadores.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/TOParser.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace corvel {

namespace {

void writeTotal(QXmlStreamWriter& xml, const TotalsRow& row)
{
    xml.writeStartElement(QStringLiteral("TOTALIZADOR"));
    xml.writeTextElement(QStringLiteral("UBICACION"), row.Ubicacion);
    xml.writeTextElement(QStringLiteral("TIPO"), row.Tipo);
    xml.writeTextElement(QStringLiteral("FORMATO"), row.Formato);
    xml.writeTextElement(QStringLiteral("COLUMNA"), row.Columna);
    xml.writeEndElement();
}

// A missing child returns `previous`, so each list entry inherits what the one before it had: a
// CAMPO without ANCHO keeps the width of the CAMPO before it.
QString child(const QDomElement& parent, const QString& name, const QString& previous)
{
    const QDomElement e = parent.firstChildElement(name);
    return e.isNull() ? previous : e.text();
}

// Blank or non-numeric text gives 0, and surrounding spaces are ignored, so " 12 " gives 12.
int integer(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void applyFields(GridState& state, const QDomElement& fields)
{
    QString name;
    QString width;
    QString index;
    // Only CAMPO children count; an entry naming a field the grid lacks is skipped but still
    // carries its values forward to the next entry.
    for (QDomElement c = fields.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.tagName().toUpper() != QLatin1String("CAMPO"))
            continue;
        name = child(c, QStringLiteral("NOMBRE"), name);
        width = child(c, QStringLiteral("ANCHO"), width);
        index = child(c, QStringLiteral("INDICE_AGRUPACION"), index);
        const int column = state.columnByField(name);
        if (column < 0)
            continue;
        state.columns[column].width = integer(width);
        state.columns[column].groupIndex = integer(index);
    }
    // Called once, after every entry has set its group index.
    state.normalizeGrouping();
}

void applyTotals(GridState& state, const QDomElement& totals)
{
    QVector<TotalsRow> rows;
    // Declared outside the loop so that a TOTALIZADOR missing a child reuses the previous row's
    // value.
    TotalsRow row;
    for (QDomElement t = totals.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
        if (t.tagName().toUpper() != QLatin1String("TOTALIZADOR"))
            continue;
        row.Ubicacion = child(t, QStringLiteral("UBICACION"), row.Ubicacion);
        row.Tipo = child(t, QStringLiteral("TIPO"), row.Tipo);
        row.Formato = child(t, QStringLiteral("FORMATO"), row.Formato);
        row.Columna = child(t, QStringLiteral("COLUMNA"), row.Columna);
        rows.append(row);
    }
    AplicarTotalizadores(state, rows);
}

void applyPositions(GridState& state, const QString& positions)
{
    int n = 0;
    for (const QString& name : TOParser::Split(positions)) {
        const int column = state.columnByField(name);
        // n counts only placed columns, so an unknown or empty name takes no slot: "A;X;B" with no
        // field X puts A at 0 and B at 1.
        if (column < 0 || name.isEmpty())
            continue;
        state.moveColumn(column, n);
        ++n;
    }
}

} // namespace

QString StoredGridLayout::write(const GridState& state)
{
    QString body;
    QXmlStreamWriter xml(&body);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    xml.writeStartElement(QStringLiteral("CONFIGURACION_VISTA"));

    QStringList names;
    for (const GridColumn& c : state.columns)
        names.append(c.fieldName);
    const QString positions = names.join(QLatin1Char(';'));
    if (positions.isEmpty())
        xml.writeEmptyElement(QStringLiteral("POSICIONES"));
    else
        xml.writeTextElement(QStringLiteral("POSICIONES"), positions);

    xml.writeStartElement(QStringLiteral("CAMPOS"));
    for (const GridColumn& c : state.columns) {
        xml.writeStartElement(QStringLiteral("CAMPO"));
        xml.writeTextElement(QStringLiteral("NOMBRE"), c.fieldName);
        xml.writeTextElement(QStringLiteral("ANCHO"), QString::number(c.width));
        xml.writeTextElement(QStringLiteral("INDICE_AGRUPACION"), QString::number(c.groupIndex));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeTextElement(QStringLiteral("FILTROS"), state.filterText());

    xml.writeStartElement(QStringLiteral("TOTALIZADORES"));
    for (const TotalsRow& row : SubtotalRows(state))
        writeTotal(xml, row);
    xml.writeEndElement();

    xml.writeEndElement();
    // Qt declares UTF-8 on its own; the stored text keeps the declaration it always had and is
    // parsed from the string, so the declared encoding never decodes bytes.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n") + body.trimmed()
        + QLatin1Char('\n');
}

bool StoredGridLayout::apply(GridState& state, const QString& text)
{
    // A blank text returns before setSummaries, leaving the state as it was.
    if (text.trimmed().isEmpty())
        return false;
    // Existing summaries are cleared so that only the stored totals apply; from here on the result
    // is true even if the XML does not parse.
    state.setSummaries({});
    QString noDeclaration = text.trimmed();
    if (noDeclaration.startsWith(QLatin1String("<?xml"))) {
        const int closing = noDeclaration.indexOf(QLatin1String("?>"));
        // An unterminated declaration leaves nothing to parse, so the root is null and true is
        // returned with only the summaries cleared.
        noDeclaration = closing < 0 ? QString() : noDeclaration.mid(closing + 2);
    }
    const QDomDocument document = XmlHelpers::tryParse(noDeclaration);
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return true;

    QString positions;
    QString filters;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName().toUpper();
        if (name == QLatin1String("POSICIONES"))
            positions = e.text();
        else if (name == QLatin1String("CAMPOS"))
            applyFields(state, e);
        else if (name == QLatin1String("FILTROS"))
            filters = e.text();
        else if (name == QLatin1String("TOTALIZADORES"))
            applyTotals(state, e);
    }
    // Positions wait until after the loop, so they apply whatever order the elements come in.
    applyPositions(state, positions);
    // An empty FILTROS leaves the current filter in place.
    if (!filters.isEmpty())
        state.setFilterText(filters);
    return true;
}

} // namespace corvel
