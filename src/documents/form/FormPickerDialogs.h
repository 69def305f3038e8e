#pragma once

#include "documents/form/FormPickers.h"

class QWidget;

namespace corvel {

class CaptionTranslator;
class DataSetPicker;

// The form viewer's choices as modal windows: the form picker, the record picker, the data
// set's viewer in picker mode (through the picker handed in) and Yes/No boxes.
class FormPickerDialogs : public FormPickers {
public:
    // `ventana`: the window the boxes belong to; `traductor` may be null. Neither owned.
    FormPickerDialogs(QWidget* ventana, CaptionTranslator* traductor);

    qint64 elegirFormulario(const QString& listaFormularios, qint64 idTabla) override;
    std::optional<qint64> seleccionarRegistro(int idOrigenDatos, const QString& sentencia) override;
    std::optional<qint64> seleccionarDeConjunto(qint64 idConjunto) override;
    bool confirmar(const QString& pregunta) override;

    // Where a data set's records are picked; without one, nothing is.
    void setDataSetPicker(DataSetPicker* picker) { m_dataSets = picker; } // not owned

private:
    QWidget* m_ventana; // not owned
    CaptionTranslator* m_traductor; // not owned
    DataSetPicker* m_dataSets = nullptr; // not owned
};

} // namespace corvel
