/*
 * A dialog that edits a ConnectionSettings parsed once from the caller's string and rebuilt from
 * the widgets whenever a result is needed. The kind combo lists every kind; changing it rebuilds
 * the form through showFields. current merges the parsed settings, the chosen kind and the line
 * edits' texts, and connectString, connectionType, databaseType and the test button all read it.
 * The caller's values change only through these getters.
 */
#include "documents/editors/ConnectionStringDialog.h"

#include "platform/core/ErrorText.h"
#include "platform/widgets/BusyCursor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

ConnectionStringDialog::ConnectionStringDialog(
    const QString& connectionType, const QString& databaseType, const QString& connectString, QWidget* parent)
    : EditorDialog(parent)
    , m_connectionType(connectionType)
    , m_databaseType(databaseType)
    , m_parsed(ConnectionSettings::parse(connectionType, databaseType, connectString))
    , m_type(new QComboBox(this))
    , m_form(new QFormLayout)
    , m_testButton(new QPushButton(QStringLiteral("Probar conexion"), this))
    , m_result(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Propiedades de conexion"));
    for (const ConnectionSettings::Kind kind : ConnectionSettings::kinds())
        m_type->addItem(ConnectionSettings::kindName(kind), int(kind));
    m_type->setCurrentIndex(m_type->findData(int(m_parsed.kind())));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_testButton, &QPushButton::clicked, this, &ConnectionStringDialog::testConnection);
    // The index was set above before this connection existed, so showFields is called once at the
    // end of construction to fill the form.
    connect(m_type, &QComboBox::currentIndexChanged, this, &ConnectionStringDialog::showFields);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Tipo de origen"), m_type);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_form);
    layout->addWidget(m_testButton, 0, Qt::AlignLeft);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
    showFields();
    resize(520, sizeHint().height());
}

ConnectionSettings ConnectionStringDialog::current() const
{
    // Starting from the parsed settings keeps unshown keys while the kind stays; setKind drops
    // them for another kind, and then every visible field's text is stored, empty texts included,
    // which clears those keys from the string.
    ConnectionSettings s = m_parsed;
    s.setKind(ConnectionSettings::Kind(m_type->currentData().toInt()));
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        s.setValue(it.key(), it.value()->text());
    return s;
}

void ConnectionStringDialog::showFields()
{
    const ConnectionSettings s = current(); // the typed values survive a change of kind
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    const QMap<QString, QLineEdit*> before = m_fields;
    m_fields.clear();
    const auto kind = ConnectionSettings::Kind(m_type->currentData().toInt());
    // One line edit per field of the selected kind, named after its key so it can be found by key.
    for (const ConnectionSettings::Field& field : ConnectionSettings::fields(kind)) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field.key);
        edit->setText(before.contains(field.key) ? before.value(field.key)->text() : s.value(field.key));
        if (field.secret)
            edit->setEchoMode(QLineEdit::Password);
        m_form->addRow(field.label, edit);
        m_fields.insert(field.key, edit);
    }
    // A previous test result belongs to the former settings and is cleared.
    m_result->clear();
}

QString ConnectionStringDialog::connectString() const
{
    return current().connectString();
}

QString ConnectionStringDialog::connectionType() const
{
    const ConnectionSettings s = current();
    // While the kind equals the parsed one, the caller's back-end name is returned unchanged, so a
    // UNIDAC string read as SQL Server stays UNIDAC instead of becoming ADO.
    return s.kind() == m_parsed.kind() ? m_connectionType : ConnectionSettings::connectionType(s.kind());
}

QString ConnectionStringDialog::databaseType() const
{
    const ConnectionSettings s = current();
    const QString engine = ConnectionSettings::databaseType(s.kind());
    // An empty engine, as for ODBC and HTTP, also keeps the caller's engine.
    return s.kind() == m_parsed.kind() || engine.isEmpty() ? m_databaseType : engine;
}

void ConnectionStringDialog::testConnection()
{
    // The test uses the same three values the caller would read; any std::exception becomes the
    // message under the fields instead of leaving the slot.
    try {
        BusyCursor busy;
        ConnectionSettings::testConnection(connectionType(), databaseType(), connectString());
        m_result->setText(QStringLiteral("La conexion se abrio correctamente"));
    } catch (const std::exception& e) {
        m_result->setText(QStringLiteral("No se pudo conectar: %1").arg(errorText(e)));
    }
}

} // namespace corvel
