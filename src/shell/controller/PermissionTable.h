#pragma once

#include "runtime/PermissionCheck.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <QtGlobal>

namespace corvel {

class MemTable;

struct PermissionRow {
    qint64 objectType = 0;
    qint64 objectId = 0;
    qint64 functionalityCode = 0;
    qint64 enabled = 0;
    friend bool operator==(const PermissionRow&, const PermissionRow&) = default;
};

// The signed-in user's granted functionalities. Closed and empty until the first sign-in;
// a functionality is allowed when the row (type, Id, code, 1) exists. The same grant from two
// groups gives two equal rows. A class used from one thread.
class PermissionTable : public PermissionCheck {
public:
    bool isOpen() const { return m_open; }
    // Empties the table and opens it.
    void reset();
    void close();
    void append(const PermissionRow& row);
    bool allowed(qint64 objectType, qint64 objectId, qint64 code) const override;
    const QVector<PermissionRow>& rows() const { return m_rows; }

    // Gives `table` the four 64-bit fields Tipo_objeto, Id_objeto, Codigo_funcionalidad and
    // Habilitado and these rows, open; closed and empty when this table is closed.
    void writeTo(MemTable& table) const;

private:
    struct Grant {
        qint64 objectType;
        qint64 objectId;
        qint64 code;
        friend bool operator==(const Grant&, const Grant&) = default;
        friend size_t qHash(const Grant& g, size_t seed = 0)
        {
            return qHashMulti(seed, g.objectType, g.objectId, g.code);
        }
    };

    QVector<PermissionRow> m_rows;
    QSet<Grant> m_granted; // rows with Habilitado 1, for the lookups of the navigator and ribbon
    bool m_open = false;
};

} // namespace corvel
