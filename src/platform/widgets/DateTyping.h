#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;

namespace corvel {

// Takes a date or time typed over the whole text of a box (selected, or the blank): digits fill
// the display format's sections left to right, a full section moves on, and any typed separator
// ("/", "-", ".", ":", a space) ends the section in progress. The box keeps its value until the
// typing ends (the last section full, Enter, Tab, the focus leaving or any other key); a text
// that is no date within the box's range leaves the value as it was and says so. The box's own
// typing of one section, its arrows and its steps are untouched. Formats with names (months,
// days, AM/PM) are left to the box.
class DateTyping : public QObject {
    Q_OBJECT
public:
    // Watches `box` (owned by it).
    explicit DateTyping(QDateTimeEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Section {
        QChar letter; // of the format: d, M, y, H, h, m, s, z
        int count = 0; // letters in the format: "dd" is 2
        int width = 0; // digits that fill it
        QString before; // the literal text before it
    };

    bool readFormat();
    bool isBlank() const;
    bool wholeTextSelected() const;
    bool firstSectionSelected() const;
    void begin();
    // One key while typing; false when the key ended the typing and goes on to the box.
    bool type(const QKeyEvent& key);
    void finish();
    void cancel();
    bool apply(QDate date, QTime time);
    void show();
    // The number of section `i`: typed, or else the base value's.
    int number(int i) const;
    QString shown(int i) const;
    bool compose(QDate& date, QTime& time) const;

    QDateTimeEdit* m_box; // owner
    QLineEdit* m_line; // the box's
    QList<Section> m_sections;
    QString m_after; // the literal text after the last section
    QStringList m_typed;
    QDateTime m_base;
    int m_current = 0;
    bool m_typing = false;
    bool m_fromBlank = false;
    bool m_entered = false; // focus came from the keyboard and no key has been pressed since
    bool m_advanced = false; // the last digit filled a section: a separator now is redundant
    bool m_hasDate = false;
    bool m_hasTime = false;
};

} // namespace corvel
