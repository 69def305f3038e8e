#include "shell/TFrmCambioClave.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

TFrmCambioClave::TFrmCambioClave(PasswordStore& store, qint64 idUsuario, QWidget* parent)
    : QDialog(parent)
    , m_reglas(store)
    , m_idUsuario(idUsuario)
    , m_edit1(new QLineEdit(this))
    , m_edit2(new QLineEdit(this))
    , m_edit3(new QLineEdit(this))
    , m_button1(new QPushButton(QStringLiteral("Aceptar"), this))
    , m_button2(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("FrmCambioClave"));
    setWindowTitle(QStringLiteral("Cambio de clave"));
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit3->setObjectName(QStringLiteral("Edit3"));
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button2->setObjectName(QStringLiteral("Button2"));
    for (QLineEdit* edit : { m_edit1, m_edit2, m_edit3 })
        edit->setEchoMode(QLineEdit::Password);
    m_button1->setAutoDefault(false);
    m_button2->setAutoDefault(false);

    auto* banner = new QLabel(QStringLiteral("Cambio de clave"), this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setStyleSheet(QStringLiteral("background:#2f5f9a;color:white;font-size:16px;padding:10px;"));
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Clave actual"), this), m_edit1);
    form->addRow(new QLabel(QStringLiteral("Nueva clave"), this), m_edit2);
    form->addRow(new QLabel(QStringLiteral("Repetir nueva clave"), this), m_edit3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button1);
    buttons->addWidget(m_button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_button1, &QPushButton::clicked, this, &TFrmCambioClave::aceptar);
    connect(m_button2, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmCambioClave::ClaveActual() const
{
    return m_edit1->text();
}

void TFrmCambioClave::setClaveActual(const QString& clave)
{
    m_edit1->setText(clave);
}

QString TFrmCambioClave::NuevaClave() const
{
    return m_edit2->text();
}

void TFrmCambioClave::setNuevaClave(const QString& clave)
{
    m_edit2->setText(clave);
    m_edit3->setText(clave);
}

void TFrmCambioClave::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects
}

void TFrmCambioClave::mostrar(const QString& texto)
{
    emit mensaje(texto);
    if (!m_silencioso)
        QMessageBox::information(this, windowTitle(), texto);
}

void TFrmCambioClave::aceptar()
{
    CambioClave::Respuesta r;
    try {
        r = m_reglas.Aceptar(m_idUsuario, m_edit1->text(), m_edit2->text(), m_edit3->text());
    } catch (const std::exception& e) {
        // A failing database leaves the dialog open.
        mostrar(QStringLiteral("Excepcion: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    m_ultimo = r.resultado;
    mostrar(r.mensaje);
    if (r.cerrar)
        accept();
    else
        m_edit2->setFocus();
}

} // namespace corvel
