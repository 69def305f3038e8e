#pragma once

#include <QObject>
#include <QPointer>

class QDockWidget;
class QToolButton;
class QWidget;

namespace corvel {

class DockEdge;

// Auto-hide for a dock panel: while on, the panel folds into a narrow strip at its edge that
// shows its caption, opens when the pointer reaches the strip (or the strip is clicked) and
// folds again once the pointer has left and the keyboard focus is elsewhere. A pin button on
// the panel's caption turns it on and off. Takes over the dock's widget and title bar. A class
// used from one thread.
class DockAutoHide : public QObject {
    Q_OBJECT
public:
    // `pinText` is the pin button's tooltip.
    DockAutoHide(QDockWidget* dock, const QString& pinText);

    bool autoHide() const { return m_autoHide; }
    void setAutoHide(bool autoHide);
    // Folded into its strip (only while auto-hide is on).
    bool folded() const { return m_folded; }
    // The width the panel takes when open, whether or not it is open now.
    int openWidth() const;
    void setOpenWidth(int width);
    // How long the pointer may be away before the panel folds (the pointer crossing the gap
    // between the panel and a menu of its own must not fold it).
    void setFoldDelay(int ms) { m_foldDelay = ms; }

    QToolButton* pinButton() const { return m_pin; }
    QWidget* edge() const;

signals:
    void autoHideChanged(bool autoHide);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void fold();
    void foldWhenLeft();
    bool holdsFocus() const;
    void resizeDock(int width);

    QDockWidget* m_dock; // not owned: the dock owns this
    QWidget* m_contents; // the dock's own widget, reparented into the frame
    QWidget* m_titleBar; // owned by the dock
    QToolButton* m_pin; // child of the title bar
    DockEdge* m_edge; // child of the frame
    bool m_autoHide = false;
    bool m_folded = false;
    bool m_pointerInside = false;
    int m_openWidth = 0;
    int m_minimumWidth = 0;
    int m_foldDelay = 300;
};

} // namespace corvel
