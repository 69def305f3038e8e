/*
 * Fits TFrmMostrarFormulario to the FormViewer interface. Most overrides forward to the base form
 * of the same name. Two do more: the constructor routes title changes to the tab caption, and
 * configurar() reaches the controller's layout.
 */
#include "shell/FormViewerTab.h"

#include "platform/model/LayoutEngine.h"

namespace corvel {

LanguageTranslator FormViewerTab::s_traductor;

// Only with a parent are title changes routed to m_pagina's caption. Without one, setCambiarTitulo
// is never called.
FormViewerTab::FormViewerTab(QWidget* parent)
    : TFrmMostrarFormulario(parent, &s_traductor)
    , m_pagina(parent)
{
    // vxCambiarTitulo names the tab.
    if (parent)
        setCambiarTitulo([this](const QString& titulo) { m_pagina.setCaption(titulo); });
}

void FormViewerTab::setCallBackPrincipal(MainCallback callback)
{
    TFrmMostrarFormulario::setCallBackPrincipal(std::move(callback));
}

void FormViewerTab::setTabla(const QString& tabla)
{
    TFrmMostrarFormulario::setTabla(tabla);
}

void FormViewerTab::setDisenando(bool disenando)
{
    TFrmMostrarFormulario::setDisenando(disenando);
}

void FormViewerTab::setActualId(qint64 id)
{
    TFrmMostrarFormulario::setActualId(id);
}

qint64 FormViewerTab::actualId() const
{
    return TFrmMostrarFormulario::ActualId();
}

QString FormViewerTab::nombreFormulario() const
{
    return NombreFormulario();
}

void FormViewerTab::setEstadoDiseno(bool diseno)
{
    m_estadoDiseno = diseno;
}

void FormViewerTab::configurar()
{
    // Puts the controller's layout into customizing mode instead of opening a dialog.
    controlador().distribucion().setCustomizing(true);
}

void FormViewerTab::actualizarTodosLosConjuntosDeDatos()
{
    ActualizarTodosLosConjuntosDeDatos();
}

QString FormViewerTab::tablaRegistros() const
{
    // controlador() is not const, so the const query casts its own constness away.
    return const_cast<FormViewerTab*>(this)->controlador().TablaRegistros();
}

std::shared_ptr<MemTable> FormViewerTab::conjuntoDeDatos() const
{
    // Returns the controller's shared table, so the caller shares ownership with it.
    return const_cast<FormViewerTab*>(this)->controlador().ConjuntoDeDatos();
}

} // namespace corvel
