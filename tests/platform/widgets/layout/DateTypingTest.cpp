#include "RecordFixture.h"

#include "platform/core/WallClock.h"
#include "platform/model/BuiltInTexts.h"
#include "platform/widgets/DateCalendar.h"
#include "platform/widgets/DateTimeFieldEditor.h"
#include "platform/widgets/DateTyping.h"
#include "support/SkippedMidnights.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::RecordFixture;
using Mode = corvel::DateTimeFieldEditor::Mode;

namespace {

// A window with a text box above the date editor, so the editor can be entered with Tab; the
// keys go to whatever holds the focus, as a user's would.
struct Window {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    DateTimeFieldEditor* editor;
    RecordFixture f;

    explicit Window(DateTimeFieldEditor::Mode mode = DateTimeFieldEditor::Mode::Date)
        : editor(new DateTimeFieldEditor(mode, &window))
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(editor);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QDateTimeEdit* box() const { return editor->dateTimeEdit(); }
    QLineEdit* line() const { return box()->findChild<QLineEdit*>(); }
    QString format() const { return box()->displayFormat(); }
    static QWidget* focused() { return QApplication::focusWidget(); }

    void bind(const char* field) { editor->bind(&f.cursor, QString::fromLatin1(field)); }
    void show(const QDate& day) { editor->setValue(day); }
    // Selects the whole text the way the user does it.
    void selectAll()
    {
        box()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    }
    void enterWithTab()
    {
        before->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    void type(const QString& keys) { QTest::keyClicks(focused(), keys); }
    QString text(const QDate& day) const { return day.toString(format()); }
    QChar separator() const
    {
        for (const QChar c : format())
            if (!c.isLetter())
                return c;
        return QChar();
    }
    // `day` written by the editor's format with `separator` between the sections.
    QString typed(const QDate& day, QChar separator) const
    {
        QString text = day.toString(format());
        for (QChar& c : text)
            if (!c.isDigit() && separator != QChar())
                c = separator;
        if (separator == QChar())
            text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return text;
    }
};

// The process-wide texts as a translation pass leaves them, put back when the test ends.
struct TranslatedTexts {
    TranslatedTexts()
    {
        BuiltInTexts& t = BuiltInTexts::current();
        t.invalidDate = QStringLiteral("Fecha no v\u00e1lida");
        t.dateToday = QStringLiteral("Hoy");
        t.dateClear = QStringLiteral("Limpiar");
    }
    ~TranslatedTexts() { BuiltInTexts::current() = BuiltInTexts(); }
};

// The road: a whole date typed over a selected one, in the editor's own format, with any
// separator or none, is the date typed; it reaches the record without another key.
TEST(DateTyping, AWholeDateTypedOverTheSelectedOneIsTakenWhole)
{
    const struct {
        QDate before;
        QDate typed;
    } days[] = {
        { QDate(2023, 9, 20), QDate(2023, 9, 3) }, // the old day was kept
        { QDate(2023, 9, 20), QDate(2024, 10, 25) }, // the old day was kept, the rest taken
        { QDate(2025, 1, 1), QDate(2025, 6, 15) },
        { QDate(2024, 2, 29), QDate(2023, 12, 31) },
    };
    for (const auto& d : days) {
        for (const QChar separator : { QChar(u'/'), QChar(u'-'), QChar(u'.'), QChar() }) {
            for (const bool tab : { false, true }) {
                Window w;
                w.bind("Fecha");
                w.show(d.before);
                const QString keys = w.typed(d.typed, separator);
                SCOPED_TRACE(qPrintable(keys + (tab ? " after Tab" : " over Ctrl+A")));
                if (tab)
                    w.enterWithTab();
                else
                    w.selectAll();
                ASSERT_EQ(w.focused(), w.box());
                w.type(keys);
                EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(d.typed));
                EXPECT_EQ(w.box()->text(), w.text(d.typed));
            }
        }
    }
}

// Sections typed with fewer digits end at the separator; a box with another format (a set one,
// the year first) takes its own order and separator.
TEST(DateTyping, ShortSectionsAndOtherFormatsFollowTheFormat)
{
    const struct {
        QString format;
        QString keys;
        QDate expected;
    } cases[] = {
        { QString(), QStringLiteral("3/9/2023"), QDate(2023, 9, 3) },
        { QString(), QStringLiteral("3-9-2023"), QDate(2023, 9, 3) },
        { QStringLiteral("dd-MM-yyyy"), QStringLiteral("25-10-2024"), QDate(2024, 10, 25) },
        { QStringLiteral("dd-MM-yyyy"), QStringLiteral("25/10/2024"), QDate(2024, 10, 25) },
        { QStringLiteral("yyyy-MM-dd"), QStringLiteral("2024-10-25"), QDate(2024, 10, 25) },
        { QStringLiteral("yyyy-MM-dd"), QStringLiteral("20241025"), QDate(2024, 10, 25) },
        { QStringLiteral("d.M.yy"), QStringLiteral("5.1.24"), QDate(2024, 1, 5) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.format + " " + c.keys));
        Window w;
        w.bind("Fecha");
        if (!c.format.isEmpty())
            w.box()->setDisplayFormat(c.format);
        w.show(QDate(2023, 9, 20));
        w.selectAll();
        w.type(c.keys);
        EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(c.expected));
    }
}

// A date begun and left (Tab, Enter, a click elsewhere) keeps the sections not typed; until then
// the box shows what is typed and the record keeps its value.
TEST(DateTyping, APartDateTypedKeepsTheRestWhenTheTypingEnds)
{
    const struct {
        QString keys;
        Qt::Key end;
        QDate expected;
    } cases[] = {
        { QStringLiteral("25"), Qt::Key_Tab, QDate(2023, 9, 25) },
        { QStringLiteral("5"), Qt::Key_Tab, QDate(2023, 9, 5) },
        { QStringLiteral("25/10"), Qt::Key_Return, QDate(2023, 10, 25) },
        { QStringLiteral("25/1"), Qt::Key_Return, QDate(2023, 1, 25) },
        { QStringLiteral("26") + QChar(u'\b'), Qt::Key_Tab, QDate(2023, 9, 2) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.keys));
        Window w;
        w.bind("Fecha");
        w.show(QDate(2023, 9, 20));
        w.selectAll();
        w.type(c.keys);
        EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 9, 20)));
        QTest::keyClick(w.focused(), c.end);
        EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(c.expected));
        EXPECT_EQ(w.box()->text(), w.text(c.expected));
    }
    Window w;
    w.bind("Fecha");
    w.show(QDate(2023, 9, 20));
    w.selectAll();
    w.type(QStringLiteral("25/1"));
    EXPECT_EQ(w.box()->text(),
        QStringLiteral("25") + w.separator() + QStringLiteral("1") + w.separator() + QStringLiteral("2023"));
    w.before->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 1, 25)));
}

// Backspace takes back digits across sections; Escape drops the typing and shows the value again.
TEST(DateTyping, BackspaceAndEscapeTakeTypingBack)
{
    Window w;
    w.bind("Fecha");
    w.show(QDate(2023, 9, 20));
    w.selectAll();
    w.type(QStringLiteral("26/1"));
    QTest::keyClick(w.focused(), Qt::Key_Backspace);
    QTest::keyClick(w.focused(), Qt::Key_Backspace);
    w.type(QStringLiteral("5/10/2024"));
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2024, 10, 25)));

    w.selectAll();
    w.type(QStringLiteral("01/0"));
    QTest::keyClick(w.focused(), Qt::Key_Escape);
    EXPECT_EQ(w.box()->text(), w.text(QDate(2024, 10, 25)));
    QTest::keyClick(w.focused(), Qt::Key_Tab);
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2024, 10, 25)));

    // Another value shown meanwhile (the record moved) drops what was typed over the old one.
    w.selectAll();
    w.type(QStringLiteral("01/02"));
    w.f.cursor.setValue("Fecha", QDate(2022, 5, 6));
    EXPECT_EQ(w.box()->text(), w.text(QDate(2022, 5, 6)));
    QTest::keyClick(w.focused(), Qt::Key_Tab);
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2022, 5, 6)));
}

// A text that is no date (or none the editor holds) never becomes another date: the value stays
// and the editor says the date is not valid.
TEST(DateTyping, ADateThatDoesNotExistLeavesTheValueAndSaysSo)
{
    const TranslatedTexts translated;
    for (const QString& keys : { QStringLiteral("31/02/2024"), QStringLiteral("00/09/2023"),
             QStringLiteral("12/13/2023"), QStringLiteral("01/01/1700"), QStringLiteral("14/09/1752") }) {
        SCOPED_TRACE(qPrintable(keys));
        QToolTip::hideText();
        Window w;
        w.bind("Fecha");
        w.show(QDate(2023, 9, 20));
        w.selectAll();
        w.type(keys);
        EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 9, 20)));
        EXPECT_EQ(w.box()->text(), w.text(QDate(2023, 9, 20)));
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Fecha no v\u00e1lida"));
    }
}

// Over the blank (NULL) the typing starts at once; untyped sections take today's. The blank
// comes back with Delete as before.
TEST(DateTyping, ABlankEditorTakesATypedDate)
{
    Window w;
    w.bind("Fecha");
    w.editor->setValue(QVariant());
    ASSERT_TRUE(w.f.cursor.isNull("Fecha"));
    w.box()->setFocus(Qt::MouseFocusReason);
    w.type(QStringLiteral("03092023"));
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 9, 3)));

    QTest::keyClick(w.focused(), Qt::Key_Delete);
    EXPECT_TRUE(w.f.cursor.isNull("Fecha"));
    w.type(QStringLiteral("7"));
    QTest::keyClick(w.focused(), Qt::Key_Tab);
    const QDate today = WallClock::now().date();
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(today.year(), today.month(), 7)));
}

// A date with time and a time alone are typed the same way; midnight typed over a blank time is
// a time, not the blank.
TEST(DateTyping, DateTimesAndTimesAreTypedWhole)
{
    {
        Window w(DateTimeFieldEditor::Mode::DateTime);
        w.bind("Momento");
        w.selectAll();
        w.type(QStringLiteral("03/09/2023 00:30:05"));
        EXPECT_EQ(w.f.cursor.value("Momento"), QVariant(WallClock::at(QDate(2023, 9, 3), QTime(0, 30, 5))));
        w.selectAll();
        w.type(QStringLiteral("25/10/2024"));
        QTest::keyClick(w.focused(), Qt::Key_Tab);
        EXPECT_EQ(w.f.cursor.value("Momento"), QVariant(WallClock::at(QDate(2024, 10, 25), QTime(0, 30, 5))));
    }
    {
        Window w(DateTimeFieldEditor::Mode::Time);
        w.bind("Hora");
        w.editor->setValue(QVariant());
        w.box()->setFocus(Qt::MouseFocusReason);
        w.type(QStringLiteral("000000"));
        EXPECT_EQ(w.f.cursor.value("Hora"), QVariant(QTime(0, 0)));
        w.selectAll();
        w.type(QStringLiteral("14:3"));
        QTest::keyClick(w.focused(), Qt::Key_Return);
        EXPECT_EQ(w.f.cursor.value("Hora"), QVariant(QTime(14, 3)));
    }
}

// Editing one section is the box's own: a selected month is typed over alone, arrows step, and a
// read-only editor takes nothing.
TEST(DateTyping, OneSectionArrowsAndReadOnlyAreLeftToTheBox)
{
    Window w;
    w.bind("Fecha");
    w.show(QDate(2023, 9, 20));
    w.enterWithTab();
    QTest::keyClick(w.focused(), Qt::Key_Up); // the day entered with Tab steps
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 9, 21)));
    w.box()->setCurrentSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(w.focused(), Qt::Key_Up);
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 10, 21)));
    w.box()->setSelectedSection(QDateTimeEdit::MonthSection);
    w.type(QStringLiteral("11"));
    QTest::keyClick(w.focused(), Qt::Key_Tab);
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 11, 21)));

    w.editor->setReadOnly(true);
    w.selectAll();
    w.type(QStringLiteral("01/01/2020"));
    EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(QDate(2023, 11, 21)));
    EXPECT_EQ(w.box()->text(), w.text(QDate(2023, 11, 21)));
}

// The days whose midnight Santiago skips are typed like any other.
TEST(DateTyping, SkippedMidnightDaysAreTyped)
{
    test::expectZoneSkipsMidnightsWhenSet();
    Window w;
    w.bind("Fecha");
    w.show(QDate(2000, 1, 1));
    for (const QDate& day : test::skippedMidnights()) {
        SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
        w.selectAll();
        w.type(day.toString(w.format()));
        EXPECT_EQ(w.f.cursor.value("Fecha"), QVariant(day));
        EXPECT_EQ(w.box()->text(), w.text(day));
    }
}

// The pop-up (F4) shows today's and the clearing button under the texts of the last translation
// pass; "Hoy" picks today and "Limpiar" empties the field, each closing the pop-up.
TEST(DateCalendarPopup, ShowsTodayAndClearInTheTextsInForce)
{
    for (const Mode mode : { DateTimeFieldEditor::Mode::Date, DateTimeFieldEditor::Mode::DateTime }) {
        SCOPED_TRACE(int(mode));
        const char* field = mode == DateTimeFieldEditor::Mode::Date ? "Fecha" : "Momento";
        Window w(mode);
        w.bind(field);
        auto* calendar = qobject_cast<DateCalendar*>(w.box()->calendarWidget());
        ASSERT_TRUE(calendar);
        const auto open = [&] {
            QTest::mouseClick(
                w.box(), Qt::LeftButton, {}, QPoint(w.box()->width() - 6, w.box()->height() / 2));
            return calendar->isVisible();
        };
        ASSERT_TRUE(open());
        EXPECT_EQ(calendar->todayButton()->text(), QStringLiteral("Today"));
        EXPECT_EQ(calendar->clearButton()->text(), QStringLiteral("Clear"));
        calendar->window()->close();

        const TranslatedTexts translated;
        ASSERT_TRUE(open());
        EXPECT_TRUE(calendar->todayButton()->isVisible());
        EXPECT_TRUE(calendar->clearButton()->isVisible());
        // The buttons take no room from the month: its six weeks are all shown.
        auto* weeks = calendar->findChild<QTableView*>();
        ASSERT_TRUE(weeks);
        const int last = weeks->model()->rowCount() - 1;
        EXPECT_LE(weeks->rowViewportPosition(last) + weeks->rowHeight(last), weeks->viewport()->height());
        EXPECT_EQ(calendar->todayButton()->text(), QStringLiteral("Hoy"));
        EXPECT_EQ(calendar->clearButton()->text(), QStringLiteral("Limpiar"));
        QTest::mouseClick(calendar->clearButton(), Qt::LeftButton);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_TRUE(w.f.cursor.isNull(field));

        // From the blank the month shown is the current one.
        ASSERT_TRUE(open());
        const QDate today = WallClock::now().date();
        EXPECT_EQ(calendar->yearShown(), today.year());
        EXPECT_EQ(calendar->monthShown(), today.month());
        QTest::mouseClick(calendar->todayButton(), Qt::LeftButton);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(w.editor->value().toDateTime().date(), today);
        EXPECT_EQ(w.f.cursor.value(field).toDateTime().date(), today);
    }
}

} // namespace
