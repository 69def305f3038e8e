#include "platform/widgets/DateTyping.h"

#include "platform/core/WallClock.h"
#include "platform/model/BuiltInTexts.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace corvel {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits a section of `count` letters fills; 0 for a section shown as a name.
int widthOf(QChar letter, int count)
{
    switch (letter.unicode()) {
    case u'd':
    case u'M':
        return count <= 2 ? 2 : 0;
    case u'y':
        return count == 2 || count == 4 ? count : 0;
    case u'H':
    case u'h':
    case u'm':
    case u's':
        return count <= 2 ? 2 : 0;
    case u'z':
        return count == 1 || count == 3 ? 3 : 0;
    default:
        return 0;
    }
}

QString padded(int value, int count)
{
    return QString::number(value).rightJustified(count, u'0');
}

bool commands(const QKeyEvent& key)
{
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

DateTyping::DateTyping(QDateTimeEdit* box)
    : QObject(box)
    , m_box(box)
    , m_line(box->findChild<QLineEdit*>())
{
    m_box->installEventFilter(this);
    if (m_line)
        m_line->installEventFilter(this);
    // A value set from outside (another record shown) ends the typing over the old one.
    connect(m_box, &QDateTimeEdit::dateTimeChanged, this, [this] { m_typing = false; });
}

bool DateTyping::readFormat()
{
    m_sections.clear();
    m_after.clear();
    m_hasDate = m_hasTime = false;
    const QString format = m_box->displayFormat();
    QString literal;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (!QStringLiteral("dMyHhmszAaPpt'").contains(c)) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == c)
            ++end;
        const int count = int(end - i);
        const int width = widthOf(c, count);
        if (width == 0)
            return false; // a name, a quote, AM/PM or a zone: the box's own typing
        m_sections.append({ c, count, width, literal });
        literal.clear();
        (QStringLiteral("dMy").contains(c) ? m_hasDate : m_hasTime) = true;
        i = end;
    }
    m_after = literal;
    return !m_sections.isEmpty();
}

bool DateTyping::wholeTextSelected() const
{
    if (!m_line)
        return false;
    return isBlank() || (m_line->hasSelectedText() && m_line->selectedText() == m_line->text());
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_line) {
        if (m_typing && event->type() == QEvent::MouseButtonPress)
            finish();
        return false;
    }
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Entered from the keyboard, the box selects its first section: typing then starts a
        // whole new value, as over a selected text.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        m_entered = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        break;
    }
    case QEvent::FocusOut:
        m_entered = false;
        if (m_typing)
            finish();
        break;
    case QEvent::MouseButtonPress:
        m_entered = false;
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool entered = std::exchange(m_entered, false);
        if (m_typing) {
            if (!commands(*key))
                return type(*key);
            finish();
            return false;
        }
        if (m_box->isReadOnly() || commands(*key) || key->text().size() != 1 || !isDigit(key->text().at(0))
            || !readFormat())
            return false;
        if (!wholeTextSelected() && !(entered && firstSectionSelected()))
            return false;
        begin();
        return type(*key);
    }
    default:
        break;
    }
    return false;
}

bool DateTyping::firstSectionSelected() const
{
    return m_line && m_line->selectionStart() == 0 && m_line->hasSelectedText()
        && m_line->text().startsWith(m_sections.first().before + m_line->selectedText())
        && m_box->currentSectionIndex() == 0;
}

bool DateTyping::isBlank() const
{
    return !m_box->specialValueText().isEmpty() && m_box->dateTime() == m_box->minimumDateTime();
}

void DateTyping::begin()
{
    m_fromBlank = isBlank();
    // Over the blank, sections left untyped take today's date and midnight.
    m_base = m_fromBlank ? WallClock::at(WallClock::now().date()) : m_box->dateTime();
    m_typed = QStringList(m_sections.size(), QString());
    m_current = 0;
    m_advanced = false;
    m_typing = true;
}

bool DateTyping::type(const QKeyEvent& key)
{
    const QString text = key.text();
    const bool last = m_current == m_sections.size() - 1;
    if (text.size() == 1 && isDigit(text.at(0))) {
        QString& typed = m_typed[m_current];
        typed += text;
        m_advanced = false;
        if (typed.size() >= m_sections.at(m_current).width) {
            if (last) {
                finish();
                return true;
            }
            ++m_current;
            m_advanced = true;
        }
        show();
        return true;
    }
    if (key.key() == Qt::Key_Backspace) {
        m_advanced = false;
        if (m_typed.at(m_current).isEmpty() && m_current > 0)
            --m_current;
        m_typed[m_current].chop(1);
        show();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (text.size() == 1 && (text.at(0).isPunct() || text.at(0).isSymbol() || text.at(0) == u' ')) {
        // A separator ends the section in progress; right after a full one it was already ended.
        if (!std::exchange(m_advanced, false) && !m_typed.at(m_current).isEmpty()) {
            if (last) {
                finish();
                return true;
            }
            ++m_current;
            show();
        }
        return true;
    }
    finish();
    return false;
}

int DateTyping::number(int i) const
{
    const Section& s = m_sections.at(i);
    const QString& typed = m_typed.at(i);
    if (!typed.isEmpty()) {
        const int n = typed.toInt();
        if (s.letter == u'y' && s.count == 2)
            return m_base.date().year() / 100 * 100 + n;
        if (s.letter == u'z' && s.count == 1)
            return typed.leftJustified(3, u'0').toInt(); // ".5" is half a second
        return n;
    }
    switch (s.letter.unicode()) {
    case u'd':
        return m_base.date().day();
    case u'M':
        return m_base.date().month();
    case u'y':
        return m_base.date().year();
    case u'H':
    case u'h':
        return m_base.time().hour();
    case u'm':
        return m_base.time().minute();
    case u's':
        return m_base.time().second();
    default:
        return m_base.time().msec();
    }
}

bool DateTyping::compose(QDate& date, QTime& time) const
{
    int y = m_base.date().year(), mo = m_base.date().month(), d = m_base.date().day();
    int h = m_base.time().hour(), mi = m_base.time().minute(), s = m_base.time().second(),
        ms = m_base.time().msec();
    for (int i = 0; i < m_sections.size(); ++i) {
        const int n = number(i);
        switch (m_sections.at(i).letter.unicode()) {
        case u'd':
            d = n;
            break;
        case u'M':
            mo = n;
            break;
        case u'y':
            y = n;
            break;
        case u'H':
        case u'h':
            h = n;
            break;
        case u'm':
            mi = n;
            break;
        case u's':
            s = n;
            break;
        default:
            ms = n;
            break;
        }
    }
    date = QDate(y, mo, d);
    time = QTime(h, mi, s, ms);
    return date.isValid() && time.isValid();
}

QString DateTyping::shown(int i) const
{
    const Section& s = m_sections.at(i);
    const QString& typed = m_typed.at(i);
    if (i == m_current && !typed.isEmpty())
        return typed; // still being typed
    if (!typed.isEmpty())
        return typed.rightJustified(s.count, u'0');
    const int n = number(i);
    return padded(s.letter == u'y' && s.count == 2 ? n % 100 : n, s.count);
}

void DateTyping::show()
{
    QString text;
    qsizetype cursor = 0;
    for (int i = 0; i < m_sections.size(); ++i) {
        text += m_sections.at(i).before;
        if (i == m_current)
            cursor = text.size() + m_typed.at(i).size();
        text += shown(i);
    }
    text += m_after;
    // The box keeps its value until the typing ends: only its text shows what is typed.
    const QSignalBlocker quiet(m_line);
    m_line->setText(text);
    m_line->setCursorPosition(int(cursor));
}

void DateTyping::cancel()
{
    m_typing = false;
    m_box->setDateTime(m_box->dateTime()); // lays the value's text out again
}

void DateTyping::finish()
{
    m_typing = false;
    if (std::all_of(m_typed.cbegin(), m_typed.cend(), [](const QString& t) { return t.isEmpty(); })) {
        cancel();
        return;
    }
    QDate date;
    QTime time;
    if (!compose(date, time) || !apply(date, time)) {
        // No such date, or none the box takes: the value stays and the user is told.
        cancel();
        QToolTip::showText(
            m_box->mapToGlobal(QPoint(0, m_box->height())), BuiltInTexts::current().invalidDate, m_box);
    }
    // The box learns where the cursor is (its text changed behind its back), so Tab leaves it
    // rather than stepping to its next section.
    m_line->setCursorPosition(int(m_line->text().size()));
}

bool DateTyping::apply(QDate date, QTime time)
{
    const Qt::TimeSpec timeSpec = m_box->timeSpec();
    const bool hasBlank = !m_box->specialValueText().isEmpty();
    if (!m_hasTime) {
        // The box keeps its time; a local midnight that the zone skips is still the box's to place.
        if (date < m_box->minimumDate() || date > m_box->maximumDate()
            || (hasBlank && date == m_box->minimumDate() && m_box->minimumTime() == m_box->time()))
            return false;
        m_box->setDate(date);
        return true;
    }
    if (!m_hasDate) {
        // A box of times alone holds one day at a time (it narrows its range to it); from the
        // blank, the day after it, so that a midnight typed is a time and not the blank.
        m_box->setDateTime(QDateTime(m_fromBlank ? m_box->date().addDays(1) : m_box->date(), time, timeSpec));
        return true;
    }
    const QDateTime value(date, time, timeSpec);
    if (!value.isValid() || value < m_box->minimumDateTime() || value > m_box->maximumDateTime()
        || (hasBlank && value == m_box->minimumDateTime()))
        return false;
    m_box->setDateTime(value);
    return true;
}

} // namespace corvel
