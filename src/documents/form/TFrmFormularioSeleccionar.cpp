#include "documents/form/TFrmFormularioSeleccionar.h"

#include "documents/MessageBoxService.h"
#include "documents/UserFont.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTableModel.h"
#include "platform/widgets/BusyCursor.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace corvel {

TFrmFormularioSeleccionar::TFrmFormularioSeleccionar(QWidget* parent)
    : QDialog(parent)
    , m_text(new QLineEdit(this))
    , m_grilla(new QTableView(this))
    , m_aceptar(new QPushButton(QStringLiteral("Aceptar"), this))
{
    setObjectName(QStringLiteral("TFrmFormularioSeleccionar"));
    setWindowTitle(QStringLiteral("Seleccionar"));
    UserFont::apply(*this);
    m_text->setObjectName(QStringLiteral("Edit1"));
    m_text->clear();
    // Every letter typed turns upper case where it stands.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString mayusculas = texto.toUpper();
        if (mayusculas == texto)
            return;
        const int cursor = m_text->cursorPosition();
        m_text->setText(mayusculas);
        m_text->setCursorPosition(cursor);
    });
    connect(m_text, &QLineEdit::returnPressed, this, &TFrmFormularioSeleccionar::Buscar);
    auto* find = new QPushButton(QStringLiteral("Buscar"), this);
    find->setObjectName(QStringLiteral("Buscar"));
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &TFrmFormularioSeleccionar::Buscar);

    m_grilla->setObjectName(QStringLiteral("cxGrid1"));
    m_grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_grilla, &QTableView::doubleClicked, this, [this](const QModelIndex&) { accept(); });

    m_aceptar->setObjectName(QStringLiteral("Aceptar"));
    m_aceptar->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setAutoDefault(false);
    connect(m_aceptar, &QPushButton::clicked, this, &TFrmFormularioSeleccionar::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar"), this));
    busqueda->addWidget(m_text, 1);
    busqueda->addWidget(find);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_aceptar);
    buttons->addWidget(cancelar);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(busqueda);
    columna->addWidget(m_grilla, 1);
    columna->addLayout(buttons);
    resize(640, 420);
}

TFrmFormularioSeleccionar::~TFrmFormularioSeleccionar()
{
    m_grilla->setModel(nullptr); // the rows go with the query
}

void TFrmFormularioSeleccionar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Buscar();
}

void TFrmFormularioSeleccionar::Buscar()
{
    BusyCursor busy;
    m_grilla->setModel(nullptr);
    delete m_modelo;
    m_modelo = nullptr;
    try {
        m_buscador.Sentencia = Sentencia;
        m_buscador.find(m_text->text());
    } catch (const std::exception& e) {
        showMessage(exceptionText(errorText(e)));
        return;
    }
    if (MemTable* rows = m_buscador.query().DataSet()) {
        m_modelo = new MemTableModel(rows, this);
        m_grilla->setModel(m_modelo);
        m_grilla->resizeColumnsToContents();
        if (m_modelo->rowCount() > 0)
            m_grilla->selectRow(0);
    }
    // Rows without an Id cannot be chosen: say so where the user looks.
    const bool conId = m_buscador.hasId();
    m_aceptar->setEnabled(conId);
    m_aceptar->setToolTip(conId ? QString() : RecordPicker::messageWithoutId());
}

qint64 TFrmFormularioSeleccionar::IdSeleccionado() const
{
    const QModelIndex actual = m_grilla->currentIndex();
    return m_buscador.IdSeleccionado(actual.isValid() ? actual.row() : -1);
}

void TFrmFormularioSeleccionar::accept()
{
    if (!m_buscador.hasId() && m_modelo && m_modelo->rowCount() > 0) {
        showMessage(RecordPicker::messageWithoutId());
        return;
    }
    QDialog::accept();
}

void TFrmFormularioSeleccionar::showMessage(const QString& texto)
{
    if (m_showMessage)
        m_showMessage(texto);
    else
        MessageBoxService(this, QApplication::applicationName()).showError(texto);
}

} // namespace corvel
