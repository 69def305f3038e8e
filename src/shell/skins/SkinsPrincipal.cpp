/*
 * Creates the look over the ribbon with a Qt applier, routes the seam's selector visibility to it,
 * and applies the combo's choice whenever the ribbon triggers the combo item.
 */
#include "shell/skins/SkinsPrincipal.h"

#include "platform/model/RibbonModel.h"
#include "shell/PrincipalSeams.h"
#include "shell/skins/AparienciaPrincipal.h"
#include "shell/skins/AplicadorAparienciaQt.h"

#include <QMetaObject>

namespace corvel {

std::shared_ptr<AparienciaPrincipal> SkinsPrincipal::conectar(PrincipalSeams& seams, RibbonModel& cinta)
{
    auto apariencia = std::make_shared<AparienciaPrincipal>(cinta, std::make_shared<AplicadorAparienciaQt>());
    seams.skinSelectorVisible = [apariencia](bool visible) { apariencia->setSkinSelectorVisible(visible); };
    QObject::connect(&cinta, &RibbonModel::triggered, &cinta, [apariencia, &cinta](const QString& item) {
        if (item != QLatin1String(AparienciaPrincipal::Combo))
            return;
        const int indice = apariencia->indiceElegido();
        // A negative index means no entry is chosen, so nothing is applied.
        if (indice < 0)
            return;
        // Queued so that elegir runs after the trigger's own handling has returned; the index is
        // read now, at trigger time.
        QMetaObject::invokeMethod(
            &cinta, [apariencia, indice] { apariencia->elegir(indice); }, Qt::QueuedConnection);
    });
    return apariencia;
}

} // namespace corvel
