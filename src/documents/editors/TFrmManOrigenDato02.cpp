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
    int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !text.isEmpty()) {
        list->addItem(text);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

} // namespace

TFrmManOrigenDato02::TFrmManOrigenDato02(DefinitionRow origen, QWidget* parent)
    : EditorDialog(parent)
    , m_editor(std::move(origen))
    , m_tipoConexion(new QComboBox(this))
    , m_cadena(new QLineEdit(this))
    , m_tipoBaseDatos(new QComboBox(this))
    , m_prefijo(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Configurar Origen de Datos"));
    m_tipoConexion->addItems(DataSourceParameters::tiposConexion());
    m_tipoBaseDatos->addItems(DataSourceParameters::tiposBaseDatos());
    m_puntos = new QToolButton(this);
    m_puntos->setText(QStringLiteral("..."));
    m_puntos->setToolTip(QStringLiteral("Propiedades de conexion"));
    connect(m_puntos, &QToolButton::clicked, this, [this] { guarded([this] { editarCadena(); }); });
    auto* cadena = new QHBoxLayout;
    cadena->setContentsMargins(0, 0, 0, 0);
    cadena->addWidget(m_cadena);
    cadena->addWidget(m_puntos);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo de Conexion"), m_tipoConexion);
    form->addRow(QStringLiteral("Cadena de Conexion"), cadena);
    form->addRow(QStringLiteral("Tipo Base de Datos"), m_tipoBaseDatos);
    form->addRow(QStringLiteral("Prefijo Tablas"), m_prefijo);

    auto* botones = new QDialogButtonBox(this);
    m_aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(m_aceptar, &QPushButton::clicked, this, &TFrmManOrigenDato02::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(botones);
    resize(680, sizeHint().height());
    CargarParametros();
}

void TFrmManOrigenDato02::setActualId(int id)
{
    m_editor.setActualId(id);
    CargarParametros();
}

void TFrmManOrigenDato02::setAccion(int accion)
{
    if (accion == 1)
        setWindowTitle(QStringLiteral(" Agregar "));
    else if (accion == 2)
        setWindowTitle(QStringLiteral(" Modificar "));
}

void TFrmManOrigenDato02::CargarParametros()
{
    const DataSourceParameters& p = m_editor.parametros();
    selectText(m_tipoConexion, p.TipoConexion);
    selectText(m_tipoBaseDatos, p.TipoBaseDatos);
    m_cadena->setText(p.CadenaConexion);
    m_prefijo->setText(p.PrefijoTablas);
}

void TFrmManOrigenDato02::Grabar()
{
    DataSourceParameters& p = m_editor.parametros();
    p.TipoConexion = m_tipoConexion->currentText();
    p.TipoBaseDatos = m_tipoBaseDatos->currentText();
    p.CadenaConexion = m_cadena->text();
    p.PrefijoTablas = m_prefijo->text();
    m_editor.Grabar();
}

void TFrmManOrigenDato02::editarCadena()
{
    ConnectionStringDialog builder(
        m_tipoConexion->currentText(), m_tipoBaseDatos->currentText(), m_cadena->text(), this);
    if (builderHook)
        builderHook(builder);
    else
        builder.exec();
    if (builder.result() != QDialog::Accepted)
        return;
    m_cadena->setText(builder.cadena());
    selectText(m_tipoConexion, builder.tipoConexion());
    selectText(m_tipoBaseDatos, builder.tipoBaseDatos());
}

void TFrmManOrigenDato02::aceptar()
{
    if (guarded([this] { Grabar(); }))
        accept();
}

} // namespace corvel
