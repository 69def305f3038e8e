#include "documents/form/TFrmMostrarFormulario01.h"

#include "documents/MessageBoxService.h"
#include "documents/form/ControlColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

QWidget* pagina(QTabWidget* paginas, const QString& titulo, QFormLayout*& formulario)
{
    auto* w = new QWidget(paginas);
    formulario = new QFormLayout(w);
    paginas->addTab(w, titulo);
    return w;
}

} // namespace

TFrmMostrarFormulario01::TFrmMostrarFormulario01(QWidget* parent)
    : TFrmMostrarFormulario01(std::make_unique<FieldChooser>(), parent)
{
}

TFrmMostrarFormulario01::TFrmMostrarFormulario01(std::unique_ptr<FieldChooser> chooser, QWidget* parent)
    : QDialog(parent)
    , m_chooser(std::move(chooser))
{
    construir();
}

TFrmMostrarFormulario01::~TFrmMostrarFormulario01() = default;

void TFrmMostrarFormulario01::construir()
{
    setWindowTitle(QStringLiteral("Seleccionar Campo"));
    m_paginas = new QTabWidget(this);
    QFormLayout* f = nullptr;
    QWidget* p = pagina(m_paginas, QStringLiteral("Campo"), f);
    m_campo = new QComboBox(p);
    m_insertarEtiqueta = new QCheckBox(QStringLiteral("Insertar Etiqueta"), p);
    m_insertarEtiqueta->setChecked(true);
    m_etiqueta = new QLineEdit(p);
    m_soloLectura = new QCheckBox(QStringLiteral("Solo Lectura"), p);
    m_obligatorio = new QCheckBox(QStringLiteral("Campo Obligatorio"), p);
    f->addRow(QStringLiteral("Campo"), m_campo);
    f->addRow(m_insertarEtiqueta);
    f->addRow(QStringLiteral("Etiqueta"), m_etiqueta);
    f->addRow(m_soloLectura);
    f->addRow(m_obligatorio);
    connect(m_campo, &QComboBox::currentTextChanged, this, [this](const QString& campo) {
        m_chooser->setNombreCampo(campo);
        m_etiqueta->setText(m_chooser->NombreEtiqueta);
    });

    p = pagina(m_paginas, QStringLiteral("Etiqueta"), f);
    m_textoEtiqueta = new QLineEdit(p);
    m_color = new QComboBox(p);
    m_color->addItem(QStringLiteral("(predeterminado)"), QVariant::fromValue<qint64>(0));
    // Stored as the layout keeps colours; black would read as the system's own (0).
    for (const auto& [nombre, color] : std::initializer_list<std::pair<const char*, QColor>> {
             { "Rojo", QColor(255, 0, 0) }, { "Verde", QColor(0, 128, 0) }, { "Azul", QColor(0, 0, 255) },
             { "Amarillo", QColor(255, 255, 192) }, { "Gris", QColor(224, 224, 224) } })
        m_color->addItem(
            QString::fromLatin1(nombre), QVariant::fromValue<qint64>(ControlColor::valor(color)));
    m_campoEtiqueta = new QComboBox(p);
    f->addRow(QStringLiteral("Texto "), m_textoEtiqueta);
    f->addRow(QStringLiteral("Color"), m_color);
    f->addRow(QStringLiteral("Campo"), m_campoEtiqueta);

    p = pagina(m_paginas, QStringLiteral("Paginas"), f);
    m_pestanas = new QPlainTextEdit(p);
    f->addRow(QStringLiteral("Pestañas"), m_pestanas);

    p = pagina(m_paginas, QStringLiteral("Conjunto de Datos"), f);
    m_conjuntos = new QComboBox(p);
    for (const auto& [id, nombre] : m_chooser->conjuntos())
        m_conjuntos->addItem(nombre, QVariant::fromValue(id));
    f->addRow(QStringLiteral("Conjunto de Datos"), m_conjuntos);

    p = pagina(m_paginas, QStringLiteral("Boton"), f);
    m_textoBoton = new QLineEdit(p);
    f->addRow(QStringLiteral("Texto"), m_textoBoton);

    m_crearPestanas = new QCheckBox(QStringLiteral("Crear Pestañas"), this);
    auto* botones = new QDialogButtonBox(this);
    auto* ok = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TFrmMostrarFormulario01::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
    layout->addWidget(m_crearPestanas);
    layout->addWidget(botones);
    resize(470, 335);
}

void TFrmMostrarFormulario01::setActualId(qint64 id)
{
    m_chooser->setActualId(id);
    llenarCampos();
}

void TFrmMostrarFormulario01::llenarCampos()
{
    const QString elegido = m_chooser->NombreCampo();
    m_campo->blockSignals(true);
    m_campo->clear();
    m_campo->addItems(m_chooser->campos());
    m_campo->setCurrentIndex(elegido.isEmpty() ? -1 : m_campo->findText(elegido));
    m_campo->blockSignals(false);
    m_etiqueta->setText(m_chooser->NombreEtiqueta);
    m_campoEtiqueta->clear();
    m_campoEtiqueta->addItems(m_chooser->camposEnlace());
}

const FieldChooser& TFrmMostrarFormulario01::eleccion()
{
    FieldChooser& c = *m_chooser;
    c.TipoComponente = m_paginas->currentIndex();
    c.setNombreCampo(m_campo->currentText());
    c.CrearEtiqueta = m_insertarEtiqueta->isChecked();
    c.NombreEtiqueta = m_etiqueta->text();
    c.CampoSoloLectura = m_soloLectura->isChecked();
    c.CampoObligatorio = m_obligatorio->isChecked();
    c.TextoEtiqueta = m_textoEtiqueta->text();
    c.ColorEtiqueta = m_color->currentData().toLongLong();
    c.CampoEtiqueta = m_campoEtiqueta->currentText();
    c.Pestanas = m_pestanas->toPlainText();
    c.setIdConjuntoDeDatos(m_conjuntos->currentIndex() < 0 ? 0 : m_conjuntos->currentData().toLongLong());
    c.TextoBoton = m_textoBoton->text();
    c.CrearPestanas = m_crearPestanas->isChecked();
    return c;
}

void TFrmMostrarFormulario01::aceptar()
{
    const QString falta = eleccion().faltante();
    if (!falta.isEmpty()) {
        if (m_mensajes)
            m_mensajes->showError(falta);
        else
            MessageBoxService(this).showError(falta);
        return;
    }
    accept();
}

} // namespace corvel
