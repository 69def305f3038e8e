/*
 * Declares the data-set viewer as it appears on a main-window tab. It is at once the data-set form
 * and the DataSetViewer the shell calls. All shell-facing calls are overrides that forward to one
 * of the two bases.
 */
#pragma once

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "shell/LanguageTranslator.h"
#include "shell/TabWidgetPage.h"
#include "shell/controller/DataSetViewer.h"

namespace corvel {

// The data-set viewer on a main-window tab.
class DataSetViewerTab : public TFrmMostrarConjuntoDato, public DataSetViewer {
    Q_OBJECT
public:
    // Without a parent, no page is given to the scripts.
    explicit DataSetViewerTab(QWidget* parent = nullptr, std::unique_ptr<UserLayoutStore> almacen = nullptr);

    void setCallBackPrincipal(MainCallback callback) override;
    void setTabTag(int tag) override;
    void setActualId(qint64 id) override;
    qint64 actualId() const override;
    QString nombre() const override;
    void actualizar() override;
    void totalizadores() override;
    void agregar() override;
    void modificar() override;
    void eliminar() override;
    void configurar() override;
    void parametros() override;
    void formularioParametros() override;
    void editarScript() override;
    void exportar() override;
    void exportarCSV() override;
    void cerrando() override;

private:
    // Shared by every instance and handed to the base by pointer.
    static LanguageTranslator s_traductor;
    // The page scripts see; it is set on the scripts only when a parent is given.
    TabWidgetPage m_pagina;
};

} // namespace corvel
