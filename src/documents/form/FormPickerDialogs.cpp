#include "documents/form/FormPickerDialogs.h"

#include "documents/common/DataSetPicker.h"
#include "documents/common/DialogPlacement.h"
#include "documents/common/TFrmMostrarConjuntoDato01.h"
#include "documents/form/TFrmFormularioSeleccionar.h"

#include <QApplication>
#include <QMessageBox>

namespace corvel {

FormPickerDialogs::FormPickerDialogs(QWidget* ventana, CaptionTranslator* traductor)
    : m_ventana(ventana)
    , m_traductor(traductor)
{
}

qint64 FormPickerDialogs::elegirFormulario(const QString& listaFormularios, qint64 idTabla)
{
    TFrmMostrarConjuntoDato01 selector(m_ventana);
    selector.setListaFormularios(listaFormularios);
    selector.setIdTabla(idTabla);
    return selector.exec() == QDialog::Accepted ? selector.IdFormulario() : 0;
}

std::optional<qint64> FormPickerDialogs::seleccionarRegistro(int idOrigenDatos, const QString& sentencia)
{
    TFrmFormularioSeleccionar selector(m_ventana);
    selector.setIdOrigenDatos(idOrigenDatos);
    selector.Sentencia = sentencia;
    selector.setSizeGripEnabled(true);
    DialogPlacement::centre(selector, selector.size(), DialogPlacement::screenOf(m_ventana));
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.IdSeleccionado();
}

std::optional<qint64> FormPickerDialogs::seleccionarDeConjunto(qint64 idConjunto)
{
    if (!m_dataSets)
        return std::nullopt;
    return m_dataSets->pickRecord(m_ventana, m_traductor, idConjunto);
}

bool FormPickerDialogs::confirmar(const QString& pregunta)
{
    return QMessageBox::question(m_ventana, QApplication::applicationName(), pregunta,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace corvel
