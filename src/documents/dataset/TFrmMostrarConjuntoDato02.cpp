#include "documents/dataset/TFrmMostrarConjuntoDato02.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

enum Columna { Ubicacion, Tipo, Formato, ColumnaTotal };

QComboBox* lista(const QStringList& valores, const QString& actual)
{
    auto* combo = new QComboBox;
    combo->addItems(valores);
    combo->setEditable(false);
    const int i = combo->findText(actual);
    if (i >= 0) {
        combo->setCurrentIndex(i);
    } else {
        // A stored word the list lacks stays as it was.
        combo->addItem(actual);
        combo->setCurrentIndex(combo->count() - 1);
    }
    return combo;
}

QString textoDe(const QTableWidget* tabla, int fila, int columna)
{
    if (auto* combo = qobject_cast<QComboBox*>(tabla->cellWidget(fila, columna)))
        return combo->currentText();
    const QTableWidgetItem* item = tabla->item(fila, columna);
    return item ? item->text() : QString();
}

} // namespace

TFrmMostrarConjuntoDato02::TFrmMostrarConjuntoDato02(QWidget* parent)
    : QDialog(parent)
    , m_tabla(new QTableWidget(0, 4, this))
{
    setWindowTitle(QStringLiteral("Totalizadores"));
    m_tabla->setHorizontalHeaderLabels({ QStringLiteral("Ubicacion"), QStringLiteral("Tipo"),
        QStringLiteral("Formato"), QStringLiteral("Columna") });
    m_tabla->horizontalHeader()->setStretchLastSection(true);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* agregar = new QPushButton(QStringLiteral("Agregar"), this);
    auto* eliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    agregar->setObjectName(QStringLiteral("Agregar"));
    eliminar->setObjectName(QStringLiteral("Eliminar"));
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    connect(agregar, &QPushButton::clicked, this, &TFrmMostrarConjuntoDato02::Agregar);
    connect(eliminar, &QPushButton::clicked, this, &TFrmMostrarConjuntoDato02::Eliminar);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addWidget(agregar);
    botones->addWidget(eliminar);
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabla);
    layout->addLayout(botones);
    resize(640, 320);
}

void TFrmMostrarConjuntoDato02::setVista(const GridState& estado)
{
    m_estado = estado;
    m_columnas.clear();
    for (const GridColumn& c : estado.columns)
        m_columnas.append(c.caption);
    m_tabla->setRowCount(0);
    for (const TotalsRow& fila : FilasTotalizadores(estado))
        agregarFila(fila);
}

void TFrmMostrarConjuntoDato02::agregarFila(const TotalsRow& fila)
{
    const int n = m_tabla->rowCount();
    m_tabla->insertRow(n);
    m_tabla->setCellWidget(
        n, Ubicacion, lista({ QStringLiteral("Agrupamiento"), QStringLiteral("General") }, fila.Ubicacion));
    m_tabla->setCellWidget(n, Tipo,
        lista({ QStringLiteral("Contar"), QStringLiteral("Minimo"), QStringLiteral("Maximo"),
                  QStringLiteral("Promedio"), QStringLiteral("Suma") },
            fila.Tipo));
    m_tabla->setItem(n, Formato, new QTableWidgetItem(fila.Formato));
    m_tabla->setCellWidget(n, ColumnaTotal, lista(m_columnas, fila.Columna));
    m_tabla->setCurrentCell(n, Formato);
    // Lists show their longest choice whole.
    for (int column : { int(Ubicacion), int(Tipo) })
        m_tabla->setColumnWidth(
            column, qMax(m_tabla->columnWidth(column), m_tabla->cellWidget(n, column)->sizeHint().width()));
}

void TFrmMostrarConjuntoDato02::Agregar()
{
    agregarFila(FilaTotalizadorNueva(m_estado));
}

void TFrmMostrarConjuntoDato02::Eliminar()
{
    const int fila = m_tabla->currentRow();
    if (fila >= 0)
        m_tabla->removeRow(fila);
}

QVector<TotalsRow> TFrmMostrarConjuntoDato02::filas() const
{
    QVector<TotalsRow> out;
    for (int i = 0; i < m_tabla->rowCount(); ++i)
        out.append({ textoDe(m_tabla, i, Ubicacion), textoDe(m_tabla, i, Tipo), textoDe(m_tabla, i, Formato),
            textoDe(m_tabla, i, ColumnaTotal) });
    return out;
}

} // namespace corvel
