/*
 * Gives the form viewer its choices as real modal windows. Each call builds its dialog on the
 * stack, parents it to m_window and runs it modally; Accepted becomes the chosen value, and
 * anything else becomes 0, nothing or false. Picking from a data set goes through a DataSetPicker
 * set after construction, and until one is set that choice always yields nothing.
 */
#include "documents/form/FormPickerDialogs.h"

#include "documents/MessageBoxService.h"
#include "documents/common/DataSetPicker.h"
#include "documents/common/DialogPlacement.h"
#include "documents/common/TFrmMostrarConjuntoDato01.h"
#include "documents/form/TFrmFormularioSeleccionar.h"

#include <QApplication>

namespace corvel {

FormPickerDialogs::FormPickerDialogs(QWidget* window, CaptionTranslator* translator)
    : m_window(window)
    , m_translator(translator)
{
}

qint64 FormPickerDialogs::chooseForm(const QString& formList, qint64 tableId)
{
    TFrmMostrarConjuntoDato01 selector(m_window);
    selector.setListaFormularios(formList);
    selector.setIdTabla(tableId);
    // Any result other than Accepted, such as Escape or closing the window, reads as 0, the same
    // as nothing chosen.
    return selector.exec() == QDialog::Accepted ? selector.IdFormulario() : 0;
}

std::optional<qint64> FormPickerDialogs::selectRecord(int dataSourceId, const QString& statement)
{
    TFrmFormularioSeleccionar selector(m_window);
    selector.setIdOrigenDatos(dataSourceId);
    selector.Sentencia = statement;
    selector.setSizeGripEnabled(true);
    // The resizable picker is placed at the centre of the screen holding m_window, at its current
    // size.
    DialogPlacement::centre(selector, selector.size(), DialogPlacement::screenOf(m_window));
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.IdSeleccionado();
}

std::optional<qint64> FormPickerDialogs::selectFromDataSet(qint64 dataSetId)
{
    // With no picker set, this behaves as if the user had cancelled.
    if (!m_dataSets)
        return std::nullopt;
    return m_dataSets->pickRecord(m_window, m_translator, dataSetId);
}

bool FormPickerDialogs::confirm(const QString& question)
{
    return MessageBoxService(m_window, QApplication::applicationName()).askYesNo(question);
}

} // namespace corvel
