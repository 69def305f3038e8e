#include "shell/TabWidgetPage.h"

#include <QTabWidget>

namespace corvel {

namespace {

// The tab widget holding the page and the page's index there, or none.
QTabWidget* pestanas(QWidget* pagina, int& indice)
{
    for (QWidget* w = pagina ? pagina->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            indice = tabs->indexOf(pagina);
            return indice >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

} // namespace

QString TabWidgetPage::Caption() const
{
    int indice = -1;
    QTabWidget* tabs = pestanas(m_pagina, indice);
    return tabs ? tabs->tabText(indice) : QString();
}

void TabWidgetPage::setCaption(const QString& caption)
{
    int indice = -1;
    if (QTabWidget* tabs = pestanas(m_pagina, indice))
        tabs->setTabText(indice, caption);
}

} // namespace corvel
