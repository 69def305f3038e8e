#pragma once

#include "platform/widgets/FieldEditor.h"

#include <QByteArray>

class QLabel;

namespace corvel {

// The picture held in a blob field, scaled to the box. Bytes that are no picture keep their
// place in the record and show as an empty box; loading a file is the caller's (setValue).
class ImageFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit ImageFieldEditor(QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }
    bool hasPicture() const;

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool) override { }
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintPicture();

    QLabel* m_label; // child
    QByteArray m_bytes;
    bool m_null = true;
};

} // namespace corvel
