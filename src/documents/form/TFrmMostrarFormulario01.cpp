/*
 * Builds the "Seleccionar Campo" dialog over a FieldChooser that holds the choice. build() creates
 * every widget once. setActualId hands the id to the chooser and refills the field lists. choice()
 * copies the widgets' state back into the chooser and takes the kind of control from the index of
 * the open tab. confirm() accepts only when the chooser names nothing missing.
 */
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

// Adds a tab with its own form layout and returns that layout through the reference, so the
// caller's next rows go onto the newest page.
QWidget* page(QTabWidget* pages, const QString& title, QFormLayout*& formulario)
{
    auto* w = new QWidget(pages);
    formulario = new QFormLayout(w);
    pages->addTab(w, title);
    return w;
}

} // namespace

// Delegates to the other constructor with a default FieldChooser, so both paths end in the same
// build().
TFrmMostrarFormulario01::TFrmMostrarFormulario01(QWidget* parent)
    : TFrmMostrarFormulario01(std::make_unique<FieldChooser>(), parent)
{
}

TFrmMostrarFormulario01::TFrmMostrarFormulario01(std::unique_ptr<FieldChooser> chooser, QWidget* parent)
    : QDialog(parent)
    , m_chooser(std::move(chooser))
{
    // build() reads the chooser's data sets, so it has to run after m_chooser is set in the
    // initializer list.
    build();
}

TFrmMostrarFormulario01::~TFrmMostrarFormulario01() = default;

void TFrmMostrarFormulario01::build()
{
    setWindowTitle(QStringLiteral("Seleccionar Campo"));
    m_pages = new QTabWidget(this);
    QFormLayout* f = nullptr;
    QWidget* p = page(m_pages, QStringLiteral("Campo"), f);
    m_field = new QComboBox(p);
    m_insertLabel = new QCheckBox(QStringLiteral("Insertar Etiqueta"), p);
    m_insertLabel->setChecked(true);
    m_label = new QLineEdit(p);
    m_readOnly = new QCheckBox(QStringLiteral("Solo Lectura"), p);
    m_obligatorio = new QCheckBox(QStringLiteral("Campo Obligatorio"), p);
    f->addRow(QStringLiteral("Campo"), m_field);
    f->addRow(m_insertLabel);
    f->addRow(QStringLiteral("Etiqueta"), m_label);
    f->addRow(m_readOnly);
    f->addRow(m_obligatorio);
    // Choosing a field lets the chooser work out its label name, and that name overwrites whatever
    // the label editor held.
    connect(m_field, &QComboBox::currentTextChanged, this, [this](const QString& campo) {
        m_chooser->setNombreCampo(campo);
        m_label->setText(m_chooser->NombreEtiqueta);
    });

    p = page(m_pages, QStringLiteral("Etiqueta"), f);
    m_labelText = new QLineEdit(p);
    m_color = new QComboBox(p);
    // The default entry stores 0, so leaving the colour untouched keeps the layout's own colour.
    m_color->addItem(QStringLiteral("(predeterminado)"), QVariant::fromValue<qint64>(0));
    // Stored as the layout keeps colours; black would read as the system's own (0).
    for (const auto& [name, color] : std::initializer_list<std::pair<const char*, QColor>> {
             { "Rojo", QColor(255, 0, 0) }, { "Verde", QColor(0, 128, 0) }, { "Azul", QColor(0, 0, 255) },
             { "Amarillo", QColor(255, 255, 192) }, { "Gris", QColor(224, 224, 224) } })
        m_color->addItem(QString::fromLatin1(name), QVariant::fromValue<qint64>(ControlColor::value(color)));
    m_labelField = new QComboBox(p);
    f->addRow(QStringLiteral("Texto "), m_labelText);
    f->addRow(QStringLiteral("Color"), m_color);
    f->addRow(QStringLiteral("Campo"), m_labelField);

    // Tab order is the kind of control, because choice() stores the tab index as TipoComponente:
    // Campo 0, Etiqueta 1, Paginas 2, Conjunto de Datos 3, Boton 4. Inserting or moving a page
    // changes what each kind means.
    p = page(m_pages, QStringLiteral("Paginas"), f);
    m_tabs = new QPlainTextEdit(p);
    f->addRow(QStringLiteral("Pestañas"), m_tabs);

    p = page(m_pages, QStringLiteral("Conjunto de Datos"), f);
    m_dataSets = new QComboBox(p);
    // The data-set list is filled once, at build time, and each item's data holds the set's id.
    for (const auto& [id, name] : m_chooser->dataSets())
        m_dataSets->addItem(name, QVariant::fromValue(id));
    f->addRow(QStringLiteral("Conjunto de Datos"), m_dataSets);

    p = page(m_pages, QStringLiteral("Boton"), f);
    m_buttonText = new QLineEdit(p);
    f->addRow(QStringLiteral("Texto"), m_buttonText);

    // Kept outside the tabs, so it is read whichever page is open.
    m_createTabs = new QCheckBox(QStringLiteral("Crear Pestañas"), this);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // Aceptar goes through confirm() rather than straight to accept(), so an incomplete choice
    // keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, &TFrmMostrarFormulario01::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_createTabs);
    layout->addWidget(buttons);
    resize(470, 335);
}

void TFrmMostrarFormulario01::setActualId(qint64 id)
{
    m_chooser->setActualId(id);
    fillFields();
}

void TFrmMostrarFormulario01::fillFields()
{
    // Signals stay blocked while the list is refilled. Otherwise clear() and addItems() would fire
    // the lambda, which would overwrite the chooser's field and label. If the chooser holds
    // "Precio" and the new list has it, it is selected. If the name is empty or not in the list,
    // the index is -1 and nothing is selected.
    const QString chosen = m_chooser->NombreCampo();
    m_field->blockSignals(true);
    m_field->clear();
    m_field->addItems(m_chooser->fields());
    m_field->setCurrentIndex(chosen.isEmpty() ? -1 : m_field->findText(chosen));
    m_field->blockSignals(false);
    // The label is set here by hand because the blocked signal did not update it.
    m_label->setText(m_chooser->NombreEtiqueta);
    m_labelField->clear();
    m_labelField->addItems(m_chooser->linkFields());
}

const FieldChooser& TFrmMostrarFormulario01::choice()
{
    FieldChooser& c = *m_chooser;
    // The open tab decides which kind of control is added.
    c.TipoComponente = m_pages->currentIndex();
    c.setNombreCampo(m_field->currentText());
    c.CrearEtiqueta = m_insertLabel->isChecked();
    c.NombreEtiqueta = m_label->text();
    c.CampoSoloLectura = m_readOnly->isChecked();
    c.CampoObligatorio = m_obligatorio->isChecked();
    c.TextoEtiqueta = m_labelText->text();
    c.ColorEtiqueta = m_color->currentData().toLongLong();
    c.CampoEtiqueta = m_labelField->currentText();
    c.Tabs = m_tabs->toPlainText();
    // With an empty data-set list the index is -1, and the id is stored as 0.
    c.setIdConjuntoDeDatos(m_dataSets->currentIndex() < 0 ? 0 : m_dataSets->currentData().toLongLong());
    c.TextoBoton = m_buttonText->text();
    c.CrearPestanas = m_createTabs->isChecked();
    return c;
}

void TFrmMostrarFormulario01::confirm()
{
    // choice() runs first, so missing() checks what the widgets hold right now.
    const QString missing = choice().missing();
    if (!missing.isEmpty()) {
        // The error goes to the service given through setMessages, or else to a message box over
        // this dialog. Either way the dialog stays open.
        if (m_messages)
            m_messages->showError(missing);
        else
            MessageBoxService(this).showError(missing);
        return;
    }
    accept();
}

} // namespace corvel
