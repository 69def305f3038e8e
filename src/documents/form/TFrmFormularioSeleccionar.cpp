/*
 * Runs the picker's search with the text typed in an upper-casing box and shows the resulting rows
 * in a read-only grid where one whole row is selected at a time. The caller reads the chosen row's
 * Id after the dialog is accepted. Find rebuilds the grid's model from the picker's query each
 * time it runs: on the first show, on Enter and on the Buscar button. accept refuses rows that
 * lack an Id column. Errors go to the injected display function, or to an error box when none is
 * set.
 */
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
    , m_grid(new QTableView(this))
    , m_okButton(new QPushButton(QStringLiteral("Aceptar"), this))
{
    setObjectName(QStringLiteral("TFrmFormularioSeleccionar"));
    setWindowTitle(QStringLiteral("Seleccionar"));
    UserFont::apply(*this);
    m_text->setObjectName(QStringLiteral("Edit1"));
    m_text->clear();
    // Every letter typed turns upper case where it stands.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString uppercase = text.toUpper();
        if (uppercase == text)
            return;
        // setText moves the cursor to the end, so the position is kept: typing "a" at position 2
        // of "XYZ" leaves the cursor at 3 in "XYaZ", and it stays at 3 in "XYAZ".
        const int cursor = m_text->cursorPosition();
        // setText does not emit textEdited, so this replacement does not re-enter the handler.
        m_text->setText(uppercase);
        m_text->setCursorPosition(cursor);
    });
    connect(m_text, &QLineEdit::returnPressed, this, &TFrmFormularioSeleccionar::Find);
    auto* find = new QPushButton(QStringLiteral("Buscar"), this);
    find->setObjectName(QStringLiteral("Buscar"));
    // Every button has autoDefault off, so the dialog finds no default button for Enter, and Enter
    // in the box only searches.
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &TFrmFormularioSeleccionar::Find);

    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Goes through the overridden accept, so a double-click is refused the same way as the Aceptar
    // button when the rows have no Id.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex&) { accept(); });

    m_okButton->setObjectName(QStringLiteral("Aceptar"));
    m_okButton->setAutoDefault(false);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("Cancelar"));
    cancelButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &TFrmFormularioSeleccionar::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Buscar"), this));
    search->addWidget(m_text, 1);
    search->addWidget(find);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(search);
    column->addWidget(m_grid, 1);
    column->addLayout(buttons);
    resize(640, 420);
}

TFrmFormularioSeleccionar::~TFrmFormularioSeleccionar()
{
    // The members, the picker and its rows among them, are destroyed before QWidget deletes the
    // child grid and model, so the grid lets go of the model here, while the rows still exist.
    m_grid->setModel(nullptr); // the rows go with the query
}

void TFrmFormularioSeleccionar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows keep the rows and selection already on screen instead of searching again.
    if (m_shown)
        return;
    m_shown = true;
    Find();
}

void TFrmFormularioSeleccionar::Find()
{
    BusyCursor busy;
    // The grid drops the model before it is deleted; deleting a null m_modelo does nothing.
    m_grid->setModel(nullptr);
    delete m_modelo;
    m_modelo = nullptr;
    try {
        // Copied on every search, so a statement changed between searches is the one that runs.
        m_picker.Sentencia = Sentencia;
        m_picker.find(m_text->text());
    } catch (const std::exception& e) {
        showMessage(exceptionText(errorText(e)));
        return;
    }
    // Without a data set the grid stays empty.
    if (MemTable* rows = m_picker.query().DataSet()) {
        m_modelo = new MemTableModel(rows, this);
        m_grid->setModel(m_modelo);
        m_grid->resizeColumnsToContents();
        // Selecting the first row makes the current index valid, so Aceptar takes that row without
        // a click.
        if (m_modelo->rowCount() > 0)
            m_grid->selectRow(0);
    }
    // Rows without an Id cannot be chosen: say so where the user looks.
    const bool withId = m_picker.hasId();
    m_okButton->setEnabled(withId);
    m_okButton->setToolTip(withId ? QString() : RecordPicker::messageWithoutId());
}

qint64 TFrmFormularioSeleccionar::IdSeleccionado() const
{
    const QModelIndex actual = m_grid->currentIndex();
    // With no current index the picker gets -1, a row out of range.
    return m_picker.IdSeleccionado(actual.isValid() ? actual.row() : -1);
}

void TFrmFormularioSeleccionar::accept()
{
    // Refused only when there are rows without an Id; with no rows or no model the dialog closes.
    if (!m_picker.hasId() && m_modelo && m_modelo->rowCount() > 0) {
        showMessage(RecordPicker::messageWithoutId());
        return;
    }
    QDialog::accept();
}

void TFrmFormularioSeleccionar::showMessage(const QString& text)
{
    if (m_showMessage)
        m_showMessage(text);
    else
        MessageBoxService(this, QApplication::applicationName()).showError(text);
}

} // namespace corvel
