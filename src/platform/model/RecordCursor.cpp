/*
 * Wraps a MemTable's current row for bound editors and grids. Reads give a null value when there
 * is no current record. Each write and each state operation reads the table's state first and
 * calls announceState afterwards, which emits stateChanged only when the state differs. Navigation
 * emits recordChanged, and also tableRowChanged when the physical row moved.
 */
#include "platform/model/RecordCursor.h"

#include "platform/core/CorvelError.h"

namespace corvel {

RecordCursor::RecordCursor(MemTable* table, QObject* parent)
    : QObject(parent)
    , m_table(table)
{
}

bool RecordCursor::hasRecord() const
{
    return m_table->isActive() && m_table->currentRow() >= 0;
}

bool RecordCursor::hasField(const QString& field) const
{
    return m_table->hasField(field);
}

FieldKind RecordCursor::kind(const QString& field) const
{
    const int index = m_table->fieldIndex(field);
    if (index < 0)
        throw CorvelError(QStringLiteral("No existe el campo %1").arg(field));
    return m_table->fieldDef(index).kind;
}

int RecordCursor::size(const QString& field) const
{
    const int index = m_table->fieldIndex(field);
    // Unlike kind(), an unknown field gives 0 here rather than raising.
    return index < 0 ? 0 : m_table->fieldDef(index).size;
}

QVariant RecordCursor::value(const QString& field) const
{
    if (!hasRecord())
        return {};
    return m_table->fieldByName(field).value();
}

bool RecordCursor::isNull(const QString& field) const
{
    // Having no current record counts as null.
    return !hasRecord() || m_table->fieldByName(field).isNull();
}

bool RecordCursor::isEmpty(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return true;
    const FieldKind k = kind(field);
    // Only text and memo fields can be blank: a text of "  " counts as empty, while a numeric 0
    // does not.
    return (k == FieldKind::Text || k == FieldKind::Memo) && v.toString().trimmed().isEmpty();
}

void RecordCursor::setValue(const QString& field, const QVariant& value)
{
    if (!hasRecord())
        throw CorvelError(QStringLiteral("No hay un registro actual"));
    MemField f = m_table->fieldByName(field);
    const QVariant before = f.value();
    // Returns early when both values are null, or when both are non-null and equal.
    if (before.isNull() == value.isNull() && (value.isNull() || before == value))
        return;
    // Kept so that only an edit begun by this call is cancelled on failure; an edit started
    // earlier keeps its other changes.
    const TableState state = m_table->state();
    if (state == TableState::Browse)
        m_table->edit();
    try {
        if (value.isNull())
            f.setNull();
        else
            f.setValue(value);
    } catch (...) {
        if (state == TableState::Browse)
            m_table->cancel();
        throw;
    }
    announceState(state);
    // A conversion may store what was already there ("1" into 1).
    if (f.value() != before || f.isNull() != before.isNull())
        emit fieldChanged(f.name());
}

void RecordCursor::edit()
{
    const TableState before = m_table->state();
    m_table->edit();
    announceState(before);
}

void RecordCursor::post()
{
    // Holders write their pending values before the state is read, so the before-state already
    // includes any edit that those writes began.
    emit aboutToPost();
    const TableState before = m_table->state();
    m_table->post();
    announceState(before);
}

void RecordCursor::cancel()
{
    const TableState before = m_table->state();
    m_table->cancel();
    announceState(before);
    // Holders re-read the values that cancel restored.
    emit recordChanged();
}

void RecordCursor::moveTo(int recNo)
{
    const TableState before = m_table->state();
    const int rowBefore = m_table->currentRow();
    m_table->setRecNo(recNo);
    announceState(before);
    emit recordChanged();
    // Emitted only when the physical row actually differs.
    if (m_table->currentRow() != rowBefore)
        emit tableRowChanged(m_table->currentRow());
}

bool RecordCursor::moveToTableRow(int row)
{
    if (row < 0 || !m_table->isActive())
        return false;
    // Returns true without calling moveTo, so no signals are emitted.
    if (row == m_table->currentRow())
        return true;
    // Positions count from zero here, while moveTo takes pos + 1: physical row 7 found at position
    // 2 becomes moveTo(3).
    for (int pos = 0; pos < m_table->recordCount(); ++pos) {
        if (m_table->physicalRow(pos) == row) {
            moveTo(pos + 1);
            return true;
        }
    }
    return false;
}

void RecordCursor::refresh()
{
    emit recordChanged();
}

void RecordCursor::announceState(TableState before)
{
    if (m_table->state() != before)
        emit stateChanged(m_table->state());
}

} // namespace corvel
