#pragma once

#include "documents/editors/ConnectionSettings.h"
#include "documents/editors/EditorDialog.h"

#include <QMap>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvel {

// "Propiedades de conexion": builds a data source's connection string for one back end and
// tries it through the program's own drivers. Cancelling leaves the caller's string as it was.
class ConnectionStringDialog : public EditorDialog {
    Q_OBJECT
public:
    ConnectionStringDialog(const QString& tipoConexion, const QString& tipoBaseDatos, const QString& cadena,
        QWidget* parent = nullptr);

    QString cadena() const;
    // The back end and engine of the chosen kind; both keep the caller's values while the kind
    // is the one read from its string.
    QString tipoConexion() const;
    QString tipoBaseDatos() const;

    QComboBox* tipo() const { return m_tipo; }
    QLineEdit* campo(const QString& key) const { return m_campos.value(key); }
    QPushButton* botonProbar() const { return m_probar; }
    QLabel* resultado() const { return m_resultado; }

    // "Probar conexion": the result shows under the fields.
    void probar();

private:
    void showFields();
    ConnectionSettings current() const;

    QString m_tipoConexion;
    QString m_tipoBaseDatos;
    ConnectionSettings m_leido;
    QComboBox* m_tipo;
    QFormLayout* m_form;
    QMap<QString, QLineEdit*> m_campos;
    QPushButton* m_probar;
    QLabel* m_resultado;
};

} // namespace corvel
