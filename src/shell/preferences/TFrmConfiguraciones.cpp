/*
 * Builds the modal "Preferencias" dialog and maps each property onto one child control. The
 * constructor creates the font combo, size spin box, language combo, spacing checkbox and the two
 * buttons, all parented to the dialog, then lays them out as a grid above a button row. The values
 * live only in the controls: a caller sets them, runs the dialog, and reads them back after it is
 * accepted. Aceptar and Cancelar end the dialog through accept and reject.
 */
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

    auto* fontLabel = new QLabel(QStringLiteral("Fuente"), this);
    fontLabel->setObjectName(QStringLiteral("Label2"));
    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("cxFontNameComboBox1"));
    // Any name typed or stored is kept, installed or not.
    m_font->setEditable(true);
    auto* sizeLabel = new QLabel(QString::fromUtf8("Tamaño"), this);
    sizeLabel->setObjectName(QStringLiteral("Label1"));
    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("cxSpinEdit1"));
    // A value outside 1..72 is clamped by the spin box, so setTamanoLetra(0) shows and later
    // returns 1, and 100 returns 72.
    m_size->setRange(1, 72);
    m_languageLabel = new QLabel(QStringLiteral("Idioma"), this);
    m_languageLabel->setObjectName(QStringLiteral("Label3"));
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("cxComboBox1"));
    // Editable so that setIdioma can show a language that is not one of the two entries.
    m_language->setEditable(true);
    m_language->addItems({ QString::fromUtf8("Español"), QStringLiteral("English") });
    // The row is hidden but stays in the grid and keeps its text, so Idioma still returns whatever
    // setIdioma put there.
    m_languageLabel->hide();
    m_language->hide();
    m_spacing = new QCheckBox(QString::fromUtf8("Separación entre campos"), this);
    m_spacing->setObjectName(QStringLiteral("CheckBox1"));
    m_okButton = new QPushButton(QStringLiteral("Aceptar"), this);
    m_okButton->setObjectName(QStringLiteral("Button1"));
    // As the default button, Enter accepts the dialog.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    // accept makes exec return QDialog::Accepted; reject, also reached by Escape or closing the
    // window, makes it return Rejected.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(m_font, 0, 1);
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(m_size, 1, 1);
    grid->addWidget(m_languageLabel, 2, 0);
    grid->addWidget(m_language, 2, 1);
    // The checkbox sits in the field column of row 3, under the controls rather than the labels.
    grid->addWidget(m_spacing, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    // With the dialog as parent, this layout is installed on it; addLayout reparents the grid and
    // the button row to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QString TFrmConfiguraciones::NombreLetra() const
{
    // With the combo editable this returns the edit text, so a typed or stored name comes back
    // unchanged even when no installed font matches it.
    return m_font->currentText();
}

void TFrmConfiguraciones::setNombreLetra(const QString& name)
{
    m_font->setEditText(name);
}

int TFrmConfiguraciones::TamanoLetra() const
{
    return m_size->value();
}

void TFrmConfiguraciones::setTamanoLetra(int size)
{
    m_size->setValue(size);
}

QString TFrmConfiguraciones::Idioma() const
{
    return m_language->currentText();
}

void TFrmConfiguraciones::setIdioma(const QString& language)
{
    // setEditText shows the text as given, without having to match either entry.
    m_language->setEditText(language);
}

bool TFrmConfiguraciones::SeparacionCampos() const
{
    return m_spacing->isChecked();
}

void TFrmConfiguraciones::setSeparacionCampos(bool separate)
{
    m_spacing->setChecked(separate);
}

} // namespace corvel
