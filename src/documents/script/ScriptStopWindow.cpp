/*
 * Implements the stop window. open() creates the dialog and installs an application-wide InputGate
 * filter. stopPressed() handles pending events so the window draws and its button can be pressed.
 * close() removes the filter and deletes the dialog.
 */
#include "documents/script/ScriptStopWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace corvel {

namespace {

// Drops the user's input for every window but one.
class InputGate : public QObject {
public:
    explicit InputGate(QDialog* open)
        : m_open(open)
    {
    }

    // Only user input events are judged: returning true drops one. Painting, timers and every
    // other event pass through.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return !aimsAtOpenWindow(receiver);
        default:
            return false;
        }
    }

private:
    bool aimsAtOpenWindow(QObject* receiver) const
    {
        // Once the dialog is destroyed, the QPointer is null and all input is dropped.
        if (!m_open)
            return true;
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            return widget->window() == m_open;
        if (auto* window = qobject_cast<QWindow*>(receiver))
            return window == m_open->windowHandle();
        // Input aimed at anything that is neither a widget nor a window is dropped.
        return false;
    }

    QPointer<QDialog> m_open;
};

} // namespace

ScriptStopWindow::~ScriptStopWindow()
{
    // Removes the application filter too, so no input filtering outlives this object.
    close();
}

void ScriptStopWindow::open()
{
    // The flag is reset before the early return, so an open() on a window that is already open
    // still clears an earlier press.
    m_pressed = false;
    if (m_window || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Parented to the active window, which may be null.
    auto* window = new QDialog(QApplication::activeWindow());
    window->setWindowTitle(QStringLiteral("Script"));
    window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("El script sigue ejecutándose."), window));
    auto* stop = new QPushButton(QStringLiteral("Detener"), window);
    stop->setObjectName(QStringLiteral("Detener"));
    layout->addWidget(stop, 0, Qt::AlignRight);
    // Both the button and rejection (closing the window or Escape) ask for the stop.
    QObject::connect(stop, &QPushButton::clicked, window, [this] { m_pressed = true; });
    QObject::connect(window, &QDialog::rejected, window, [this] { m_pressed = true; });
    m_window = window;
    m_gate = std::make_unique<InputGate>(window);
    // Installed on the application object so the filter sees the events of every window.
    QCoreApplication::instance()->installEventFilter(m_gate.get());
    window->show();
    // Lets the window appear before control goes back to the running script.
    QCoreApplication::processEvents();
}

bool ScriptStopWindow::stopPressed()
{
    // Pending events are handled only while the window exists. Otherwise the call just reports the
    // flag.
    if (m_window)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_pressed;
}

void ScriptStopWindow::close()
{
    // The filter goes first, so input flows again before the dialog is gone. If the dialog was
    // already destroyed, the QPointer gives null and the delete does nothing.
    m_gate.reset(); // leaves the application's filters
    delete m_window.data();
    m_window = nullptr;
}

} // namespace corvel
