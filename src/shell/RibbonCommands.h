#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvel {

// The handlers of the main window's ribbon items, by item name: one place that says what each
// click does, so the window dispatches through it and a test can walk the whole ribbon.
// A class used from one thread.
class RibbonCommands {
public:
    using Handler = std::function<void()>;

    // Raises CorvelError when the item already has a handler.
    void add(const QString& item, Handler handler);
    void add(const QStringList& items, const std::function<void(const QString& item)>& handler);

    void remove(const QStringList& items);
    bool handles(const QString& item) const { return m_handlers.contains(item); }
    // Runs the item's handler; false when it has none.
    bool run(const QString& item) const;
    QStringList items() const { return m_handlers.keys(); }

    // Items that do nothing when clicked, by design: paging of the documents, "Ejecutar",
    // "Importar", the hidden ones, the calendar views, the insurance actions, the design menu and
    // the items linked nowhere that only carry the ribbon state.
    static const QStringList& inert();

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace corvel
