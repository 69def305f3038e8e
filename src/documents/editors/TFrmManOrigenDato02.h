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
    explicit TFrmManOrigenDato02(DefinitionRow origen = DefinitionRow::session(), QWidget* parent = nullptr);

    int ActualId() const { return m_editor.ActualId(); }
    // Loads the row; raises CorvelError when its stored text is not well-formed XML.
    void setActualId(int id);
    void setAccion(int accion);
    // Saves the controls' values; raises CorvelError when the row is missing.
    void Grabar();

    QComboBox* ComboBox1() const { return m_tipoConexion; }
    QLineEdit* cxButtonEdit1() const { return m_cadena; }
    QComboBox* ComboBox2() const { return m_tipoBaseDatos; }
    QLineEdit* Edit1() const { return m_prefijo; }
    QPushButton* Button1() const { return m_aceptar; }
    QToolButton* botonCadena() const { return m_puntos; }

    // The builder ("..."): on OK its string, back end and engine replace the controls' values.
    void editarCadena();
    // Tests answer the builder here instead of showing it modally.
    std::function<void(ConnectionStringDialog&)> builderHook;

private:
    void CargarParametros();
    void aceptar();

    DataSourceEditor m_editor;
    QComboBox* m_tipoConexion;
    QLineEdit* m_cadena;
    QComboBox* m_tipoBaseDatos;
    QLineEdit* m_prefijo;
    QPushButton* m_aceptar;
    QToolButton* m_puntos;
};

} // namespace corvel
