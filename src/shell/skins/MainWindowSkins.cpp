/*
 * Creates the main window's appearance with a Qt painter and connects it to the window: the seam
 * that shows or hides the selector, and the combo's trigger, turned into a queued choice. Both
 * lambdas hold the shared pointer, which keeps the appearance alive.
 */
#include "shell/skins/MainWindowSkins.h"

#include "platform/model/RibbonModel.h"
#include "shell/MainWindowSeams.h"
#include "shell/skins/MainWindowAppearance.h"
#include "shell/skins/QtAppearancePainter.h"

#include <QMetaObject>

namespace corvel {

std::shared_ptr<MainWindowAppearance> MainWindowSkins::attach(MainWindowSeams& seams, RibbonModel& cinta)
{
    auto apariencia = std::make_shared<MainWindowAppearance>(cinta, std::make_shared<QtAppearancePainter>());
    seams.skinSelectorVisible = [apariencia](bool visible) { apariencia->setSkinSelectorVisible(visible); };
    QObject::connect(&cinta, &RibbonModel::triggered, &cinta, [apariencia, &cinta](const QString& item) {
        if (item != QLatin1String(MainWindowAppearance::Combo))
            return;
        const int indice = apariencia->indiceElegido();
        if (indice < 0)
            return;
        // Queued, so the choice runs after the combo's own handling; the index was read before
        // queuing.
        QMetaObject::invokeMethod(
            &cinta, [apariencia, indice] { apariencia->elegir(indice); }, Qt::QueuedConnection);
    });
    return apariencia;
}

} // namespace corvel
