/*
 * Builds each document viewer as a widget parented to the page that m_pageOf returns for its tab.
 * It wires the viewer to shared services: one translator for the whole process, the factory's
 * parameter-form factory and data-set picker, and a TabWidgetPage whose caption changes go either
 * straight to the tab widget or through the SetCaption callback.
 */
#include "shell/ShellViewerFactory.h"

#include "documents/cube/TFrmMostrarCubo.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/editors/TFrmManCubo03.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "documents/webpage/TFrmMostrarPaginaWeb.h"
#include "shell/LanguageTranslator.h"
#include "shell/TabWidgetPage.h"
#include "shell/permission/TFrmManPermiso01.h"

namespace corvel {

namespace {

// Captions in the user's language; the viewers keep a pointer to it for their whole life.
LanguageTranslator& translator()
{
    // Created on first use and kept until the program exits, so the pointer handed to every viewer
    // stays valid.
    static LanguageTranslator table;
    return table;
}

} // namespace

std::unique_ptr<TabWidgetPage> ShellViewerFactory::pageFor(QWidget* page, TabKey tab) const
{
    // Without a callback the page sets its own caption; otherwise the lambda captures the tab key,
    // so a caption set later still reaches the right tab.
    if (!m_setCaption)
        return std::make_unique<TabWidgetPage>(page);
    return std::make_unique<TabWidgetPage>(
        page, [setCaption = m_setCaption, tab](const QString& caption) { setCaption(tab, caption); });
}

// Each viewer is owned by the tab's page.

DataSetViewer* ShellViewerFactory::createDataSetViewer(TabKey tab)
{
    QWidget* page = m_pageOf(tab);
    auto* viewer = new TFrmMostrarConjuntoDato(page, &translator());
    // In a tab, scripts reach the tab as their page.
    if (page)
        viewer->setPage(pageFor(page, tab));
    viewer->setParameterForms(&m_parameterForms);
    return viewer;
}

CubeViewer* ShellViewerFactory::createCubeViewer(TabKey tab)
{
    auto* viewer = new TFrmMostrarCubo(m_pageOf(tab));
    viewer->configurator = [viewer](PivotGrid& grid) {
        TFrmManCubo03 editor(DefinitionRow(QString(), QString()), viewer);
        editor.setCubo(&grid);
        editor.exec();
    };
    return viewer;
}

WebPageViewer* ShellViewerFactory::createWebPageViewer(TabKey tab)
{
    return new TFrmMostrarPaginaWeb(m_pageOf(tab));
}

FormViewer* ShellViewerFactory::createFormViewer(TabKey tab)
{
    QWidget* page = m_pageOf(tab);
    auto* viewer = new TFrmMostrarFormulario(page, &translator());
    // vxCambiarTitulo names the tab.
    if (page) {
        // Held as a shared_ptr because std::function needs a copyable lambda, which a captured
        // unique_ptr would prevent; the title callback keeps the page alive as long as the viewer
        // holds it.
        std::shared_ptr<TabWidgetPage> tabPage = pageFor(page, tab);
        viewer->setChangeTitle([tabPage](const QString& title) { tabPage->setCaption(title); });
    }
    viewer->setDataSetPicker(&m_dataSetPicker);
    return viewer;
}

DocumentView* ShellViewerFactory::createPermissionEditor(TabKey tab)
{
    return new TFrmManPermiso01(m_pageOf(tab));
}

} // namespace corvel
