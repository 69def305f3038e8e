/*
 * Fills a combo editor's choices from the rows of another in-memory table. setList stores the
 * table and the two field names, then reads the table at once; reloadList turns each row into a
 * choice pairing the key value with the display field's text.
 */
#include "platform/widgets/LookupFieldEditor.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/FieldValueText.h"

namespace corvel {

LookupFieldEditor::LookupFieldEditor(QWidget* parent)
    : ComboFieldEditor(parent)
{
}

void LookupFieldEditor::setList(const MemTable* list, const QString& keyField, const QString& displayField)
{
    m_list = list;
    m_keyField = keyField;
    m_displayField = displayField;
    reloadList();
}

void LookupFieldEditor::reloadList()
{
    QList<Choice> choices;
    // An absent or inactive table still reaches setChoices, with an empty list, so the combo is
    // cleared.
    if (m_list && m_list->isActive()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int shown = m_list->fieldIndex(m_displayField);
        // The key field is tested first, so when both names are missing the error names the key
        // field.
        if (key < 0 || shown < 0)
            throw CorvelError(
                QStringLiteral("No existe el campo %1").arg(key < 0 ? m_keyField : m_displayField));
        for (int pos = 0; pos < m_list->recordCount(); ++pos) {
            // Each position is mapped through physicalRow before values are read, so the choices
            // follow the table's current order.
            const int row = m_list->physicalRow(pos);
            choices.append({ m_list->value(row, key),
                FieldValueText::display(m_list->value(row, shown), m_list->fieldDef(shown).kind) });
        }
    }
    setChoices(choices);
}

} // namespace corvel
