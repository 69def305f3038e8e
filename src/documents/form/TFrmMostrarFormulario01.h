#pragma once

#include "documents/form/FieldChooser.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace corvel {

class MessageService;

// "Seleccionar Campo": the kind of control to add (one page each) and its properties, over
// FieldChooser. "Aceptar" refuses a field or data-set grid with nothing selected.
class TFrmMostrarFormulario01 : public QDialog {
    Q_OBJECT
public:
    // Reads the data sets of data source 1.
    explicit TFrmMostrarFormulario01(QWidget* parent = nullptr);
    TFrmMostrarFormulario01(std::unique_ptr<FieldChooser> chooser, QWidget* parent);
    ~TFrmMostrarFormulario01() override;

    void setTabla(const QString& tabla) { m_chooser->setTabla(tabla); }
    void setActualId(qint64 id);
    // The choice as the controls hold it.
    const FieldChooser& eleccion();

    QTabWidget* paginas() const { return m_paginas; }
    QComboBox* listaCampos() const { return m_campo; }
    QCheckBox* insertarEtiqueta() const { return m_insertarEtiqueta; }
    QLineEdit* etiqueta() const { return m_etiqueta; }
    QCheckBox* soloLectura() const { return m_soloLectura; }
    QCheckBox* obligatorio() const { return m_obligatorio; }
    QLineEdit* textoEtiqueta() const { return m_textoEtiqueta; }
    QComboBox* campoEtiqueta() const { return m_campoEtiqueta; }
    QPlainTextEdit* pestanas() const { return m_pestanas; }
    QComboBox* listaConjuntos() const { return m_conjuntos; }
    QLineEdit* textoBoton() const { return m_textoBoton; }
    // Accepts when the choice is complete, else says what is missing.
    void aceptar();
    // Not owned; null: message boxes.
    void setMensajes(MessageService* mensajes) { m_mensajes = mensajes; }

private:
    void construir();
    void llenarCampos();

    std::unique_ptr<FieldChooser> m_chooser;
    MessageService* m_mensajes = nullptr; // not owned
    QTabWidget* m_paginas; // children, all of them
    QComboBox* m_campo;
    QCheckBox* m_insertarEtiqueta;
    QLineEdit* m_etiqueta;
    QCheckBox* m_soloLectura;
    QCheckBox* m_obligatorio;
    QLineEdit* m_textoEtiqueta;
    QComboBox* m_color;
    QComboBox* m_campoEtiqueta;
    QPlainTextEdit* m_pestanas;
    QComboBox* m_conjuntos;
    QLineEdit* m_textoBoton;
    QCheckBox* m_crearPestanas;
};

} // namespace corvel
