/*
 * Reads and writes a page's caption as the text of its tab. The page's ancestors are walked up to
 * the first QTabWidget, and the page's index there picks the tab.
 */
#include "shell/TabWidgetPage.h"

#include <QTabWidget>

namespace corvel {

namespace {

// The tab widget holding the page and the page's index there, or none.
QTabWidget* tabWidgetOf(QWidget* page, int& index)
{
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            index = tabs->indexOf(page);
            // Only the nearest tab widget is tried: if the page is not one of its direct tabs,
            // there is no caption rather than a search further up.
            return index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

} // namespace

QString TabWidgetPage::Caption() const
{
    int index = -1;
    QTabWidget* tabs = tabWidgetOf(m_page, index);
    return tabs ? tabs->tabText(index) : QString();
}

void TabWidgetPage::setCaption(const QString& caption)
{
    // A given callback takes the caption instead, and the tab text is left to it.
    if (m_setCaption) {
        m_setCaption(caption);
        return;
    }
    int index = -1;
    if (QTabWidget* tabs = tabWidgetOf(m_page, index))
        tabs->setTabText(index, caption);
}

} // namespace corvel
