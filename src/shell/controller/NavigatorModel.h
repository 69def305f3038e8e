#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace corvel {

struct NavigatorItem {
    QString caption;
    QString hint; // "Tipo=%d;Id=%d", read back when the item is clicked
    int objectType = 0;
    qint64 objectId = 0;
    bool visible = true;
    QString name; // the caption it was made with: translations are found by it
};

struct NavigatorGroup {
    QString caption;
    QVector<NavigatorItem> items;
    QString name; // as for items
};

// The quick-access navigator without widgets: groups in order of first use, items in order of
// insertion. A class used from one thread.
class NavigatorModel {
public:
    void clear() { m_groups.clear(); }
    // The group whose caption equals `caption` exactly (case counts), added at the end when
    // missing.
    NavigatorGroup& grupo(const QString& caption);
    // Items whose caption contains the trimmed text, case ignored, stay visible; an empty text
    // shows every item. Groups stay, even when all their items are hidden.
    void filter(const QString& text);
    // Groups and items whose name has a non-empty text take it as their caption.
    void translate(const std::function<QString(const QString& name)>& text);

    const QVector<NavigatorGroup>& groups() const { return m_groups; }
    bool isEmpty() const { return m_groups.isEmpty(); }

private:
    QVector<NavigatorGroup> m_groups;
};

} // namespace corvel
