#include "documents/form/FormControls.h"

namespace corvel {

FormControl& FormControls::add(FormControl control)
{
    m_controles.push_back(std::move(control));
    return m_controles.back();
}

const FormControl* FormControls::find(const QString& nombre) const
{
    for (const FormControl& c : m_controles) {
        if (c.nombre == nombre)
            return &c;
    }
    return nullptr;
}

QString FormControls::uniqueName(const QString& prefijo) const
{
    qint64 mayor = 0;
    const auto considerar = [&](const QString& nombre) {
        if (!nombre.contains(prefijo))
            return;
        bool ok = false;
        const qint64 n = nombre.mid(prefijo.size(), 10).toLongLong(&ok);
        if (ok && n > mayor)
            mayor = n;
    };
    for (const FormControl& c : m_controles) {
        considerar(c.nombre);
        for (const QString& pagina : c.nombresPaginas)
            considerar(pagina);
    }
    return prefijo + QString::number(mayor + 1);
}

QString FormControls::findComponent(const QString& nombre) const
{
    if (nombre.isEmpty())
        return QString();
    for (const FormControl& c : m_controles) {
        if (c.nombre == nombre || c.nombresPaginas.contains(nombre))
            return nombre;
    }
    return QString();
}

QString FormControls::currentContainer() const
{
    for (const FormControl& c : m_controles) {
        if (c.kind == FormControlKind::Pages)
            return m_paginaActiva.value(c.nombre, c.nombresPaginas.value(0));
    }
    return QString();
}

void FormControls::place(
    FormControl& control, const QString& nombre, const QString& contenedor, const QString& prefijo) const
{
    if (!nombre.isEmpty()) {
        control.nombre = nombre;
        control.contenedor = findComponent(contenedor);
    } else {
        control.nombre = uniqueName(prefijo);
        control.contenedor = currentContainer();
    }
}

} // namespace corvel
