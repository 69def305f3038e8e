/*
 * Builds a dialog titled Alerta that shows one note under a Notas label, with a Cerrar button that
 * accepts the dialog. setNota fills the text area and Nota reads it back. Because the area is
 * read-only, Nota returns what setNota last put there.
 */
#include "shell/customer/TFrmQuendaMostrarAlerta.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

TFrmQuendaMostrarAlerta::TFrmQuendaMostrarAlerta(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmQuendaMostrarAlerta"));
    setWindowTitle(QStringLiteral("Alerta"));
    auto* label = new QLabel(QStringLiteral("Notas"), this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // Stretch factor 1 gives the text area all extra height when the dialog grows.
    layout->addWidget(m_memo, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(420, 300);
}

void TFrmQuendaMostrarAlerta::setNota(const QString& note)
{
    m_memo->setPlainText(note);
}

QString TFrmQuendaMostrarAlerta::Nota() const
{
    return m_memo->toPlainText();
}

} // namespace corvel
