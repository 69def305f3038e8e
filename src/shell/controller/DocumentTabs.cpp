/*
 * Keeps the document tabs in order, with the active key and a serial that only grows, so a key is
 * never reused. Lookups search by key in a linear scan, and remove and setActive keep the active
 * key either 0 or the key of a listed tab.
 */
#include "shell/controller/DocumentTabs.h"

namespace corvel {

DocumentTab& DocumentTabs::create()
{
    ++m_serial;
    DocumentTab tab;
    tab.key = m_serial;
    tab.tag = int(m_serial);
    m_tabs.append(tab);
    return m_tabs.last();
}

TabKey DocumentTabs::remove(TabKey key)
{
    const int index = indexOf(key);
    if (index < 0)
        return m_active;
    m_tabs.removeAt(index);
    if (m_active != key)
        return m_active;
    m_active = 0;
    // With tabs A, B, C and B active at index 1, C moves to index 1 and is returned. Removing
    // active C at index 2 clamps the index to 1 and returns B.
    return m_tabs.isEmpty() ? 0 : m_tabs.at(qMin(index, int(m_tabs.size()) - 1)).key;
}

void DocumentTabs::setActive(TabKey key)
{
    if (indexOf(key) >= 0 || key == 0)
        m_active = key;
}

DocumentTab* DocumentTabs::find(TabKey key)
{
    const int index = indexOf(key);
    return index < 0 ? nullptr : &m_tabs[index];
}

const DocumentTab* DocumentTabs::find(TabKey key) const
{
    const int index = indexOf(key);
    return index < 0 ? nullptr : &m_tabs.at(index);
}

int DocumentTabs::indexOf(TabKey key) const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).key == key)
            return i;
    }
    return -1;
}

} // namespace corvel
