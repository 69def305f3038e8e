// TvxQuery: describing a statement.
#include "runtime/TvxQuery.h"

#include "platform/core/WallClock.h"

#include <QIODevice>

namespace corvel {

namespace {

TvxTipoCampo entry(const QString& campo, TvxTipoValor type)
{
    TvxTipoCampo e;
    e.Campo = campo;
    e.TipoValor = type;
    return e;
}

} // namespace

void TvxQuery::AddField(const QString& campo)
{
    // A select column: its kind is vxtvNinguno and it carries no value.
    m_desc.Fields.append(entry(campo, vxtvNinguno));
}

void TvxQuery::AddField(const QString& campo, const QString& value, bool addQuotes)
{
    TvxTipoCampo e = entry(campo, vxtvCadena);
    e.ValorCadena = value;
    e.AgregarComillas = addQuotes;
    m_desc.Fields.append(e);
}

// Widened to qint64, so every integer field is stored by the one overload.
void TvxQuery::AddField(const QString& campo, int value)
{
    AddField(campo, qint64(value));
}

void TvxQuery::AddField(const QString& campo, qint64 value)
{
    TvxTipoCampo e = entry(campo, vxtvEntero);
    e.ValorEntero = value;
    m_desc.Fields.append(e);
}

void TvxQuery::AddField(const QString& campo, double value)
{
    TvxTipoCampo e = entry(campo, vxtvReal);
    e.ValorReal = value;
    m_desc.Fields.append(e);
}

void TvxQuery::AddField(const QString& campo, const QDateTime& value)
{
    TvxTipoCampo e = entry(campo, vxtvFechaHora);
    e.ValorFechaHora = value;
    m_desc.Fields.append(e);
}

void TvxQuery::AddField(const QString& campo, QDate value)
{
    TvxTipoCampo e = entry(campo, vxtvFecha);
    // An invalid date is stored as a null date-time instead of going through WallClock::at.
    e.ValorFechaHora = value.isValid() ? WallClock::at(value) : QDateTime();
    m_desc.Fields.append(e);
}

// A stream that is not open is opened read-only, a random-access one is rewound to its start, and
// all of it is read. A stream opened here is left open. A null or unopenable stream stores an
// empty, non-null value.
void TvxQuery::AddField(const QString& campo, QIODevice* stream)
{
    TvxTipoCampo e = entry(campo, vxtvBlob);
    e.ValorStream = QByteArray(""); // a stream that cannot be read gives an empty value
    if (stream && (stream->isOpen() || stream->open(QIODevice::ReadOnly))) {
        if (!stream->isSequential())
            stream->seek(0);
        e.ValorStream = stream->readAll();
    }
    m_desc.Fields.append(e);
}

// A column definition for CreateTableAccess: the type name goes in ValorCadena and the length in
// ValorEntero.
void TvxQuery::AddField(const QString& campo, const QString& type, int length)
{
    TvxTipoCampo e = entry(campo, vxtvNinguno);
    e.ValorCadena = type;
    e.ValorEntero = length;
    m_desc.Fields.append(e);
}

void TvxQuery::AddFilter(const QString& campo, const QString& value, const QString& op)
{
    TvxTipoCampo e = entry(campo, vxtvCadena);
    e.ValorCadena = value;
    e.Operador = op;
    m_desc.Filters.append(e);
}

void TvxQuery::AddFilter(const QString& campo, int value, const QString& op)
{
    AddFilter(campo, qint64(value), op);
}

void TvxQuery::AddFilter(const QString& campo, qint64 value, const QString& op)
{
    TvxTipoCampo e = entry(campo, vxtvEntero);
    e.ValorEntero = value;
    e.Operador = op;
    m_desc.Filters.append(e);
}

// The direction of the order column goes in ValorCadena.
void TvxQuery::AddOrderBy(const QString& campo, const QString& type)
{
    TvxTipoCampo e = entry(campo, vxtvNinguno);
    e.ValorCadena = type;
    m_desc.Orden.append(e);
}

// Bound values, fields and filters are cleared; the order entries and the table name are kept.
void TvxQuery::setSQL(const QString& sql)
{
    FSQL = sql;
    m_sqlValues.clear();
    m_desc.Fields.clear();
    m_desc.Filters.clear();
}

void TvxQuery::setSQL(const QString& sql, const SqlParams& values)
{
    setSQL(sql);
    // The values are assigned after setSQL, which would otherwise clear them.
    m_sqlValues = values;
}

} // namespace corvel
