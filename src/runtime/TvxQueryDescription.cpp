// TvxQuery: describing a statement.
#include "runtime/TvxQuery.h"

#include "platform/core/WallClock.h"

#include <QIODevice>

namespace corvel {

namespace {

TvxTipoCampo entry(const QString& campo, TvxTipoValor tipo)
{
    TvxTipoCampo e;
    e.Campo = campo;
    e.TipoValor = tipo;
    return e;
}

} // namespace

void TvxQuery::AddField(const QString& campo)
{
    m_desc.Campos.append(entry(campo, vxtvNinguno));
}

void TvxQuery::AddField(const QString& campo, const QString& valor, bool addQuotes)
{
    TvxTipoCampo e = entry(campo, vxtvCadena);
    e.ValorCadena = valor;
    e.AgregarComillas = addQuotes;
    m_desc.Campos.append(e);
}

void TvxQuery::AddField(const QString& campo, int valor)
{
    AddField(campo, qint64(valor));
}

void TvxQuery::AddField(const QString& campo, qint64 valor)
{
    TvxTipoCampo e = entry(campo, vxtvEntero);
    e.ValorEntero = valor;
    m_desc.Campos.append(e);
}

void TvxQuery::AddField(const QString& campo, double valor)
{
    TvxTipoCampo e = entry(campo, vxtvReal);
    e.ValorReal = valor;
    m_desc.Campos.append(e);
}

void TvxQuery::AddField(const QString& campo, const QDateTime& valor)
{
    TvxTipoCampo e = entry(campo, vxtvFechaHora);
    e.ValorFechaHora = valor;
    m_desc.Campos.append(e);
}

void TvxQuery::AddField(const QString& campo, QDate valor)
{
    TvxTipoCampo e = entry(campo, vxtvFecha);
    e.ValorFechaHora = valor.isValid() ? WallClock::at(valor) : QDateTime();
    m_desc.Campos.append(e);
}

void TvxQuery::AddField(const QString& campo, QIODevice* stream)
{
    TvxTipoCampo e = entry(campo, vxtvBlob);
    e.ValorStream = QByteArray(""); // a stream that cannot be read gives an empty value
    if (stream && (stream->isOpen() || stream->open(QIODevice::ReadOnly))) {
        if (!stream->isSequential())
            stream->seek(0);
        e.ValorStream = stream->readAll();
    }
    m_desc.Campos.append(e);
}

void TvxQuery::AddField(const QString& campo, const QString& tipo, int length)
{
    TvxTipoCampo e = entry(campo, vxtvNinguno);
    e.ValorCadena = tipo;
    e.ValorEntero = length;
    m_desc.Campos.append(e);
}

void TvxQuery::AddFilter(const QString& campo, const QString& valor, const QString& operador)
{
    TvxTipoCampo e = entry(campo, vxtvCadena);
    e.ValorCadena = valor;
    e.Operador = operador;
    m_desc.Filters.append(e);
}

void TvxQuery::AddFilter(const QString& campo, int valor, const QString& operador)
{
    AddFilter(campo, qint64(valor), operador);
}

void TvxQuery::AddFilter(const QString& campo, qint64 valor, const QString& operador)
{
    TvxTipoCampo e = entry(campo, vxtvEntero);
    e.ValorEntero = valor;
    e.Operador = operador;
    m_desc.Filters.append(e);
}

void TvxQuery::AddOrderBy(const QString& campo, const QString& tipo)
{
    TvxTipoCampo e = entry(campo, vxtvNinguno);
    e.ValorCadena = tipo;
    m_desc.Orden.append(e);
}

void TvxQuery::setSQL(const QString& sql)
{
    FSQL = sql;
    m_sqlValues.clear();
    m_desc.Campos.clear();
    m_desc.Filters.clear();
}

void TvxQuery::setSQL(const QString& sql, const SqlParams& values)
{
    setSQL(sql);
    m_sqlValues = values;
}

} // namespace corvel
