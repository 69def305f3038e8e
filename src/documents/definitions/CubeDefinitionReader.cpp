/*
 * Reads a cube definition in either of two text forms into a PivotLayout and records in `skipped`
 * whatever could not be read. read picks the form by whether "?xml" appears anywhere in the text.
 * The XML path walks the root's child elements: Cubo elements set the grand-total flags, and each
 * Dimension becomes one field. The key=value path uses TOParser to read four numbered groups in
 * the order filter, column, row, data. Both paths add fields only through one FieldAppender, which
 * numbers the positions within each area and stops at kMaxFields with a single note.
 */
#include "documents/definitions/CubeDefinitionReader.h"

#include "documents/definitions/CubeWords.h"
#include "documents/definitions/DefinitionXml.h"
#include "platform/core/CorvelError.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/TOParser.h"

#include <QDomDocument>
#include <array>

namespace corvel {

namespace {

// Appends fields in linear time: each area's next position is counted, not searched for.
class FieldAppender {
public:
    // Keeps a reference to `out`, so the appender must not outlive it.
    explicit FieldAppender(CubeDefinition& out)
        : m_out(out)
    {
    }

    // A new field at the end of `area`; null once the definition holds the most fields it
    // may, which is noted once.
    PivotField* add(const QString& fieldName, PivotArea area)
    {
        // The limit is checked before appending, so the layout never holds more than kMaxFields
        // fields; the note is added only on the first refusal.
        if (m_out.layout.fields.size() >= CubeDefinitionReader::kMaxFields) {
            if (!m_full)
                m_out.skipped.append(QStringLiteral("más de %1 campos: se leen los primeros %1")
                                         .arg(CubeDefinitionReader::kMaxFields));
            m_full = true;
            return nullptr;
        }
        PivotField f;
        f.fieldName = fieldName;
        f.area = area;
        // One counter per area value; for example, two Row fields and then a Column field get
        // areaIndex 0, 1 and 0.
        f.areaIndex = m_next[std::size_t(area)]++;
        m_out.layout.fields.append(f);
        // Points into the vector, and a later append may move it, so each caller fills the field
        // before the next add.
        return &m_out.layout.fields.last();
    }
    bool full() const { return m_full; }

private:
    CubeDefinition& m_out;
    std::array<int, 4> m_next {};
    bool m_full = false;
};

bool hasChild(const QDomElement& parent, const QString& upperName)
{
    return !DefinitionXml::children(parent, upperName).isEmpty();
}

// Each repeated flag element overwrites the one before, so the last one wins; when the element is
// missing, the layout keeps its value.
void readCube(const QDomElement& cubo, PivotLayout& layout)
{
    for (const QDomElement& e : DefinitionXml::children(cubo, QStringLiteral("TOTALGENERALFILAS")))
        layout.rowGrandTotals = DefinitionXml::toInt(e.text()) != 0;
    for (const QDomElement& e : DefinitionXml::children(cubo, QStringLiteral("TOTALGENERALCOLUMNAS")))
        layout.columnGrandTotals = DefinitionXml::toInt(e.text()) != 0;
}

void readDimension(const QDomElement& d, int number, CubeDefinition& out, FieldAppender& fields)
{
    // `number` is the 1-based count of Dimension elements and is used only in the note.
    const QString campo = DefinitionXml::childText(d, QStringLiteral("CAMPO")).trimmed();
    if (campo.isEmpty()) {
        out.skipped.append(QStringLiteral("Dimension %1 sin Campo").arg(number));
        return;
    }
    // A missing child gives the fallback; a present but non-numeric child reads as 0, so a VISIBLE
    // that is not a number hides the field.
    auto number_or = [&](const char* name, int fallback) {
        const QString upper = QString::fromLatin1(name);
        return hasChild(d, upper) ? DefinitionXml::toInt(DefinitionXml::childText(d, upper)) : fallback;
    };
    // An absent or unknown UBICACION places the field in the filter area.
    PivotField* added = fields.add(campo,
        CubeWords::areaOf(DefinitionXml::childText(d, QStringLiteral("UBICACION")))
            .value_or(PivotArea::Filter));
    // Null means the limit is reached, so this Dimension adds nothing.
    if (!added)
        return;
    PivotField& f = *added;
    f.visible = number_or("VISIBLE", 1) != 0;
    f.totalsVisibility
        = number_or("TOTALES", 1) != 0 ? PivotTotalsVisibility::Automatic : PivotTotalsVisibility::None;
    f.displayFormat = DefinitionXml::childText(d, QStringLiteral("FORMATO"));
    // An absent or unknown TIPO_TOTAL gives a sum.
    f.summaryType = CubeWords::summaryOf(DefinitionXml::childText(d, QStringLiteral("TIPO_TOTAL")))
                        .value_or(PivotSummaryType::Sum);
}

} // namespace

CubeDefinition CubeDefinitionReader::read(const QString& text)
{
    // Any occurrence of "?xml", not just one at the start, selects the XML form.
    if (text.contains(QLatin1String("?xml")))
        return AplicarDefinicionXML(text);
    return AplicarDefinicionTexto(text);
}

CubeDefinition CubeDefinitionReader::AplicarDefinicionXML(const QString& text)
{
    QDomDocument doc;
    try {
        // Parse errors are raised again with a message that names the cube definition.
        doc = XmlHelpers::parse(text);
    } catch (const CorvelError& e) {
        throw CorvelError(QStringLiteral("La definición del cubo no se puede leer: %1").arg(e.message()));
    }
    CubeDefinition out;
    FieldAppender fields(out);
    int dimensions = 0;
    // Only direct children of the root element are examined, its name is not checked, and elements
    // other than Cubo and Dimension are ignored.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (DefinitionXml::is(e, QStringLiteral("CUBO")))
            readCube(e, out.layout);
        else if (DefinitionXml::is(e, QStringLiteral("DIMENSION")) && !fields.full())
            readDimension(e, ++dimensions, out, fields);
    }
    return out;
}

CubeDefinition CubeDefinitionReader::AplicarDefinicionTexto(const QString& text)
{
    const TOParser parser(text);
    CubeDefinition out;
    FieldAppender fields(out);
    auto group = [&](const char* count, const char* item, PivotArea area) {
        const QString countName = QString::fromLatin1(count);
        // A non-numeric count reads as 0, so the group adds nothing.
        int n = parser.Value(countName).trimmed().toInt();
        // Each numbered item is an item of the line of its own, so no more of them can be there.
        if (n > parser.StringList().count()) {
            // For example, FilaItems=10 in a text of 6 items reads 6 rows and notes it.
            n = parser.StringList().count();
            out.skipped.append(
                QStringLiteral("%1 mayor que los elementos del texto: se leen %2").arg(countName).arg(n));
        }
        for (int k = 1; k <= n && !fields.full(); ++k) {
            const QString name = parser.Value(QString::fromLatin1(item).arg(k));
            // A data item named exactly "Dias" is skipped, but it still uses its number k.
            if (area == PivotArea::Data && name == QLatin1String("Dias"))
                continue;
            PivotField* added = fields.add(name, area);
            // Leaves only this group; later groups stop at once because the loop checks full().
            if (!added)
                return;
            PivotField& f = *added;
            f.visible = true;
            if (area == PivotArea::Data) {
                // Only data fields get a name and the two-decimal format; fields of other areas
                // keep the PivotField defaults.
                f.name = name;
                f.displayFormat = QStringLiteral("#,#.00");
            }
        }
    };
    // This call order sets the field order in the layout and decides which groups lose their
    // fields once the limit is hit.
    group("FiltroItems", "Filtro%1", PivotArea::Filter);
    group("ColumnaItems", "Columna%1", PivotArea::Column);
    group("FilaItems", "Fila%1", PivotArea::Row);
    group("ValorItems", "Valor%1", PivotArea::Data);
    return out;
}

} // namespace corvel
