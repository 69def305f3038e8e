/*
 * Tests the field editor widgets against the cursor and table of RecordFixture. Each editor kind
 * must show the current field value and write the user's value back through the cursor, which puts
 * the table into Edit until post. Editors must also follow null, cancel, record moves and changes
 * made by other code, and raise their signals with the editor's object name. A shared case table
 * pairs each field with an editor factory, the value the fixture holds and a different value to
 * set, so the first two tests run every kind through the same steps. The remaining tests cover
 * keys, masks, read-only, required checks, skipped-midnight dates and the set-up of the date box.
 */
#include "RecordFixture.h"

#include "platform/core/WallClock.h"
#include "platform/model/FieldValueText.h"
#include "platform/widgets/ButtonFieldEditor.h"
#include "platform/widgets/CheckFieldEditor.h"
#include "platform/widgets/ComboFieldEditor.h"
#include "platform/widgets/DateTimeFieldEditor.h"
#include "platform/widgets/ImageFieldEditor.h"
#include "platform/widgets/LabelFieldEditor.h"
#include "platform/widgets/LookupFieldEditor.h"
#include "platform/widgets/MemoFieldEditor.h"
#include "platform/widgets/NumberFieldEditor.h"
#include "platform/widgets/TextFieldEditor.h"
#include "support/SkippedMidnights.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;
using corvel::test::RecordFixture;

namespace {

using Make = std::function<std::unique_ptr<FieldEditor>()>;

// Captures the constructor arguments by value and returns a factory, so each call builds a new
// editor. For example, make<NumberFieldEditor>(FieldKind::Int64, nullptr) yields a new
// NumberFieldEditor(FieldKind::Int64, nullptr) on each loop pass.
template <typename T, typename... A> Make make(A... args)
{
    return [=] { return std::unique_ptr<FieldEditor>(new T(args...)); };
}

// Maps stored integers to shown texts. The fixture's Estado holds 2, so a bound combo starts on
// the second entry, and later tests rely on 99 being unlisted.
std::unique_ptr<FieldEditor> comboWithStates()
{
    auto c = std::make_unique<ComboFieldEditor>();
    c->setChoices({ { 1, "Abierto" }, { 2, "Cerrado" }, { 3, "Anulado" } });
    return c;
}

// Encodes a 4x4 red image as PNG in memory, giving bytes the image editor recognises as a picture.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One row of the shared table. Here stored must match the fixture's first record and typed must
// differ from it, so that setting typed is a real change.
struct Case {
    const char* field;
    Make editor;
    QVariant stored; // what the fixture holds
    QVariant typed; // what the user sets
};

// The Foto row expects a null stored value. The last row binds a ButtonFieldEditor to the same
// Nombre field as the text editor, so a bound button edit must pass the same checks.
std::vector<Case> cases()
{
    return {
        { "Nombre", make<TextFieldEditor>(), "Ana", "Beatriz" },
        { "Notas", make<MemoFieldEditor>(), "uno\ndos", "tres" },
        { "Cantidad", make<NumberFieldEditor>(FieldKind::Int64, nullptr), qlonglong(7), qlonglong(-12) },
        { "Precio", make<NumberFieldEditor>(FieldKind::Double, nullptr), 1234.5, 0.25 },
        { "Fecha", make<DateTimeFieldEditor>(DateTimeFieldEditor::Mode::Date, nullptr), QDate(2024, 2, 29),
            QDate(1999, 12, 31) },
        { "Momento", make<DateTimeFieldEditor>(DateTimeFieldEditor::Mode::DateTime, nullptr),
            WallClock::at(QDate(2024, 3, 1), QTime(8, 30, 15)),
            WallClock::at(QDate(2025, 1, 2), QTime(23, 59, 0)) },
        // Midnight is a time, not NULL.
        { "Hora", make<DateTimeFieldEditor>(DateTimeFieldEditor::Mode::Time, nullptr), QTime(0, 0, 0),
            QTime(17, 45, 1) },
        { "Activo", make<CheckFieldEditor>(), true, false },
        { "Estado", comboWithStates, qlonglong(2), qlonglong(3) },
        { "Foto", make<ImageFieldEditor>(), QVariant(), pngBytes() },
        { "Nombre", make<ButtonFieldEditor>(), "Ana", "Carla" },
    };
}

} // namespace

TEST(FieldEditor, EveryKindShowsTheRecordAndWritesTheUsersValueBack)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.field);
        RecordFixture f;
        std::unique_ptr<FieldEditor> e = c.editor();
        e->setObjectName("Campo1");
        // bind reads the current record at once, so value() already equals stored before anything
        // is set.
        e->bind(&f.cursor, c.field);
        EXPECT_EQ(e->value(), c.stored);

        QSignalSpy changed(e.get(), &FieldEditor::changed);
        // Writing goes through the cursor: the table enters Edit and the cursor holds typed.
        // changed fires exactly once with the object name, and the table field only receives typed
        // after the post below.
        e->setValue(c.typed);
        EXPECT_EQ(f.table.state(), TableState::Edit);
        EXPECT_EQ(f.cursor.value(c.field), c.typed);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toString(), "Campo1");

        f.cursor.post();
        EXPECT_EQ(f.table.state(), TableState::Browse);
        EXPECT_EQ(f.table.fieldByName(c.field).value(), c.typed);
    }
}

TEST(FieldEditor, EveryKindFollowsNullAndChangesMadeByOthers)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.field);
        RecordFixture f;
        std::unique_ptr<FieldEditor> e = c.editor();
        e->bind(&f.cursor, c.field);
        // A value set on the cursor by other code must reach the editor without any call on it.
        f.cursor.setValue(c.field, c.typed);
        EXPECT_EQ(e->value(), c.typed);
        f.cursor.setValue(c.field, QVariant());
        EXPECT_TRUE(e->value().isNull());
        // Cancel brings back the stored row.
        f.cursor.cancel();
        EXPECT_EQ(e->value(), c.stored);
        // Writing NULL from the editor stores NULL.
        e->setValue(QVariant());
        EXPECT_TRUE(f.table.fieldByName(c.field).isNull());
    }
}

TEST(FieldEditor, FollowsTheCursorToAnotherRecordAndToNoRecord)
{
    RecordFixture f;
    TextFieldEditor e;
    e.bind(&f.cursor, "Nombre");
    // Appends a second record, so moveTo(1) shows the fixture's "Ana" and moveTo(2) shows "Otro".
    f.table.append();
    f.table.fieldByName("Nombre").setValue("Otro");
    f.table.post();
    f.cursor.moveTo(1);
    EXPECT_EQ(e.value(), "Ana");
    f.cursor.moveTo(2);
    EXPECT_EQ(e.value(), "Otro");
    // With the table closed and the cursor refreshed there is no record: the editor shows null and
    // commit reports nothing written.
    f.table.close();
    f.cursor.refresh();
    EXPECT_TRUE(e.value().isNull());
    EXPECT_FALSE(e.commit());
}

TEST(FieldEditor, TypingIntoTheTextWritesEachChangeAndKeepsTheFieldsSize)
{
    RecordFixture f;
    TextFieldEditor e;
    e.setObjectName("Campo2");
    e.bind(&f.cursor, "Nombre");
    // The line edit's maximum length follows the size of the bound field, 10 for Nombre.
    EXPECT_EQ(e.lineEdit()->maxLength(), 10);
    QSignalSpy changed(&e, &FieldEditor::changed);
    // With the text selected, three keys replace it and each key writes, giving "E", "Ev", "Eva"
    // and three changed signals.
    e.lineEdit()->selectAll();
    QTest::keyClicks(e.lineEdit(), "Eva");
    EXPECT_EQ(f.cursor.value("Nombre"), "Eva");
    EXPECT_EQ(changed.count(), 3);
}

TEST(FieldEditor, EnterGoesToTheFormExceptInMemosAndCombos)
{
    RecordFixture f;
    TextFieldEditor text;
    text.setObjectName("Campo1");
    MemoFieldEditor memo;
    text.bind(&f.cursor, "Nombre");
    memo.bind(&f.cursor, "Notas");
    QSignalSpy textEnter(&text, &FieldEditor::enterPressed);
    QSignalSpy memoEnter(&memo, &FieldEditor::enterPressed);
    QTest::keyClick(text.lineEdit(), Qt::Key_Return);
    // Ctrl+End puts the caret after "dos", so Return in the memo adds a newline there instead of
    // raising enterPressed.
    QTest::keyClick(memo.textEdit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo.textEdit(), Qt::Key_Return);
    ASSERT_EQ(textEnter.count(), 1);
    EXPECT_EQ(textEnter.at(0).at(0).toString(), "Campo1");
    EXPECT_EQ(memoEnter.count(), 0);
    EXPECT_EQ(f.cursor.value("Notas"), "uno\ndos\n");

    // A reference shown in a button edit leaves Enter alone when told so.
    ButtonFieldEditor reference;
    // The button edit is unbound here, and with setEnterToForm(false) a Return on its line edit
    // raises nothing.
    reference.setEnterToForm(false);
    QSignalSpy referenceEnter(&reference, &FieldEditor::enterPressed);
    QTest::keyClick(reference.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(referenceEnter.count(), 0);
}

TEST(FieldEditor, FocusRaisesEnterAndExit)
{
    RecordFixture f;
    QWidget window;
    auto* a = new TextFieldEditor(&window);
    auto* b = new TextFieldEditor(&window);
    a->setObjectName("A");
    a->setGeometry(0, 0, 100, 20);
    b->setGeometry(0, 30, 100, 20);
    window.show();
    window.activateWindow();
    // Focus changes and focus events only happen in an active window, so the test stops if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    b->setFocus(); // the window gave its first editor the focus
    // The spies start after b holds the focus, so they count only a's own entry and exit.
    QSignalSpy entered(a, &FieldEditor::entered);
    QSignalSpy exited(a, &FieldEditor::exited);
    a->setFocus();
    // Focus given to the editor passes on to its inner line edit.
    EXPECT_TRUE(a->lineEdit()->hasFocus());
    b->setFocus();
    EXPECT_EQ(entered.count(), 1);
    ASSERT_EQ(exited.count(), 1);
    EXPECT_EQ(exited.at(0).at(0).toString(), "A");
}

TEST(FieldEditor, RequiredIsMissingWhenNullOrBlank)
{
    struct Row {
        QVariant value;
        bool missing;
    };
    // Null, empty and whitespace-only text all count as missing, as does cursor.isEmpty, while "x"
    // does not.
    const Row rows[] = { { QVariant(), true }, { "", true }, { "   ", true }, { "x", false } };
    for (const Row& r : rows) {
        RecordFixture f;
        TextFieldEditor e;
        e.bind(&f.cursor, "Nombre");
        e.setRequired(true);
        f.cursor.setValue("Nombre", r.value);
        EXPECT_EQ(e.isMissing(), r.missing) << r.value.toString().toStdString();
        EXPECT_EQ(f.cursor.isEmpty("Nombre"), r.missing);
        // isMissing only applies while required is set: once it is off, even a null value is not
        // missing.
        e.setRequired(false);
        EXPECT_FALSE(e.isMissing());
    }
}

TEST(FieldEditor, AValueTheRecordRefusesIsReportedAndUndone)
{
    RecordFixture f;
    TextFieldEditor e;
    e.setObjectName("Campo9");
    // Clave is read-only in the fixture, so the cursor refuses the write.
    e.bind(&f.cursor, "Clave"); // read-only field
    QSignalSpy failed(&e, &FieldEditor::writeFailed);
    QSignalSpy changed(&e, &FieldEditor::changed);
    // The refused write raises writeFailed instead of changed, the editor shows the field's null
    // again, and the table never leaves Browse.
    e.setValue("5");
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "Campo9");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(e.value().isNull());
    EXPECT_EQ(f.table.state(), TableState::Browse);
}

TEST(FieldEditor, ReadOnlyEditorsDoNotTakeInput)
{
    RecordFixture f;
    TextFieldEditor text;
    text.bind(&f.cursor, "Nombre");
    // A read-only text editor ignores keys, so nothing is written and no edit starts.
    text.setReadOnly(true);
    QTest::keyClicks(text.lineEdit(), "zz");
    EXPECT_EQ(f.cursor.value("Nombre"), "Ana");
    EXPECT_EQ(f.table.state(), TableState::Browse);

    ButtonFieldEditor button;
    button.addButton("...");
    button.setReadOnly(true);
    // A button edit disables its buttons while read-only and enables them again afterwards.
    EXPECT_FALSE(button.button(0)->isEnabled());
    button.setReadOnly(false);
    EXPECT_TRUE(button.button(0)->isEnabled());
}

TEST(FieldEditor, NumbersAreTypedWithEitherSeparatorAndShownThroughTheMask)
{
    RecordFixture f;
    NumberFieldEditor e(FieldKind::Double);
    e.bind(&f.cursor, "Precio");
    // With mask "#,0.00" and no focus, 1234.5 shows as "1,234.50".
    e.setDisplayMask("#,0.00");
    EXPECT_EQ(e.lineEdit()->text(), "1,234.50");
    e.lineEdit()->clear();
    // A comma with no point is read as the decimal separator, so "12,5" writes 12.5.
    QTest::keyClicks(e.lineEdit(), "12,5");
    EXPECT_EQ(f.cursor.value("Precio"), 12.5);
    // The text becomes "12,5x", which is no number, so the cursor keeps 12.5.
    QTest::keyClicks(e.lineEdit(), "x"); // no number: not written
    EXPECT_EQ(f.cursor.value("Precio"), 12.5);
    // Up steps the value by one, from 12.5 to 13.5.
    QTest::keyClick(e.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(f.cursor.value("Precio"), 13.5);
    e.lineEdit()->selectAll();
    // Deleting the whole text writes null, not zero.
    QTest::keyClick(e.lineEdit(), Qt::Key_Delete);
    EXPECT_TRUE(f.cursor.isNull("Precio"));
}

TEST(FieldEditor, ACheckBoxClickRaisesClickAndChange)
{
    RecordFixture f;
    CheckFieldEditor e;
    e.setObjectName("Campo3");
    e.bind(&f.cursor, "Activo");
    QSignalSpy clicked(&e, &FieldEditor::clicked);
    QSignalSpy changed(&e, &FieldEditor::changed);
    // The fixture's Activo is true, so one click writes false and raises clicked and changed once
    // each.
    e.checkBox()->click();
    EXPECT_EQ(f.cursor.value("Activo"), false);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST(FieldEditor, DeleteEmptiesADate)
{
    RecordFixture f;
    DateTimeFieldEditor e(DateTimeFieldEditor::Mode::Date);
    e.bind(&f.cursor, "Fecha");
    // The date box shows the fixture's 2024-02-29 in the date format, and Delete writes null. The
    // box then shows its blank special text, which is why it is trimmed.
    EXPECT_EQ(e.dateTimeEdit()->text(), "29/02/2024");
    QTest::keyClick(e.dateTimeEdit(), Qt::Key_Delete);
    EXPECT_TRUE(f.cursor.isNull("Fecha"));
    EXPECT_EQ(e.dateTimeEdit()->text().trimmed(), "");
}

// A date whose midnight the zone skips shows, counts as given and is written back unchanged.
TEST(FieldEditor, SkippedMidnightDatesShowAndStayDates)
{
    test::expectZoneSkipsMidnightsWhenSet();
    for (const QDate& day : test::skippedMidnights()) {
        SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
        RecordFixture f;
        // The record is set to the skipped day and to 00:30 on that day, then posted, so the
        // editors bind to stored values.
        f.cursor.setValue("Fecha", day);
        f.cursor.setValue("Momento", WallClock::at(day, QTime(0, 30)));
        f.cursor.post();
        DateTimeFieldEditor date(DateTimeFieldEditor::Mode::Date);
        DateTimeFieldEditor moment(DateTimeFieldEditor::Mode::DateTime);
        date.setRequired(true);
        moment.setRequired(true);
        date.bind(&f.cursor, "Fecha");
        moment.bind(&f.cursor, "Momento");
        // The date editor must show the day itself and its formatted text, not a neighbouring day.
        // Both editors count as given even though required is set.
        EXPECT_EQ(date.value(), QVariant(day));
        EXPECT_EQ(date.dateTimeEdit()->text(), day.toString(FieldValueText::dateFormat()));
        EXPECT_EQ(moment.value(), QVariant(WallClock::at(day, QTime(0, 30))));
        EXPECT_FALSE(date.isMissing());
        EXPECT_FALSE(moment.isMissing());
        // what is shown is what is stored: nothing to write
        EXPECT_FALSE(date.commit());
        EXPECT_FALSE(moment.commit());
        // and the user can pick such a day
        date.setValue(QDate(2000, 1, 1));
        date.setValue(day);
        f.cursor.post();
        EXPECT_EQ(f.table.fieldByName("Fecha").value(), QVariant(day));
        EXPECT_EQ(f.table.fieldByName("Momento").asDateTime(), WallClock::at(day, QTime(0, 30)));
    }
}

TEST(FieldEditor, ACombosChoiceStoresItsValueAndAnUnlistedValueIsKept)
{
    RecordFixture f;
    auto e = comboWithStates();
    auto* combo = static_cast<ComboFieldEditor*>(e.get());
    e->bind(&f.cursor, "Estado");
    // The stored 2 selects "Cerrado".
    EXPECT_EQ(combo->comboBox()->currentText(), "Cerrado");
    combo->comboBox()->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the test emits it to act as a user's pick,
    // which writes choice 1.
    emit combo->comboBox()->activated(0);
    EXPECT_EQ(f.cursor.value("Estado"), qlonglong(1));

    // 99 matches no choice, so the combo shows no selection (index -1) while the cursor keeps 99.
    f.cursor.setValue("Estado", 99);
    EXPECT_EQ(combo->comboBox()->currentIndex(), -1);
    // Posting with nothing chosen does not overwrite the stored value.
    f.cursor.post();
    EXPECT_EQ(f.cursor.value("Estado"), qlonglong(99));
}

TEST(FieldEditor, ALookupListsTheRowsOfAnotherTable)
{
    RecordFixture f;
    MemTable states;
    states.addField("Id", FieldKind::Int32);
    states.addField("Nombre", FieldKind::Text);
    states.open();
    // Builds a separate table with two rows whose Id values are 1 and 2.
    for (const auto& [id, name] : { std::pair { 1, "Uno" }, { 2, "Dos" } }) {
        states.append();
        states.fieldByName("Id").setValue(id);
        states.fieldByName("Nombre").setValue(name);
        states.post();
    }
    LookupFieldEditor e;
    e.bind(&f.cursor, "Estado");
    // The list takes its values from Id and its texts from Nombre. The fixture's Estado of 2
    // selects "Dos", and naming a missing field throws CorvelError.
    e.setList(&states, "Id", "Nombre");
    EXPECT_EQ(e.comboBox()->count(), 2);
    EXPECT_EQ(e.comboBox()->currentText(), "Dos");
    EXPECT_THROW(e.setList(&states, "Id", "Nada"), CorvelError);
}

TEST(FieldEditor, AButtonEditRaisesItsButtonsAndMayStayUnbound)
{
    ButtonFieldEditor e;
    e.setObjectName("Campo4");
    // addButton returns indexes in the order the buttons were added.
    EXPECT_EQ(e.addButton("Abrir"), 0);
    EXPECT_EQ(e.addButton("Buscar"), 1);
    // setTextEditable(false) makes the line edit read-only, yet setText still sets what it shows.
    e.setTextEditable(false);
    e.setText("Cliente 12");
    QSignalSpy pressed(&e, &ButtonFieldEditor::buttonClicked);
    // buttonClicked carries the object name and the index of the pressed button.
    e.button(1)->click();
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toString(), "Campo4");
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 1);
    EXPECT_TRUE(e.lineEdit()->isReadOnly());
    EXPECT_EQ(e.text(), "Cliente 12");
}

TEST(FieldEditor, AnImageShowsPicturesAndKeepsOtherBytes)
{
    RecordFixture f;
    ImageFieldEditor e;
    e.resize(40, 40);
    e.bind(&f.cursor, "Foto");
    // The fixture's Foto is null, so there is no picture. PNG bytes give a picture, and other
    // bytes give none.
    EXPECT_FALSE(e.hasPicture());
    f.cursor.setValue("Foto", pngBytes());
    EXPECT_TRUE(e.hasPicture());
    f.cursor.setValue("Foto", QByteArray("no picture"));
    EXPECT_FALSE(e.hasPicture());
    // Bytes that are no picture are still kept as the value, unchanged.
    EXPECT_EQ(e.value(), QByteArray("no picture"));
}

TEST(FieldEditor, ALabelShowsTheValueAsText)
{
    struct Row {
        const char* field;
        QString mask;
        QString shown;
    };
    // A mask only changes numbers: without one Precio shows "1234.5". Midnight shows as
    // "00:00:00", not blank, and a null Foto shows empty text.
    const Row rows[] = {
        { "Precio", "#,0.00", "1,234.50" },
        { "Precio", "", "1234.5" },
        { "Fecha", "", "29/02/2024" },
        { "Momento", "", "01/03/2024 08:30:15" },
        { "Hora", "", "00:00:00" },
        { "Nombre", "", "Ana" },
        { "Foto", "", "" },
    };
    for (const Row& r : rows) {
        RecordFixture f;
        LabelFieldEditor e;
        e.bind(&f.cursor, r.field);
        e.setDisplayMask(r.mask);
        EXPECT_EQ(e.label()->text(), r.shown) << r.field;
        // A label never writes, so commit always reports nothing written.
        EXPECT_FALSE(e.commit());
    }
}

TEST(FieldEditor, ANumberIsEditedPlainAndShownMaskedOnceTheFocusLeaves)
{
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
    // processEvents delivers the focus change before the text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(number->lineEdit()->text(), "1,234.50");
    number->setFocus();
    QCoreApplication::processEvents();
    // While focused the number is shown plain, with no mask, so it can be edited.
    EXPECT_EQ(number->lineEdit()->text(), "1234.5");
    // A text that is no number is dropped when the focus leaves.
    QTest::keyClicks(number->lineEdit(), "x");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(number->lineEdit()->text(), "1,234.50");
    EXPECT_EQ(f.cursor.value("Precio"), 1234.5);
}

TEST(FieldEditor, ReadOnlyChoicesAndBoxesKeepTheirValue)
{
    RecordFixture f;
    CheckFieldEditor box;
    box.bind(&f.cursor, "Activo");
    box.setReadOnly(true);
    // A read-only check box ignores the click, and Activo stays true.
    QTest::mouseClick(box.checkBox(), Qt::LeftButton);
    EXPECT_EQ(f.cursor.value("Activo"), true);
    auto combo = comboWithStates();
    combo->bind(&f.cursor, "Estado");
    combo->setReadOnly(true);
    // A read-only combo is disabled, and neither editor starts an edit.
    EXPECT_FALSE(static_cast<ComboFieldEditor*>(combo.get())->comboBox()->isEnabled());
    EXPECT_EQ(f.table.state(), TableState::Browse);
}

// The editor's box is the one set up step by step (format, range, blank, value): it shows,
// steps and reads keys alike, empty and with a value.
TEST(FieldEditor, DateBoxesAreSetUpAsTheStepByStepOne)
{
    // blank is the minimum of every box and is shown through the special value text, so a box at
    // its minimum reads as empty.
    const QDateTime blank = WallClock::at(QDate(1752, 9, 14));
    const struct {
        DateTimeFieldEditor::Mode mode;
        QString format;
        QDateTime value;
    } cases[] = {
        { DateTimeFieldEditor::Mode::Date, FieldValueText::dateFormat(), WallClock::at(QDate(2024, 2, 29)) },
        { DateTimeFieldEditor::Mode::DateTime, FieldValueText::dateTimeFormat(),
            WallClock::at(QDate(2024, 2, 29), QTime(23, 30)) },
        { DateTimeFieldEditor::Mode::Time, FieldValueText::timeFormat(),
            WallClock::at(QDate(1752, 9, 15), QTime(23, 59)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.format));
        QDateTimeEdit reference;
        reference.setTimeSpec(Qt::UTC);
        reference.setDisplayFormat(c.format);
        // In Time mode the range ends at the last millisecond of the day after blank, the day the
        // Time case's value uses.
        if (c.mode == DateTimeFieldEditor::Mode::Time)
            reference.setMaximumDateTime(WallClock::at(QDate(1752, 9, 15), QTime(23, 59, 59, 999)));
        // Only modes that show a date get the calendar popup.
        reference.setCalendarPopup(c.mode != DateTimeFieldEditor::Mode::Time);
        // The minimum and the special text are set before the value, so that setting blank lands
        // on the special value.
        reference.setMinimumDateTime(blank);
        reference.setSpecialValueText(QStringLiteral(" "));
        reference.setDateTime(blank);
        DateTimeFieldEditor editor(c.mode);
        QDateTimeEdit* box = editor.dateTimeEdit();
        const auto expectAlike = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(box->displayFormat(), reference.displayFormat());
            EXPECT_EQ(box->minimumDateTime(), reference.minimumDateTime());
            EXPECT_EQ(box->maximumDateTime(), reference.maximumDateTime());
            EXPECT_EQ(box->timeSpec(), reference.timeSpec());
            EXPECT_EQ(box->calendarPopup(), reference.calendarPopup());
            EXPECT_EQ(box->specialValueText(), reference.specialValueText());
            EXPECT_EQ(box->dateTime(), reference.dateTime());
            EXPECT_EQ(box->text(), reference.text());
            EXPECT_EQ(box->currentSection(), reference.currentSection());
            EXPECT_EQ(box->currentSectionIndex(), reference.currentSectionIndex());
        };
        expectAlike("empty");
        // Both boxes step up once from empty and must end in the same state.
        for (QDateTimeEdit* b : { box, &reference })
            b->stepBy(1);
        expectAlike("stepped from empty");
        // Both boxes get the same keys: set the value, go to the first section, step down, type
        // "1", move right and type "2". Section state is compared along with the text.
        for (QDateTimeEdit* b : { box, &reference }) {
            b->setDateTime(c.value);
            b->setCurrentSectionIndex(0);
            b->stepBy(-1);
            QTest::keyClicks(b, QStringLiteral("1"));
            QTest::keyClick(b, Qt::Key_Right);
            QTest::keyClicks(b, QStringLiteral("2"));
        }
        expectAlike("typed into");
    }
}
