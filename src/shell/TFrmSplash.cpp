/*
 * Shows a borderless, fixed-size start-up dialog centred on the primary screen's available area.
 * It paints itself: a white background, a gradient band along the bottom and two centred lines of
 * text. exec starts a single-shot timer whose timeout accepts the dialog, so the modal loop ends
 * after three seconds without user input.
 */
#include "shell/TFrmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace corvel {

TFrmSplash::TFrmSplash(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(800, 400);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(3000);
    // The timer is started only in exec, so showing the dialog any other way never closes it
    // automatically.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QDialog::accept);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // rect().center() of the 800x400 rectangle is (399,199), so the top-left corner is placed
        // at the area's centre minus (399,199).
        move(area.center() - rect().center());
    }
}

int TFrmSplash::exec()
{
    m_timer->start();
    return QDialog::exec();
}

void TFrmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(47, 95, 154));
    band.setColorAt(1, QColor(83, 138, 207));
    // The band covers the bottom 70 pixels, y 330 to 400, with the gradient running left to right.
    painter.fillRect(QRect(0, height() - 70, width(), 70), band);
    QFont title = font();
    title.setPixelSize(72);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(47, 95, 154));
    painter.drawText(QRect(0, 90, width(), 120), Qt::AlignCenter, QStringLiteral("Corvel"));
    QFont tagline = font();
    tagline.setPixelSize(20);
    painter.setFont(tagline);
    painter.setPen(QColor(90, 110, 130));
    painter.drawText(QRect(0, 200, width(), 40), Qt::AlignCenter, QStringLiteral("El sistema que te ayuda"));
}

} // namespace corvel
