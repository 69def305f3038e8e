/*
 * Edits raw bytes: a label shows their count, and three buttons load, save or clear them. Load and
 * save only emit signals carrying the control name, for the caller to act on. Clear calls setValue
 * with a null value. showValue stores the bytes and the null flag that editorValue reads back.
 */
#include "platform/widgets/BinaryFieldEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace corvel {

BinaryFieldEditor::BinaryFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_label(new QLabel(this))
    , m_load(new QToolButton(this))
    , m_save(new QToolButton(this))
    , m_clear(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 lets the label take the spare width, keeping the buttons packed at the
    // right.
    layout->addWidget(m_label, 1);
    m_load->setText(QStringLiteral("..."));
    m_load->setToolTip(QStringLiteral("Cargar"));
    m_save->setText(QStringLiteral("v"));
    m_save->setToolTip(QStringLiteral("Guardar"));
    m_clear->setText(QStringLiteral("x"));
    m_clear->setToolTip(QStringLiteral("Limpiar"));
    for (QToolButton* b : { m_load, m_save, m_clear })
        layout->addWidget(b);
    connect(m_load, &QToolButton::clicked, this, [this] { emit loadRequested(controlName()); });
    connect(m_save, &QToolButton::clicked, this, [this] { emit saveRequested(controlName()); });
    connect(m_clear, &QToolButton::clicked, this, [this] { setValue(QVariant()); });
    // Starts as null: the label is empty and save is disabled.
    showValue(QVariant());
}

QVariant BinaryFieldEditor::editorValue() const
{
    // m_null keeps an empty but non-null byte array apart from a null field, which both hold zero
    // bytes.
    return m_null ? QVariant() : QVariant(m_bytes);
}

void BinaryFieldEditor::showValue(const QVariant& value)
{
    m_null = value.isNull();
    m_bytes = value.toByteArray();
    m_label->setText(m_null ? QString() : QStringLiteral("%1 bytes").arg(m_bytes.size()));
    // Save depends only on there being a value, not on read-only, since writing to a file leaves
    // the field unchanged.
    m_save->setEnabled(!m_null);
}

void BinaryFieldEditor::applyReadOnly(bool readOnly)
{
    // Only load and clear change the field, so only they follow read-only.
    m_load->setEnabled(!readOnly);
    m_clear->setEnabled(!readOnly);
}

} // namespace corvel
