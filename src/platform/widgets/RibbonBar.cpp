/*
 * Builds a ribbon toolbar from a RibbonModel: a tab bar and an application menu button sit above a
 * stack of pages inside a horizontally scrolling area. Each tab's page holds group frames. Each
 * group holds large buttons on their own, small buttons stacked up to three per column, and
 * labelled combo boxes. The model drives the widgets: structure changes are scheduled through
 * m_rebuild, element changes refresh the one named widget or menu action, and active-tab changes
 * select the tab. User input goes back through click(), which syncs the check state and triggers
 * the item. Widgets are kept by element name so refreshes can find them.
 */
#include "platform/widgets/RibbonBar.h"

#include "platform/model/RibbonModel.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace corvel {

namespace {

// Icon edge lengths in pixels for large and small buttons.
constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
// Small items stack into columns of at most this many.
constexpr int SmallRows = 3;

// The icon theme is prepared before each lookup. A themed icon is used when the theme has one.
// Otherwise a large button gets a generic icon and a small one gets none.
QIcon themedIcon(const QString& icon, bool large)
{
    RibbonBar::prepareIconTheme();
    if (!icon.isEmpty() && QIcon::hasThemeIcon(icon))
        return QIcon::fromTheme(icon);
    // A large button without an icon of its own still gets a neutral picture, never a letter.
    return large ? QIcon::fromTheme(QStringLiteral("system-run")) : QIcon();
}

} // namespace

// The static local runs its initialiser only once. After that, each call is just the check. Icon
// directories found under the generic data locations are appended to the theme search path if
// missing.
void RibbonBar::prepareIconTheme()
{
    static const bool prepared = [] {
        // Some platforms (offscreen, bare X servers) give no search path but Qt's own resources.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                 QStringLiteral("icons"), QStandardPaths::LocateDirectory))
            if (!paths.contains(dir))
                paths.append(dir);
        QIcon::setThemeSearchPaths(paths);
        // An empty theme name or the bare "hicolor" theme is replaced by "breeze", both as the
        // theme and as the fallback.
        const auto bare
            = [](const QString& theme) { return theme.isEmpty() || theme == QLatin1String("hicolor"); };
        if (bare(QIcon::themeName()))
            QIcon::setThemeName(QStringLiteral("breeze"));
        if (bare(QIcon::fallbackThemeName()))
            QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        return true;
    }();
    Q_UNUSED(prepared);
}

namespace {

// Long captions of large buttons take two lines, broken at the blank nearest the middle.
QString twoLines(const QString& caption)
{
    // Captions of up to 10 characters stay on one line.
    if (caption.size() <= 10)
        return caption;
    // The blank nearest the middle wins, and the strict comparison keeps the earlier blank on a
    // tie. For example, "Remove duplicate rows" has 21 characters with a middle at 10 and blanks
    // at 6 and 16, so it breaks after "Remove".
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char(' ')
            && (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)))
            best = i;
    }
    // A caption with no blank cannot be broken.
    if (best < 0)
        return caption;
    QString out = caption;
    out[best] = QLatin1Char('\n');
    return out;
}

// %1 background, %2 pages, %3 borders, %4 group captions, %5 application button.
const char* const StyleSheet = R"(
corvel--RibbonBar { background: %1; }
QStackedWidget#ribbonPages { background: %2; border-top: 1px solid %3;
                             border-bottom: 1px solid %3; }
QFrame#ribbonGroup { border-right: 1px solid %3; }
QLabel#ribbonGroupCaption { color: %4; }
QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }
QToolButton:hover { border-color: #e3b85a; background: #fcecc0; }
QToolButton:checked { border-color: #c9932c; background: #f8d68a; }
QToolButton#ribbonApplicationButton { background: %5; color: white; font-weight: bold;
                                      padding: 3px 12px; }
)";

} // namespace

// The colours are stored and the whole sheet is re-applied, with the five values filling %1 to %5
// in order.
void RibbonBar::setColours(const Colours& c)
{
    m_colours = c;
    setStyleSheet(
        QString::fromLatin1(StyleSheet).arg(c.background, c.pages, c.border, c.caption, c.applicationButton));
}

// m_pages is created without a parent, and m_scroll->setWidget later makes the scroll area its
// parent.
RibbonBar::RibbonBar(RibbonModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_tabBar(new QTabBar(this))
    , m_appButton(new QToolButton(this))
    , m_appMenu(new QMenu(this))
    , m_pages(new QStackedWidget)
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("ribbonBar"));
    setAttribute(Qt::WA_StyledBackground);
    setColours(Colours());
    m_pages->setObjectName(QStringLiteral("ribbonPages"));
    m_appButton->setObjectName(QStringLiteral("ribbonApplicationButton"));
    m_appButton->setText(tr("Archivo"));
    m_appButton->setMenu(m_appMenu);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 0);
    top->addWidget(m_appButton);
    top->addWidget(m_tabBar);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    // A window narrower than the groups scrolls them instead of squeezing the buttons.
    m_scroll->setWidget(m_pages);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_scroll);
    // The vertical size is fixed. rebuild sets the scroll area's height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_tabBar, &QTabBar::currentChanged, this, &RibbonBar::onTabBarChanged);
    // Structure changes go through m_rebuild instead of rebuilding at once. rebuild() cancels
    // anything it has pending.
    connect(m_model, &RibbonModel::structureChanged, this, [this] { m_rebuild.schedule(); });
    connect(m_model, &RibbonModel::elementChanged, this, &RibbonBar::refreshElement);
    connect(m_model, &RibbonModel::activeTabChanged, this, &RibbonBar::onActiveTabChanged);
    rebuild();
}

// Returns null for a name that has no widget.
QWidget* RibbonBar::widgetFor(const QString& name) const
{
    return m_widgets.value(name);
}

// Deleting the pages deletes their groups and items too, so the name maps that point into them are
// cleared. The application menu is also emptied. Menu actions are named after their items, which
// is how refreshItem finds them. The scroll height is the page hint plus the horizontal scroll
// bar's height, so the bar can appear without covering the buttons.
void RibbonBar::rebuild()
{
    m_rebuild.cancel();
    // Each page is removed from the stack before it is deleted, until none remain.
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    m_widgets.clear();
    m_groupLabels.clear();
    m_combos.clear();
    m_appMenu->clear();

    for (const QString& tab : m_model->tabs())
        buildTabPage(tab);
    for (const QString& item : m_model->applicationMenu()) {
        QAction* action = m_appMenu->addAction(m_model->caption(item));
        action->setObjectName(item);
        connect(action, &QAction::triggered, this, [this, item] { click(item); });
    }
    for (QAction* action : m_appMenu->actions())
        refreshItem(action->objectName());
    refreshTabBar();
    m_scroll->setFixedHeight(
        m_pages->sizeHint().height() + m_scroll->horizontalScrollBar()->sizeHint().height());
}

// The page is registered under the tab's name, which is how onTabBarChanged finds it. The trailing
// stretch keeps the groups packed to the left.
void RibbonBar::buildTabPage(const QString& tab)
{
    // Every widget gets its parent when made: a parentless one made visible is a window of its own.
    auto* page = new QWidget(m_pages);
    page->setObjectName(tab);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 3, 4, 2);
    row->setSpacing(2);
    for (const QString& group : m_model->groups(tab))
        row->addWidget(buildGroup(group, page));
    row->addStretch();
    m_pages->addWidget(page);
    m_widgets.insert(tab, page);
}

// Large buttons and SubItems stand alone, aligned to the top, and they close the current small
// column. Small items fill columns of up to SmallRows, and a new column starts when one is full.
// For example, two small items, one large and four small give a column of 2, the large button, a
// column of 3 and a column of 1.
QFrame* RibbonBar::buildGroup(const QString& group, QWidget* page)
{
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("ribbonGroup"));
    frame->setProperty("componentName", group);
    auto* content = new QHBoxLayout;
    content->setSpacing(2);
    QVBoxLayout* column = nullptr; // the column small items stack into
    int stacked = 0;
    for (const QString& item : m_model->items(group)) {
        QWidget* w = buildItem(item, frame);
        if (m_model->kind(item) == RibbonElementKind::LargeButton
            || m_model->kind(item) == RibbonElementKind::SubItem) {
            content->addWidget(w, 0, Qt::AlignTop);
            column = nullptr;
            continue;
        }
        if (!column || stacked == SmallRows) {
            column = new QVBoxLayout;
            column->setSpacing(1);
            content->addLayout(column);
            stacked = 0;
        }
        column->addWidget(w);
        ++stacked;
    }
    // Only the last column gets a stretch, which keeps its items at the top.
    if (column)
        column->addStretch();
    auto* caption = new QLabel(m_model->caption(group), frame);
    caption->setObjectName(QStringLiteral("ribbonGroupCaption"));
    caption->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(3, 1, 6, 1);
    layout->setSpacing(1);
    layout->addLayout(content, 1);
    layout->addWidget(caption);
    m_widgets.insert(group, frame);
    m_groupLabels.insert(group, caption);
    frame->setVisible(m_model->isVisible(group));
    return frame;
}

// A Combo becomes a label beside an editable combo box. Every other kind becomes a tool button,
// styled large for LargeButton and SubItem and checkable for CheckItem. Each widget is registered
// by name and tagged with componentName, and refreshItem then fills in its caption, icon, state
// and size.
QWidget* RibbonBar::buildItem(const QString& item, QWidget* group)
{
    const RibbonElement& e = m_model->element(item);
    QWidget* widget = nullptr;
    if (e.kind == RibbonElementKind::Combo) {
        auto* box = new QWidget(group);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(e.caption, box);
        label->setObjectName(QStringLiteral("caption"));
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("combo"));
        row->addWidget(label);
        row->addWidget(combo);
        m_combos.insert(item, combo);
        combo->setEditable(true); // the line edit exists from the start; refreshItem decides
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo, &QComboBox::activated, this, [this, item, combo] {
            // Typed text is handled once, by editingFinished; a picked entry always counts.
            const bool typed = !combo->lineEdit()->isReadOnly();
            // Typed text that already equals the model's text is skipped, so one entry is not
            // stored and triggered twice.
            if (typed && combo->currentText() == m_model->text(item))
                return;
            m_model->setText(item, combo->currentText());
            click(item);
        });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, item, combo] {
            // A read-only line edit means the combo only picks, and activated handles that. Only
            // changed text is stored and triggered.
            if (combo->lineEdit()->isReadOnly() || combo->currentText() == m_model->text(item))
                return;
            m_model->setText(item, combo->currentText());
            click(item);
        });
        widget = box;
    } else {
        auto* button = new QToolButton(group);
        const bool large = e.kind == RibbonElementKind::LargeButton || e.kind == RibbonElementKind::SubItem;
        button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(large ? LargeIcon : SmallIcon, large ? LargeIcon : SmallIcon));
        button->setCheckable(e.kind == RibbonElementKind::CheckItem);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, item] { click(item); });
        widget = button;
    }
    widget->setProperty("componentName", item);
    m_widgets.insert(item, widget);
    refreshItem(item);
    return widget;
}

// The tabs are rebuilt from the visible model tabs, with each tab name stored as tab data.
// m_syncingTabs makes onTabBarChanged ignore the currentChanged signals that removeTab and addTab
// fire. With no visible tab, the page area is hidden.
void RibbonBar::refreshTabBar()
{
    m_syncingTabs = true;
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    int current = -1;
    for (const QString& tab : m_model->tabs()) {
        if (!m_model->isVisible(tab))
            continue;
        const int index = m_tabBar->addTab(m_model->caption(tab));
        m_tabBar->setTabData(index, tab);
        if (tab == m_model->activeTab())
            current = index;
    }
    m_syncingTabs = false;
    if (m_tabBar->count() == 0) {
        m_scroll->setVisible(false);
        return;
    }
    m_scroll->setVisible(true);
    if (current < 0)
        current = 0; // the active tab is hidden: show the first visible one
    // QTabBar emits currentChanged only when the index changes, and the first added tab is already
    // current. onTabBarChanged is therefore called directly so the page and the model always
    // follow.
    m_tabBar->setCurrentIndex(current);
    onTabBarChanged(current);
}

void RibbonBar::onTabBarChanged(int index)
{
    // Index -1 is reported when the tab bar becomes empty.
    if (m_syncingTabs || index < 0)
        return;
    const QString tab = m_tabBar->tabData(index).toString();
    if (QWidget* page = m_widgets.value(tab))
        m_pages->setCurrentWidget(page);
    m_model->setActiveTab(tab);
}

// The matching tab's currentChanged signal runs onTabBarChanged, which shows its page. A tab that
// is hidden has no entry, so nothing changes.
void RibbonBar::onActiveTabChanged(const QString& tab)
{
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (m_tabBar->tabData(i).toString() == tab) {
            m_tabBar->setCurrentIndex(i);
            return;
        }
    }
}

// A tab change can add or remove visible tabs, so the whole tab bar is rebuilt. A group needs only
// its frame's visibility and its caption label updated.
void RibbonBar::refreshElement(const QString& name)
{
    switch (m_model->kind(name)) {
    case RibbonElementKind::Tab:
        refreshTabBar();
        break;
    case RibbonElementKind::Group:
        if (QWidget* frame = m_widgets.value(name))
            frame->setVisible(m_model->isVisible(name));
        if (QLabel* label = m_groupLabels.value(name))
            label->setText(m_model->caption(name));
        break;
    default:
        refreshItem(name);
        break;
    }
}

// Application menu entries are not in m_widgets, so they are matched by object name first. For
// combos, the QSignalBlocker keeps clear, addItems and setCurrentText from firing activated back
// into the model. A model width fixes the combo at that width plus 24, and otherwise the combo
// gets a 120-pixel minimum.
void RibbonBar::refreshItem(const QString& name)
{
    const RibbonElement& e = m_model->element(name);
    for (QAction* action : m_appMenu->actions()) {
        if (action->objectName() == name) {
            action->setText(e.caption);
            action->setVisible(e.visible);
            action->setEnabled(e.enabled);
        }
    }
    QWidget* widget = m_widgets.value(name);
    if (!widget)
        return;
    widget->setVisible(e.visible);
    widget->setEnabled(e.enabled);
    if (QComboBox* combo = m_combos.value(name)) {
        if (auto* label = widget->findChild<QLabel*>(QStringLiteral("caption")))
            label->setText(e.caption);
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(e.entries);
        combo->lineEdit()->setReadOnly(!e.editable);
        combo->setCurrentText(e.text);
        combo->lineEdit()->setText(e.text);
        if (e.width > 0)
            combo->setFixedWidth(e.width + 24);
        else
            combo->setMinimumWidth(120);
        return;
    }
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        const bool large = button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        const QString shown = large ? twoLines(e.caption) : e.caption;
        button->setText(shown);
        button->setToolTip(e.caption);
        button->setChecked(e.checked);
        const int size = button->iconSize().width();
        button->setIcon(themedIcon(e.icon, large));
        // Room for the whole caption: the style's own hint elides some of them.
        int textWidth = 0;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            textWidth = std::max(textWidth, button->fontMetrics().horizontalAdvance(line) + 12);
        // The minimum width comes from the widest caption line plus 12. Large buttons are at least
        // 52 wide. Small buttons add the icon size and 6. For example, a 60-pixel caption on a
        // small button gives 72 + 16 + 6 = 94.
        button->setMinimumWidth(large ? std::max(52, textWidth) : textWidth + size + 6);
    }
}

// When the tool button is checkable, its check state is copied to the model before the trigger, so
// the trigger sees the new state. For menu actions and combos the cast yields null and only the
// trigger runs. itemClicked is emitted only when the trigger returns true.
void RibbonBar::click(const QString& name)
{
    if (auto* button = qobject_cast<QToolButton*>(m_widgets.value(name)); button && button->isCheckable())
        m_model->setChecked(name, button->isChecked());
    if (m_model->trigger(name))
        emit itemClicked(name);
}

} // namespace corvel
