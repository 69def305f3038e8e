#include "documents/common/TFrmMostrarConjuntoDato01.h"

#include "documents/common/FormPickerList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

TFrmMostrarConjuntoDato01::TFrmMostrarConjuntoDato01(QWidget* parent)
    : QDialog(parent)
    , m_formularios(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFrmMostrarConjuntoDato01"));
    setWindowTitle(QStringLiteral("Seleccionar Formulario"));
    m_formularios->setObjectName(QStringLiteral("ListBox1"));
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_formularios, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(new QLabel(QStringLiteral("Formularios Disponibles"), this));
    columna->addWidget(m_formularios);
    columna->addLayout(botones);
    setFixedSize(360, 300);
}

void TFrmMostrarConjuntoDato01::setIdTabla(qint64 idTabla)
{
    m_formularios->clear();
    for (const FormPickerList::Formulario& f : FormPickerList::leer(m_lista, idTabla)) {
        auto* item = new QListWidgetItem(f.nombre, m_formularios);
        item->setData(Qt::UserRole, f.id);
    }
    if (m_formularios->count() > 0)
        m_formularios->setCurrentRow(0);
}

int TFrmMostrarConjuntoDato01::FormulariosDisponibles() const
{
    return m_formularios->count();
}

qint64 TFrmMostrarConjuntoDato01::IdFormulario() const
{
    const QListWidgetItem* item = m_formularios->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

} // namespace corvel
