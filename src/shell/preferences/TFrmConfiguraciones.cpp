#include "shell/preferences/TFrmConfiguraciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace corvel {

TFrmConfiguraciones::TFrmConfiguraciones(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConfiguraciones"));
    setWindowTitle(QStringLiteral("Preferencias"));
    setModal(true);

    auto* etiquetaFuente = new QLabel(QStringLiteral("Fuente"), this);
    etiquetaFuente->setObjectName(QStringLiteral("Label2"));
    m_fuente = new QFontComboBox(this);
    m_fuente->setObjectName(QStringLiteral("cxFontNameComboBox1"));
    // Any name typed or stored is kept, installed or not.
    m_fuente->setEditable(true);
    auto* etiquetaTamano = new QLabel(QString::fromUtf8("Tamaño"), this);
    etiquetaTamano->setObjectName(QStringLiteral("Label1"));
    m_tamano = new QSpinBox(this);
    m_tamano->setObjectName(QStringLiteral("cxSpinEdit1"));
    m_tamano->setRange(1, 72);
    m_etiquetaIdioma = new QLabel(QStringLiteral("Idioma"), this);
    m_etiquetaIdioma->setObjectName(QStringLiteral("Label3"));
    m_idioma = new QComboBox(this);
    m_idioma->setObjectName(QStringLiteral("cxComboBox1"));
    m_idioma->setEditable(true);
    m_idioma->addItems({ QString::fromUtf8("Español"), QStringLiteral("English") });
    m_etiquetaIdioma->hide();
    m_idioma->hide();
    m_separacion = new QCheckBox(QString::fromUtf8("Separación entre campos"), this);
    m_separacion->setObjectName(QStringLiteral("CheckBox1"));
    m_aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    m_aceptar->setObjectName(QStringLiteral("Button1"));
    m_aceptar->setDefault(true);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("Button2"));
    connect(m_aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(etiquetaFuente, 0, 0);
    grid->addWidget(m_fuente, 0, 1);
    grid->addWidget(etiquetaTamano, 1, 0);
    grid->addWidget(m_tamano, 1, 1);
    grid->addWidget(m_etiquetaIdioma, 2, 0);
    grid->addWidget(m_idioma, 2, 1);
    grid->addWidget(m_separacion, 3, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_aceptar);
    botones->addWidget(m_cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(botones);
}

QString TFrmConfiguraciones::NombreLetra() const
{
    return m_fuente->currentText();
}

void TFrmConfiguraciones::setNombreLetra(const QString& nombre)
{
    m_fuente->setEditText(nombre);
}

int TFrmConfiguraciones::TamanoLetra() const
{
    return m_tamano->value();
}

void TFrmConfiguraciones::setTamanoLetra(int tamano)
{
    m_tamano->setValue(tamano);
}

QString TFrmConfiguraciones::Idioma() const
{
    return m_idioma->currentText();
}

void TFrmConfiguraciones::setIdioma(const QString& idioma)
{
    m_idioma->setEditText(idioma);
}

bool TFrmConfiguraciones::SeparacionCampos() const
{
    return m_separacion->isChecked();
}

void TFrmConfiguraciones::setSeparacionCampos(bool separar)
{
    m_separacion->setChecked(separar);
}

} // namespace corvel
