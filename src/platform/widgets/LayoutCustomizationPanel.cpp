/*
 * Edits a LayoutEngine through a tree view over LayoutTreeModel and a toolbar of six named
 * actions. The tree is fully expanded after each model reset or row insert. Every toolbar action
 * runs inside guarded, which turns an std::exception into actionRefused. Direction, tabs and
 * border act on targetGroup: the selected group, the parent of a selected leaf, or the root when
 * no node is found. The caption toggle acts on the selected node itself.
 */
#include "platform/widgets/LayoutCustomizationPanel.h"

#include "platform/model/LayoutEngine.h"
#include "platform/model/LayoutTreeModel.h"

#include <QAction>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

namespace corvel {

LayoutCustomizationPanel::LayoutCustomizationPanel(LayoutEngine* engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_model(new LayoutTreeModel(engine, this))
    , m_tree(new QTreeView(this))
{
    auto* toolBar = new QToolBar(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(toolBar);
    box->addWidget(m_tree);

    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_tree->expandAll();
    // Re-expanding after a reset or insert keeps nodes that the engine adds from appearing
    // collapsed.
    connect(m_model, &QAbstractItemModel::modelReset, m_tree, &QTreeView::expandAll);
    connect(m_model, &QAbstractItemModel::rowsInserted, m_tree, &QTreeView::expandAll);

    toolBar->addAction(addAction(
        QStringLiteral("addGroup"), QStringLiteral("Agregar grupo"), &LayoutCustomizationPanel::addGroup));
    toolBar->addAction(addAction(
        QStringLiteral("remove"), QStringLiteral("Quitar"), &LayoutCustomizationPanel::removeSelected));
    toolBar->addAction(addAction(QStringLiteral("direction"), QStringLiteral("Horizontal / vertical"),
        &LayoutCustomizationPanel::toggleDirection));
    toolBar->addAction(addAction(
        QStringLiteral("tabbed"), QStringLiteral("Pestañas"), &LayoutCustomizationPanel::toggleTabbed));
    toolBar->addAction(addAction(QStringLiteral("captionVisible"), QStringLiteral("Mostrar título"),
        &LayoutCustomizationPanel::toggleCaption));
    toolBar->addAction(addAction(
        QStringLiteral("border"), QStringLiteral("Borde"), &LayoutCustomizationPanel::toggleBorder));
}

// The object name set here is what action() looks up. The triggered signal's bool argument is
// dropped, since the slot takes none.
QAction* LayoutCustomizationPanel::addAction(
    const QString& name, const QString& text, void (LayoutCustomizationPanel::*slot)())
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

QAction* LayoutCustomizationPanel::action(const QString& name) const
{
    // findChild searches recursively and returns null for an unknown name.
    return findChild<QAction*>(name);
}

QString LayoutCustomizationPanel::selectedNode() const
{
    return m_model->nameAt(m_tree->currentIndex());
}

void LayoutCustomizationPanel::selectNode(const QString& name)
{
    m_tree->setCurrentIndex(m_model->indexOf(name));
}

QString LayoutCustomizationPanel::targetGroup() const
{
    const QString name = selectedNode();
    const LayoutNode* n = m_engine->find(name);
    // Without a selection, or when the engine cannot find the selected name, the root group is the
    // target.
    if (!n)
        return m_engine->root();
    return n->isGroup() ? n->name : n->parent;
}

// Only std::exception subclasses are caught, and their what() text is read as UTF-8.
void LayoutCustomizationPanel::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        emit actionRefused(QString::fromUtf8(e.what()));
    }
}

void LayoutCustomizationPanel::addGroup()
{
    guarded([this] {
        // The group is added with an empty caption. Selecting the returned name makes the
        // following toolbar actions apply to the new group.
        const QString group = m_engine->addGroup(QString(), targetGroup());
        selectNode(group);
    });
}

void LayoutCustomizationPanel::removeSelected()
{
    const QString name = selectedNode();
    // Unlike the other actions, removal does nothing without a selection rather than falling back
    // to the root.
    if (name.isEmpty())
        return;
    // Items are hidden, not dropped: their controls stay on the form for the hidden list.
    guarded([&] {
        if (m_engine->node(name).kind == LayoutNodeKind::Item)
            m_engine->setVisible(name, false);
        else
            m_engine->remove(name);
    });
}

void LayoutCustomizationPanel::toggleDirection()
{
    guarded([this] {
        const QString g = targetGroup();
        const bool vertical = m_engine->node(g).direction == LayoutDirection::Vertical;
        // A vertical group becomes horizontal. Any other direction becomes vertical.
        m_engine->setDirection(g, vertical ? LayoutDirection::Horizontal : LayoutDirection::Vertical);
    });
}

void LayoutCustomizationPanel::toggleTabbed()
{
    guarded([this] {
        const QString g = targetGroup();
        m_engine->setTabbed(g, !m_engine->node(g).tabbed);
    });
}

void LayoutCustomizationPanel::toggleCaption()
{
    guarded([this] {
        // An empty selection falls back to the root node.
        const QString name = selectedNode().isEmpty() ? m_engine->root() : selectedNode();
        m_engine->setCaptionVisible(name, !m_engine->node(name).captionVisible);
    });
}

void LayoutCustomizationPanel::toggleBorder()
{
    guarded([this] {
        const QString g = targetGroup();
        m_engine->setBorder(g, !m_engine->node(g).border);
    });
}

} // namespace corvel
