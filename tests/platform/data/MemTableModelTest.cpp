/*
 * Checks MemTableModel, the Qt item model over a MemTable, under QAbstractItemModelTester.
 * ModelCheck collects the tester's complaints into a list that each test requires to be empty. The
 * model shows the rows as filtered and hides field 0, so user field n is column n-1, and it uses
 * field labels as headers. Display text follows the user's locale for numbers and dates, while
 * EditRole returns the stored value. Filter changes reach the model only through reset().
 */
#include "MemTableFixtures.h"

#include "platform/data/MemTableModel.h"
#include "support/UserLocale.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::fillPeople;
using corvel::test::threePeople;

namespace {

// Routes the model tester's complaints into the test instead of aborting the process.
class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel* model)
    {
        // The list is static, so it is cleared here to keep failures from an earlier check from
        // carrying over.
        s_failures.clear();
        m_previous = qInstallMessageHandler(&ModelCheck::handler);
        // Warning mode makes the tester report through qWarning instead of qFatal, so the handler
        // can collect the messages.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelCheck()
    {
        // The tester goes first, so anything it logs while tearing down is still caught.
        m_tester.reset();
        qInstallMessageHandler(m_previous);
    }
    QStringList failures() const { return s_failures; }

private:
    static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        // Only warnings and worse from the qt.modeltest category are kept; every other message is
        // dropped.
        if (type != QtDebugMsg && ctx.category && QByteArray(ctx.category) == "qt.modeltest")
            s_failures << msg;
    }
    // Static because a Qt message handler is a plain function with no object to hold the list.
    static inline QStringList s_failures;
    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace

TEST(MemTableModel, ShowsTheRowsAsFilteredWithoutRecId)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.fieldDef(2).label = QStringLiteral("Nombre completo");
    MemTableModel model(&t);
    ModelCheck check(&model);

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre completo"));
    // Vertical headers are 1-based row numbers.
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toInt(), 3);

    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("10.5"));
    EXPECT_EQ(model.index(0, 2).data(Qt::EditRole), QVariant(10.5));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(model.index(0, 3).data(Qt::EditRole), QVariant(QDate(2024, 1, 31)));
    // A null cell shows as empty text and has an invalid EditRole value.
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    EXPECT_FALSE(model.index(1, 2).data(Qt::EditRole).isValid());
    EXPECT_EQ(model.index(2, 4).data().toString(), QStringLiteral("True"));

    t.setFilter([](const MemTable& m, int row) { return m.int64At(row, 1) != 1; });
    t.setFiltered(true);
    // The model does not follow filter changes by itself; reset() makes it reread the rows.
    model.reset();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Bruno"));

    const QModelIndex stale = model.index(1, 4);
    t.close(); // the view has not heard of it yet
    // An index taken before close() reads as an invalid value rather than a stale row.
    EXPECT_FALSE(model.data(stale).isValid());
    model.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

TEST(MemTableModel, AnEmptyTableHasColumnsButNoRows)
{
    MemTable t;
    fillPeople(t, {});
    MemTableModel model(&t);
    ModelCheck check(&model);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

// Related grids of forms show numbers and dates as the data set grids do, in the user's locale.
TEST(MemTableModelUserLocale, NumbersAndDatesFollowTheUsersLocale)
{
    MemTable t;
    fillPeople(t, threePeople());
    MemTableModel model(&t);
    struct Case {
        QLocale locale;
        const char* amount;
        const char* date;
    } const cases[] = {
        { corvel::test::chile(), "10,5", "31-01-2024" },
        { QLocale::c(), "10.5", "31/01/2024" },
    };
    for (const Case& c : cases) {
        corvel::test::UserLocale user(c.locale);
        // Amounts and dates change with the locale, while EditRole stays a QDate and booleans read
        // "True" in both locales.
        EXPECT_EQ(model.index(0, 2).data().toString().toStdString(), c.amount);
        EXPECT_EQ(model.index(0, 3).data().toString().toStdString(), c.date);
        EXPECT_EQ(model.index(0, 3).data(Qt::EditRole), QVariant(QDate(2024, 1, 31)));
        EXPECT_EQ(model.index(2, 4).data().toString(), QStringLiteral("True"));
    }
}
