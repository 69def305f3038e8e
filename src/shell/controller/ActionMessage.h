#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

// One callback text ("name=value" items separated by ";", names ignoring case), read the way
// the main window reads it: texts as written, numbers through integer reading with 0 for a
// missing or non-numeric item.
class ActionMessage {
public:
    explicit ActionMessage(const QString& text);

    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;
    bool has(const QString& name) const;

private:
    QList<QPair<QString, QString>> m_items;
};

} // namespace corvel
