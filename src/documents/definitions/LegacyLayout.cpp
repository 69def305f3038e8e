/*
 * Reads the older flat parameter-line layout into a LegacyLayout, and tells such text apart from
 * the INI form. A TOParser turns the text into named values. read builds entries 1..count, where
 * the count is bounded by the numbered keys actually present; numbers that fail to parse or do not
 * fit become 0. It then reads the form size with its defaults.
 */
#include "documents/definitions/LegacyLayout.h"

#include "documents/definitions/NumberedKeys.h"
#include "runtime/TOParser.h"

#include <QRegularExpression>

namespace corvel {

namespace {

// A value that does not parse as a 64-bit integer after trimming yields 0.
qint64 integer(const TOParser& line, const QString& name)
{
    bool ok = false;
    const qint64 v = line.Value(name).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Values outside int range become 0 instead of wrapping: 3000000000 gives 0.
int int32(const TOParser& line, const QString& name)
{
    const qint64 v = integer(line, name);
    return v < INT_MIN || v > INT_MAX ? 0 : int(v);
}

} // namespace

LegacyLayout LegacyLayout::read(const QString& text)
{
    LegacyLayout layout;
    const TOParser line(text, false);
    QStringList names;
    for (const QString& item : line.StringList())
        names << TOStringList::NameOf(item);
    // The count is the smaller of Items and the highest number present. Items=1000000 with keys up
    // to "TipoComponente3" reads 3 entries; a non-positive or unparseable Items reads none.
    const qint64 items = qMin<qint64>(integer(line, QStringLiteral("Items")),
        NumberedKeys::highest(names,
            { QStringLiteral("TipoComponente"), QStringLiteral("NombreComponente"),
                QStringLiteral("NombreComponentePadre") }));
    for (int i = 1; i <= items; ++i) {
        // Each key is its base name plus the decimal entry number; the seventh entry's X is "X7".
        const auto key = [i](const char* name) { return QLatin1String(name) + QString::number(i); };
        LegacyLayoutEntry e;
        e.type = line.Value(key("TipoComponente"));
        e.name = line.Value(key("NombreComponente"));
        e.parentName = line.Value(key("NombreComponentePadre"));
        e.x = int32(line, key("X"));
        e.y = int32(line, key("Y"));
        e.width = int32(line, key("Ancho"));
        e.height = int32(line, key("Alto"));
        e.color = integer(line, key("Color"));
        e.tabNameList = line.Value(key("ListaNombresPestanas"));
        e.tabTitleList = line.Value(key("ListaTitulosPestanas"));
        e.label = line.Value(key("Etiqueta"));
        e.fieldName = line.Value(key("NombreCampo"));
        e.text = line.Value(key("Texto"));
        e.readOnly = integer(line, key("SoloLecturaCampo")) != 0;
        e.required = integer(line, key("ObligatorioCampo")) != 0;
        e.dataSetId = int32(line, key("IdConjuntoDeDatos"));
        layout.entries << e;
    }
    const int width = int32(line, QStringLiteral("AnchoFormulario"));
    const int height = int32(line, QStringLiteral("AltoFormulario"));
    // A size of 0, whether missing, unparseable or out of range, falls back to 500 x 200.
    layout.formWidth = width == 0 ? 500 : width;
    layout.formHeight = height == 0 ? 200 : height;
    return layout;
}

bool LegacyLayout::isLegacyForm(const QString& text)
{
    // A line holding only a bracketed header such as "[Distribucion]" marks INI text, which rules
    // out the legacy form before the line is parsed.
    static const QRegularExpression header(
        QStringLiteral("^\\s*\\[[^\\]\\r\\n]*\\]\\s*$"), QRegularExpression::MultilineOption);
    if (text.contains(header))
        return false;
    const TOParser line(text, false);
    return line.HasField(QStringLiteral("Items")) || line.HasField(QStringLiteral("TipoComponente1"));
}

} // namespace corvel
