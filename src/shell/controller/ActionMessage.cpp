/*
 * Splits the text once into ordered name-value pairs; every lookup scans them in order, and the
 * first name equal ignoring case wins.
 */
#include "shell/controller/ActionMessage.h"

namespace corvel {

ActionMessage::ActionMessage(const QString& text)
{
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        // Items without "=" are dropped; the name is trimmed but the value is kept as written, so
        // " id = 5" yields "id" and " 5".
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        m_items.append({ item.left(eq).trimmed(), item.mid(eq + 1) });
    }
}

QString ActionMessage::text(const QString& name) const
{
    for (const auto& [key, value] : m_items) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool ActionMessage::has(const QString& name) const
{
    for (const auto& item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

qint64 ActionMessage::integer(const QString& name) const
{
    bool ok = false;
    const qint64 value = text(name).trimmed().toLongLong(&ok);
    // The value is trimmed first, so " 5" reads as 5; "abc" or an absent name gives 0.
    return ok ? value : 0;
}

} // namespace corvel
