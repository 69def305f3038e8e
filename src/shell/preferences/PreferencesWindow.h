#pragma once

class QDockWidget;
class QString;
class QTabWidget;
class QWidget;

namespace corvel {

class DockAutoHide;
class RibbonBar;
class RibbonModel;

// What the preferences reach of the main window: the parts whose font they set, the quick-access
// dock, the skin selector's text and the window's error box. The window implements it.
class PreferencesWindow {
public:
    virtual ~PreferencesWindow() = default;

    // The window itself: the owner of the preferences and the parent of their dialog.
    virtual QWidget* mainWidget() = 0;
    virtual RibbonModel& ribbon() const = 0;
    virtual RibbonBar* ribbonBar() const = 0;
    virtual QDockWidget* dxDockPanel2() const = 0;
    virtual DockAutoHide* navigatorAutoHide() const = 0;
    virtual QWidget* navigatorHost() const = 0;
    virtual QTabWidget* cxPageControl1() const = 0;
    virtual void showError(const QString& message) = 0;
};

} // namespace corvel
