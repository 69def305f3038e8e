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
    explicit TFrmManTabla02(DefinitionRow source = DefinitionRow::session(), QWidget* parent = nullptr);

    void setTabla(const QString& tabla);
    // Loads the row; errors raise (the opener shows them and the dialog is not shown).
    void setActualId(int id);
    // " Agregar " (1) or " Modificar " (2) as the caption.
    void setAccion(int accion);

    TableDefinitionEditor& editor();
    // Not owned; null: message boxes.
    void setMessages(MessageService* messages) { m_messages = messages; }
    // Runs the reference dialog (modally unless set otherwise); true when accepted.
    using RunReference = std::function<bool(TFrmManTabla03&)>;
    void setRunReference(RunReference run) { m_runReference = std::move(run); }

    // The buttons' actions, as the buttons run them.
    void Agregar();
    void Eliminar();
    void Synchronize();
    void Confirm();
    void Transform();
    void CrearTriggers();
    // The reference cell's popup item (0, 1, 2) and its ellipsis, on `row`.
    void ChooseReference(int row, int type);
    void EditarReferencia(int row);

    QTableWidget* fieldGrid() const { return m_fields; }
    QTableWidget* assignmentGrid() const { return m_assignments; }
    QLineEdit* Edit1() const { return m_edit1; }
    QLineEdit* Edit2() const { return m_edit2; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QLabel* Label3() const { return m_progress; }
    QTabWidget* pages() const { return m_pages; }

private:
    void display();
    void showAssignments();
    void read();
    void accion(const std::function<void()>& work);
    void message(const QString& text);

    TableDefinitionEditor m_editor;
    MessageService* m_messages = nullptr; // not owned
    RunReference m_runReference;
    QTabWidget* m_pages; // children, all of them
    QTableWidget* m_fields;
    QTableWidget* m_assignments;
    QLineEdit* m_edit1;
    QLineEdit* m_edit2;
    QPlainTextEdit* m_memo;
    QLabel* m_progress;
};

} // namespace corvel
