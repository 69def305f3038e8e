/*
 * Turns a cube definition text into a CubeDefinition. read picks the XML form when the text
 * contains "?xml", and otherwise the key/value text form read through TOParser. The XML form walks
 * the root's child elements: CUBO gives the grand-total switches, and each DIMENSION gives one
 * pivot field or, without a field name, an entry in skipped. The text form reads four counted
 * groups in a fixed order: filters, columns, rows, then values. Both forms add fields through
 * addField, so a field's position within its area follows the reading order.
 */
#include "documents/cube/CubeDefinitionReader.h"

#include "documents/cube/CubeWords.h"
#include "documents/definitions/DefinitionXml.h"
#include "platform/core/CorvelError.h"
#include "runtime/TOParser.h"

#include <QDomDocument>

namespace corvel {

namespace {

// areaIndex is the number of fields already in the area, so the first Row field gets 0 and the
// second gets 1. The returned reference points into layout.fields and must not be kept across
// another append.
PivotField& addField(PivotLayout& layout, const QString& fieldName, PivotArea area)
{
    PivotField f;
    f.fieldName = fieldName;
    f.area = area;
    f.areaIndex = int(layout.fieldsInArea(area, false).size());
    layout.fields.append(f);
    return layout.fields.last();
}

bool hasChild(const QDomElement& parent, const QString& upperName)
{
    return !DefinitionXml::children(parent, upperName).isEmpty();
}

// Each matching child overwrites the flag, so with repeated elements the last one wins. With none,
// the layout's default stays.
void readCubo(const QDomElement& cubo, PivotLayout& layout)
{
    for (const QDomElement& e : DefinitionXml::children(cubo, QStringLiteral("TOTALGENERALFILAS")))
        layout.rowGrandTotals = DefinitionXml::toInt(e.text()) != 0;
    for (const QDomElement& e : DefinitionXml::children(cubo, QStringLiteral("TOTALGENERALCOLUMNAS")))
        layout.columnGrandTotals = DefinitionXml::toInt(e.text()) != 0;
}

// number is the 1-based count of DIMENSION elements and appears only in the skipped message.
void readDimension(const QDomElement& d, int number, CubeDefinition& out)
{
    const QString campo = DefinitionXml::childText(d, QStringLiteral("CAMPO")).trimmed();
    if (campo.isEmpty()) {
        out.skipped.append(QStringLiteral("Dimension %1 sin Campo").arg(number));
        return;
    }
    // A missing child gives fallback. A present child, even an empty one, goes through
    // DefinitionXml::toInt.
    auto number_or = [&](const char* name, int fallback) {
        const QString upper = QString::fromLatin1(name);
        return hasChild(d, upper) ? DefinitionXml::toInt(DefinitionXml::childText(d, upper)) : fallback;
    };
    // A missing or unrecognised UBICACION puts the field in the Filter area. A missing or
    // unrecognised TIPO_TOTAL gives Sum.
    PivotField& f = addField(out.layout, campo,
        CubeWords::areaOf(DefinitionXml::childText(d, QStringLiteral("UBICACION")))
            .value_or(PivotArea::Filter));
    f.visible = number_or("VISIBLE", 1) != 0;
    // TOTALES 0 hides totals, while any other number or a missing TOTALES gives automatic totals.
    f.totalsVisibility
        = number_or("TOTALES", 1) != 0 ? PivotTotalsVisibility::Automatic : PivotTotalsVisibility::None;
    f.displayFormat = DefinitionXml::childText(d, QStringLiteral("FORMATO"));
    f.summaryType = CubeWords::summaryOf(DefinitionXml::childText(d, QStringLiteral("TIPO_TOTAL")))
                        .value_or(PivotSummaryType::Sum);
}

} // namespace

CubeDefinition CubeDefinitionReader::read(const QString& text)
{
    // This is a plain substring test anywhere in the text, not only at its start.
    if (text.contains(QLatin1String("?xml")))
        return AplicarDefinicionXML(text);
    return AplicarDefinicionTexto(text);
}

CubeDefinition CubeDefinitionReader::AplicarDefinicionXML(const QString& text)
{
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    // On a parse failure nothing is returned, and the error carries Qt's message, line and column.
    if (!doc.setContent(text, &message, &line, &column))
        throw CorvelError(QStringLiteral("La definición del cubo no se puede leer: %1 (línea %2, columna %3)")
                              .arg(message)
                              .arg(line)
                              .arg(column));
    CubeDefinition out;
    int dimensions = 0;
    // Only direct children of the root are read, and other tags are ignored. Skipped dimensions
    // still advance the counter, so messages number dimensions as they appear in the text.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (DefinitionXml::is(e, QStringLiteral("CUBO")))
            readCubo(e, out.layout);
        else if (DefinitionXml::is(e, QStringLiteral("DIMENSION")))
            readDimension(e, ++dimensions, out);
    }
    return out;
}

CubeDefinition CubeDefinitionReader::AplicarDefinicionTexto(const QString& text)
{
    const TOParser parser(text);
    CubeDefinition out;
    auto group = [&](const char* count, const char* item, PivotArea area) {
        // A count that is missing or not a number parses as 0, and the group adds nothing. For k =
        // 1..n the keys are e.g. Filtro1, Filtro2.
        const int n = parser.Value(QString::fromLatin1(count)).trimmed().toInt();
        for (int k = 1; k <= n; ++k) {
            const QString name = parser.Value(QString::fromLatin1(item).arg(k));
            // A value named Dias is left out, but k still advances: with Valor1=Dias and
            // Valor2=Monto, only Monto is placed, at areaIndex 0.
            if (area == PivotArea::Data && name == QLatin1String("Dias"))
                continue;
            PivotField& f = addField(out.layout, name, area);
            f.visible = true;
            if (area == PivotArea::Data) {
                f.name = name;
                f.displayFormat = QStringLiteral("#,#.00");
            }
        }
    };
    group("FiltroItems", "Filtro%1", PivotArea::Filter);
    group("ColumnaItems", "Columna%1", PivotArea::Column);
    group("FilaItems", "Fila%1", PivotArea::Row);
    group("ValorItems", "Valor%1", PivotArea::Data);
    return out;
}

} // namespace corvel
