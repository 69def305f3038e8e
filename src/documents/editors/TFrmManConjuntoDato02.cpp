#include "documents/editors/TFrmManConjuntoDato02.h"

#include "documents/editors/ExternalEditor.h"
#include "platform/widgets/CodeEditor.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

TFrmManConjuntoDato02::TFrmManConjuntoDato02(DefinitionRow origen, QWidget* parent)
    : EditorDialog(parent)
    , m_editor(std::move(origen))
    , m_memo(new CodeEditor(this))
{
    setWindowTitle(QStringLiteral("Configuracion"));
    auto* botones = new QDialogButtonBox(this);
    m_editar = botones->addButton(QStringLiteral("Editar externo"), QDialogButtonBox::ActionRole);
    auto* aceptarBoton = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    if (ExternalEditor::command().isEmpty()) {
        m_editar->setToolTip(ExternalEditor::setupHint());
    }
    connect(aceptarBoton, &QPushButton::clicked, this, &TFrmManConjuntoDato02::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_editar, &QPushButton::clicked, this, &TFrmManConjuntoDato02::editarExterno);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(botones);
    resize(800, 560);
}

void TFrmManConjuntoDato02::setActualId(int id)
{
    m_editor.setActualId(id);
    m_memo->setPlainText(m_editor.texto());
}

void TFrmManConjuntoDato02::Grabar()
{
    m_editor.setTexto(m_memo->toPlainText());
    m_editor.Grabar();
}

void TFrmManConjuntoDato02::Editar()
{
    m_editor.setTexto(m_memo->toPlainText());
    m_editor.Editar();
    m_memo->setPlainText(m_editor.texto());
}

void TFrmManConjuntoDato02::aceptar()
{
    if (guarded([this] { Grabar(); }))
        accept();
}

void TFrmManConjuntoDato02::editarExterno()
{
    guarded([this] { Editar(); });
}

} // namespace corvel
