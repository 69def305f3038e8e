#pragma once

#include "documents/editors/DataSourceEditor.h"
#include "documents/editors/EditorDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace corvel {

class ConnectionStringDialog;

// "Configurar Origen de Datos": the back end, connection string, engine and table prefix of
// one data source. The string's "..." opens the connection builder.
class TFrmManOrigenDato02 : public EditorDialog {
    Q_OBJECT
public:
    explicit TFrmManOrigenDato02(DefinitionRow source = DefinitionRow::session(), QWidget* parent = nullptr);

    int ActualId() const { return m_editor.ActualId(); }
    // Loads the row; raises CorvelError when its stored text is not well-formed XML.
    void setActualId(int id);
    void setAccion(int accion);
    // Saves the controls' values; raises CorvelError when the row is missing.
    void Grabar();

    QComboBox* ComboBox1() const { return m_connectionType; }
    QLineEdit* cxButtonEdit1() const { return m_string; }
    QComboBox* ComboBox2() const { return m_databaseType; }
    QLineEdit* Edit1() const { return m_prefix; }
    QPushButton* Button1() const { return m_okButton; }
    QToolButton* stringButton() const { return m_points; }

    // The builder ("..."): on OK its string, back end and engine replace the controls' values.
    void editString();
    // Tests answer the builder here instead of showing it modally.
    std::function<void(ConnectionStringDialog&)> builderHook;

private:
    void CargarParametros();
    void confirm();

    DataSourceEditor m_editor;
    QComboBox* m_connectionType;
    QLineEdit* m_string;
    QComboBox* m_databaseType;
    QLineEdit* m_prefix;
    QPushButton* m_okButton;
    QToolButton* m_points;
};

} // namespace corvel
