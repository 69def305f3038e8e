#pragma once

#include <QString>
#include <optional>

namespace corvel {

// The modal choices a form's reference fields and related grids ask the user for, so that
// the logic runs without a window (tests answer them).
class FormPickers {
public:
    virtual ~FormPickers() = default;
    // The form picker over the forms of table `idTabla` that the list allows: the chosen
    // form's Id, 0 on Cancel or when nothing is chosen.
    virtual qint64 elegirFormulario(const QString& listaFormularios, qint64 idTabla) = 0;
    // The record picker running `sentencia` on data source `idOrigenDatos`: the chosen Id,
    // nothing on Cancel.
    virtual std::optional<qint64> seleccionarRegistro(int idOrigenDatos, const QString& sentencia) = 0;
    // The data-set viewer of data set `idConjunto` in picker mode: the chosen row's Id,
    // nothing on Cancel.
    virtual std::optional<qint64> seleccionarDeConjunto(qint64 idConjunto) = 0;
    // A question with Yes and No; true on Yes.
    virtual bool confirmar(const QString& pregunta) = 0;
};

} // namespace corvel
