#pragma once

#include "runtime/DocumentPage.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace corvel {

// A document's tab as scripts see it (`Pagina`): its caption is the tab's text.
class TabWidgetPage : public DocumentPage {
public:
    // A new caption goes through `setCaption` when given, so that whoever keeps the tabs
    // knows it; otherwise straight to the tab.
    explicit TabWidgetPage(QWidget* page, std::function<void(const QString&)> setCaption = {})
        : m_page(page)
        , m_setCaption(std::move(setCaption))
    {
    }

    QString Caption() const override;
    void setCaption(const QString& caption) override;

private:
    QPointer<QWidget> m_page; // the tab's page, owned by the tab widget
    std::function<void(const QString&)> m_setCaption;
};

} // namespace corvel
