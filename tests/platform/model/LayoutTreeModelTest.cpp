/*
 * Checks that LayoutTreeModel, a Qt item model over a LayoutEngine, follows every structural
 * change made through the engine and sends caption, visibility and drag-and-drop edits back to it.
 * Each test builds a Fixture: an engine with a Root holding groups A and B, the model on top of
 * it, and a QAbstractItemModelTester. The tester watches every signal the model emits and checks
 * the model's contract after each one. Most assertions then read the model through indexOf,
 * nameAt, rowCount and parent, or read the engine after an edit made on the model.
 */
#include "platform/model/LayoutTreeModel.h"
#include "platform/model/LayoutEngine.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;

namespace {

// The order of the members matters. The model is built on an engine that already exists, and the
// tester on a model that already exists. Members are destroyed in reverse order, so the model
// never outlives its engine.
struct Fixture {
    LayoutEngine engine;
    LayoutTreeModel model { &engine };
    // Fatal mode makes any broken model rule abort the run at once. The tester is in place before
    // the constructor body runs, so the inserts made in the fixture are checked too.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    Fixture()
    {
        // A holds ItemUno, shown as "Uno", and ItemDos, which has no caption. B is added after A
        // and stays empty.
        engine.addGroup("A", "Root");
        engine.addItem("ItemUno", "A", "Uno", "Uno");
        engine.addItem("ItemDos", "A", "Dos");
        engine.addGroup("B", "Root");
    }
};

} // namespace

TEST(LayoutTreeModel, FollowsEveryKindOfChangeOfTheEngine)
{
    Fixture f;
    // At the top level, row 0 is the Root node; its two children are A and B.
    const QModelIndex root = f.model.index(0, 0);
    EXPECT_EQ(f.model.rowCount(root), 2);
    const QModelIndex a = f.model.indexOf("A");
    EXPECT_EQ(f.model.rowCount(a), 2);
    EXPECT_EQ(f.model.data(f.model.index(0, 0, a)).toString(), "Uno");
    EXPECT_EQ(f.model.data(f.model.index(1, 0, a)).toString(), "ItemDos"); // no caption: the name

    // Moving ItemUno to row 1 of its own group puts it behind ItemDos, and the model's rows
    // follow.
    f.engine.move("ItemUno", "A", 1);
    EXPECT_EQ(f.model.nameAt(f.model.index(1, 0, a)), "ItemUno");
    f.engine.move("ItemUno", "B", 0);
    EXPECT_EQ(f.model.rowCount(f.model.indexOf("B")), 1);
    // Moving a whole group re-parents it in the model: B's parent index becomes A's index.
    f.engine.move("B", "A", 0);
    EXPECT_EQ(f.model.parent(f.model.indexOf("B")), f.model.indexOf("A"));
    f.engine.rename("A", "Grupo");
    // After the rename, A's row under Root reports the new name.
    EXPECT_EQ(f.model.nameAt(f.model.index(0, 0, root)), "Grupo");
    // B now lives inside Grupo. Removing it and then the Grupo branch leaves Root with no
    // children.
    f.engine.remove("B");
    f.engine.removeBranch("Grupo");
    EXPECT_EQ(f.model.rowCount(root), 0);
    // Changes made between beginUpdate and endUpdate still have to reach the model. After
    // endUpdate, the item added for the control shows up as Root's only child.
    f.engine.beginUpdate();
    f.engine.addItemForControl("Campo1", "x", 0, 0);
    f.engine.endUpdate();
    EXPECT_EQ(f.model.rowCount(root), 1);
}

TEST(LayoutTreeModel, EditsCaptionsAndVisibilityThroughTheEngine)
{
    Fixture f;
    const QModelIndex one = f.model.indexOf("ItemUno");
    // With the default role, setData writes the caption into the engine node.
    EXPECT_TRUE(f.model.setData(one, "Primero"));
    EXPECT_EQ(f.engine.node("ItemUno").caption, "Primero");
    // Unchecking an item's check box hides that item in the engine.
    EXPECT_TRUE(f.model.setData(one, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(f.engine.hiddenItems(), QStringList({ "ItemUno" }));
    // Groups carry no check state, and the Root node cannot be dragged.
    EXPECT_FALSE(f.model.data(f.model.indexOf("A"), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(f.model.flags(f.model.indexOf("Root")) & Qt::ItemIsDragEnabled);
}

TEST(LayoutTreeModel, DroppingANodeOnAGroupMovesIt)
{
    Fixture f;
    // The test owns the QMimeData that mimeData returns, so the unique_ptr frees it at the end.
    std::unique_ptr<QMimeData> dragged(f.model.mimeData({ f.model.indexOf("ItemUno") }));
    ASSERT_TRUE(dragged);
    // Onto a leaf, or a group onto itself: refused.
    EXPECT_FALSE(f.model.canDropMimeData(dragged.get(), Qt::MoveAction, -1, 0, f.model.indexOf("ItemDos")));
    std::unique_ptr<QMimeData> group(f.model.mimeData({ f.model.indexOf("A") }));
    EXPECT_FALSE(f.model.canDropMimeData(group.get(), Qt::MoveAction, -1, 0, f.model.indexOf("A")));

    // Below its own place in the same group: the row counts the dragged node itself.
    f.model.dropMimeData(dragged.get(), Qt::MoveAction, 2, 0, f.model.indexOf("A"));
    // A held ItemUno and ItemDos. Row 2 is counted with ItemUno still at row 0, so the drop lands
    // after ItemDos and gives ItemDos, ItemUno.
    EXPECT_EQ(f.engine.children("A"), QStringList({ "ItemDos", "ItemUno" }));
    // Row -1 on group B appends the item. B was empty, so it now holds only ItemUno.
    f.model.dropMimeData(dragged.get(), Qt::MoveAction, -1, 0, f.model.indexOf("B"));
    EXPECT_EQ(f.engine.children("B"), QStringList({ "ItemUno" }));
}
