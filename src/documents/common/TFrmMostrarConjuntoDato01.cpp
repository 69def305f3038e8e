/*
 * The "Seleccionar Formulario" dialog. It lists the forms a table's record may be opened in, each
 * item carrying the form's Id in Qt::UserRole, and reports the chosen Id. The caller sets the form
 * list first, then the table, then runs the dialog.
 */
#include "documents/common/TFrmMostrarConjuntoDato01.h"

#include "documents/common/FormPickerList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

// The object names mirror the controls' names, so other code can find them with findChild.
TFrmMostrarConjuntoDato01::TFrmMostrarConjuntoDato01(QWidget* parent)
    : QDialog(parent)
    , m_forms(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFrmMostrarConjuntoDato01"));
    setWindowTitle(QStringLiteral("Seleccionar Formulario"));
    m_forms->setObjectName(QStringLiteral("ListBox1"));
    auto* okButton = new QPushButton(QStringLiteral("Aceptar"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    okButton->setObjectName(QStringLiteral("Aceptar"));
    cancelButton->setObjectName(QStringLiteral("Cancelar"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click accepts the dialog with the clicked item as the current one.
    connect(m_forms, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Formularios Disponibles"), this));
    column->addWidget(m_forms);
    column->addLayout(buttons);
    setFixedSize(360, 300);
}

void TFrmMostrarConjuntoDato01::setIdTabla(qint64 tableId)
{
    // Refilling clears the previous table's items; the list text used is whatever
    // setListaFormularios stored before this call.
    m_forms->clear();
    for (const FormPickerList::Formulario& f : FormPickerList::read(m_list, tableId)) {
        auto* item = new QListWidgetItem(f.name, m_forms);
        item->setData(Qt::UserRole, f.id);
    }
    // Selecting the first row lets OK work without a click; with no forms, nothing is current and
    // IdFormulario answers 0.
    if (m_forms->count() > 0)
        m_forms->setCurrentRow(0);
}

int TFrmMostrarConjuntoDato01::FormulariosDisponibles() const
{
    return m_forms->count();
}

qint64 TFrmMostrarConjuntoDato01::IdFormulario() const
{
    const QListWidgetItem* item = m_forms->currentItem();
    // A current item that is not selected counts as no choice, so the answer is 0, which names no
    // form.
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

} // namespace corvel
