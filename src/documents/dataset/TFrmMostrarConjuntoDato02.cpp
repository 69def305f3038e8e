/*
 * Builds the modal totals dialog: a four-column table with one row per total, where place, kind
 * and column are picked from drop-down lists and the format is a plain text cell. setView stores
 * the grid state, collects its column captions for the column lists and adds one row per existing
 * total through SubtotalRows. Agregar appends the row NewSubtotalRow gives, and Eliminar drops the
 * current row. rows() reads the table back into TotalsRow values for the caller to apply after
 * accept. setView must run before Agregar, because both the default row and the column list come
 * from the stored state.
 */
#include "documents/dataset/TFrmMostrarConjuntoDato02.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

// Column indexes of the table in header order; TotalColumn is the fourth column, captioned
// "Columna".
enum Columna { Ubicacion, Tipo, Formato, TotalColumn };

// Makes a non-editable combo with the given choices and selects `actual`; for example, "Suma" in
// the kind list selects index 4, after Contar, Minimo, Maximo and Promedio.
QComboBox* list(const QStringList& values, const QString& actual)
{
    auto* combo = new QComboBox;
    combo->addItems(values);
    combo->setEditable(false);
    const int i = combo->findText(actual);
    if (i >= 0) {
        combo->setCurrentIndex(i);
    } else {
        // A stored word the list lacks stays as it was.
        combo->addItem(actual);
        // Selecting the appended last item makes currentText return the stored word, so rows()
        // writes it back unchanged.
        combo->setCurrentIndex(combo->count() - 1);
    }
    return combo;
}

// Reads a cell that holds either a combo (its shown text) or a plain item; a cell with neither
// gives an empty string.
QString textOf(const QTableWidget* tabla, int row, int column)
{
    if (auto* combo = qobject_cast<QComboBox*>(tabla->cellWidget(row, column)))
        return combo->currentText();
    const QTableWidgetItem* item = tabla->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// The table starts with zero rows and four columns and is a child of the dialog.
TFrmMostrarConjuntoDato02::TFrmMostrarConjuntoDato02(QWidget* parent)
    : QDialog(parent)
    , m_table(new QTableWidget(0, 4, this))
{
    setWindowTitle(QStringLiteral("Totalizadores"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("Ubicacion"), QStringLiteral("Tipo"),
        QStringLiteral("Formato"), QStringLiteral("Columna") });
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* add = new QPushButton(QStringLiteral("Agregar"), this);
    auto* remove = new QPushButton(QStringLiteral("Eliminar"), this);
    auto* okButton = new QPushButton(QStringLiteral("Aceptar"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    // Object names let each button be found by name, for example through findChild.
    add->setObjectName(QStringLiteral("Agregar"));
    remove->setObjectName(QStringLiteral("Eliminar"));
    okButton->setObjectName(QStringLiteral("Aceptar"));
    cancelButton->setObjectName(QStringLiteral("Cancelar"));
    connect(add, &QPushButton::clicked, this, &TFrmMostrarConjuntoDato02::Agregar);
    connect(remove, &QPushButton::clicked, this, &TFrmMostrarConjuntoDato02::Eliminar);
    // Aceptar only closes the dialog with the Accepted result; nothing is applied here, and the
    // caller reads rows() afterwards.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    resize(640, 320);
}

// Setting the row count to 0 clears earlier rows, so a second call does not duplicate totals.
// m_columns is filled before any addRow because each row's column list is built from it.
void TFrmMostrarConjuntoDato02::setView(const GridState& state)
{
    m_state = state;
    m_columns.clear();
    for (const GridColumn& c : state.columns)
        m_columns.append(c.caption);
    m_table->setRowCount(0);
    for (const TotalsRow& row : SubtotalRows(state))
        addRow(row);
}

void TFrmMostrarConjuntoDato02::addRow(const TotalsRow& row)
{
    // The new row goes at the end; its index n equals the old row count.
    const int n = m_table->rowCount();
    m_table->insertRow(n);
    m_table->setCellWidget(
        n, Ubicacion, list({ QStringLiteral("Agrupamiento"), QStringLiteral("General") }, row.Ubicacion));
    m_table->setCellWidget(n, Tipo,
        list({ QStringLiteral("Contar"), QStringLiteral("Minimo"), QStringLiteral("Maximo"),
                 QStringLiteral("Promedio"), QStringLiteral("Suma") },
            row.Tipo));
    m_table->setItem(n, Formato, new QTableWidgetItem(row.Formato));
    m_table->setCellWidget(n, TotalColumn, list(m_columns, row.Columna));
    // Puts the cursor on the new row, so an Eliminar right after removes that row.
    m_table->setCurrentCell(n, Formato);
    // Lists show their longest choice whole.
    for (int column : { int(Ubicacion), int(Tipo) })
        m_table->setColumnWidth(
            column, qMax(m_table->columnWidth(column), m_table->cellWidget(n, column)->sizeHint().width()));
}

// Appends a count total in the group footers over the first column of the state last given to
// setView; with no columns, the column cell is empty.
void TFrmMostrarConjuntoDato02::Agregar()
{
    addRow(NewSubtotalRow(m_state));
}

// With no current row (-1), nothing is removed.
void TFrmMostrarConjuntoDato02::Eliminar()
{
    const int row = m_table->currentRow();
    if (row >= 0)
        m_table->removeRow(row);
}

// Rows come out in table order, each value being the shown text, so an unknown word kept by `list`
// survives unchanged.
QVector<TotalsRow> TFrmMostrarConjuntoDato02::rows() const
{
    QVector<TotalsRow> out;
    for (int i = 0; i < m_table->rowCount(); ++i)
        out.append({ textOf(m_table, i, Ubicacion), textOf(m_table, i, Tipo), textOf(m_table, i, Formato),
            textOf(m_table, i, TotalColumn) });
    return out;
}

} // namespace corvel
