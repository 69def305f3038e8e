/*
 * Shows the bytes of a blob field as a picture on one centred label, while keeping the raw bytes
 * as the editor's value. showValue stores the bytes and the null flag, then repaints. paintPicture
 * decodes the bytes again on each call, and resizeEvent calls it so the scaled picture follows the
 * label's size.
 */
#include "platform/widgets/ImageFieldEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace corvel {

ImageFieldEditor::ImageFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_label(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFrameShape(QFrame::StyledPanel);
    m_label->setMinimumSize(16, 16);
    m_label->setFocusPolicy(Qt::StrongFocus);
    watch(m_label);
}

bool ImageFieldEditor::hasPicture() const
{
    // This is false both for empty bytes and for bytes that failed to decode, since paintPicture
    // sets a null pixmap in both cases.
    return !m_label->pixmap().isNull();
}

QVariant ImageFieldEditor::editorValue() const
{
    // A null field gives an invalid QVariant, which is kept distinct from an empty byte array.
    return m_null ? QVariant() : QVariant(m_bytes);
}

void ImageFieldEditor::showValue(const QVariant& value)
{
    m_null = value.isNull();
    m_bytes = value.toByteArray();
    paintPicture();
}

void ImageFieldEditor::paintPicture()
{
    QPixmap picture;
    if (!m_bytes.isEmpty() && picture.loadFromData(m_bytes)) {
        const QSize room = m_label->contentsRect().size();
        m_label->setPixmap(
            room.isEmpty() ? picture : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else
        m_label->setPixmap(QPixmap());
}

void ImageFieldEditor::resizeEvent(QResizeEvent* event)
{
    FieldEditor::resizeEvent(event);
    paintPicture();
}

} // namespace corvel
