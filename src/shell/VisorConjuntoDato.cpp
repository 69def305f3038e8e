/*
 * Adapts TFrmMostrarConjuntoDato to the DataSetViewer interface: each method forwards to the form
 * or its controller. All viewers share one language translator.
 */
#include "shell/VisorConjuntoDato.h"

namespace corvel {

// Static, so it outlives every viewer that keeps its address.
TraductorIdioma VisorConjuntoDato::s_traductor;

VisorConjuntoDato::VisorConjuntoDato(QWidget* parent, std::unique_ptr<AlmacenConfiguracionUsuario> almacen)
    : TFrmMostrarConjuntoDato(parent, &s_traductor, std::move(almacen))
    , m_pagina(parent)
{
    // In a tab, scripts reach the tab as their page.
    if (parent)
        controlador().script().setPagina(&m_pagina);
}

void VisorConjuntoDato::setCallBackPrincipal(MainCallback callback)
{
    controlador().setCallBackPrincipal(std::move(callback));
}

void VisorConjuntoDato::setActualId(qint64 id)
{
    TFrmMostrarConjuntoDato::setActualId(id);
}

qint64 VisorConjuntoDato::actualId() const
{
    // The controller accessor is non-const, hence the cast; a controller that is not loaded
    // reports id 0.
    auto& c = const_cast<VisorConjuntoDato*>(this)->controlador();
    return c.cargado() ? c.ActualId() : 0;
}

QString VisorConjuntoDato::nombre() const
{
    return const_cast<VisorConjuntoDato*>(this)->controlador().Nombre();
}

void VisorConjuntoDato::actualizar()
{
    Actualizar();
}

void VisorConjuntoDato::totalizadores()
{
    Totalizadores();
}

void VisorConjuntoDato::cerrando()
{
    // Closing is left to the controller.
    controlador().cerrar();
}

} // namespace corvel
