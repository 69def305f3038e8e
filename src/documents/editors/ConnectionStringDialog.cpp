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
    const QString& tipoConexion, const QString& tipoBaseDatos, const QString& cadena, QWidget* parent)
    : EditorDialog(parent)
    , m_tipoConexion(tipoConexion)
    , m_tipoBaseDatos(tipoBaseDatos)
    , m_leido(ConnectionSettings::parse(tipoConexion, tipoBaseDatos, cadena))
    , m_tipo(new QComboBox(this))
    , m_form(new QFormLayout)
    , m_probar(new QPushButton(QStringLiteral("Probar conexion"), this))
    , m_resultado(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Propiedades de conexion"));
    for (const ConnectionSettings::Kind kind : ConnectionSettings::kinds())
        m_tipo->addItem(ConnectionSettings::kindName(kind), int(kind));
    m_tipo->setCurrentIndex(m_tipo->findData(int(m_leido.kind())));
    m_resultado->setWordWrap(true);
    m_resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_probar, &QPushButton::clicked, this, &ConnectionStringDialog::probar);
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &ConnectionStringDialog::showFields);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Tipo de origen"), m_tipo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_form);
    layout->addWidget(m_probar, 0, Qt::AlignLeft);
    layout->addWidget(m_resultado);
    layout->addWidget(botones);
    showFields();
    resize(520, sizeHint().height());
}

ConnectionSettings ConnectionStringDialog::current() const
{
    ConnectionSettings s = m_leido;
    s.setKind(ConnectionSettings::Kind(m_tipo->currentData().toInt()));
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        s.setValue(it.key(), it.value()->text());
    return s;
}

void ConnectionStringDialog::showFields()
{
    const ConnectionSettings s = current(); // the typed values survive a change of kind
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    const QMap<QString, QLineEdit*> before = m_campos;
    m_campos.clear();
    const auto kind = ConnectionSettings::Kind(m_tipo->currentData().toInt());
    for (const ConnectionSettings::Field& field : ConnectionSettings::fields(kind)) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field.key);
        edit->setText(before.contains(field.key) ? before.value(field.key)->text() : s.value(field.key));
        if (field.secret)
            edit->setEchoMode(QLineEdit::Password);
        m_form->addRow(field.label, edit);
        m_campos.insert(field.key, edit);
    }
    m_resultado->clear();
}

QString ConnectionStringDialog::cadena() const
{
    return current().cadena();
}

QString ConnectionStringDialog::tipoConexion() const
{
    const ConnectionSettings s = current();
    return s.kind() == m_leido.kind() ? m_tipoConexion : ConnectionSettings::tipoConexion(s.kind());
}

QString ConnectionStringDialog::tipoBaseDatos() const
{
    const ConnectionSettings s = current();
    const QString engine = ConnectionSettings::tipoBaseDatos(s.kind());
    return s.kind() == m_leido.kind() || engine.isEmpty() ? m_tipoBaseDatos : engine;
}

void ConnectionStringDialog::probar()
{
    try {
        BusyCursor wait;
        ConnectionSettings::probar(tipoConexion(), tipoBaseDatos(), cadena());
        m_resultado->setText(QStringLiteral("La conexion se abrio correctamente"));
    } catch (const std::exception& e) {
        m_resultado->setText(QStringLiteral("No se pudo conectar: %1").arg(errorText(e)));
    }
}

} // namespace corvel
