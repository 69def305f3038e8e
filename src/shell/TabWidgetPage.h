#pragma once

#include "runtime/DocumentPage.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

// A document's tab as scripts see it (`Pagina`): its caption is the tab's text.
class TabWidgetPage : public DocumentPage {
public:
    explicit TabWidgetPage(QWidget* page)
        : m_page(page)
    {
    }

    QString Caption() const override;
    void setCaption(const QString& caption) override;

private:
    QPointer<QWidget> m_page; // the tab's page, owned by the tab widget
};

} // namespace corvel
