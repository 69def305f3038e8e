/*
 * Checks the combo box helpers that read the selected item's data and select items by data or by
 * text.
 */
#include "platform/widgets/ComboRoutines.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace corvel;

TEST(ComboSelection, ByObjectAndByText)
{
    QComboBox combo;
    // With no items, the default passed in comes back.
    EXPECT_EQ(ObjetoSeleccionado(&combo, -5), -5);
    combo.addItem(QStringLiteral("Uno"), 10);
    combo.addItem(QStringLiteral("Dos"), 20);
    combo.addItem(QStringLiteral("dos"), 30);
    combo.addItem(QStringLiteral("Otro dos"), 20);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(ObjetoSeleccionado(&combo, 0), 0);

    // Two items hold 20; the first one, at index 1, is selected.
    SeleccionarPorObjeto(&combo, 20);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(ObjetoSeleccionado(&combo, 0), 20);
    SeleccionarPorObjeto(&combo, 99); // no such item: selection unchanged
    EXPECT_EQ(combo.currentIndex(), 1);

    // Text matching is case-sensitive: "dos" picks index 2, not "Dos" at 1.
    SeleccionarPorTexto(&combo, QStringLiteral("dos"));
    EXPECT_EQ(combo.currentIndex(), 2);
    SeleccionarPorTexto(&combo, QStringLiteral("tres")); // no such text: nothing selected
    EXPECT_EQ(combo.currentIndex(), -1);
}
