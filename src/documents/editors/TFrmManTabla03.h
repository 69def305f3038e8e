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
    explicit TFrmManTabla03(DefinitionRow source = DefinitionRow::session(), QWidget* parent = nullptr);
    ~TFrmManTabla03() override;

    void setTipoReferencia(int type) { m_editor.TipoReferencia = type; }
    int TipoReferencia() const { return m_editor.TipoReferencia; }
    // Loads the detail (a malformed one raises CorvelError); `xmlWhenEmpty` as ReferenceEditor.
    void setDatos(const QString& detail, bool xmlWhenEmpty = false);
    // The detail as the controls hold it.
    QString Datos();

    // Not owned; null: message boxes.
    void setMessages(MessageService* messages) { m_messages = messages; }

    QComboBox* cxComboBox1() const { return m_table; }
    QTableWidget* options() const { return m_options; }
    QComboBox* ComboBox1() const { return m_lists; }
    QTableWidget* DBGrid1() const { return m_crm; }
    QTabWidget* pages() const { return m_pages; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* loadButton() const { return m_loadButton; }
    QPushButton* transferButton() const { return m_transferButton; }

private:
    void readOptions();
    void showOptions();
    void accion(const std::function<void()>& work);

    ReferenceEditor m_editor;
    MessageService* m_messages = nullptr; // not owned
    QTabWidget* m_pages; // children, all of them
    QComboBox* m_table;
    QTableWidget* m_options;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QComboBox* m_lists;
    QTableWidget* m_crm;
    QPushButton* m_loadButton;
    QPushButton* m_transferButton;
};

} // namespace corvel
