#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvel {

// The items of a parameter line, with a sorted index of their names for fast lookups.
//
// Sorted state: the items are ordered by their whole text (case ignored, a fixed linguistic
// collation) and the name index is valid. Unsorted state: items keep the order they were read
// or added in, and lookups scan. A class used from one thread.
class TOStringList {
public:
    TOStringList() = default;

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString& at(int index) const { return m_items.at(index); }
    const QString& operator[](int index) const { return m_items.at(index); }
    const QStringList& items() const { return m_items; }
    QStringList::const_iterator begin() const { return m_items.cbegin(); }
    QStringList::const_iterator end() const { return m_items.cend(); }

    // Appends an item; the list leaves the sorted state.
    void Add(const QString& item);
    void clear();
    // Replaces or removes one item; the list leaves the sorted state.
    void setItem(int index, const QString& item);
    void removeAt(int index);

    bool Sorted() const { return FSorted; }
    // True: sort the items and build the name index. False: keep the items as they stand and
    // drop the index.
    void setSorted(bool sorted);

    // Position of the item whose name equals `name` ignoring case, or -1. Sorted state: the
    // name index (the first such item in list order); otherwise the first in list order.
    int IndexOfName(const QString& name) const;

    // The name of an item: the text before its first "=", or the whole item without one.
    static QString NameOf(const QString& item);

    // The collation that orders items and names: case ignored, accents kept, fixed locale.
    static int compare(const QString& a, const QString& b);

private:
    struct IndexEntry {
        QCollatorSortKey key;
        int item;
    };
    void sortItems();
    void buildIndex();

    QStringList m_items;
    bool FSorted = false;
    std::vector<IndexEntry> FFastList; // names of the items, sorted
};

} // namespace corvel
