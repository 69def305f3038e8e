#include "documents/dataset/StoredGridLayout.h"

#include "documents/dataset/Totalizadores.h"
#include "runtime/TOParser.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace corvel {

namespace {

void escribirTotal(QXmlStreamWriter& xml, const TotalsRow& fila)
{
    xml.writeStartElement(QStringLiteral("TOTALIZADOR"));
    xml.writeTextElement(QStringLiteral("UBICACION"), fila.Ubicacion);
    xml.writeTextElement(QStringLiteral("TIPO"), fila.Tipo);
    xml.writeTextElement(QStringLiteral("FORMATO"), fila.Formato);
    xml.writeTextElement(QStringLiteral("COLUMNA"), fila.Columna);
    xml.writeEndElement();
}

QString hijo(const QDomElement& padre, const QString& nombre, const QString& anterior)
{
    const QDomElement e = padre.firstChildElement(nombre);
    return e.isNull() ? anterior : e.text();
}

int entero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void aplicarCampos(GridState& estado, const QDomElement& campos)
{
    QString nombre;
    QString ancho;
    QString indice;
    for (QDomElement c = campos.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.tagName().toUpper() != QLatin1String("CAMPO"))
            continue;
        nombre = hijo(c, QStringLiteral("NOMBRE"), nombre);
        ancho = hijo(c, QStringLiteral("ANCHO"), ancho);
        indice = hijo(c, QStringLiteral("INDICE_AGRUPACION"), indice);
        const int columna = estado.columnByField(nombre);
        if (columna < 0)
            continue;
        estado.columns[columna].width = entero(ancho);
        estado.columns[columna].groupIndex = entero(indice);
    }
    estado.normalizeGrouping();
}

void aplicarTotales(GridState& estado, const QDomElement& totales)
{
    QVector<TotalsRow> filas;
    TotalsRow fila;
    for (QDomElement t = totales.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
        if (t.tagName().toUpper() != QLatin1String("TOTALIZADOR"))
            continue;
        fila.Ubicacion = hijo(t, QStringLiteral("UBICACION"), fila.Ubicacion);
        fila.Tipo = hijo(t, QStringLiteral("TIPO"), fila.Tipo);
        fila.Formato = hijo(t, QStringLiteral("FORMATO"), fila.Formato);
        fila.Columna = hijo(t, QStringLiteral("COLUMNA"), fila.Columna);
        filas.append(fila);
    }
    AplicarTotalizadores(estado, filas);
}

void aplicarPosiciones(GridState& estado, const QString& posiciones)
{
    int n = 0;
    for (const QString& nombre : TOParser::Split(posiciones)) {
        const int columna = estado.columnByField(nombre);
        if (columna < 0 || nombre.isEmpty())
            continue;
        estado.moveColumn(columna, n);
        ++n;
    }
}

} // namespace

QString StoredGridLayout::escribir(const GridState& estado)
{
    QString cuerpo;
    QXmlStreamWriter xml(&cuerpo);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    xml.writeStartElement(QStringLiteral("CONFIGURACION_VISTA"));

    QStringList nombres;
    for (const GridColumn& c : estado.columns)
        nombres.append(c.fieldName);
    const QString posiciones = nombres.join(QLatin1Char(';'));
    if (posiciones.isEmpty())
        xml.writeEmptyElement(QStringLiteral("POSICIONES"));
    else
        xml.writeTextElement(QStringLiteral("POSICIONES"), posiciones);

    xml.writeStartElement(QStringLiteral("CAMPOS"));
    for (const GridColumn& c : estado.columns) {
        xml.writeStartElement(QStringLiteral("CAMPO"));
        xml.writeTextElement(QStringLiteral("NOMBRE"), c.fieldName);
        xml.writeTextElement(QStringLiteral("ANCHO"), QString::number(c.width));
        xml.writeTextElement(QStringLiteral("INDICE_AGRUPACION"), QString::number(c.groupIndex));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeTextElement(QStringLiteral("FILTROS"), estado.filterText());

    xml.writeStartElement(QStringLiteral("TOTALIZADORES"));
    for (const TotalsRow& fila : FilasTotalizadores(estado))
        escribirTotal(xml, fila);
    xml.writeEndElement();

    xml.writeEndElement();
    // Qt declares UTF-8 on its own; the stored text keeps the declaration it always had and is
    // parsed from the string, so the declared encoding never decodes bytes.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n") + cuerpo.trimmed()
        + QLatin1Char('\n');
}

bool StoredGridLayout::aplicar(GridState& estado, const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    estado.setSummaries({});
    QString sinDeclaracion = texto.trimmed();
    if (sinDeclaracion.startsWith(QLatin1String("<?xml"))) {
        const int fin = sinDeclaracion.indexOf(QLatin1String("?>"));
        sinDeclaracion = fin < 0 ? QString() : sinDeclaracion.mid(fin + 2);
    }
    QDomDocument documento;
    documento.setContent(sinDeclaracion);
    const QDomElement raiz = documento.documentElement();
    if (raiz.isNull())
        return true;

    QString posiciones;
    QString filtros;
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString nombre = e.tagName().toUpper();
        if (nombre == QLatin1String("POSICIONES"))
            posiciones = e.text();
        else if (nombre == QLatin1String("CAMPOS"))
            aplicarCampos(estado, e);
        else if (nombre == QLatin1String("FILTROS"))
            filtros = e.text();
        else if (nombre == QLatin1String("TOTALIZADORES"))
            aplicarTotales(estado, e);
    }
    aplicarPosiciones(estado, posiciones);
    if (!filtros.isEmpty())
        estado.setFilterText(filtros);
    return true;
}

} // namespace corvel
