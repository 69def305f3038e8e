#pragma once

#include "documents/editors/ReferenceEditor.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace corvel {

class MessageService;

// "Detalle de Referencia": the referenced table (page "Tabla") or the option list (page
// "Lista") of one field, and the import of a CRM choice list on the right.
class TFrmManTabla03 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmManTabla03(DefinitionRow origen = DefinitionRow::session(), QWidget* parent = nullptr);
    ~TFrmManTabla03() override;

    void setTipoReferencia(int tipo) { m_editor.TipoReferencia = tipo; }
    int TipoReferencia() const { return m_editor.TipoReferencia; }
    // Loads the detail (a malformed one raises CorvelError); `xmlSiVacio` as ReferenceEditor.
    void setDatos(const QString& detalle, bool xmlSiVacio = false);
    // The detail as the controls hold it.
    QString Datos();

    // Not owned; null: message boxes.
    void setMensajes(MessageService* mensajes) { m_mensajes = mensajes; }

    QComboBox* cxComboBox1() const { return m_tabla; }
    QTableWidget* opciones() const { return m_opciones; }
    QComboBox* ComboBox1() const { return m_listas; }
    QTableWidget* DBGrid1() const { return m_crm; }
    QTabWidget* paginas() const { return m_paginas; }
    QPushButton* botonAgregar() const { return m_agregar; }
    QPushButton* botonEliminar() const { return m_eliminar; }
    QPushButton* botonCargar() const { return m_cargar; }
    QPushButton* botonTransferir() const { return m_transferir; }

private:
    void leerOpciones();
    void mostrarOpciones();
    void accion(const std::function<void()>& hacer);

    ReferenceEditor m_editor;
    MessageService* m_mensajes = nullptr; // not owned
    QTabWidget* m_paginas; // children, all of them
    QComboBox* m_tabla;
    QTableWidget* m_opciones;
    QPushButton* m_agregar;
    QPushButton* m_eliminar;
    QComboBox* m_listas;
    QTableWidget* m_crm;
    QPushButton* m_cargar;
    QPushButton* m_transferir;
};

} // namespace corvel
