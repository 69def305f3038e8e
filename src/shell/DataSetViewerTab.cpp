/*
 * Fits TFrmMostrarConjuntoDato to the DataSetViewer interface the shell drives. Each override
 * forwards to the form's own method or to its controlador(), adding no state beyond the tab's
 * page. When the viewer sits on a page, the constructor hands that page to the scripts.
 */
#include "shell/DataSetViewerTab.h"

namespace corvel {

// A single translator is shared by every tab and passed to each base by pointer; being static, it
// outlives them all.
LanguageTranslator DataSetViewerTab::s_traductor;

// The layout store is moved into the base; m_pagina wraps the same parent the form is placed on.
DataSetViewerTab::DataSetViewerTab(QWidget* parent, std::unique_ptr<UserLayoutStore> almacen)
    : TFrmMostrarConjuntoDato(parent, &s_traductor, std::move(almacen))
    , m_pagina(parent)
{
    // In a tab, scripts reach the tab as their page.
    if (parent)
        controlador().script().setPagina(&m_pagina);
}

void DataSetViewerTab::setCallBackPrincipal(MainCallback callback)
{
    controlador().setCallBackPrincipal(std::move(callback));
}

void DataSetViewerTab::setTabTag(int tag)
{
    controlador().setEtiquetaPagina(tag);
}

void DataSetViewerTab::setActualId(qint64 id)
{
    TFrmMostrarConjuntoDato::setActualId(id);
}

qint64 DataSetViewerTab::actualId() const
{
    // controlador() is not const, hence the cast. Before the data is loaded, the id is 0 rather
    // than the controller's.
    auto& c = const_cast<DataSetViewerTab*>(this)->controlador();
    return c.cargado() ? c.ActualId() : 0;
}

QString DataSetViewerTab::nombre() const
{
    // The cast again lets a const query reach the non-const controlador().
    return const_cast<DataSetViewerTab*>(this)->controlador().Nombre();
}

void DataSetViewerTab::actualizar()
{
    Actualizar();
}

void DataSetViewerTab::totalizadores()
{
    Totalizadores();
}

void DataSetViewerTab::agregar()
{
    Agregar();
}

void DataSetViewerTab::modificar()
{
    Modificar();
}

void DataSetViewerTab::eliminar()
{
    Eliminar();
}

void DataSetViewerTab::configurar()
{
    controlador().Configurar();
}

void DataSetViewerTab::parametros()
{
    controlador().Parametros();
}

void DataSetViewerTab::formularioParametros()
{
    controlador().FormularioParametros();
}

void DataSetViewerTab::editarScript()
{
    controlador().EditarScript();
}

void DataSetViewerTab::exportar()
{
    Exportar();
}

void DataSetViewerTab::exportarCSV()
{
    ExportarCSV();
}

void DataSetViewerTab::cerrando()
{
    // Closing the tab closes the controller, which the form itself does not do here.
    controlador().cerrar();
}

} // namespace corvel
