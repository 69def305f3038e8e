/*
 * Declares the viewer that joins the data-set form with the shell's DataSetViewer interface.
 */
#pragma once

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "shell/PaginaPestana.h"
#include "shell/TraductorIdioma.h"
#include "shell/controller/DataSetViewer.h"

namespace corvel {

// The data-set viewer on a main-window tab.
class VisorConjuntoDato : public TFrmMostrarConjuntoDato, public DataSetViewer {
    Q_OBJECT
public:
    explicit VisorConjuntoDato(
        QWidget* parent = nullptr, std::unique_ptr<AlmacenConfiguracionUsuario> almacen = nullptr);

    void setCallBackPrincipal(MainCallback callback) override;
    void setActualId(qint64 id) override;
    qint64 actualId() const override;
    QString nombre() const override;
    void actualizar() override;
    void totalizadores() override;
    void cerrando() override;

private:
    // One translator for all viewers; its address is handed to the form's base class at
    // construction.
    static TraductorIdioma s_traductor;
    // Built on the parent widget; scripts get it as their page only when a parent is given.
    PaginaPestana m_pagina;
};

} // namespace corvel
