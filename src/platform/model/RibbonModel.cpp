/*
 * Keeps every ribbon element in one hash keyed by its unique name, with side lists for creation
 * order, tabs and the application menu, and reverse maps from a group to its tab and from an item
 * to its group. Building calls check names and kinds before changing anything, raise CorvelError
 * on a mismatch, and then emit structureChanged. Setters change one field and emit elementChanged
 * only when the value differs. A tab must exist before its groups, and a group before items are
 * linked into it; items may be created unlinked and linked later.
 */
#include "platform/model/RibbonModel.h"

#include "platform/core/CorvelError.h"

namespace corvel {

namespace {

// Every kind other than Tab and Group counts as an item, so combos, buttons and menu entries all
// pass.
bool isItemKind(RibbonElementKind kind)
{
    return kind != RibbonElementKind::Tab && kind != RibbonElementKind::Group;
}

RibbonElement makeElement(const QString& name, RibbonElementKind kind, const QString& caption)
{
    RibbonElement e;
    e.name = name;
    e.kind = kind;
    e.caption = caption;
    return e;
}

} // namespace

RibbonModel::RibbonModel(QObject* parent)
    : QObject(parent)
{
}

void RibbonModel::addElement(RibbonElement element)
{
    // One name space covers tabs, groups and items, so a name already used by any kind raises.
    if (element.name.isEmpty())
        throw CorvelError(QStringLiteral("Elemento de la cinta sin nombre"));
    if (m_elements.contains(element.name))
        throw CorvelError(QStringLiteral("Elemento de la cinta definido dos veces: %1").arg(element.name));
    m_order.append(element.name);
    m_elements.insert(element.name, std::move(element));
}

void RibbonModel::addTab(const QString& name, const QString& caption)
{
    addElement(makeElement(name, RibbonElementKind::Tab, caption));
    m_tabs.append(name);
    // The first tab added becomes the active one; later tabs leave it unchanged.
    if (m_activeTab.isEmpty())
        m_activeTab = name;
    emit structureChanged();
}

void RibbonModel::addGroup(const QString& tab, const QString& name, const QString& caption)
{
    // The tab is checked before the group is added, so a bad tab raises without leaving a group
    // behind.
    requireKind(tab, true);
    addElement(makeElement(name, RibbonElementKind::Group, caption));
    // The insertion may move the hash's storage: look the tab up again.
    mutableElement(tab).children.append(name);
    m_tabOfGroup.insert(name, tab);
    emit structureChanged();
}

void RibbonModel::addItem(const QString& name, RibbonElementKind kind, const QString& caption)
{
    if (!isItemKind(kind))
        throw CorvelError(QStringLiteral("%1 no es un tipo de elemento").arg(name));
    addElement(makeElement(name, kind, caption));
    emit structureChanged();
}

void RibbonModel::addItem(
    const QString& group, const QString& name, RibbonElementKind kind, const QString& caption)
{
    // The group is checked first, so a bad group raises before the item exists. Both addItem and
    // linkItem then emit structureChanged, so this overload emits it twice.
    requireKind(group, false);
    addItem(name, kind, caption);
    linkItem(group, name);
}

void RibbonModel::linkItem(const QString& group, const QString& item)
{
    RibbonElement& owner = requireKind(group, false);
    const RibbonElement& linked = element(item);
    if (!isItemKind(linked.kind))
        throw CorvelError(QStringLiteral("%1 no es un elemento").arg(item));
    // An item sits in at most one group; a second link raises even when it names the same group.
    if (m_groupOfItem.contains(item))
        throw CorvelError(QStringLiteral("Elemento de la cinta enlazado dos veces: %1").arg(item));
    // The group's ordered children and the reverse map change together, so items() and groupOf
    // agree.
    owner.children.append(item);
    m_groupOfItem.insert(item, group);
    emit structureChanged();
}

void RibbonModel::addToApplicationMenu(const QString& item)
{
    if (!isItemKind(element(item).kind))
        throw CorvelError(QStringLiteral("%1 no es un elemento").arg(item));
    m_applicationMenu.append(item);
    emit structureChanged();
}

const RibbonElement& RibbonModel::element(const QString& name) const
{
    const auto it = m_elements.constFind(name);
    if (it == m_elements.cend())
        throw CorvelError(QStringLiteral("No existe el elemento de la cinta %1").arg(name));
    return *it;
}

RibbonElement& RibbonModel::mutableElement(const QString& name)
{
    // The reference points into the hash, so a later insertion can invalidate it (see addGroup).
    const auto it = m_elements.find(name);
    if (it == m_elements.end())
        throw CorvelError(QStringLiteral("No existe el elemento de la cinta %1").arg(name));
    return *it;
}

RibbonElement& RibbonModel::requireKind(const QString& name, bool wantTab)
{
    RibbonElement& e = mutableElement(name);
    const RibbonElementKind want = wantTab ? RibbonElementKind::Tab : RibbonElementKind::Group;
    if (e.kind != want)
        throw CorvelError(
            QStringLiteral("%1 no es %2 de la cinta")
                .arg(name, wantTab ? QStringLiteral("una pestaña") : QStringLiteral("un grupo")));
    return e;
}

const QStringList& RibbonModel::groups(const QString& tab) const
{
    const RibbonElement& e = element(tab);
    if (e.kind != RibbonElementKind::Tab)
        throw CorvelError(QStringLiteral("%1 no es una pestaña de la cinta").arg(tab));
    return e.children;
}

const QStringList& RibbonModel::items(const QString& group) const
{
    const RibbonElement& e = element(group);
    if (e.kind != RibbonElementKind::Group)
        throw CorvelError(QStringLiteral("%1 no es un grupo de la cinta").arg(group));
    return e.children;
}

namespace {

// Writes only a differing value and reports whether it wrote, so each setter emits just on a real
// change; for example, setting visible to true twice emits once.
template <typename T> bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void RibbonModel::setCaption(const QString& name, const QString& caption)
{
    if (assign(mutableElement(name).caption, caption))
        emit elementChanged(name);
}

void RibbonModel::setVisible(const QString& name, bool visible)
{
    if (assign(mutableElement(name).visible, visible))
        emit elementChanged(name);
}

void RibbonModel::setEnabled(const QString& name, bool enabled)
{
    if (assign(mutableElement(name).enabled, enabled))
        emit elementChanged(name);
}

void RibbonModel::setText(const QString& name, const QString& text)
{
    if (assign(mutableElement(name).text, text))
        emit elementChanged(name);
}

void RibbonModel::setEntries(const QString& name, const QStringList& entries)
{
    if (assign(mutableElement(name).entries, entries))
        emit elementChanged(name);
}

void RibbonModel::setWidth(const QString& name, int width)
{
    if (assign(mutableElement(name).width, width))
        emit elementChanged(name);
}

void RibbonModel::setChecked(const QString& name, bool checked)
{
    if (assign(mutableElement(name).checked, checked))
        emit elementChanged(name);
}

void RibbonModel::setEditable(const QString& name, bool editable)
{
    if (assign(mutableElement(name).editable, editable))
        emit elementChanged(name);
}

void RibbonModel::setIcon(const QString& name, const QString& icon)
{
    if (assign(mutableElement(name).icon, icon))
        emit elementChanged(name);
}

void RibbonModel::setActiveTab(const QString& tab)
{
    // A name that is not a tab raises, even before the comparison with the active tab.
    requireKind(tab, true);
    if (assign(m_activeTab, tab))
        emit activeTabChanged(tab);
}

bool RibbonModel::trigger(const QString& item)
{
    const RibbonElement& e = element(item);
    // Tabs and groups raise here rather than returning false.
    if (!isItemKind(e.kind))
        throw CorvelError(QStringLiteral("%1 no es un elemento").arg(item));
    // A disabled or hidden item returns false and emits nothing.
    if (!e.enabled || !e.visible)
        return false;
    emit triggered(item);
    return true;
}

} // namespace corvel
