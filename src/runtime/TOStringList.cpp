/*
 * Holds the items of a parameter line and finds them by name, either by scanning in list order or,
 * in sorted state, through FFastList, a vector of collation sort keys of the item names with each
 * item's position. Add, clear, setItem, removeAt and setSorted(false) all drop the sorted state
 * and the index, so only setSorted(true), which sorts the items by whole text and then builds the
 * index, makes the binary lookup valid again. One process-wide collator serves both orders and
 * ignores case, so several names can share a key and are confirmed by a plain comparison.
 */
#include "runtime/TOStringList.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace corvel {

namespace {

// One collator for the process: the order of sorted lines must not follow the user's locale.
const QCollator& collator()
{
    // A function-local static, built once on first use.
    static const QCollator instance = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Chile));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Without numeric mode digits compare one by one, so "a10" sorts before "a9".
        c.setNumericMode(false);
        // Punctuation such as "=" counts in the comparison.
        c.setIgnorePunctuation(false);
        return c;
    }();
    return instance;
}

} // namespace

int TOStringList::compare(const QString& a, const QString& b)
{
    return collator().compare(a, b);
}

// "Usuario=ana" gives "Usuario", "Usuario" gives itself and "=x" gives an empty name.
QString TOStringList::NameOf(const QString& item)
{
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    return eq < 0 ? item : item.left(eq);
}

void TOStringList::Add(const QString& item)
{
    FSorted = false;
    FFastList.clear();
    m_items.append(item);
}

void TOStringList::clear()
{
    m_items.clear();
    FFastList.clear();
    FSorted = false;
}

void TOStringList::setItem(int index, const QString& item)
{
    FSorted = false;
    FFastList.clear();
    m_items[index] = item;
}

void TOStringList::removeAt(int index)
{
    FSorted = false;
    FFastList.clear();
    m_items.removeAt(index);
}

void TOStringList::setSorted(bool sorted)
{
    if (!sorted) {
        FSorted = false;
        // The items keep their current order; only the index goes.
        FFastList.clear();
        return;
    }
    sortItems();
    buildIndex();
    FSorted = true;
}

// One sort key per item is computed up front so the comparisons do not recollate the text each
// time.
void TOStringList::sortItems()
{
    const QCollator& c = collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_items.size());
    for (const QString& item : std::as_const(m_items))
        keys.push_back(c.sortKey(item));
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort of positions, so items that collate equal keep their relative order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(m_items.size());
    for (int i : order)
        sorted.append(m_items.at(i));
    m_items = std::move(sorted);
}

// The positions refer to m_items as it now stands, so the index must be built after sortItems.
void TOStringList::buildIndex()
{
    const QCollator& c = collator();
    FFastList.clear();
    FFastList.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i)
        FFastList.push_back({ c.sortKey(NameOf(m_items.at(i))), i });
    // Stable, so among equal names the first item in list order comes first.
    std::stable_sort(FFastList.begin(), FFastList.end(),
        [](const IndexEntry& a, const IndexEntry& b) { return a.key.compare(b.key) < 0; });
}

int TOStringList::IndexOfName(const QString& name) const
{
    if (FSorted) {
        const QCollatorSortKey key = collator().sortKey(name);
        // lower_bound finds the first entry whose key is not below the name's key.
        auto it = std::lower_bound(FFastList.begin(), FFastList.end(), key,
            [](const IndexEntry& e, const QCollatorSortKey& k) { return e.key.compare(k) < 0; });
        // The collation may tie names that differ by more than letter case; confirm each.
        for (; it != FFastList.end() && it->key.compare(key) == 0; ++it) {
            if (NameOf(m_items.at(it->item)).compare(name, Qt::CaseInsensitive) == 0)
                return it->item;
        }
        return -1;
    }
    // The scan needs an "=" in the item, unlike NameOf, so an item without one is found only in
    // sorted state. Example: items "b=2","A=1" sorted become "A=1","b=2" and IndexOfName("a")
    // gives 0.
    for (int i = 0; i < m_items.size(); ++i) {
        const QString& item = m_items.at(i);
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(item).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace corvel
