/*
 * Edits one data source's connection type, connection string, database type and table prefix,
 * through a form over DataSourceEditor. The constructor fills both combo lists and loads the
 * editor's parameters into the controls; setActualId loads another row and then refreshes them.
 * The "..." button opens ConnectionStringDialog with the current values, and on acceptance copies
 * its string and both types back into the controls. "Aceptar" writes the controls into the
 * editor's parameters and saves them through the editor, and closes the dialog only when guarded
 * reports success.
 */
#include "documents/editors/TFrmManOrigenDato02.h"

#include "documents/editors/ConnectionStringDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

// A stored value the list does not hold is added, never shown empty and saved blank.
void selectText(QComboBox* list, const QString& text)
{
    // The match is exact and case-sensitive, so a stored value that differs only in case is
    // appended as a new entry instead of matching an existing one.
    int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An empty text with no match leaves index at -1, which clears the selection instead of adding
    // a blank entry.
    if (index < 0 && !text.isEmpty()) {
        list->addItem(text);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

} // namespace

TFrmManOrigenDato02::TFrmManOrigenDato02(DefinitionRow source, QWidget* parent)
    : EditorDialog(parent)
    , m_editor(std::move(source))
    , m_connectionType(new QComboBox(this))
    , m_string(new QLineEdit(this))
    , m_databaseType(new QComboBox(this))
    , m_prefix(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Configurar Origen de Datos"));
    m_connectionType->addItems(DataSourceParameters::connectionTypes());
    m_databaseType->addItems(DataSourceParameters::databaseTypes());
    m_points = new QToolButton(this);
    m_points->setText(QStringLiteral("..."));
    m_points->setToolTip(QStringLiteral("Propiedades de conexion"));
    // editString runs inside guarded, the same wrapper confirm uses around Grabar.
    connect(m_points, &QToolButton::clicked, this, [this] { guarded([this] { editString(); }); });
    auto* stringRow = new QHBoxLayout;
    stringRow->setContentsMargins(0, 0, 0, 0);
    stringRow->addWidget(m_string);
    stringRow->addWidget(m_points);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo de Conexion"), m_connectionType);
    form->addRow(QStringLiteral("Cadena de Conexion"), stringRow);
    form->addRow(QStringLiteral("Tipo Base de Datos"), m_databaseType);
    form->addRow(QStringLiteral("Prefijo Tablas"), m_prefix);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(m_okButton, &QPushButton::clicked, this, &TFrmManOrigenDato02::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The width is fixed at 680 and the height comes from the layout, so the form is not stretched
    // vertically.
    resize(680, sizeHint().height());
    // Fills the controls for the row the editor holds at construction.
    CargarParametros();
}

void TFrmManOrigenDato02::setActualId(int id)
{
    m_editor.setActualId(id);
    // Reached only when loading did not raise; on an error the controls keep their earlier values.
    CargarParametros();
}

void TFrmManOrigenDato02::setAccion(int accion)
{
    // Any other value leaves the title set by the constructor.
    if (accion == 1)
        setWindowTitle(QStringLiteral(" Agregar "));
    else if (accion == 2)
        setWindowTitle(QStringLiteral(" Modificar "));
}

void TFrmManOrigenDato02::CargarParametros()
{
    const DataSourceParameters& p = m_editor.parameters();
    // selectText appends a stored type missing from the fixed lists, so a later save writes it
    // back unchanged.
    selectText(m_connectionType, p.TipoConexion);
    selectText(m_databaseType, p.TipoBaseDatos);
    m_string->setText(p.ConnectionString);
    m_prefix->setText(p.PrefijoTablas);
}

void TFrmManOrigenDato02::Grabar()
{
    DataSourceParameters& p = m_editor.parameters();
    // The parameters are overwritten in place before saving, so after a failed save the editor
    // already holds the dialog's values.
    p.TipoConexion = m_connectionType->currentText();
    p.TipoBaseDatos = m_databaseType->currentText();
    p.ConnectionString = m_string->text();
    p.PrefijoTablas = m_prefix->text();
    m_editor.Grabar();
}

void TFrmManOrigenDato02::editString()
{
    ConnectionStringDialog builder(
        m_connectionType->currentText(), m_databaseType->currentText(), m_string->text(), this);
    // builderHook replaces the modal exec. Either way, the result() check below decides whether
    // anything is copied.
    if (builderHook)
        builderHook(builder);
    else
        builder.exec();
    if (builder.result() != QDialog::Accepted)
        return;
    m_string->setText(builder.connectString());
    // The builder may return types outside the lists; selectText appends them so they are kept.
    selectText(m_connectionType, builder.connectionType());
    selectText(m_databaseType, builder.databaseType());
}

void TFrmManOrigenDato02::confirm()
{
    // A failed save leaves the dialog open with the user's entries.
    if (guarded([this] { Grabar(); }))
        accept();
}

} // namespace corvel
