#pragma once

#include "documents/common/UserLayoutStore.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace corvel::test {

// Layouts kept in memory by "Id_empleado/Tipo_objeto/Id_objeto/Componente"; `saved` lists every
// text written, in order; `onRead` runs at each read (a test's clock or failure).
struct MemoryLayoutStore : UserLayoutStore {
    QHash<QString, QString> rows;
    QStringList saved;
    std::function<void()> onRead;

    static QString keyText(const Clave& c)
    {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(c.employeeId)
            .arg(c.objectType)
            .arg(c.objectId)
            .arg(c.component);
    }
    std::optional<QString> read(const Clave& c) override
    {
        if (onRead)
            onRead();
        auto it = rows.find(keyText(c));
        return it == rows.end() ? std::nullopt : std::optional<QString>(*it);
    }
    void save(const Clave& c, const QString& data) override
    {
        rows[keyText(c)] = data;
        saved.append(data);
    }
};

} // namespace corvel::test
