#pragma once

#include <QString>

class QComboBox;

namespace corvel {

// Combo boxes whose items each carry an integer (item data).

// The integer of the selected item, or `fallback` when nothing is selected.
int ObjetoSeleccionado(const QComboBox* combo, int fallback);
// Selects the first item carrying `value`; the selection stays when none does.
void SeleccionarPorObjeto(QComboBox* combo, int value);
// Clears the selection, then selects the first item whose text equals `text` exactly.
void SeleccionarPorTexto(QComboBox* combo, const QString& text);

} // namespace corvel
