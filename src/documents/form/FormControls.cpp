#include "documents/form/FormControls.h"

namespace corvel {

FormControl& FormControls::add(FormControl control)
{
    m_controles.push_back(std::move(control));
    return m_controles.back();
}

const FormControl* FormControls::find(const QString& name) const
{
    for (const FormControl& c : m_controles) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QString FormControls::uniqueName(const QString& prefijo) const
{
    qint64 mayor = 0;
    const auto considerar = [&](const QString& name) {
        if (!name.contains(prefijo))
            return;
        bool ok = false;
        const qint64 n = name.mid(prefijo.size(), 10).toLongLong(&ok);
        if (ok && n > mayor)
            mayor = n;
    };
    for (const FormControl& c : m_controles) {
        considerar(c.name);
        for (const QString& page : c.pageNames)
            considerar(page);
    }
    return prefijo + QString::number(mayor + 1);
}

QString FormControls::findComponent(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    for (const FormControl& c : m_controles) {
        if (c.name == name || c.pageNames.contains(name))
            return name;
    }
    return QString();
}

QString FormControls::currentContainer() const
{
    for (const FormControl& c : m_controles) {
        if (c.kind == FormControlKind::Pages)
            return m_activePage.value(c.name, c.pageNames.value(0));
    }
    return QString();
}

void FormControls::place(
    FormControl& control, const QString& name, const QString& container, const QString& prefijo) const
{
    if (!name.isEmpty()) {
        control.name = name;
        control.container = findComponent(container);
    } else {
        control.name = uniqueName(prefijo);
        control.container = currentContainer();
    }
}

} // namespace corvel
