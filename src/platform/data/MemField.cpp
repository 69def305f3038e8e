/*
 * Gives one MemTable field a value-style interface over the table's current row. Reads find the
 * cursor row and convert its cell through FieldValueCodec. When there is no current row, they
 * return a kind-specific empty value. Writes first pass writableRow, which requires Edit or Insert
 * state and a writable field, and then go to the table's cell setters, which recheck the row
 * against the filter.
 */
#include "platform/data/MemField.h"

#include "platform/data/FieldValueCodec.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"

namespace corvel {

namespace {

// RecId has no column: its value is reckoned from the cursor, so conversions go through a
// one-cell Int64 column holding it.
MemTableColumn recIdCell(const MemTable& table)
{
    MemTableColumn cell(table.fieldDef(MemTable::RecIdField));
    cell.resize(1);
    const int row = table.currentRow();
    if (row >= 0)
        FieldValueCodec::write(cell, 0, table.value(row, MemTable::RecIdField));
    return cell;
}

} // namespace

QString MemField::name() const
{
    return m_table->fieldDef(m_index).name;
}

QString MemField::displayLabel() const
{
    return m_table->fieldDef(m_index).displayLabel();
}

FieldKind MemField::kind() const
{
    return m_table->fieldDef(m_index).kind;
}

int MemField::size() const
{
    return m_table->fieldDef(m_index).size;
}

bool MemField::isNull() const
{
    const int row = m_table->currentRow();
    return row < 0 || m_table->isNull(row, m_index);
}

QVariant MemField::value() const
{
    const int row = m_table->currentRow();
    return row < 0 ? QVariant() : m_table->value(row, m_index);
}

// Shared path of the as* getters. No current row gives empty, and RecId is converted from a
// one-cell column. Any other field is range-checked first, and then the converter reads its column
// cell directly.
template <typename R> R MemField::read(R (*convert)(const MemTableColumn&, int), R empty) const
{
    const int row = m_table->currentRow();
    if (row < 0)
        return empty;
    if (m_index == MemTable::RecIdField)
        return convert(recIdCell(*m_table), 0);
    m_table->checkCell(row, m_index);
    return convert(m_table->column(m_index), row);
}

QString MemField::asString() const
{
    return read(&FieldValueCodec::toText, QString());
}

qint64 MemField::asInteger() const
{
    return read(&FieldValueCodec::toInteger, qint64(0));
}

double MemField::asFloat() const
{
    return read(&FieldValueCodec::toFloat, 0.0);
}

bool MemField::asBoolean() const
{
    return read(&FieldValueCodec::toBoolean, false);
}

QDateTime MemField::asDateTime() const
{
    return read(&FieldValueCodec::toDateTime, QDateTime());
}

QByteArray MemField::asBytes() const
{
    return read(&FieldValueCodec::toBytes, QByteArray());
}

void MemField::setValue(const QVariant& v)
{
    const int row = writableRow();
    m_table->setValue(row, m_index, v);
}

void MemField::setNull()
{
    setValue(QVariant());
}

void MemField::setAsString(const QString& v)
{
    const int row = writableRow();
    m_table->setText(row, m_index, v);
}

void MemField::setAsInteger(qint64 v)
{
    setValue(QVariant(qlonglong(v)));
}

void MemField::setAsFloat(double v)
{
    setValue(QVariant(v));
}

void MemField::setAsBoolean(bool v)
{
    setValue(QVariant(v));
}

void MemField::setAsDateTime(const QDateTime& v)
{
    // An invalid date-time is written as NULL.
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

int MemField::writableRow() const
{
    const TableState state = m_table->state();
    if (state != TableState::Edit && state != TableState::Insert)
        throw CorvelError(QStringLiteral("La tabla no está en edición ni en inserción"));
    const FieldDef& def = m_table->fieldDef(m_index);
    if (def.readOnly || m_index == MemTable::RecIdField)
        throw CorvelError(QStringLiteral("El campo %1 es de solo lectura").arg(def.name));
    return m_table->currentRow();
}

} // namespace corvel
