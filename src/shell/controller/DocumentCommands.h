#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

class MainWindowController;

// What each document command of the ribbon does, one row per item: the operation it forwards
// to on the active document, by the document's kind, or the administration data set it opens.
// The window's ribbon dispatches these items through this table alone. QtCore only.
class DocumentCommands {
public:
    // The items of the table, in its order.
    static QStringList items();
    // Runs `item` on the controller's active document; false when the item is not in the table
    // or when the active document has no such operation and the item asks for one ("Grabar" on
    // a data set).
    static bool run(MainWindowController& controller, const QString& item);
};

} // namespace corvel
