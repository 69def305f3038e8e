#pragma once

#include <QWidget>

namespace corvel {

// The strip a folded dock panel leaves at its edge: the panel's caption written upwards. The
// pointer reaching it, or a click on it, asks for the panel.
class DockEdge : public QWidget {
    Q_OBJECT
public:
    explicit DockEdge(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void reached();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_text;
};

} // namespace corvel
