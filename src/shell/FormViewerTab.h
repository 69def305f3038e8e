/*
 * Declares the form viewer as it appears on a main-window tab. It is both the form and the
 * FormViewer the shell drives. Each override, inline or in the source file, passes the call to the
 * base form.
 */
#pragma once

#include "documents/form/TFrmMostrarFormulario.h"
#include "shell/LanguageTranslator.h"
#include "shell/TabWidgetPage.h"
#include "shell/controller/FormViewer.h"

namespace corvel {

// The form viewer on a main-window tab.
class FormViewerTab : public TFrmMostrarFormulario, public FormViewer {
    Q_OBJECT
public:
    // With a parent, the tab caption follows the form's title.
    explicit FormViewerTab(QWidget* parent = nullptr);

    void setCallBackPrincipal(MainCallback callback) override;
    void setTabla(const QString& tabla) override;
    void setDisenando(bool disenando) override;
    void setActualId(qint64 id) override;
    qint64 actualId() const override;
    QString nombreFormulario() const override;
    void setEstadoDiseno(bool diseno) override;
    // Reads the base's EstadoDiseno() directly.
    bool estadoDiseno() const override { return EstadoDiseno(); }
    void configurar() override;
    void crearComponente() override { CrearComponente(); }
    void actualizarTodosLosConjuntosDeDatos() override;
    void grabar() override { Grabar(); }
    void imprimir() override { Imprimir(); }
    QString tablaRegistros() const override;
    std::shared_ptr<MemTable> conjuntoDeDatos() const override;

private:
    // One translator for all form tabs, passed to each base by pointer.
    static LanguageTranslator s_traductor;
    // The tab page whose caption tracks the form's title.
    TabWidgetPage m_pagina;
};

} // namespace corvel
