/*
 * Edits a value chosen from a list of (value, text) pairs in a combo box. A value that matches no
 * pair leaves the box with nothing selected, and that value is kept so it can be returned
 * unchanged.
 */
#include "platform/widgets/ComboFieldEditor.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace corvel {

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    // A NULL never matches, so NULL selects nothing; comparing the text lets, for example, the int
    // 5 match the string "5".
    if (a.isNull() || b.isNull())
        return false;
    return a == b || a.toString() == b.toString();
}

} // namespace

ComboFieldEditor::ComboFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_combo(new QComboBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setEnterToForm(false);
    watch(m_combo);
    // activated fires only on a pick by the user, which replaces any unlisted value.
    connect(m_combo, &QComboBox::activated, this, [this] {
        m_unlisted = QVariant();
        userChanged();
    });
}

void ComboFieldEditor::setChoices(const QList<Choice>& choices)
{
    m_choices = choices;
    m_combo->clear();
    for (const Choice& c : choices)
        m_combo->addItem(c.second, c.first);
    reload();
}

QVariant ComboFieldEditor::editorValue() const
{
    const int i = m_combo->currentIndex();
    // An index of -1 means nothing is selected, so the unlisted value, or NULL, is returned.
    return i < 0 ? m_unlisted : m_choices[i].first;
}

void ComboFieldEditor::showValue(const QVariant& value)
{
    int found = -1;
    for (int i = 0; i < m_choices.size() && found < 0; ++i) {
        if (sameValue(m_choices[i].first, value))
            found = i;
    }
    m_unlisted = found < 0 ? value : QVariant();
    m_combo->setCurrentIndex(found);
}

void ComboFieldEditor::applyReadOnly(bool readOnly)
{
    m_combo->setEnabled(!readOnly);
}

} // namespace corvel
