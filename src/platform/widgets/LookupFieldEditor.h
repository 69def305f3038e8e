#pragma once

#include "platform/widgets/ComboFieldEditor.h"

namespace corvel {

class MemTable;

// A combo whose choices are the rows of another table: the key field's value is stored, the
// display field's text is shown (rows in the table's order as filtered).
class LookupFieldEditor : public ComboFieldEditor {
    Q_OBJECT
public:
    explicit LookupFieldEditor(QWidget* parent = nullptr);

    // `list` is not owned and is read now; call reloadList() after it changed.
    void setList(const MemTable* list, const QString& keyField, const QString& displayField);
    void reloadList();

private:
    const MemTable* m_list = nullptr; // not owned
    QString m_keyField;
    QString m_displayField;
};

} // namespace corvel
