#pragma once

#include "documents/form/FormControl.h"

#include <QHash>
#include <QString>
#include <vector>

namespace corvel {

// The controls a form has built, in building order, and the names new ones take: a name
// given is kept, else the prefix with one more than the largest number after it among the
// controls and their pages.
class FormControls {
public:
    const std::vector<FormControl>& list() const { return m_controles; }
    std::vector<FormControl>::iterator begin() { return m_controles.begin(); }
    std::vector<FormControl>::iterator end() { return m_controles.end(); }
    std::vector<FormControl>::const_iterator begin() const { return m_controles.begin(); }
    std::vector<FormControl>::const_iterator end() const { return m_controles.end(); }
    size_t size() const { return m_controles.size(); }
    const FormControl& back() const { return m_controles.back(); }

    FormControl& add(FormControl control);
    const FormControl* find(const QString& name) const;

    QString uniqueName(const QString& prefijo) const;
    // `name` when a control or page has it, else empty.
    QString findComponent(const QString& name) const;
    // The active page of the first tab set, empty without one.
    QString currentContainer() const;
    void setActivePage(const QString& paginas, const QString& page) { m_activePage.insert(paginas, page); }
    // Names `control` and puts it in its container: the given ones when it has a name, else a
    // new name after `prefijo` in the active page.
    void place(
        FormControl& control, const QString& name, const QString& container, const QString& prefijo) const;

private:
    std::vector<FormControl> m_controles;
    QHash<QString, QString> m_activePage; // tab set -> page
};

} // namespace corvel
