/*
 * Shows a data-set viewer in picker mode inside a modal dialog and returns the Id the controller
 * holds as current when the user accepts. With SeleccionandoRegistro set, the viewer's open
 * command calls acceptSelection, which accepts the dialog, so OK and a double click both end the
 * dialog that way. The controller's document is closed after exec whatever the outcome. The result
 * is empty on cancel or close.
 */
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
    QDialog dialog(window, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog.setObjectName(QStringLiteral("SeleccionarRegistro"));
    dialog.setWindowTitle(QStringLiteral("Seleccionar"));
    dialog.setSizeGripEnabled(true);
    auto* visor = new TFrmMostrarConjuntoDato(&dialog, translator);
    visor->setParameterForms(m_parameterForms);
    DataSetController& dataSet = visor->controller();
    dataSet.SeleccionandoRegistro = true;
    // The callback refers to the dialog on this stack frame, so it is only usable while exec runs.
    dataSet.acceptSelection = [&dialog] { dialog.accept(); };
    visor->setActualId(dataSetId);
    // The placeholder title gives way to the definition's name once setActualId has loaded it.
    dialog.setWindowTitle(dataSet.Nombre());

    auto* okButton = new QPushButton(QStringLiteral("Aceptar"), &dialog);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), &dialog);
    okButton->setObjectName(QStringLiteral("Aceptar"));
    cancelButton->setObjectName(QStringLiteral("Cancelar"));
    // "Aceptar" is the viewer's own open command, which in picker mode closes with OK.
    QObject::connect(okButton, &QPushButton::clicked, visor, [visor] {
        // A failure to open is shown in the viewer, and the dialog stays open.
        try {
            visor->Modificar();
        } catch (const std::exception& e) {
            visor->showMessage(errorText(e));
        }
    });
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(visor, 1);
    column->addLayout(buttons);

    const QRect area = DialogPlacement::screenOf(window);
    // For example, a 1920 by 1080 area gives a 1536 by 648 dialog.
    DialogPlacement::centre(dialog, QSize(qRound(area.width() * 0.8), qRound(area.height() * 0.6)), area);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The Id is read here, before closeDocument runs.
    const std::optional<qint64> chosen = accepted ? std::optional<qint64>(dataSet.IdActual()) : std::nullopt;
    // The picker has no tab whose closing would keep what the user arranged in its grid.
    dataSet.closeDocument();
    return chosen;
}

} // namespace corvel
