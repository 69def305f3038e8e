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
    const FieldChooser& choice();

    QTabWidget* pages() const { return m_pages; }
    QComboBox* fieldList() const { return m_field; }
    QCheckBox* insertLabel() const { return m_insertLabel; }
    QLineEdit* label() const { return m_label; }
    QCheckBox* readOnly() const { return m_readOnly; }
    QCheckBox* required() const { return m_obligatorio; }
    QLineEdit* labelText() const { return m_labelText; }
    QComboBox* labelField() const { return m_labelField; }
    QPlainTextEdit* tabs() const { return m_tabs; }
    QComboBox* dataSetList() const { return m_dataSets; }
    QLineEdit* buttonText() const { return m_buttonText; }
    // Accepts when the choice is complete, else says what is missing.
    void confirm();
    // Not owned; null: message boxes.
    void setMessages(MessageService* messages) { m_messages = messages; }

private:
    void build();
    void fillFields();

    std::unique_ptr<FieldChooser> m_chooser;
    MessageService* m_messages = nullptr; // not owned
    QTabWidget* m_pages; // children, all of them
    QComboBox* m_field;
    QCheckBox* m_insertLabel;
    QLineEdit* m_label;
    QCheckBox* m_readOnly;
    QCheckBox* m_obligatorio;
    QLineEdit* m_labelText;
    QComboBox* m_color;
    QComboBox* m_labelField;
    QPlainTextEdit* m_tabs;
    QComboBox* m_dataSets;
    QLineEdit* m_buttonText;
    QCheckBox* m_createTabs;
};

} // namespace corvel
