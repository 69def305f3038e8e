#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

// A "key=value;key=value" connection string as OLE DB, UniDAC and ODBC write them. A value may be
// quoted with ' or " (a doubled quote inside stands for one) or braced {..} ("}}" for "}");
// keys are trimmed and compared ignoring case. The last of repeated keys wins.
class ConnectString {
public:
    ConnectString() = default;
    static ConnectString parse(const QString& text);

    QString value(const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& key) const;
    bool isTrue(const QString& key) const; // "True", "Yes", "1" in any case
    const QList<QPair<QString, QString>>& items() const { return m_items; }

    // An ODBC value, braced when the driver manager would misread it as written.
    static QString odbcValue(const QString& value);

private:
    QList<QPair<QString, QString>> m_items;
};

} // namespace corvel
