/*
 * Builds the read-only detail dialog. The constructor sets up a margin-free table centred on the
 * screen. CrearColumnasDetalle then adopts a drill-down model, shows it and hides each column the
 * model reports as invisible. The dialog becomes the model's Qt parent, so the model is deleted
 * with the window.
 */
#include "documents/cube/TFrmMostrarCuboDetalle.h"

#include "platform/pivot/PivotDrillDownModel.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace corvel {

TFrmMostrarCuboDetalle::TFrmMostrarCuboDetalle(QWidget* parent)
    : QDialog(parent)
    , m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("TFrmMostrarCuboDetalle"));
    setWindowTitle(QStringLiteral("Detalle de Datos"));
    resize(769, 435);
    // Centres on the primary screen's usable area; when there is no screen, the window keeps the
    // position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_table->setObjectName(QStringLiteral("TableView"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void TFrmMostrarCuboDetalle::CrearColumnasDetalle(PivotDrillDownModel* model)
{
    model->setParent(this);
    m_model = model;
    m_table->setModel(model);
    // Visibility is applied once, for the columns the model has now; columns added later are not
    // hidden by this loop.
    for (int c = 0; c < model->columnCount(); ++c)
        m_table->setColumnHidden(c, !model->isColumnVisible(c));
}

} // namespace corvel
