/*
 * Helpers that read and set a combo box's selection through the integer stored as each item's
 * data, or through item text.
 */
#include "platform/widgets/ComboRoutines.h"

#include <QComboBox>

namespace corvel {

int ObjetoSeleccionado(const QComboBox* combo, int fallback)
{
    if (!combo || combo->currentIndex() < 0)
        return fallback;
    // Data that does not convert to an int reads as 0.
    return combo->itemData(combo->currentIndex()).toInt();
}

void SeleccionarPorObjeto(QComboBox* combo, int value)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        // Items without data are skipped, so a value of 0 does not match them through toInt().
        if (data.isValid() && data.toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void SeleccionarPorTexto(QComboBox* combo, const QString& text)
{
    if (!combo)
        return;
    // Without a match the box is left with nothing selected.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace corvel
