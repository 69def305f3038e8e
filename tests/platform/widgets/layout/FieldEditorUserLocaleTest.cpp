/*
 * Runs the number, label and date editors under a user locale that test::UserLocale holds for each
 * case. It checks that masked display, focused editing text and typed input use that locale's
 * separators. It also checks that labels and date boxes use its date form, and that
 * FieldValueText::parseNumber reads group and decimal separators by the same rule. Each case
 * builds its own fixture and window, so no state carries from one locale to the next.
 */
#include "RecordFixture.h"

#include "platform/model/FieldValueText.h"
#include "platform/widgets/DateTimeFieldEditor.h"
#include "platform/widgets/LabelFieldEditor.h"
#include "platform/widgets/NumberFieldEditor.h"
#include "platform/widgets/TextFieldEditor.h"
#include "support/UserLocale.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::RecordFixture;

namespace {

// shown is the masked text without focus, editing is the plain text with focus, typed is the keys
// entered, value is what the cursor must then hold, and shownAfter is the masked text once the
// focus leaves.
struct NumberCase {
    QLocale locale;
    const char* shown; // 1234.5 through "#,0.00"
    const char* editing; // the same, focused
    const char* typed;
    double value;
    const char* shownAfter;
};

// A numeric field with a mask is shown and typed in the user's separators, with real keys.
TEST(FieldEditorUserLocale, ANumberIsShownAndTypedInTheUsersSeparators)
{
    // In the chile cases a point alone counts as decimal, so "-0.25" writes -0.25 and shows
    // "-0,25". In the C case "12,5" has a comma and no point, so it writes 12.5 and shows "12.50".
    const NumberCase cases[] = {
        { test::chile(), "1.234,50", "1234,5", "30190,5", 30190.5, "30.190,50" },
        { test::chile(), "1.234,50", "1234,5", "1.234,5", 1234.5, "1.234,50" }, // grouped as shown
        { test::chile(), "1.234,50", "1234,5", "-0.25", -0.25, "-0,25" }, // the keypad's point
        { QLocale::c(), "1,234.50", "1234.5", "30190.5", 30190.5, "30,190.50" },
        { QLocale::c(), "1,234.50", "1234.5", "1,234.5", 1234.5, "1,234.50" },
        { QLocale::c(), "1,234.50", "1234.5", "12,5", 12.5, "12.50" }, // a comma alone is a decimal one
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.typed);
        // The locale is held for the whole pass and declared before the fixture and widgets, so
        // they are built under it.
        test::UserLocale user(c.locale);
        RecordFixture f;
        QWidget window;
        auto* number = new NumberFieldEditor(FieldKind::Double, &window);
        auto* other = new TextFieldEditor(&window);
        number->setGeometry(0, 0, 120, 20);
        other->setGeometry(0, 30, 120, 20);
        number->bind(&f.cursor, "Precio");
        number->setDisplayMask("#,0.00");
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(number->lineEdit()->text().toStdString(), c.shown);
        number->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(number->lineEdit()->text().toStdString(), c.editing);
        // Ctrl+A selects the whole plain text, so the typed keys replace it.
        QTest::keyClick(number->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number->lineEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(f.cursor.value("Precio"), c.value);
        // Leaving the field masks the new value in the same locale, for example 30190.5 becomes
        // "30.190,50" for chile.
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(number->lineEdit()->text().toStdString(), c.shownAfter);
    }
}

// Labels and date editors show dates in the user's form, the same the grid shows.
TEST(FieldEditorUserLocale, DatesAndLabelsFollowTheUsersLocale)
{
    struct Case {
        QLocale locale;
        const char* price;
        const char* date;
        const char* moment;
    } const cases[] = {
        { test::chile(), "1.234,50", "29-02-2024", "01-03-2024 08:30:15" },
        { QLocale::c(), "1,234.50", "29/02/2024", "01/03/2024 08:30:15" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        test::UserLocale user(c.locale);
        RecordFixture f;
        // Labels are compared against the dates the date editors show below, so both forms must
        // match for each locale.
        LabelFieldEditor price, date, moment;
        price.bind(&f.cursor, "Precio");
        price.setDisplayMask("#,0.00");
        date.bind(&f.cursor, "Fecha");
        moment.bind(&f.cursor, "Momento");
        EXPECT_EQ(price.label()->text().toStdString(), c.price);
        EXPECT_EQ(date.label()->text().toStdString(), c.date);
        EXPECT_EQ(moment.label()->text().toStdString(), c.moment);

        DateTimeFieldEditor dateEditor(DateTimeFieldEditor::Mode::Date);
        DateTimeFieldEditor momentEditor(DateTimeFieldEditor::Mode::DateTime);
        dateEditor.bind(&f.cursor, "Fecha");
        momentEditor.bind(&f.cursor, "Momento");
        EXPECT_EQ(dateEditor.dateTimeEdit()->text().toStdString(), c.date);
        EXPECT_EQ(momentEditor.dateTimeEdit()->text().toStdString(), c.moment);
    }
}

// Typed numbers: the user's group separator counts only before the user's decimal one.
TEST(FieldEditorUserLocale, TypedNumbersReadInTheUsersSeparators)
{
    // Group separators are accepted only before the decimal separator and only in groups of three.
    // A decimal separator never makes a valid Int64.
    struct Case {
        QLocale locale;
        const char* text;
        FieldKind kind;
        bool ok;
        QVariant value;
    } const cases[] = {
        { test::chile(), "1.234.567,25", FieldKind::Double, true, 1234567.25 },
        { test::chile(), "-1.234,5", FieldKind::Double, true, -1234.5 },
        { test::chile(), "1234,5", FieldKind::Double, true, 1234.5 },
        { test::chile(), "1.234", FieldKind::Double, true, 1.234 }, // no comma: the point is decimal
        { test::chile(), "12.34,5", FieldKind::Double, false, QVariant() }, // misplaced group
        { test::chile(), "1,234.5", FieldKind::Double, false, QVariant() }, // groups after the decimal
        { test::chile(), "1.234,5", FieldKind::Int64, false, QVariant() },
        { QLocale::c(), "1,234,567.25", FieldKind::Double, true, 1234567.25 },
        { QLocale::c(), "1.234,5", FieldKind::Double, false, QVariant() },
        { QLocale::c(), "1,000", FieldKind::Int64, false, QVariant() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.text);
        test::UserLocale user(c.locale);
        bool ok = false;
        // On failure parseNumber sets ok to false and returns a null QVariant. On success it
        // returns the parsed number.
        const QVariant v = FieldValueText::parseNumber(QString::fromLatin1(c.text), c.kind, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(v, c.value);
    }
}

} // namespace
