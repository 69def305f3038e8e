#pragma once

#include <QDialog>

class QTimer;

namespace corvel {

// The start-up window: borderless, 800 x 400, centred; closes itself when its timer fires.
class TFrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSplash(QWidget* parent = nullptr);

    QTimer* Timer1() const { return m_timer; }
    // Shows the window modally until the timer closes it.
    int exec() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
};

} // namespace corvel
