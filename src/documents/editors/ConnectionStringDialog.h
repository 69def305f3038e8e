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
    ConnectionStringDialog(const QString& connectionType, const QString& databaseType,
        const QString& connectString, QWidget* parent = nullptr);

    QString connectString() const;
    // The back end and engine of the chosen kind; both keep the caller's values while the kind
    // is the one read from its string.
    QString connectionType() const;
    QString databaseType() const;

    QComboBox* type() const { return m_type; }
    QLineEdit* campo(const QString& key) const { return m_fields.value(key); }
    QPushButton* testButton() const { return m_testButton; }
    QLabel* resultLabel() const { return m_result; }

    // "Probar conexion": the result shows under the fields.
    void testConnection();

private:
    void showFields();
    ConnectionSettings current() const;

    QString m_connectionType;
    QString m_databaseType;
    ConnectionSettings m_parsed;
    QComboBox* m_type;
    QFormLayout* m_form;
    QMap<QString, QLineEdit*> m_fields;
    QPushButton* m_testButton;
    QLabel* m_result;
};

} // namespace corvel
