#include "documents/editors/TFrmManTabla03.h"

#include "documents/MessageBoxService.h"
#include "platform/core/ErrorText.h"
#include "platform/widgets/BusyCursor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

QTableWidget* grilla(QWidget* parent)
{
    auto* t = new QTableWidget(0, 2, parent);
    t->setHorizontalHeaderLabels({ QStringLiteral("Valor_numerico"), QStringLiteral("Valor_texto") });
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void llenar(QTableWidget* t, const QList<ReferenceOption>& opciones)
{
    t->setRowCount(0);
    for (const ReferenceOption& o : opciones) {
        const int fila = t->rowCount();
        t->insertRow(fila);
        t->setItem(
            fila, 0, new QTableWidgetItem(o.valorEntero ? QString::number(*o.valorEntero) : QString()));
        t->setItem(fila, 1, new QTableWidgetItem(o.valorTexto));
    }
}

} // namespace

TFrmManTabla03::TFrmManTabla03(DefinitionRow origen, QWidget* parent)
    : QDialog(parent)
    , m_editor(std::move(origen))
{
    setWindowTitle(QStringLiteral("Detalle de Referencia"));
    m_paginas = new QTabWidget(this);
    auto* tabla = new QWidget(m_paginas);
    m_tabla = new QComboBox(tabla);
    m_tabla->setEditable(false);
    m_tabla->addItems(m_editor.tablas());
    auto* filaTabla = new QHBoxLayout(tabla);
    filaTabla->addWidget(new QLabel(QStringLiteral("Tabla"), tabla));
    filaTabla->addWidget(m_tabla, 1);
    filaTabla->setAlignment(Qt::AlignTop);
    m_paginas->addTab(tabla, QStringLiteral("Tabla"));

    auto* lista = new QWidget(m_paginas);
    m_opciones = grilla(lista);
    m_agregar = new QPushButton(QStringLiteral("Agregar"), lista);
    m_eliminar = new QPushButton(QStringLiteral("Eliminar"), lista);
    auto* botonesLista = new QHBoxLayout;
    botonesLista->addWidget(m_agregar);
    botonesLista->addWidget(m_eliminar);
    botonesLista->addStretch();
    auto* columnaLista = new QVBoxLayout(lista);
    columnaLista->addWidget(m_opciones);
    columnaLista->addLayout(botonesLista);
    m_paginas->addTab(lista, QStringLiteral("Lista"));

    auto* crm = new QWidget(this);
    m_listas = new QComboBox(crm);
    m_cargar = new QPushButton(QStringLiteral("Cargar"), crm);
    m_crm = grilla(crm);
    m_crm->setHorizontalHeaderLabels({ QStringLiteral("Ordinal"), QStringLiteral("Rn_descriptor") });
    m_crm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_transferir = new QPushButton(QStringLiteral("Transferir"), crm);
    auto* columnaCrm = new QVBoxLayout(crm);
    auto* filaCrm = new QHBoxLayout;
    filaCrm->addWidget(m_listas, 1);
    filaCrm->addWidget(m_cargar);
    columnaCrm->addLayout(filaCrm);
    columnaCrm->addWidget(m_crm);
    columnaCrm->addWidget(m_transferir);

    connect(m_agregar, &QPushButton::clicked, this, [this] {
        leerOpciones();
        m_editor.Agregar();
        mostrarOpciones();
    });
    connect(m_eliminar, &QPushButton::clicked, this, [this] {
        leerOpciones();
        m_editor.Eliminar(m_opciones->currentRow());
        mostrarOpciones();
    });
    connect(m_cargar, &QPushButton::clicked, this, [this] {
        accion([&] {
            BusyCursor ocupado;
            m_editor.Cargar();
            m_listas->blockSignals(true);
            m_listas->clear();
            m_listas->addItems(m_editor.listasCrm());
            m_listas->setCurrentIndex(-1);
            m_listas->blockSignals(false);
        });
    });
    connect(m_listas, &QComboBox::textActivated, this, [this](const QString& nombre) {
        accion([&] {
            m_editor.ElegirLista(nombre);
            llenar(m_crm, m_editor.opcionesCrm());
        });
    });
    connect(m_transferir, &QPushButton::clicked, this, [this] {
        leerOpciones();
        m_editor.Transferir();
        mostrarOpciones();
    });

    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(m_paginas, 3);
    cuerpo->addWidget(crm, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cuerpo);
    layout->addWidget(botones);
    resize(760, 420);
}

TFrmManTabla03::~TFrmManTabla03() = default;

void TFrmManTabla03::setDatos(const QString& detalle, bool xmlSiVacio)
{
    m_editor.setDatos(detalle, xmlSiVacio);
    if (m_tabla->findText(m_editor.Tabla) < 0)
        m_tabla->addItem(m_editor.Tabla); // a table no longer registered stays chosen
    m_tabla->setCurrentText(m_editor.Tabla);
    mostrarOpciones();
}

QString TFrmManTabla03::Datos()
{
    m_editor.Tabla = m_tabla->currentText();
    leerOpciones();
    return m_editor.Datos();
}

void TFrmManTabla03::leerOpciones()
{
    m_editor.opciones.clear();
    for (int fila = 0; fila < m_opciones->rowCount(); ++fila) {
        ReferenceOption o;
        const QString numero
            = m_opciones->item(fila, 0) ? m_opciones->item(fila, 0)->text().trimmed() : QString();
        bool ok = false;
        const int valor = numero.toInt(&ok);
        if (!numero.isEmpty())
            o.valorEntero = ok ? valor : 0;
        o.valorTexto = m_opciones->item(fila, 1) ? m_opciones->item(fila, 1)->text() : QString();
        m_editor.opciones << o;
    }
}

void TFrmManTabla03::mostrarOpciones()
{
    llenar(m_opciones, m_editor.opciones);
}

void TFrmManTabla03::accion(const std::function<void()>& hacer)
{
    try {
        hacer();
    } catch (const std::exception& e) {
        const QString mensaje = exceptionText(errorText(e));
        if (m_mensajes)
            m_mensajes->showError(mensaje);
        else
            MessageBoxService(this).showError(mensaje);
    }
}

} // namespace corvel
