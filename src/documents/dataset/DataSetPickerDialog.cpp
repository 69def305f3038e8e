#include "documents/dataset/DataSetPickerDialog.h"

#include "documents/common/DialogPlacement.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/core/ErrorText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

std::optional<qint64> DataSetPickerDialog::pickRecord(
    QWidget* window, CaptionTranslator* translator, qint64 dataSetId)
{
    QDialog dialogo(window, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialogo.setObjectName(QStringLiteral("SeleccionarRegistro"));
    dialogo.setWindowTitle(QStringLiteral("Seleccionar"));
    dialogo.setSizeGripEnabled(true);
    auto* visor = new TFrmMostrarConjuntoDato(&dialogo, translator);
    visor->setParameterForms(m_parameterForms);
    DataSetController& conjunto = visor->controlador();
    conjunto.SeleccionandoRegistro = true;
    conjunto.acceptSelection = [&dialogo] { dialogo.accept(); };
    visor->setActualId(dataSetId);
    dialogo.setWindowTitle(conjunto.Nombre());

    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &dialogo);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    // "Aceptar" is the viewer's own open command, which in picker mode closes with OK.
    QObject::connect(aceptar, &QPushButton::clicked, visor, [visor] {
        try {
            visor->Modificar();
        } catch (const std::exception& e) {
            visor->showMessage(errorText(e));
        }
    });
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aceptar);
    buttons->addWidget(cancelar);
    auto* columna = new QVBoxLayout(&dialogo);
    columna->addWidget(visor, 1);
    columna->addLayout(buttons);

    const QRect area = DialogPlacement::screenOf(window);
    DialogPlacement::centre(dialogo, QSize(qRound(area.width() * 0.8), qRound(area.height() * 0.6)), area);
    const bool aceptado = dialogo.exec() == QDialog::Accepted;
    const std::optional<qint64> elegido
        = aceptado ? std::optional<qint64>(conjunto.IdActual()) : std::nullopt;
    // The picker has no tab whose closing would keep what the user arranged in its grid.
    conjunto.closeDocument();
    return elegido;
}

} // namespace corvel
