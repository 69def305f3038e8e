/*
 * Loads, edits and writes the layout definition of a pivot cube, one CubeEditorRow per data-set
 * field. For a stored cube, setActualId follows the cube to its data set and data source,
 * CargarCampos runs the data set's statement to learn the field list, and setDatos lays the stored
 * Datos text, XML or the older key=value form, over those rows while collecting warnings. For a
 * live pivot, setCubo takes the rows straight from a layout, and AplicarAlCubo writes the edited
 * rows back into a copy of one. Datos and GrabarCubo produce and store the XML form;
 * sampleDocument and writeSample produce a variant without total types.
 */
#include "documents/editors/CubeEditor.h"

#include "documents/definitions/CubeDefinitionReader.h"
#include "documents/definitions/CubeStatement.h"
#include "documents/definitions/CubeWords.h"
#include "documents/definitions/DefinitionXml.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/PControl.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <utility>

namespace corvel {

namespace {

// Fields the definition names and the data set no longer gives: saving drops them.
void noteLostFields(QStringList& notices, const QStringList& lost)
{
    if (!lost.isEmpty())
        notices << QStringLiteral(
            "La definicion nombra campos que el conjunto de datos ya no entrega: %1. Al "
            "grabar se quitaran de la definicion.")
                       .arg(lost.join(QStringLiteral(", ")));
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Declaration, Datos root, the given Cubo element and one Dimension per row in row order, each on
// its own line; withTotalType false leaves TIPO_TOTAL out.
QString document(const QString& cubo, const QVector<CubeEditorRow>& rows, bool withTotalType)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>\n<Datos>\n");
    out += cubo;
    for (const CubeEditorRow& f : rows) {
        out += QStringLiteral("  <Dimension>");
        DefinitionXml::appendElement(out, QStringLiteral("Campo"), f.Campo);
        DefinitionXml::appendElement(out, QStringLiteral("Visible"), flag(f.Visible));
        DefinitionXml::appendElement(out, QStringLiteral("Ubicacion"), f.Ubicacion);
        DefinitionXml::appendElement(out, QStringLiteral("Totales"), flag(f.Totales));
        DefinitionXml::appendElement(out, QStringLiteral("Formato"), f.Formato);
        if (withTotalType)
            DefinitionXml::appendElement(out, QStringLiteral("TIPO_TOTAL"), f.Tipo_total);
        out += QStringLiteral("</Dimension>\n");
    }
    return out + QStringLiteral("</Datos>\n");
}

// Only the two grand-total flags follow the arguments; MostrarGrafico and OrientacionGrafico are
// always written as 1.
QString cubeElement(bool rows, bool columns)
{
    QString out = QStringLiteral("  <Cubo>");
    DefinitionXml::appendElement(out, QStringLiteral("TotalGeneralFilas"), flag(rows));
    DefinitionXml::appendElement(out, QStringLiteral("TotalGeneralColumnas"), flag(columns));
    DefinitionXml::appendElement(out, QStringLiteral("MostrarGrafico"), QStringLiteral("1"));
    DefinitionXml::appendElement(out, QStringLiteral("OrientacionGrafico"), QStringLiteral("1"));
    return out + QStringLiteral("</Cubo>\n");
}

} // namespace

CubeEditor::CubeEditor(DefinitionRow source)
    : m_source(std::move(source))
{
}

const QStringList& CubeEditor::locations()
{
    // The four location words in alphabetical order; Ubicacion holds one of these.
    static const QStringList list { QStringLiteral("Columna"), QStringLiteral("Dato"), QStringLiteral("Fila"),
        QStringLiteral("Filtro") };
    return list;
}

const QStringList& CubeEditor::totalTypes()
{
    // The five total type words in alphabetical order; Suma is the one rows get by default.
    static const QStringList list { QStringLiteral("Contar"), QStringLiteral("Maximo"),
        QStringLiteral("Minimo"), QStringLiteral("Promedio"), QStringLiteral("Suma") };
    return list;
}

void CubeEditor::setActualId(int id)
{
    // Each call resets the id, rows, warnings and live flag first, so id 0 leaves an empty editor
    // without touching the definitions.
    FActualId = id;
    m_live = false;
    rows.clear();
    m_warnings.clear();
    if (id == 0)
        return;
    // The chain cube, data set, data source is checked one link at a time, and a missing record at
    // any step raises CorvelError naming that link before any fields are loaded.
    if (!m_source.exists(QStringLiteral("cubo"), id))
        throw CorvelError(QStringLiteral("No existe el registro %1 de cubo").arg(id));
    const QString data = m_source.read(QStringLiteral("cubo"), QStringLiteral("Datos"), id);
    const int dataSet = m_source.read(QStringLiteral("cubo"), QStringLiteral("Id_conjunto_dato"), id).toInt();
    if (!m_source.exists(QStringLiteral("conjunto_dato"), dataSet))
        throw CorvelError(
            QStringLiteral("El cubo %1 nombra el conjunto de datos %2, que no existe").arg(id).arg(dataSet));
    FSentenciaSQL = m_source.read(QStringLiteral("conjunto_dato"), QStringLiteral("Sentencias"), dataSet);
    const int dataSource
        = m_source.read(QStringLiteral("conjunto_dato"), QStringLiteral("Id_origen_dato"), dataSet).toInt();
    if (!m_source.exists(QStringLiteral("origen_dato"), dataSource))
        throw CorvelError(
            QStringLiteral("El conjunto de datos %1 nombra el origen de datos %2, que no existe")
                .arg(dataSet)
                .arg(dataSource));
    FParametrosConexion
        = m_source.read(QStringLiteral("origen_dato"), QStringLiteral("Parametros"), dataSource);
    // Fields must be loaded before the stored text is applied, because setDatos only fills rows
    // that already exist.
    CargarCampos();
    setDatos(data);
}

void CubeEditor::CargarCampos()
{
    rows.clear();
    TvxQuery q;
    q.setParametrosConexion(FParametrosConexion);
    QDate from;
    QDate to;
    // The date range is the current month only when the cube shows a date panel; otherwise both
    // dates stay null when passed to the customer rules.
    if (CubeStatement::showsDatePanel(PControl.NombreEspacioTrabajo, FActualId)) {
        const QDateTime today = QDateTime::currentDateTime();
        from = PrimerDiaDelMes(today).date();
        to = UltimoDiaDelMes(today).date();
    }
    const auto rules = CubeStatement::customerRules(
        PControl.NombreEspacioTrabajo, FActualId, PControl.JerarquiaPersona, from, to);
    q.setCommandTimeOut(0);
    q.setSQL(CubeStatement::prepare(FSentenciaSQL, rules, q.PrefijoTablas()));
    q.Open();
    MemTable* result = q.DataSet();
    // Without a result set the editor keeps no rows.
    if (!result)
        return;
    // Columns up to RecIdField are skipped, so only the fields after the record-id column become
    // rows; each row is named by the field's display label, which stored Dimension entries must
    // match exactly.
    for (int i = MemTable::RecIdField + 1; i < result->fieldCount(); ++i) {
        CubeEditorRow row;
        row.Campo = result->field(i).displayLabel();
        rows.append(row);
    }
}

CubeEditorRow* CubeEditor::rowForField(const QString& campo)
{
    // Linear search with an exact, case-sensitive match on Campo; the pointer points into rows and
    // stays valid only until rows is changed.
    for (CubeEditorRow& row : rows)
        if (row.Campo == campo)
            return &row;
    return nullptr;
}

void CubeEditor::setDatos(const QString& text)
{
    m_warnings.clear();
    // A blank definition means defaults: every row visible, with totals and Suma, and both grand
    // totals on.
    if (text.trimmed().isEmpty()) {
        for (CubeEditorRow& row : rows) {
            row.Visible = true;
            row.Totales = true;
            row.Tipo_total = QStringLiteral("Suma");
        }
        rowGrandTotal = true;
        columnGrandTotal = true;
        return;
    }
    // Text holding ?xml anywhere, or starting with < once trimmed, is read as XML; anything else
    // goes to the key=value reader.
    if (text.contains(QLatin1String("?xml")) || text.trimmed().startsWith(QLatin1Char('<')))
        applyXml(text);
    else
        applyText(text);
}

void CubeEditor::applyXml(const QString& text)
{
    QDomDocument doc;
    // A parse failure keeps the rows as CargarCampos left them and adds a warning instead of
    // raising.
    try {
        doc = XmlHelpers::parse(text);
    } catch (const std::exception& e) {
        m_warnings << QStringLiteral(
            "La definicion guardada no se pudo leer (%1); al grabar se reemplazara por la "
            "de esta ventana.")
                          .arg(errorText(e));
        return;
    }
    QStringList lost;
    // Children of the root are visited in document order; elements other than Cubo and Dimension
    // are passed over.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (DefinitionXml::is(e, QStringLiteral("CUBO"))) {
            // A grand-total flag changes only when its element is present, and any nonzero number
            // turns it on, e.g. 2.
            if (!DefinitionXml::children(e, QStringLiteral("TOTALGENERALFILAS")).isEmpty())
                rowGrandTotal
                    = DefinitionXml::toInt(DefinitionXml::childText(e, QStringLiteral("TOTALGENERALFILAS")))
                    != 0;
            if (!DefinitionXml::children(e, QStringLiteral("TOTALGENERALCOLUMNAS")).isEmpty())
                columnGrandTotal = DefinitionXml::toInt(
                                       DefinitionXml::childText(e, QStringLiteral("TOTALGENERALCOLUMNAS")))
                    != 0;
            continue;
        }
        if (!DefinitionXml::is(e, QStringLiteral("DIMENSION")))
            continue;
        const QString campo = DefinitionXml::childText(e, QStringLiteral("CAMPO"));
        CubeEditorRow* row = rowForField(campo);
        // A Dimension naming a field the data set no longer gives is noted as lost, unless its
        // Campo is empty, and is otherwise ignored.
        if (!row) {
            if (!campo.isEmpty())
                lost << campo;
            continue;
        }
        // A missing child leaves what the field already had.
        const auto has = [&](const char* name) {
            return !DefinitionXml::children(e, QString::fromLatin1(name)).isEmpty();
        };
        if (has("VISIBLE"))
            row->Visible = DefinitionXml::toInt(DefinitionXml::childText(e, QStringLiteral("VISIBLE"))) != 0;
        if (has("UBICACION"))
            row->Ubicacion = DefinitionXml::childText(e, QStringLiteral("UBICACION"));
        if (has("TOTALES"))
            row->Totales = DefinitionXml::toInt(DefinitionXml::childText(e, QStringLiteral("TOTALES"))) != 0;
        if (has("FORMATO"))
            row->Formato = DefinitionXml::childText(e, QStringLiteral("FORMATO"));
        // Unlike the other children, a missing or empty TIPO_TOTAL does not keep the row's value:
        // the row gets Suma.
        const QString type = DefinitionXml::childText(e, QStringLiteral("TIPO_TOTAL"));
        row->Tipo_total = type.isEmpty() ? QStringLiteral("Suma") : type;
    }
    noteLostFields(m_warnings, lost);
}

void CubeEditor::applyText(const QString& text)
{
    // The older form is parsed into a pivot layout whose fields are matched back to rows by field
    // name; here even an empty unmatched name is noted as lost.
    const CubeDefinition definition = CubeDefinitionReader::AplicarDefinicionTexto(text);
    QStringList lost;
    for (const PivotField& f : definition.layout.fields) {
        CubeEditorRow* row = rowForField(f.fieldName);
        if (!row) {
            lost << f.fieldName;
            continue;
        }
        row->Visible = f.visible;
        row->Ubicacion = CubeWords::area(f.area);
        // Totals count as shown only for Automatic visibility; any other setting reads as off.
        row->Totales = f.totalsVisibility == PivotTotalsVisibility::Automatic;
        row->Formato = f.displayFormat;
        row->Tipo_total = CubeWords::summary(f.summaryType);
    }
    // Added whenever the older form is read, even when no field matched.
    m_warnings << QStringLiteral(
        "La definicion guardada esta en el formato anterior (clave=valor); al grabar se "
        "escribira en formato XML.");
    noteLostFields(m_warnings, lost);
}

QString CubeEditor::Datos() const
{
    // The stored form always carries TIPO_TOTAL and the grand totals the editor holds.
    return document(cubeElement(rowGrandTotal, columnGrandTotal), rows, true);
}

void CubeEditor::GrabarCubo()
{
    // Uses the id set by setActualId; setCubo sets it to 0.
    m_source.write(
        QStringLiteral("cubo"), QStringLiteral("Datos"), FActualId, Datos(), DefinitionRow::Audit::None);
}

void CubeEditor::setCubo(const PivotLayout& layout)
{
    // Live mode: rows come from the layout's fields in layout order, named by display caption, and
    // no definitions are read; AplicarAlCubo later matches rows to fields by that same caption.
    m_live = true;
    FActualId = 0;
    m_warnings.clear();
    rows.clear();
    for (const PivotField& f : layout.fields) {
        CubeEditorRow row;
        row.Campo = f.displayCaption();
        row.Visible = f.visible;
        row.Totales = f.totalsVisibility == PivotTotalsVisibility::Automatic;
        row.Ubicacion = CubeWords::area(f.area);
        row.Formato = f.displayFormat;
        row.Tipo_total = CubeWords::summary(f.summaryType);
        rows.append(row);
    }
    rowGrandTotal = layout.rowGrandTotals;
    columnGrandTotal = layout.columnGrandTotals;
}

PivotLayout CubeEditor::AplicarAlCubo(PivotLayout layout) const
{
    for (const CubeEditorRow& row : rows) {
        // The layout is a copy, so a row with no matching caption or an unknown location word
        // raises CorvelError and leaves the caller's layout unchanged.
        int index = -1;
        for (int i = 0; i < layout.fields.size(); ++i)
            if (layout.fields[i].displayCaption() == row.Campo) {
                index = i;
                break;
            }
        if (index < 0)
            throw CorvelError(QStringLiteral("El cubo ya no tiene el campo \"%1\"").arg(row.Campo));
        const std::optional<PivotArea> area = CubeWords::areaOf(row.Ubicacion);
        if (!area)
            throw CorvelError(QStringLiteral("Ubicacion no valida para el campo \"%1\": \"%2\"")
                                  .arg(row.Campo, row.Ubicacion));
        // A field whose area changes is moved to the end of its new area, at the position given by
        // the count of fields already there, e.g. 2 when that area holds two.
        if (layout.fields[index].area != *area)
            layout.moveField(index, *area, int(layout.fieldsInArea(*area).size()));
        PivotField& f = layout.fields[index];
        f.visible = row.Visible;
        f.displayFormat = row.Formato;
        f.totalsVisibility = row.Totales ? PivotTotalsVisibility::Automatic : PivotTotalsVisibility::None;
        // An unknown total type word leaves the field's summary type as it was instead of failing.
        if (const std::optional<PivotSummaryType> type = CubeWords::summaryOf(row.Tipo_total))
            f.summaryType = *type;
    }
    layout.rowGrandTotals = rowGrandTotal;
    layout.columnGrandTotals = columnGrandTotal;
    return layout;
}

QString CubeEditor::sampleDocument() const
{
    return document(cubeElement(true, true), rows, false);
}

void CubeEditor::writeSample(const QString& fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was; the text is encoded as UTF-8, the XML default when
    // the declaration names no encoding.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw CorvelError(QStringLiteral("No se pudo escribir \"%1\": %2").arg(fileName, file.errorString()));
    file.write(sampleDocument().toUtf8());
    if (!file.commit())
        throw CorvelError(QStringLiteral("No se pudo escribir \"%1\": %2").arg(fileName, file.errorString()));
}

} // namespace corvel
