/*
 * Shows a definition row's script in a highlighted code editor beside a tree outline of its
 * declarations, over ScriptEditor. setActualId loads the text and rebuilds the outline. Grabar
 * copies the editor's text back before saving. Editar does the same before the external edit, then
 * reloads the text and the outline from the result. Activating an outline item moves the cursor to
 * the line that declaration carries.
 */
#include "documents/editors/TFrmManScript.h"

#include "platform/widgets/CodeEditor.h"
#include "runtime/PControl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

void addDeclarations(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<script::ScriptDeclaration>& list)
{
    for (const auto& d : list) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, d.detail.isEmpty() ? d.name : QStringLiteral("%1: %2").arg(d.name, d.detail));
        item->setData(0, Qt::UserRole, d.line);
        addDeclarations(item, tree, d.children);
    }
}

} // namespace

TFrmManScript::TFrmManScript(DefinitionRow source, QWidget* parent)
    : EditorDialog(parent)
    , m_editor(std::move(source))
    , m_memo(new CodeEditor(this))
    , m_outline(new QTreeWidget(this))
    , m_splitter(new QSplitter(this))
{
    setWindowTitle(QStringLiteral("Codigo Script"));
    // The dialog font is replaced only when both a face name and a positive size are set; the memo
    // takes only the size.
    if (!PControl.NombreLetra.isEmpty() && PControl.TamanoLetra > 0)
        setFont(QFont(PControl.NombreLetra, PControl.TamanoLetra));
    QFont memoFont = m_memo->font();
    if (PControl.TamanoLetra > 0)
        memoFont.setPointSize(PControl.TamanoLetra);
    m_memo->setFont(memoFont);
    m_memo->setScriptHighlighting(true);
    m_outline->setHeaderHidden(true);
    m_splitter->addWidget(m_outline);
    m_splitter->addWidget(m_memo);
    m_splitter->setStretchFactor(1, 1);
    // These are the initial widths; stretch factor 1 on the code editor gives it any extra width.
    m_splitter->setSizes({ 336, 1000 });

    // The first callback saves and the second runs the external editor; the returned external
    // button is kept for editButton().
    const TextButtons buttons = addTextButtons([this] { Grabar(); }, [this] { Editar(); });
    m_editar = buttons.external;
    connect(m_outline, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QTextBlock block
            = m_memo->document()->findBlockByNumber(item->data(0, Qt::UserRole).toInt() - 1);
        if (block.isValid())
            m_memo->setTextCursor(QTextCursor(block));
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);
    layout->addWidget(buttons.box);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrmManScript::setActualId(int id)
{
    m_editor.setActualId(id);
    m_memo->setPlainText(m_editor.text());
    showOutline();
}

void TFrmManScript::Grabar()
{
    m_editor.setText(m_memo->toPlainText());
    m_editor.Grabar();
}

void TFrmManScript::Editar()
{
    // The current text goes to the editor first, so the external edit starts from the unsaved
    // changes.
    m_editor.setText(m_memo->toPlainText());
    m_editor.Editar();
    m_memo->setPlainText(m_editor.text());
    showOutline();
}

void TFrmManScript::showOutline()
{
    // clear() drops the previous items, so reloading does not duplicate them.
    m_outline->clear();
    addDeclarations(nullptr, m_outline, m_editor.outline());
    m_outline->expandAll();
}

} // namespace corvel
