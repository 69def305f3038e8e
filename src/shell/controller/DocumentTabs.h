#pragma once

#include <QString>
#include <QVector>

namespace corvel {

class DocumentView;

// Identifies a tab for its whole life: the value of the tab serial it was created with.
using TabKey = qint64;

struct DocumentTab {
    TabKey key = 0;
    int tag = 0; // the serial at creation; the cube, web-page and empty-tab openers overwrite it
    QString caption;
    int image = -1; // index of the tab images, -1 for none
    DocumentView* document = nullptr; // not owned: the window deletes it with the page
};

// The document tabs in order, the active one and the serial FCorrelativoPagina, which starts
// at 0 and only grows. A class used from one thread.
class DocumentTabs {
public:
    // A new tab at the end, not yet active.
    DocumentTab& create();
    // Drops the tab and returns the tab to make active in its place: when it was the active
    // one, the tab to its right, else the one to its left (0 for none), and no tab is active
    // until the caller makes it so, as any change of tab; otherwise the active tab.
    TabKey remove(TabKey key);
    void setActive(TabKey key);

    DocumentTab* find(TabKey key);
    const DocumentTab* find(TabKey key) const;
    DocumentTab* active() { return find(m_active); }
    const DocumentTab* active() const { return find(m_active); }
    TabKey activeKey() const { return m_active; }

    const QVector<DocumentTab>& tabs() const { return m_tabs; }
    int count() const { return int(m_tabs.size()); }
    qint64 pageSerial() const { return m_serial; }

private:
    int indexOf(TabKey key) const;

    QVector<DocumentTab> m_tabs;
    TabKey m_active = 0;
    qint64 m_serial = 0;
};

} // namespace corvel
