#pragma once

#include <functional>

class QLineEdit;
class QString;
class QTabWidget;
class QWidget;

namespace corvel {

// What the main window lends the parts that draw into it: the tab widget, the navigator's place
// and filter, the dock's visibility and its error box. The window implements it.
class MainWindowFrame {
public:
    virtual ~MainWindowFrame() = default;

    virtual QTabWidget* cxPageControl1() const = 0;
    virtual QWidget* navigatorHost() const = 0;
    virtual QLineEdit* cxButtonEdit1() const = 0;
    // What closing a document tab does; empty: the tab and its page are removed.
    virtual void setTabCloseHandler(std::function<void(int index)> handler) = 0;
    // The dock "Acceso Rápido".
    virtual void setNavigatorVisible(bool visible) = 0;
    virtual void showError(const QString& message) = 0;
};

} // namespace corvel
