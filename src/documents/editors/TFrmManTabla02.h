#pragma once

#include "documents/editors/TableDefinitionEditor.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace corvel {

class MessageService;
class TFrmManTabla03;

// "Tabla": the table-definition editor over TableDefinitionEditor. Errors of its actions are
// shown and leave it open.
class TFrmManTabla02 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmManTabla02(DefinitionRow origen = DefinitionRow::session(), QWidget* parent = nullptr);

    void setTabla(const QString& tabla);
    // Loads the row; errors raise (the opener shows them and the dialog is not shown).
    void setActualId(int id);
    // " Agregar " (1) or " Modificar " (2) as the caption.
    void setAccion(int accion);

    TableDefinitionEditor& editor();
    // Not owned; null: message boxes.
    void setMensajes(MessageService* mensajes) { m_mensajes = mensajes; }
    // Runs the reference dialog (modally unless set otherwise); true when accepted.
    using EjecutarReferencia = std::function<bool(TFrmManTabla03&)>;
    void setEjecutarReferencia(EjecutarReferencia ejecutar) { m_ejecutarReferencia = std::move(ejecutar); }

    // The buttons' actions, as the buttons run them.
    void Agregar();
    void Eliminar();
    void Sincronizar();
    void Aceptar();
    void Transformar();
    void CrearTriggers();
    // The reference cell's popup item (0, 1, 2) and its ellipsis, on `fila`.
    void ElegirReferencia(int fila, int tipo);
    void EditarReferencia(int fila);

    QTableWidget* grillaCampos() const { return m_campos; }
    QTableWidget* grillaAsignaciones() const { return m_asignaciones; }
    QLineEdit* Edit1() const { return m_edit1; }
    QLineEdit* Edit2() const { return m_edit2; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QLabel* Label3() const { return m_progreso; }
    QTabWidget* paginas() const { return m_paginas; }

private:
    void mostrar();
    void mostrarAsignaciones();
    void leer();
    void accion(const std::function<void()>& hacer);
    void mensaje(const QString& texto);

    TableDefinitionEditor m_editor;
    MessageService* m_mensajes = nullptr; // not owned
    EjecutarReferencia m_ejecutarReferencia;
    QTabWidget* m_paginas; // children, all of them
    QTableWidget* m_campos;
    QTableWidget* m_asignaciones;
    QLineEdit* m_edit1;
    QLineEdit* m_edit2;
    QPlainTextEdit* m_memo;
    QLabel* m_progreso;
};

} // namespace corvel
