/*
 * Packs a grid column's name and the place its drag began into one custom MIME payload, and reads
 * both back. The payload is UTF-8 text: a "header:" or "box:" prefix followed by the column name.
 */
#pragma once

#include <QMimeData>
#include <QString>

namespace corvel {

// What a dragged grid column carries: its GridColumn::name and where the drag began.
class GridColumnMime {
public:
    static QString type() { return QStringLiteral("application/x-corvel-grid-column"); }
    enum class Origin { Header, GroupingBox };

    static QMimeData* make(const QString& column, Origin origin)
    {
        auto* mime = new QMimeData;
        const QString text
            = (origin == Origin::Header ? QStringLiteral("header:") : QStringLiteral("box:")) + column;
        mime->setData(type(), text.toUtf8());
        return mime;
    }
    static bool has(const QMimeData* mime) { return mime && mime->hasFormat(type()); }
    static QString column(const QMimeData* mime)
    {
        const QString text = QString::fromUtf8(mime->data(type()));
        // Everything after the first colon is the name, so names that contain colons come back
        // whole; with no colon, indexOf gives -1 and the whole text is returned.
        return text.mid(text.indexOf(u':') + 1);
    }
    static Origin origin(const QMimeData* mime)
    {
        return QString::fromUtf8(mime->data(type())).startsWith(QLatin1String("box:")) ? Origin::GroupingBox
                                                                                       : Origin::Header;
    }
};

} // namespace corvel
